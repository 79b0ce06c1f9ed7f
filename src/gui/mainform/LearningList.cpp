// The learning list: adding and removing the current word, the list's files,
// moving words, the review periods and the calendar's days.
#include "gui/mainform/MainForm.h"

#include "core/platform/Paths.h"
#include "core/wordlist/LearningList.h"
#include "gui/CenterControl.h"
#include "gui/Messages.h"
#include "gui/WidgetHelpers.h"
#include "gui/dialogs/AddWordDlg.h"
#include "gui/widgets/MonthPlanner.h"
#include "gui/widgets/WordsListBox.h"

#include <QAction>
#include <QBoxLayout>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace {

const char* const kSavedWordList = "Saved Word List";

// The learner's editor for a plain-text file: $VISUAL, else $EDITOR, else
// the desktop's choice. The path is one argument; no shell reads it.
void StartTextEditor(const std::string& path)
{
    QStringList command;
    for (const char* variable : { "VISUAL", "EDITOR" }) {
        command = QProcess::splitCommand(qEnvironmentVariable(variable));
        if (!command.isEmpty())
            break;
    }
    if (command.isEmpty())
        command = { QStringLiteral("xdg-open") };
    const QString program = command.takeFirst();
    command << QString::fromLocal8Bit(path.c_str());
    QProcess::startDetached(program, command);
}

} // namespace

