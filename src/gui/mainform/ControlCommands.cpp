// Commands that tick option boxes, fill edits and press buttons of the main
// window, and the listening test's pick on the vowel and consonant pages.
#include "gui/mainform/MainForm.h"

#include "core/classroom/ControlCommand.h"
#include "core/web/CommandLink.h"
#include "gui/Messages.h"
#include "gui/widgets/LegendForm.h"
#include "gui/widgets/WordsListBox.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTextCursor>
#include <QToolButton>

namespace {

// The caption a box shows, without the mnemonic marks Qt may have added.
std::string Caption(const QAbstractButton* box)
{
    QString text = box->text();
    text.remove(QLatin1Char('&'));
    return text.toStdString();
}

bool PageIs(const QTabWidget* pager, const char* name)
{
    return pager && pager->currentWidget() && pager->currentWidget()->objectName() == QLatin1String(name);
}

// Presses a button of the window by its component name as a click would; a
// button the window does not have yet is no error.
void Press(TMainForm& form, const char* name)
{
    if (auto* button = form.findChild<QAbstractButton*>(QLatin1String(name)))
        button->click();
    else if (auto* action = form.findChild<QAction*>(QLatin1String(name)))
        action->trigger();
}

void RunCheck(TMainForm& form, const sonorith::CommandLink& link)
{
    const sonorith::NamedValue command = sonorith::CutCheckCommand(link);
    if (!command.hasName)
        return;
    for (const sonorith::CheckBoxRow& row : sonorith::CheckCommandBoxes()) {
        auto* box = form.findChild<QCheckBox*>(QLatin1String(row.name));
        if (!box)
            continue;
        const std::string compared = row.byCaption ? Caption(box) : std::string(row.name);
        if (!sonorith::SameTextNoCase(command.name, compared))
            continue;
        const bool checked = sonorith::CheckValue(command.value);
        if (box == form.m_cb_APA) {
            // The box only holds the choice: the symbols the window shows
            // follow it, as they do when the learner switches them.
            if (form.m_use_apa != checked || box->isChecked() != checked) {
                box->setChecked(checked);
                form.OnAPAClick(box);
            }
            return;
        }
        if (box->isChecked() == checked)
            return;
        // A standard box runs its click handler when its state changes, as a
        // click would; the office boxes change their state and nothing else.
        if (row.clickHandler)
            box->click();
        else
            box->setChecked(checked);
        return;
    }
}

void RunEdit(TMainForm& form, const sonorith::CommandLink& link)
{
    const sonorith::NamedValue command = sonorith::CutEditCommand(link);
    if (!command.hasName)
        return;
    for (const sonorith::EditRow& row : sonorith::EditCommandEdits()) {
        if (!sonorith::SameTextNoCase(command.name, row.command))
            continue;
        if (!command.hasValue)
            return;
        // The edit's spin box takes the number, and its change handler
        // applies it to the lists; anything but a number changes nothing.
        bool number = false;
        const int value = QString::fromStdString(command.value).trimmed().toInt(&number);
        if (!number)
            return;
        if (auto* edit = form.findChild<QLineEdit*>(QLatin1String(row.name)))
            edit->setText(QString::number(value));
        else if (auto* spin = form.findChild<QSpinBox*>(QLatin1String(row.name)))
            spin->setValue(value);
        return;
    }
}

// m_ed_word_max/{n}/ and m_ed_word_min/{n}/: the longest and shortest word to list.
void RunWordLength(QSpinBox* edit, const sonorith::CommandLink& link, const char* keyword)
{
    std::vector<std::string> fields;
    if (!edit || !link.Fields(keyword, 1, fields))
        return;
    bool number = false;
    const int value = QString::fromStdString(fields[0]).trimmed().toInt(&number);
    if (number)
        edit->setValue(value);
}

void ShowLegendWindow(TMainForm& form)
{
    if (form.m_legend_form) {
        form.m_legend_form->show();
        form.m_legend_form->raise();
    }
    if (form.m_cb_display_legends)
        form.m_cb_display_legends->setChecked(true);
}

void Dictate(TMainForm& form)
{
    QPlainTextEdit* memo = form.m_memo_reading;
    if (!memo)
        return;
    memo->setFocus();
    QTextCursor cursor = memo->textCursor();
    cursor.movePosition(QTextCursor::End);
    memo->setTextCursor(cursor);
    memo->ensureCursorVisible();
}

void SetBrowserArea(TMainForm& form, bool maximised)
{
    if (maximised) {
        form.MaximizeBrowserPanel();
        return;
    }
    if (form.m_tb_nav_up) {
        form.m_tb_nav_up->setProperty("imageIndex", 0);
        form.m_tb_nav_up->setToolTip(TMainForm::tr("Maximize"));
    }
    if (form.m_sp_top_down) {
        const int total = form.m_sp_top_down->height();
        form.m_sp_top_down->setSizes({ StandardPageHeight, std::max(0, total - StandardPageHeight) });
        form.m_sp_top_downMoved();
    }
}

void RunButton(TMainForm& form, const sonorith::CommandLink& link)
{
    const sonorith::NamedValue command = sonorith::CutButtonCommand(link);
    if (!command.hasName)
        return;
    switch (sonorith::ButtonCommandRow(command.name)) {
    case 0:
        ShowLegendWindow(form);
        break;
    case 1:
        if (PageIs(form.MainPageControl, "m_tb_vowels"))
            form.m_btn_pick_vowel_wordClick();
        else if (PageIs(form.MainPageControl, "m_tb_consonants"))
            form.m_btn_pick_consonant_wordClick();
        break;
    case 2:
        if (command.hasValue && form.m_ed_word) {
            form.m_ed_word->setText(QString::fromStdString(command.value));
            form.m_current_word = form.m_ed_word->text().toStdString();
        }
        if (form.m_mi_say_and_add)
            form.m_mi_say_and_add->trigger();
        form.FillLearningCalendar();
        break;
    case 3:
        form.m_sb_remove_the_wordClick();
        form.FillLearningCalendar();
        break;
    case 4:
        Dictate(form);
        break;
    case 5:
        form.m_sp_pre_pageClick();
        break;
    case 6:
        form.m_sb_next_pageClick();
        break;
    case 7:
        form.PauseOrResumeMovie(); // as the page's pause link does
        break;
    case 8:
        Press(form, "m_sp_play");
        break;
    case 9:
        Press(form, "m_sb_realplay_play");
        break;
    case 10:
        // The start is marked by a tool button with a drop-down menu of its own.
        form.m_sb_record_realplay_beg_posClick();
        break;
    case 11:
        Press(form, "m_sb_record_realplay_end_pos");
        break;
    case 12:
        if (!command.hasValue)
            break;
        if (form.MainPageControl && form.m_tb_find && form.MainPageControl->currentWidget() != form.m_tb_find)
            form.MainPageControl->setCurrentWidget(form.m_tb_find);
        if (form.m_ed_words_pattern)
            form.m_ed_words_pattern->setText(QString::fromStdString(command.value));
        form.OnSearchWordsClick();
        break;
    case 13:
        if (form.m_pl_lable_IPA)
            form.m_pl_lable_IPA->click();
        break;
    case 14:
        Press(form, "m_btn_save_sound_names");
        break;
    case 15:
        SetBrowserArea(form, false);
        break;
    case 16:
        SetBrowserArea(form, true);
        break;
    case 17:
        if (form.m_focused_list_box)
            form.m_focused_list_box->OnShowMenu(form.m_focused_list_box);
        else
            sonorith::ShowInformationBox(&form,
                TMainForm::tr("Please select a word in a word list box first!"), TMainForm::tr("Help"));
        break;
    default:
        break;
    }
}

// Plays the listening test's word of a similar-words list, picking it first
// when no test is running.
void PlayQuizWord(TMainForm& form, TWordsListBox* list, int& quizIndex)
{
    if (!list)
        return;
    QPalette palette = list->palette();
    palette.setColor(QPalette::Base, Qt::white);
    list->setPalette(palette);
    const int count = list->GetCount();
    if (quizIndex == -1 && count > 0) {
        std::vector<std::string> items;
        for (int i = 0; i < count; ++i)
            items.push_back(list->GetItemText(i));
        quizIndex = sonorith::PickQuizIndex(items, form.m_random ? form.m_random() : 0);
    }
    if (quizIndex != -1 && quizIndex < count)
        list->PlayWord(list->GetItemText(quizIndex), true);
}

} // namespace

