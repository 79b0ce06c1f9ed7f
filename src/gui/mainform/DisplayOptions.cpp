// The word lists' display options (word length, font size) and the small
// window actions around the settings page.
#include "gui/mainform/MainForm.h"

#include "core/catalogue/DisplayFanOut.h"
#include "gui/WidgetHelpers.h"
#include "gui/widgets/TListBoxThread.h"
#include "gui/widgets/WordsListBox.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

using sonorith::Named;

void TMainForm::SetUpDisplayOptions()
{
    // The settings page's word-length edits, beside its font size.
    if (auto* options = findChild<QGroupBox*>(QStringLiteral("m_gb_other_settings"))) {
        auto* form = qobject_cast<QFormLayout*>(options->layout());
        auto spin = [&](const char* name, QSpinBox* like, const QString& caption) {
            auto* s = Named(new QSpinBox(options), name);
            s->setRange(like->minimum(), like->maximum());
            s->setValue(like->value());
            s->setToolTip(like->toolTip());
            if (form)
                form->addRow(caption, s);
            return s;
        };
        m_ed_word_min_2 = spin("m_ed_word_min_2", m_ed_word_min, tr("Shortest word:"));
        m_ed_word_max_2 = spin("m_ed_word_max_2", m_ed_word_max, tr("Longest word:"));
    }
    // The quick font-size edit of the lists, on the learning list's play row
    // (a row of its own would push the right-hand panel off a small screen).
    m_ud_font_size = Named(new QSpinBox(m_ts_word_list), "m_ud_font_size");
    m_ud_font_size->setRange(m_ud_font_size_2->minimum(), m_ud_font_size_2->maximum());
    m_ud_font_size->setValue(m_ud_font_size_2->value());
    m_ud_font_size->setToolTip(tr("Font size of the word lists"));
    QBoxLayout* playRow = nullptr;
    if (auto* page = qobject_cast<QBoxLayout*>(m_ts_word_list->layout())) {
        for (int i = 0; i < page->count() && !playRow; ++i) {
            auto* row = qobject_cast<QBoxLayout*>(page->itemAt(i)->layout());
            if (row && m_atb_move_word_down && row->indexOf(m_atb_move_word_down) >= 0)
                playRow = row;
        }
    }
    if (playRow) {
        const int at = playRow->indexOf(m_atb_move_word_down) + 1;
        playRow->insertWidget(at, new QLabel(tr("Font size:"), m_ts_word_list));
        playRow->insertWidget(at + 1, m_ud_font_size);
    } else {
        m_ud_font_size->hide();
    }

    for (QSpinBox* edit : { m_ed_word_min, m_ed_word_max })
        connect(edit, &QSpinBox::valueChanged, this, [this, edit] { m_ed_word_maxminChange(edit); });
    for (QSpinBox* edit : { m_ed_word_min_2, m_ed_word_max_2 }) {
        if (edit)
            connect(edit, &QSpinBox::valueChanged, this, [this, edit] { m_ed_word_maxminChange(edit); });
    }
    for (QSpinBox* edit : { m_ud_font_size, m_ud_font_size_2 }) {
        if (edit)
            connect(edit, &QSpinBox::valueChanged, this, [this, edit] { m_ed_font_sizeChange(edit); });
    }
    // The learner may type a size the list does not offer.
    m_tb_font_size_selector->setEditable(true);
    connect(m_tb_font_size_selector, &QComboBox::currentTextChanged, this,
        &TMainForm::m_tb_font_size_selectorChange);

    // The actions that lead to the settings page.
    QMenu* view = nullptr;
    for (QAction* a : menuBar()->actions()) {
        if (a->menu() && a->text() == tr("&View"))
            view = a->menu();
    }
    auto action = [this](const char* name, const QString& caption) {
        return Named(new QAction(caption, this), name);
    };
    m_act_word_size = action("m_act_word_size", tr("Set Word Length"));
    m_act_font_size = action("m_act_font_size", tr("Font Size"));
    m_act_color_scheme = action("m_act_color_scheme", tr("Color Scheme"));
    m_act_other_settings
        = action("m_act_other_settings", tr("Others (Word Length, Font Size, Color Scheme, etc)"));
    if (view)
        view->addSeparator();
    for (QAction* a : { m_act_word_size, m_act_font_size, m_act_color_scheme, m_act_other_settings }) {
        connect(a, &QAction::triggered, this, &TMainForm::ShowSettingsPage);
        if (view)
            view->addAction(a);
    }
    m_act_show_commands = action("m_act_show_commands", tr("Show Quick Commands"));
    connect(m_act_show_commands, &QAction::triggered, this, &TMainForm::m_act_show_commandsExecute);
    SaveIPA = Named(new QPushButton(tr("Save IPA && APA"), this), "SaveIPA");
    SaveIPA->hide();
    connect(SaveIPA, &QPushButton::clicked, this, &TMainForm::SaveIPAClick);
}