void TMainForm::SetUpLearningListPage()
{
    // ---- the current word's state beside the word box ----
    QWidget* bar = m_ed_word->parentWidget();
    m_lbl_add_info = new QLabel(tr("Select a Word"), bar);
    m_lbl_add_info->setObjectName(QStringLiteral("m_lbl_add_info"));
    // The label never widens the window (the bar is full when its hidden
    // options show); where there is room, it gets it before the word beside it.
    m_lbl_add_info->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_sb_add_the_word = sonorith::NamedToolButton(
        bar, "m_sb_add_the_word", tr("+"), tr("Add the word into the learning list."));
    m_sb_remove_the_word = sonorith::NamedToolButton(
        bar, "m_sb_remove_the_word", QStringLiteral("\u2212"), tr("Remove the word from the list"));
    // The quick-settings buttons: add the word, and the automatic-playing
    // menu. The bar moves them into its overflow menu when its row is full,
    // so they never widen the window.
    m_sb_add_the_word_2 = sonorith::NamedToolButton(m_atb_quick_settings, "m_sb_add_the_word_2",
        tr("Add Word"), tr("Add the word into the learning list."));
    m_sb_play_list = sonorith::NamedToolButton(
        m_atb_quick_settings, "m_sb_play_list", tr("Play List"), tr("Play the words automatically"));
    for (QToolButton* b : { m_sb_add_the_word_2, m_sb_play_list })
        m_atb_quick_settings->addWidget(b);
    if (auto* row = qobject_cast<QBoxLayout*>(bar->layout())) {
        int at = row->indexOf(m_pl_current_word) + 1;
        for (QWidget* w :
            std::initializer_list<QWidget*> { m_sb_add_the_word, m_sb_remove_the_word, m_lbl_add_info })
            row->insertWidget(at++, w);
        row->setStretchFactor(m_lbl_add_info, 3);
        m_lbl_recording = new QLabel(bar);
        m_lbl_recording->setObjectName(QStringLiteral("m_lbl_recording"));
        m_lbl_recording->setStyleSheet(QStringLiteral("QLabel { color: #c00000; font-weight: bold; }"));
        m_lbl_recording->hide();
        row->insertWidget(at, m_lbl_recording);
    }

    // ---- the learning list's tool bar ----
    auto* tools = new QHBoxLayout;
    QWidget* page = m_ts_word_list;
    m_atb_my_words_list = sonorith::NamedToolButton(page, "m_atb_my_words_list",
        tr("Words to be reviewed according EFC"), tr("Show words according to dates"));
    m_atb_my_words_list->setPopupMode(QToolButton::InstantPopup);
    m_atb_my_words_list->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Its caption says what the list holds; it has a row of its own, as wide
    // as the pane, so the longest period name is read whole, and a longer
    // one never widens the pane.
    m_atb_my_words_list->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_pm_review_words = new QMenu(this);
    m_pm_review_words->setObjectName(QStringLiteral("m_pm_review_words"));
    const std::pair<const char*, const char*> periods[] = { { "m_act_my_words_all_time", "All Time" },
        { "m_act_my_words_efc", "Words to be Reviewd According to EFC (Ebbinghaus Forgetting Curve)" },
        { "m_act_my_words_today", "Today" }, { "m_act_my_words_yesterday", "Yesterday" },
        { "m_act_my_words_2_days", "2 Days Ago" }, { "m_act_my_words_last_7_days", "Last 7 Days" },
        { "m_act_my_words_last_14_days", "Last 14 Days" }, { "m_act_my_words_last_30_days", "Last 30 Days" },
        { "m_act_my_words_last_60_days", "Last 60 Days" } };
    for (const auto& [name, caption] : periods) {
        QAction* action = m_pm_review_words->addAction(QString::fromLatin1(caption));
        action->setObjectName(QString::fromLatin1(name));
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, action] { MyWordListBoxExecute(action); });
    }
    QAction* calendar = m_pm_review_words->addAction(tr("Calendar dates"));
    calendar->setObjectName(QStringLiteral("Calendardates1"));
    connect(calendar, &QAction::triggered, this, &TMainForm::Calendardates1Click);
    m_act_saved_word_list = m_pm_review_words->addAction(QString::fromLatin1(kSavedWordList));
    m_act_saved_word_list->setObjectName(QStringLiteral("m_act_saved_word_list"));
    connect(m_act_saved_word_list, &QAction::triggered, this, &TMainForm::m_act_saved_word_listExecute);
    m_atb_my_words_list->setMenu(m_pm_review_words);
    // Pressed once a period was chosen from its menu.
    m_atb_my_words_list->setCheckable(true);
    MarkReviewAction(m_pm_review_words->findChild<QAction*>(
        QStringLiteral("m_act_my_words_efc"), Qt::FindDirectChildrenOnly));

    // The same periods in a choice box, starting at the forgetting curve.
    m_cb_review_words = new QComboBox(page);
    m_cb_review_words->setObjectName(QStringLiteral("m_cb_review_words"));
    m_cb_review_words->setToolTip(tr("Show words according to dates"));
    for (const std::string& text : sonorith::PeriodTexts())
        m_cb_review_words->addItem(QString::fromLatin1(text.c_str()));
    {
        const QSignalBlocker quiet(m_cb_review_words);
        m_cb_review_words->setCurrentIndex(1);
    }
    // The longest period's text would widen the narrow pane.
    m_cb_review_words->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_cb_review_words->setMinimumContentsLength(10);
    connect(m_cb_review_words, &QComboBox::activated, this, [this] { m_cb_review_wordsChange(); });

    m_atb_open_word_list
        = sonorith::NamedToolButton(page, "m_atb_open_word_list", tr("Open"), tr("Open a list"));
    m_atb_save_word_list
        = sonorith::NamedToolButton(page, "m_atb_save_word_list", tr("Save"), tr("Save the list"));
    m_atb_save_word_list->setCheckable(true);
    m_atb_notepad_word = sonorith::NamedToolButton(
        page, "m_atb_notepad_word", tr("Edit"), tr("Open the list in a text editor"));
    m_sb_add_the_word_3
        = sonorith::NamedToolButton(page, "m_sb_add_the_word_3", tr("+"), tr("Add the word to the list"));
    m_sb_remove_the_word_3 = sonorith::NamedToolButton(
        page, "m_sb_remove_the_word_3", tr("-"), tr("Remove the word from the list"));
    m_atb_move_word_up
        = sonorith::NamedToolButton(page, "m_atb_move_word_up", tr("Up"), tr("Move the word up"));
    m_atb_move_word_down
        = sonorith::NamedToolButton(page, "m_atb_move_word_down", tr("Down"), tr("Move the word down"));
    m_atb_move_word_up->setArrowType(Qt::UpArrow);
    m_atb_move_word_down->setArrowType(Qt::DownArrow);
    // The pane beside the pages is narrow and short: the file buttons share a
    // row, the list's own buttons join the play row.
    tools->addWidget(m_cb_review_words, 1);
    for (QToolButton* b : { m_atb_open_word_list, m_atb_save_word_list, m_atb_notepad_word })
        tools->addWidget(b);
    if (auto* layout = qobject_cast<QBoxLayout*>(page->layout())) {
        auto* play = layout->count() > 0 ? qobject_cast<QBoxLayout*>(layout->itemAt(0)->layout()) : nullptr;
        if (!play) {
            play = new QHBoxLayout;
            layout->insertLayout(0, play);
        }
        int at = play->indexOf(m_btn_stop_3) + 1;
        for (QToolButton* b :
            { m_sb_add_the_word_3, m_sb_remove_the_word_3, m_atb_move_word_up, m_atb_move_word_down })
            play->insertWidget(at++, b);
        layout->insertLayout(0, tools);
        layout->insertWidget(0, m_atb_my_words_list);
    }
    m_lwb_review_words->SetMultiSelect(true);

    connect(m_sb_add_the_word, &QToolButton::clicked, this, &TMainForm::m_sb_add_the_wordClick);
    connect(m_sb_add_the_word_3, &QToolButton::clicked, this, &TMainForm::m_sb_add_the_wordClick);
    connect(m_sb_add_the_word_2, &QToolButton::clicked, this, &TMainForm::m_sb_add_the_wordClick);
    // Its drop-down adds the word, or takes the words chosen in the learning list out again.
    m_pm_add_word = new QMenu(this);
    m_pm_add_word->setObjectName(QStringLiteral("m_pm_add_word"));
    QAction* add = m_pm_add_word->addAction(tr("Add the Word to the Learning List"));
    add->setObjectName(QStringLiteral("AddWord2"));
    connect(add, &QAction::triggered, this, &TMainForm::m_sb_add_the_wordClick);
    QAction* remove = m_pm_add_word->addAction(tr("Remove the Selected Words from the Learning List"));
    remove->setObjectName(QStringLiteral("m_mi_remove_word"));
    connect(remove, &QAction::triggered, this, &TMainForm::m_sb_remove_the_wordClick);
    m_sb_add_the_word_2->setMenu(m_pm_add_word);
    // The same command by name, for the window's keys and menus.
    m_act_add_word = new QAction(tr("Add the Word to the Learning List"), this);
    m_act_add_word->setObjectName(QStringLiteral("m_act_add_word"));
    addAction(m_act_add_word);
    connect(m_act_add_word, &QAction::triggered, this, &TMainForm::m_sb_add_the_wordClick);
    m_sb_add_the_word_2->setPopupMode(QToolButton::MenuButtonPopup);
    connect(m_sb_play_list, &QToolButton::clicked, this, &TMainForm::m_sb_play_listClick);
    connect(m_sb_remove_the_word, &QToolButton::clicked, this, &TMainForm::m_sb_remove_the_wordClick);
    connect(m_sb_remove_the_word_3, &QToolButton::clicked, this, &TMainForm::m_sb_remove_the_wordClick);
    connect(m_atb_open_word_list, &QToolButton::clicked, this, &TMainForm::m_atb_open_word_listClick);
    connect(m_atb_save_word_list, &QToolButton::clicked, this, &TMainForm::m_atb_save_word_listClick);
    connect(
        m_atb_notepad_word, &QToolButton::clicked, this, &TMainForm::m_atb_open_word_list_in_notepadClick);
    connect(m_atb_move_word_up, &QToolButton::clicked, this, &TMainForm::m_atb_move_word_upClick);
    connect(m_atb_move_word_down, &QToolButton::clicked, this, &TMainForm::m_atb_move_word_downClick);
    connect(m_lwb_review_words, &TWordsListBox::Click, this, [this] {
        m_focused_list_box = m_lwb_review_words;
        PlayWord(m_lwb_review_words);
        ShowLearningListState();
    });
    connect(PlannerMonthView1, &MonthPlanner::ItemClicked, this, &TMainForm::PlannerMonthView1ItemLeftClick);
    connect(PlannerMonthView1, &MonthPlanner::ItemActivated, this, &TMainForm::PlannerMonthView1ItemActivate);
    connect(PlannerMonthView1, &MonthPlanner::DaysSelected, this,
        [this](const QVector<QDate>& days) { PlannerMonthView1DaySelect({ days.begin(), days.end() }); });
}