bool TMainForm::RunClassroomCommand(const std::string& keyword, const std::string& text)
{
    const sonorith::CommandLink link = CommandOf(text);
    if (keyword == "check_cmd")
        RunCheck(*this, link);
    else if (keyword == "m_ed_word_max")
        RunWordLength(m_ed_word_max, link, "m_ed_word_max");
    else if (keyword == "m_ed_word_min")
        RunWordLength(m_ed_word_min, link, "m_ed_word_min");
    else if (keyword == "edit_cmd")
        RunEdit(*this, link);
    else if (keyword == "btn_cmd")
        RunButton(*this, link);
    else
        return RunMediaCommand(keyword, text);
    return true;
}

void TMainForm::m_btn_pick_vowel_wordClick()
{
    if (!m_lb_similar_vwords)
        return;
    if (m_lb_similar_vwords->GetCount() < 2) {
        ShowTipsDialog(this, std::string(),
            "There are not enough similar words to test your listening, please try a differen word.", true);
        return;
    }
    PlayQuizWord(*this, m_lb_similar_vwords, m_vowel_quiz_index);
}

void TMainForm::m_btn_pick_consonant_wordClick()
{
    PlayQuizWord(*this, m_lb_similar_cwords, m_consonant_quiz_index);
    if (auto* box = findChild<QCheckBox*>(QStringLiteral("m_cb_speech_recognition")))
        box->setChecked(false);
}
