#include "wordlist/WordsListBox.h"

TWordsListBox::TWordsListBox(QWidget* parent, const QString& name)
    : QListWidget(parent)
    , m_colors { QColor(0x00, 0x00, 0x00), QColor(0x00, 0x80, 0x00), QColor(0x80, 0x80, 0x80),
        QColor(0xFF, 0x00, 0x00), QColor(0x80, 0x00, 0x80), QColor(0xFF, 0xFF, 0x00), QColor(0x00, 0x00, 0x00),
        QColor(0x00, 0x00, 0xFF), QColor(0xC0, 0xC0, 0xC0) }
{
    setObjectName(name);
}

void TWordsListBox::SetUserInformation(const std::string& programFolder, const std::string& userName)
{
    m_program_folder = programFolder;
    m_user_name = userName;
}

void TWordsListBox::SetColor(int slot, const QColor& color)
{
    if (slot < 0 || slot >= int(m_colors.size()))
        return;
    m_colors[std::size_t(slot)] = color;
    viewport()->update();
}

QColor TWordsListBox::GetColor(int slot) const
{
    if (slot < 0 || slot >= int(m_colors.size()))
        return {};
    return m_colors[std::size_t(slot)];
}