bool TMainForm::IsPanelName(const std::string& name) const
{
    if (name.empty())
        return false;
    const QString object = QString::fromStdString(name);
    const auto named = [&](const auto& panels) {
        return std::any_of(
            panels.begin(), panels.end(), [&](const QWidget* p) { return p && p->objectName() == object; });
    };
    return named(m_vowel_panels) || named(m_consonant_panels) || named(m_letter_panels);
}

void TMainForm::ShowLearningListState()
{
    if (!m_lbl_add_info)
        return;
    // A sound or letter chosen on its panel makes the panel's name the
    // current word (its picture page is found by it); that name is no word:
    // it is not shown as one, kept in the learner's word set, or looked for.
    if (IsPanelName(m_current_word)) {
        m_ed_word->clear();
        m_lbl_add_info->clear();
        if (m_pl_current_word)
            m_pl_current_word->clear();
        return;
    }
    // The same text raises no change, yet the transcription may be due in
    // the other alphabet: draw it again then.
    const QString word = QString::fromLatin1(m_current_word.c_str());
    if (m_ed_word->text() == word)
        ShowTypedWordTranscription();
    else
        m_ed_word->setText(word);
    // The label beside the word box names the word whose state this is.
    if (m_pl_current_word)
        m_pl_current_word->setText(word);
    if (m_current_word.empty()) {
        // No word asked for: nothing is "not found".
        m_lbl_add_info->clear();
        return;
    }
    m_selected_words.insert(m_current_word);
    const std::string name = m_current_word + ".wav";
    std::string userSounds;
    std::string found;
    if (sonorith::LearningWordAdded(UserSoundsFolder(), name).isValid()) {
        m_lbl_add_info->setText(WordNoteText(WordNote::InList));
        for (QWidget* w : { m_sb_remove_the_word, m_sb_remove_the_word_3, m_sb_add_the_word_2 })
            w->setEnabled(true);
        for (QWidget* w : { m_sb_add_the_word, m_sb_add_the_word_3 })
            w->setEnabled(false);
    } else if (FindWordSoundFile(name, userSounds, found)) {
        m_lbl_add_info->setText(WordNoteText(WordNote::NotInList));
        for (QWidget* w : { m_sb_add_the_word, m_sb_add_the_word_2, m_sb_add_the_word_3 })
            w->setEnabled(true);
        for (QWidget* w : { m_sb_remove_the_word, m_sb_remove_the_word_3 })
            w->setEnabled(false);
    } else {
        m_lbl_add_info->setText(WordNoteText(WordNote::NoSoundFile));
        for (QWidget* w :
            { m_sb_add_the_word, m_sb_add_the_word_3, m_sb_remove_the_word, m_sb_remove_the_word_3 })
            w->setEnabled(false);
    }
}

