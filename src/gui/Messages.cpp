#include "gui/Messages.h"

#include <QMessageBox>

namespace sonorith {

namespace {
MessageHook g_hook = nullptr;

bool Hooked(const QString& caption, const QString& text, bool* answer)
{
    return g_hook && g_hook(MessageRecord { caption, text }, answer);
}
} // namespace

bool RecordMessage(const QString& caption, const QString& text, bool* answer)
{
    return Hooked(caption, text, answer);
}

void SetMessageHook(MessageHook hook)
{
    g_hook = hook;
}

void ShowErrorBox(QWidget* parent, const QString& text)
{
    if (Hooked(QStringLiteral("Error"), text, nullptr))
        return;
    QMessageBox::critical(parent, QStringLiteral("Error"), text, QMessageBox::Ok);
}

void ShowInformationBox(QWidget* parent, const QString& text, const QString& caption)
{
    if (Hooked(caption, text, nullptr))
        return;
    QMessageBox::information(parent, caption, text, QMessageBox::Ok);
}

bool AskYesNo(QWidget* parent, const QString& text, const QString& caption)
{
    bool answer = false;
    if (Hooked(caption, text, &answer))
        return answer;
    return QMessageBox::question(parent, caption, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

} // namespace sonorith