void TMainForm::m_ed_word_maxminChange(QObject* sender)
{
    const bool topBar = sender == m_ed_word_min || sender == m_ed_word_max;
    if (!topBar && (sender == m_ed_word_min_2 || sender == m_ed_word_max_2)) {
        // A value typed on the settings page is the limit from now on; only
        // the top bar's edits pull the shortest length down.
        const QSignalBlocker minBlock(m_ed_word_min);
        const QSignalBlocker maxBlock(m_ed_word_max);
        m_ed_word_min->setValue(m_ed_word_min_2->value());
        m_ed_word_max->setValue(m_ed_word_max_2->value());
    }
    if (topBar) {
        const int minimum = sonorith::WordLengthMinimum(true, m_ed_word_min->value(), m_ed_word_max->value());
        if (minimum != m_ed_word_min->value()) {
            const QSignalBlocker block(m_ed_word_min);
            m_ed_word_min->setValue(minimum);
        }
        for (auto [from, to] :
            { std::pair { m_ed_word_min, m_ed_word_min_2 }, { m_ed_word_max, m_ed_word_max_2 } }) {
            if (to) {
                const QSignalBlocker block(to);
                to->setValue(from->value());
            }
        }
    }
    const int minimum = m_ed_word_min->value();
    const int maximum = m_ed_word_max->value();
    for (const char* name : sonorith::SoundPatternListNames()) {
        auto* list = findChild<TWordsListBox*>(QLatin1String(name));
        if (!list)
            continue;
        list->SetWordMaxMinLength(maximum, minimum);
        // Listed again as it was, without playing a word; a list that has
        // shown no file yet has nothing to list again.
        if (!list->GetLastIdxFile().empty())
            list->ListWords(list->GetLastIdxFile(), list->GetCurrentFormat(), list->GetGrouped(), false);
    }
    for (const char* name : sonorith::LengthOnlyListNames()) {
        if (auto* list = findChild<TWordsListBox*>(QLatin1String(name)))
            list->SetWordMaxMinLength(maximum, minimum);
    }
    // The chosen letter's list is filled again on its thread; the thread
    // replaces the one before it.
    if (auto* letter = qobject_cast<QLabel*>(m_selected_letter); letter && m_lb_alphabet)
        TListBoxThread::ListLetter(m_letter_thread, m_lb_alphabet, letter->text().toStdString());
}

void TMainForm::m_ed_font_sizeChange(QObject* sender)
{
    // The two edits show one size: a change of one is copied to the other,
    // whose own change then finds the lists at that size already.
    if (sender == m_ud_font_size && m_ud_font_size_2)
        m_ud_font_size_2->setValue(m_ud_font_size->value());
    else if (sender == m_ud_font_size_2 && m_ud_font_size)
        m_ud_font_size->setValue(m_ud_font_size_2->value());
    const QSpinBox* edit = m_ud_font_size ? m_ud_font_size : m_ud_font_size_2;
    ApplyListFontSize(sonorith::FontListNames(), edit->value());
}

void TMainForm::m_tb_font_size_selectorChange()
{
    // A size that is not a number gives the lists their usual size, never a
    // font without height.
    ApplyListFontSize(sonorith::SelectorFontListNames(),
        sonorith::ListFontSize(m_tb_font_size_selector->currentText(), sonorith::kDefaultListFontSize));
}

void TMainForm::ApplyListFontSize(const std::vector<const char*>& lists, int pointSize)
{
    for (const char* name : lists) {
        auto* list = findChild<TWordsListBox*>(QLatin1String(name));
        if (!list || list->font().pointSize() == pointSize)
            continue;
        QFont font = list->font();
        font.setPointSize(pointSize);
        // The list measures its rows again for the new font.
        list->setFont(font);
    }
}

void TMainForm::m_act_exitExecute()
{
    close();
}

void TMainForm::ShowSettingsPage()
{
    if (MainPageControl && m_tb_settings)
        MainPageControl->setCurrentWidget(m_tb_settings);
}

void TMainForm::m_act_show_commandsExecute() { }

void TMainForm::SaveIPAClick() { }

void TMainForm::RbSplitter3_2Moved() { }