void TMainForm::RestoreWordListPane()
{
    // A word-list pane dragged shut comes back with the room it starts with.
    const QList<int> sizes = dfsSplitter_word_list->sizes();
    if (sizes.size() == 2 && sizes[1] == 0) {
        const int total = sizes[0];
        dfsSplitter_word_list->setSizes({ total - total * 380 / 1280, total * 380 / 1280 });
    }
    AAA_Panel_Right->show();
}

void TMainForm::ShowWordListPane()
{
    RestoreWordListPane();
    m_pc_word_list->setCurrentWidget(m_ts_word_list);
}

void TMainForm::m_sb_play_listClick()
{
    m_pm_auto_play->popup(m_sb_play_list->mapToGlobal(QPoint(0, 0)));
}

void TMainForm::m_sb_add_the_wordClick()
{
    ShowWordListPane();
    const std::string typed = m_ed_word->text().toLatin1().toStdString();
    if (typed.empty()) {
        ShowMessageForm(this, "Error", "\n\nPlease select a word or type a word before adding the word.");
        m_ed_word->setFocus();
        return;
    }
    SendToStudents("cmd.php?snr_cmd/btn_cmd/add_word/");
    const std::string sorry = "\n\nSorry, the word \"" + typed
        + "\" can not be added to the your learning list. Please change the word to its orginal form and try "
          "it "
          "again.";
    // A typed word becomes a file name: one that could name anything but a
    // file of the learner's own folder is not a word.
    if (sonorith::UserSoundFile(UserSoundsFolder(), typed + ".wav").empty()) {
        ShowMessageForm(this, "Error", sorry);
        return;
    }
    const QDateTime added = sonorith::LearningWordAdded(UserSoundsFolder(), typed + ".wav");
    if (added.isValid()) {
        if (!AddWordDlg)
            AddWordDlg = new TAddWordDlg(this);
        AddWordDlg->m_lbl_message->setText(
            QString::fromLatin1(("The word " + typed + " was added on " + sonorith::AddedMomentText(added)
                + "." + " Would you like to add the word to your learning list again?")
                                    .c_str()));
        CenterControl(this, AddWordDlg);
        AddWordDlg->exec();
        if (!AddWordDlg->GetAnswer())
            return;
    }
    std::string error;
    if (!CopyWordSound(m_current_word + ".wav", &error)) {
        // A word with a recording whose copy could not be written (a full
        // disk, a folder that cannot be made) is not a word to change.
        ShowMessageForm(this, "Error",
            error.empty() ? sorry
                          : "\n\nThe word \"" + typed + "\" could not be added to your learning list (" + error
                    + ").");
        return;
    }
    ShowLearningListState();
    FillLearningCalendar();
    // The row is written as the list on show writes its words: an opened list
    // file holds bare words; the learner's folder lists its copies by file
    // name, so that Remove finds the copy to delete.
    const bool fileShown = m_atb_save_word_list->isChecked() && !m_learning_list_file.empty();
    m_lwb_review_words->AddWord(fileShown ? m_current_word : m_current_word + ".wav", std::string(), false, false);
    EnableReviewPlay();
    SaveLearningList();
}

void TMainForm::m_sb_remove_the_wordClick()
{
    ShowLearningListState();
    const std::string folder = UserSoundsFolder();
    for (int r = m_lwb_review_words->GetCount() - 1; r >= 0; --r) {
        if (!m_lwb_review_words->IsSelected(r))
            continue;
        // An item read from a list file names no copy: only the item goes.
        sonorith::RemoveLearningWord(folder, m_lwb_review_words->GetItemText(r));
        m_lwb_review_words->DeleteItem(r);
    }
    EnableReviewPlay();
    SaveLearningList();
    SendToStudents(
        "cmd.php?snr_cmd/btn_cmd/remove_word/" + m_pl_current_word->text().toLatin1().toStdString() + "/");
    FillLearningCalendar();
    // The current word's copy may have gone with the chosen ones: its label
    // and buttons tell the state after the removal, so it can be added again.
    ShowLearningListState();
}

bool TMainForm::SaveLearningList()
{
    if (!m_atb_save_word_list->isChecked() || m_learning_list_file.empty())
        return true;
    std::vector<std::string> items;
    for (int r = 0; r < m_lwb_review_words->GetCount(); ++r)
        items.push_back(m_lwb_review_words->GetItemText(r));
    std::string error;
    m_learning_list_unsaved = !sonorith::WriteLearningListFile(m_learning_list_file, items, &error);
    if (m_learning_list_unsaved) {
        const std::string text
            = "\n\nThe learning list could not be saved to " + m_learning_list_file + ". " + error;
        if (!GatherSaveFailure(QString::fromLocal8Bit(text.c_str())))
            ShowMessageForm(this, "Error", text);
        return false;
    }
    m_atb_my_words_list->setText(QString::fromLatin1(kSavedWordList));
    return true;
}

std::string TMainForm::ChooseLearningListFile(bool save, const std::string& folder, const std::string& name)
{
    std::string chosen;
    if (m_choose_learning_list_file) {
        chosen = m_choose_learning_list_file(save, folder, name);
    } else {
        const QString start = QString::fromLocal8Bit(sonorith::JoinPath(folder, name).c_str());
        const QString filter = tr("Learning List (*.wrd)");
        // The dialog cannot know the name the list is saved under: the
        // question about replacing a file is asked below, about that file.
        chosen = (save ? QFileDialog::getSaveFileName(this, tr("Save the learning list"), start, filter, nullptr,
                             QFileDialog::DontConfirmOverwrite)
                       : QFileDialog::getOpenFileName(this, tr("Open a learning list"), start, filter))
                     .toLocal8Bit()
                     .toStdString();
    }
    if (!save || chosen.empty())
        return chosen;
    const std::string path = sonorith::LearningListSavePath(chosen);
    const QString file = QFileInfo(QString::fromLocal8Bit(path.c_str())).fileName();
    if (sonorith::FileExists(path)
        && !sonorith::AskYesNo(this, tr("%1 already exists.\nDo you want to replace it?").arg(file),
            tr("Save the learning list")))
        return std::string();
    return path;
}

void TMainForm::m_atb_open_word_listClick()
{
    const std::string path
        = ChooseLearningListFile(false, sonorith::JoinPath(m_program_folder, m_exercise_name), "*.wrd");
    if (path.empty())
        return;
    std::vector<std::string> items;
    const sonorith::LearningListRead read = sonorith::ReadLearningListFile(path, items);
    if (read != sonorith::LearningListRead::Ok) {
        // The list on show is kept: an unreadable file must not cost it.
        ShowMessageForm(this, "Error",
            read == sonorith::LearningListRead::TooLarge
                ? "\n\n" + path + " is too large to be a learning list."
                : "\n\nThe learning list " + path + " cannot be opened.");
        return;
    }
    m_lwb_review_words->Clear();
    for (const std::string& item : items)
        m_lwb_review_words->AddWord(item, std::string(), false, false);
    EnableReviewPlay();
    m_atb_my_words_list->setText(QString::fromLatin1(kSavedWordList));
    m_atb_save_word_list->setChecked(true);
    m_learning_list_file = path;
}

void TMainForm::m_act_saved_word_listExecute()
{
    m_atb_open_word_listClick();
}

void TMainForm::m_atb_save_word_listClick()
{
    // The learner's own data folder for saved lists.
    const std::string folder = sonorith::JoinPath(m_program_folder, m_user_name);
    sonorith::CreateFolder(folder);
    const std::string preset = m_learning_list_file;
    m_learning_list_file = sonorith::JoinPath(folder, "default.wrd");
    SaveLearningList();
    const std::string path = ChooseLearningListFile(true, folder, preset);
    if (path.empty())
        return;
    m_learning_list_file = path;
    m_atb_save_word_list->setChecked(true);
    if (!SaveLearningList())
        return;
    if (m_start_text_editor)
        m_start_text_editor(path);
    else
        StartTextEditor(path);
}

void TMainForm::m_atb_open_word_list_in_notepadClick()
{
    const std::string path = ChooseLearningListFile(
        false, sonorith::JoinPath(m_program_folder, m_exercise_name), m_user_name + ".wrd");
    if (path.empty())
        return;
    if (m_start_text_editor)
        m_start_text_editor(path);
    else
        StartTextEditor(path);
}

void TMainForm::m_atb_move_word_upClick()
{
    if (m_lwb_review_words->GetItemIndex() < 1)
        return;
    // The selected words already at the top stay where they are: moving the
    // next of them above the first would only swap the two.
    const int count = m_lwb_review_words->GetCount();
    int top = 0;
    while (top < count && m_lwb_review_words->IsSelected(top))
        ++top;
    for (int i = std::max(top, 1); i < count; ++i)
        if (m_lwb_review_words->IsSelected(i))
            m_lwb_review_words->MoveItem(i, i - 1);
    SaveLearningList();
    UpdateMoveButtons();
}

void TMainForm::m_atb_move_word_downClick()
{
    const int index = m_lwb_review_words->GetItemIndex();
    const int last = m_lwb_review_words->GetCount() - 1;
    if (index < 0 || index == last)
        return;
    // The same at the bottom: the selected words there keep their order.
    int bottom = last;
    while (bottom >= 0 && m_lwb_review_words->IsSelected(bottom))
        --bottom;
    for (int i = std::min(bottom, last - 1); i >= 0; --i)
        if (m_lwb_review_words->IsSelected(i))
            m_lwb_review_words->MoveItem(i, i + 1);
    UpdateMoveButtons();
    SaveLearningList();
}

void TMainForm::UpdateMoveButtons()
{
    const int index = m_lwb_review_words->GetItemIndex();
    m_atb_move_word_up->setEnabled(index != 0);
    m_atb_move_word_down->setEnabled(index != m_lwb_review_words->GetCount() - 1);
}

void TMainForm::MarkReviewAction(QAction* chosen)
{
    const QList<QAction*> actions = m_pm_review_words->actions();
    for (qsizetype i = 0; i < actions.size() && i < qsizetype(sonorith::PeriodTexts().size()); ++i) {
        SetActionImage(actions[i], actions[i] == chosen ? m_mark_image_index : -1);
        actions[i]->setChecked(actions[i] == chosen);
    }
}

void TMainForm::ApplyReviewPeriod(const std::string& text)
{
    m_lwb_review_words->SetListByType(1);
    const auto choice = sonorith::PeriodChoice(text, m_clock().date());
    if (!choice) {
        MarkReviewAction(nullptr);
        return;
    }
    m_lwb_review_words->SetListByType(choice->type);
    if (choice->type == 1)
        m_lwb_review_words->SetDates(QDateTime(choice->first, QTime()), QDateTime(choice->last, QTime()));
    const std::vector<std::string>& periods = sonorith::PeriodTexts();
    const auto at = std::find(periods.begin(), periods.end(), text) - periods.begin();
    MarkReviewAction(m_pm_review_words->actions().value(qsizetype(at)));
}

void TMainForm::m_cb_review_wordsChange()
{
    ApplyReviewPeriod(m_cb_review_words->currentText().toStdString());
    RelistFindWords();
}

void TMainForm::MyWordListBoxExecute(QAction* action)
{
    const int at = int(m_pm_review_words->actions().indexOf(action));
    const std::vector<std::string>& periods = sonorith::PeriodTexts();
    if (at < 0 || at >= int(periods.size()))
        return;
    m_atb_my_words_list->setText(at == 1 ? tr("Words to be reviewed by EFC") : action->text());
    m_atb_my_words_list->setChecked(true);
    ApplyReviewPeriod(periods[std::size_t(at)]);
    m_atb_save_word_list->setChecked(false);
    RelistFindWords();
}

void TMainForm::Calendardates1Click()
{
    // A closed page comes back as the Window menu brings it back.
    m_pg_web_browsers->setTabVisible(m_pg_web_browsers->indexOf(AdvOfficePage_Calendar), true);
    SetActionImage(m_act_window_calendar, m_mark_image_index);
    m_pg_web_browsers->setCurrentWidget(AdvOfficePage_Calendar);
}

void TMainForm::PlannerMonthView1DaySelect(const std::vector<QDate>& selected)
{
    ShowWordListPane();
    if (!m_calendar_item_clicked && !selected.empty()) {
        const QDate first = selected.front();
        const QDate last = selected.back();
        m_atb_my_words_list->setText(
            QString::fromStdString(selected.size() == 1 ? sonorith::CalendarDayCaption(first)
                                                        : sonorith::CalendarRangeCaption(first, last)));
        m_lwb_review_words->SetListByType(1);
        m_lwb_review_words->SetDates(QDateTime(first, QTime()), QDateTime(last, QTime()));
        // The days' words replace an opened list file on show; saving them
        // into that file would cost it its words.
        m_atb_save_word_list->setChecked(false);
        RelistFindWords();
    }
    m_calendar_item_clicked = false;
}

void TMainForm::PlannerMonthView1ItemLeftClick(const QDate& day)
{
    // The item's words are listed where the learner is; the day's own
    // selection that follows the click lists nothing more.
    m_calendar_item_clicked = true;
    m_atb_my_words_list->setText(QString::fromStdString(sonorith::CalendarDayCaption(day)));
    m_lwb_review_words->SetListByType(1);
    m_lwb_review_words->SetDates(QDateTime(day, QTime()), QDateTime(day, QTime()));
    m_atb_save_word_list->setChecked(false);
    RelistFindWords();
}

void TMainForm::PlannerMonthView1ItemActivate(const QDate& day)
{
    m_calendar_item_clicked = false;
    PlannerMonthView1DaySelect({ day });
}

// ---------------------------------------------------------------- the Find page's period

static void SetSelectedDates(TMainForm& form)
{
    form.m_lwb_selected_words->SetDates(
        QDateTime(form.m_start_date->date(), QTime()), QDateTime(form.m_end_date->date(), QTime()));
}

// A changed date lists at once only while the dates are the chosen filter.
static void DatesChanged(TMainForm& form)
{
    SetSelectedDates(form);
    if (form.m_rd_specific_dates->isChecked())
        form.RelistFindWords();
}

void TMainForm::m_start_dateChange()
{
    m_end_date->setDate(m_start_date->date());
    DatesChanged(*this);
}

void TMainForm::m_end_dateCloseUp()
{
    if (m_end_date->date() <= m_start_date->date()) {
        m_end_date->setDate(m_start_date->date());
        return;
    }
    DatesChanged(*this);
}

void TMainForm::m_rd_specific_datesClick()
{
    m_lwb_selected_words->SetListByType(1);
    if (m_end_date->date() <= m_start_date->date())
        m_end_date->setDate(m_start_date->date());
    SetSelectedDates(*this);
    RelistFindWords();
}

void TMainForm::m_rb_date_rangeClick()
{
    m_lwb_selected_words->SetListByType(1);
    if (const auto choice
        = sonorith::PeriodChoice(m_cb_date_range->currentText().toLatin1().toStdString(), m_clock().date())) {
        m_lwb_selected_words->SetListByType(choice->type);
        if (choice->type == 1)
            m_lwb_selected_words->SetDates(
                QDateTime(choice->first, QTime()), QDateTime(choice->last, QTime()));
    }
    RelistFindWords();
}

void TMainForm::m_cb_date_rangeChange()
{
    m_ed_words_pattern->setText(QStringLiteral("*"));
    m_rb_date_range->setChecked(true);
    m_rb_date_rangeClick();
}
