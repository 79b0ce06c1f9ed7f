// The Find page: words of the sound folders found by a pattern beside the
// learning-list words, moving words between them, and the keys of its lists.
#include "gui/mainform/MainForm.h"

#include "core/platform/Paths.h"
#include "core/wordlist/LearningList.h"
#include "core/wordlist/SoundSources.h"
#include "gui/CenterControl.h"
#include "gui/WidgetHelpers.h"
#include "gui/dialogs/DownloadingSoundForm.h"
#include "gui/widgets/WebBrowser.h"
#include "gui/widgets/WordsListBox.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Each character becomes one byte; QString::toLatin1 is lossy for characters outside Latin-1.
std::string Latin1(const QString& text)
{
    return text.toLatin1().toStdString();
}

// Hands the Find lists' keys to the main window's handlers before the list
// moves its own selection.
class FindListKeys : public QObject {
public:
    // The filter is a child of the list, so it is deleted with it; m_list tells which of the two
    // Find lists it serves.
    FindListKeys(TMainForm* form, TWordsListBox* list)
        : QObject(list)
        , m_form(form)
        , m_list(list)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // On the all-words list the handler's answer alone decides: handled keys are eaten,
            // the rest reach the list.
            if (m_list == m_form->m_lwb_all_words)
                return m_form->m_lwb_all_wordsKeyDown(watched, key->key(), key->modifiers());
            // The learning list's keys go first to its own handler: Left, then the alphabet-list
            // keys.
            if (m_form->m_lwb_selected_wordsKeyDown(watched, key->key()))
                return true;
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                return true; // the Enter of a list is its own; nothing to type into
        } else if (event->type() == QEvent::KeyRelease) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Releases are never eaten; the key-up handlers only change selections and mistake
            // marks.
            if (m_list == m_form->m_lwb_all_words)
                m_form->m_lwb_all_wordsKeyUp(watched, key->key());
            else
                m_form->m_lwb_selected_wordsKeyUp(watched, key->key());
        }
        // Unhandled presses and every other event reach the list as usual.
        return false;
    }

private:
    TMainForm* m_form;
    TWordsListBox* m_list;
};

// The search pattern's Enter runs the search and never beeps.
class PatternKeys : public QObject {
public:
    explicit PatternKeys(TMainForm* form)
        : QObject(form)
        , m_form(form)
    {
    }

protected:
    // Both the press and the release of Enter are eaten, so the line edit never sees Enter; the
    // search runs once per key, on release.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        if (event->type() == QEvent::KeyRelease)
            m_form->OnSearchWordsClick();
        return true;
    }

private:
    TMainForm* m_form;
};

// A list's focus holder: the list itself or its viewport.
bool HasFocus(QObject* sender, TWordsListBox* list)
{
    // The list must also hold focus, so a key event reaching an unfocused list is ignored here.
    return sender && list && (sender == list || sender == list->viewport()) && list->hasFocus();
}

} // namespace

// Example: user name "ann" gives the program folder joined with "ann\Sounds"; the backslash is
// part of the literal.
std::string TMainForm::UserSoundsFolder() const
{
    return sonorith::JoinPath(m_program_folder, m_user_name + "\\Sounds");
}

void TMainForm::SetUpLearnerWords()
{
    // The Find tab must have a box layout: page is used below without a null check.
    auto* page = qobject_cast<QBoxLayout*>(m_tb_find->layout());
    // ---- the search row above the two lists ----
    // Flat rows: the page must fit a small screen beside the lists.
    auto* search = new QGroupBox(tr("Search Words by Patterns"), m_tb_find);
    search->setObjectName(QStringLiteral("Search Words by Patterns"));
    search->setFlat(true);
    // No side margins and a top margin of 2 keep the row tight.
    auto* row = new QHBoxLayout(search);
    row->setContentsMargins(0, 2, 0, 0);
    m_ed_words_pattern = new QLineEdit(search);
    m_ed_words_pattern->setObjectName(QStringLiteral("m_ed_words_pattern"));
    m_ed_words_pattern->setToolTip(tr("Type \"*gh*\" to see what happen"));
    m_ed_words_pattern->installEventFilter(new PatternKeys(this));
    m_sb_search_by_pattern = sonorith::NamedToolButton(
        search, "m_sb_search_by_pattern", tr("Search"), tr("Search words by the pattern"));
    m_sb_copy_files = sonorith::NamedToolButton(
        search, "m_sb_copy_files", tr("Add >>"), tr("Add the selected words into the learning list."));
    m_sb_delete_selected_words = sonorith::NamedToolButton(search, "m_sb_delete_selected_words",
        tr("<< Remove"), tr("Remove the selected words from the learning list"));
    m_sb_compare_words = sonorith::NamedToolButton(
        search, "m_sb_compare_words", tr("Compare"), tr("Find the selected words in the learning list"));
    // Add and Remove start disabled; a click or a run in their list enables them, and each search
    // disables them again.
    m_sb_copy_files->setEnabled(false);
    m_sb_delete_selected_words->setEnabled(false);
    row->addWidget(m_ed_words_pattern, 1);
    auto* example = new QLabel(tr("e.g. a*, ?a?."), search);
    example->setObjectName(QStringLiteral("m_lbl_pattern_example"));
    row->addWidget(example);
    for (QToolButton* b :
        { m_sb_search_by_pattern, m_sb_copy_files, m_sb_delete_selected_words, m_sb_compare_words })
        row->addWidget(b);
    // Index 0 puts the search row above everything already on the page.
    page->insertWidget(0, search);
    m_lwb_selected_words->setToolTip(tr("This list contains the only words you want to learn"));
    // Several words are added to or removed from the learning list at once.
    for (TWordsListBox* list : { m_lwb_all_words, m_lwb_selected_words })
        list->SetMultiSelect(true);

    // ---- the period of the learning-list words ----
    auto* range = new QWidget(m_tb_find);
    range->setObjectName(QStringLiteral("Date Range"));
    auto* grid = new QHBoxLayout(range);
    grid->setContentsMargins(0, 0, 0, 0);
    m_rb_date_range = new QRadioButton(tr("Learning list of"), range);
    m_rb_date_range->setObjectName(QStringLiteral("m_rb_date_range"));
    m_rb_date_range->setChecked(true);
    m_cb_date_range = new QComboBox(range);
    m_cb_date_range->setObjectName(QStringLiteral("m_cb_date_range"));
    for (const std::string& text : sonorith::PeriodTexts())
        m_cb_date_range->addItem(QString::fromLatin1(text.c_str()));
    // The longest period's text would widen the window past small screens.
    m_cb_date_range->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The combo aims at the width of 14 characters, whatever the length of its item texts.
    m_cb_date_range->setMinimumContentsLength(14);
    m_rd_specific_dates = new QRadioButton(tr("From"), range);
    m_rd_specific_dates->setObjectName(QStringLiteral("m_rd_specific_dates"));
    // Both date boxes open on today as read from m_clock, the same clock the listings use.
    const QDate today = m_clock().date();
    m_start_date = new QDateEdit(today, range);
    m_start_date->setObjectName(QStringLiteral("m_start_date"));
    m_end_date = new QDateEdit(today, range);
    m_end_date->setObjectName(QStringLiteral("m_end_date"));
    for (QDateEdit* edit : { m_start_date, m_end_date }) {
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("M/d/yyyy"));
    }
    grid->addWidget(m_rb_date_range);
    grid->addWidget(m_cb_date_range, 1);
    grid->addWidget(m_rd_specific_dates);
    grid->addWidget(m_start_date);
    grid->addWidget(new QLabel(tr("to"), range));
    grid->addWidget(m_end_date);
    page->addWidget(range);
    // The two switches of the lists share one row.
    auto* switches = new QHBoxLayout;
    // The two check boxes leave the page layout for one shared row; the casts let one initializer
    // list hold both types.
    for (QWidget* box :
        { static_cast<QWidget*>(m_cb_selected_words_only), static_cast<QWidget*>(m_cb_mute_sounds) }) {
        page->removeWidget(box);
        switches->addWidget(box);
    }
    switches->addStretch(1);
    // The row is inserted at the date range's index, so it sits directly above the range.
    page->insertLayout(page->indexOf(range), switches);

    connect(m_sb_search_by_pattern, &QToolButton::clicked, this, &TMainForm::OnSearchWordsClick);
    connect(m_sb_copy_files, &QToolButton::clicked, this, &TMainForm::CopyFileOnClick);
    connect(m_sb_delete_selected_words, &QToolButton::clicked, this, &TMainForm::DeleteSelectedWordsOnClick);
    connect(m_sb_compare_words, &QToolButton::clicked, this, &TMainForm::CompareWordsOnClick);
    connect(m_cb_selected_words_only, &QCheckBox::clicked, this, &TMainForm::SelectedWordOnlyOnClick);
    connect(m_lwb_all_words, &TWordsListBox::Click, this, &TMainForm::AllWordOnClick);
    connect(m_lwb_selected_words, &TWordsListBox::Click, this, &TMainForm::SelectedWordsClick);
    connect(m_lwb_all_words, &QAbstractItemView::doubleClicked, this, &TMainForm::AllWordDblClick);
    connect(m_lwb_selected_words, &QAbstractItemView::doubleClicked, this, &TMainForm::SelectedWordsDblClick);
    // The Find lists get their key filter here; the learning-page lists get theirs in
    // SetUpListKeys.
    for (TWordsListBox* list : { m_lwb_all_words, m_lwb_selected_words })
        list->installEventFilter(new FindListKeys(this, list));
    connect(m_start_date, &QDateEdit::dateChanged, this, &TMainForm::m_start_dateChange);
    // The end date is checked once chosen: typed (Enter or leaving the box)
    // or picked from the calendar, which closes without finishing the edit.
    connect(m_end_date, &QDateEdit::editingFinished, this, &TMainForm::m_end_dateCloseUp);
    connect(m_end_date->calendarWidget(), &QCalendarWidget::clicked, this, &TMainForm::m_end_dateCloseUp);
    connect(m_end_date->calendarWidget(), &QCalendarWidget::activated, this, &TMainForm::m_end_dateCloseUp);
    connect(m_rd_specific_dates, &QRadioButton::clicked, this, &TMainForm::m_rd_specific_datesClick);
    connect(m_rb_date_range, &QRadioButton::clicked, this, &TMainForm::m_rb_date_rangeClick);
    connect(m_cb_date_range, &QComboBox::activated, this, &TMainForm::m_cb_date_rangeChange);

    // The mistake categories the digit keys mark: their group box stays
    // hidden, as designed; "Edit Mistakes" is checked.
    m_cb_edit_mistakes = new QCheckBox(tr("Edit Mistakes"), this);
    m_cb_edit_mistakes->setObjectName(QStringLiteral("m_cb_edit_mistakes"));
    // The digit-key handlers and m_cb_mistakesClick act only while this box is checked.
    m_cb_edit_mistakes->setChecked(true);
    m_cb_edit_mistakes->hide();
    auto* categories = new QGroupBox(tr("Mistakes"), this);
    categories->setObjectName(QStringLiteral("m_gb_mistake_categories"));
    auto* boxes = new QVBoxLayout(categories);
    const char* const captions[] = { "&1. Vowels", "&2. Consonants", "&3. Endings with Voice/Voiceless",
        "&4. Adding Extra Sounds", "&5. Missing Sounds", "&6. Wrong Stress", "&7. I don't Know" };
    // One box per slot of m_mistake_check_boxes, captioned in order and named m_cb_mistake_1,
    // m_cb_mistake_2 and so on; the & makes each caption's digit its mnemonic.
    for (std::size_t n = 0; n < m_mistake_check_boxes.size(); ++n) {
        auto* box = new QCheckBox(QString::fromLatin1(captions[n]), categories);
        box->setObjectName(QStringLiteral("m_cb_mistake_%1").arg(n + 1));
        boxes->addWidget(box);
        m_mistake_check_boxes[n] = box;
        connect(box, &QCheckBox::clicked, this, &TMainForm::m_cb_mistakesClick);
    }
    categories->hide();

    // The other Find-page parts are set up after the lists, date boxes and mistake boxes above
    // exist.
    SetUpLearningListPage();
    SetUpListKeys();
    SetUpHelpWindowBoxes();
    SetUpWordEntry();
}

// Search and Enter in the pattern are the searches allowed to offer a download.
void TMainForm::OnSearchWordsClick()
{
    SearchWordsByPattern(true);
}

void TMainForm::SearchWordsByPattern(bool offerDownload)
{
    sonorith::WaitCursor busy;
    m_lwb_all_words->SetItemIndex(-1);
    m_lwb_all_words->SetHighlightSearchPattern(false);
    m_lwb_selected_words->SetHighlightSearchPattern(false);
    const std::string pattern = Latin1(m_ed_words_pattern->text());
    const QDate today = m_clock().date();
    // An empty pattern leaves both lists as they were; otherwise ".wav" is appended, so "a*" lists
    // the a*.wav files.
    if (!pattern.empty()) {
        m_lwb_all_words->ListDirectoryWords(pattern + ".wav", true, false, false, today);
        m_lwb_selected_words->ListDirectoryWords(pattern + ".wav", true, false, false, today);
    }
    m_sb_copy_files->setEnabled(false);
    m_sb_delete_selected_words->setEnabled(false);

    // A row naming the whole pattern ends the search with no download offer: pattern "cat" matches
    // "Cat.wav", since case is ignored; the list takes focus only when the Find page is shown.
    for (int r = 0; r < m_lwb_all_words->GetCount(); ++r) {
        if (sonorith::EqualNoCase(m_lwb_all_words->GetItemText(r), pattern + ".wav")) {
            if (MainPageControl->currentWidget() == m_tb_find && MainPageControl->isVisible())
                m_lwb_all_words->setFocus();
            return;
        }
    }
    // m_current_word holds the typed pattern only while the download is offered, then gets its old
    // value back.
    const std::string remembered = m_current_word;
    m_current_word = pattern;
    // A download is offered only when the caller asks for it, after the first activation, and when
    // a non-empty pattern found no words.
    if (offerDownload && !m_first_activation && m_lwb_all_words->GetCount() == 0 && !pattern.empty()) {
        // The learner typed a word that has no recording: the word goes to
        // the clipboard, to be pasted where a recording of it is fetched.
        QApplication::clipboard()->setText(QString::fromLatin1(pattern.c_str()));
        m_paste_tip = ShowTipForm(this, "Tip", "", m_paste_tip);
        ShowDownloadPage(pattern);
        // The modal dialog has closed by now; listing again shows a recording fetched while it was
        // open.
        m_lwb_all_words->ListDirectoryWords(pattern + ".wav", true, false, false, today);
    }
    m_current_word = remembered;
}

void TMainForm::ShowDownloadPage(const std::string& word)
{
    // exec below blocks until the dialog closes, so a dialog on the stack lasts as long as it is
    // used.
    TDownloadingSoundForm page(this);
    // The word is typed text: encoded, it stays one value of the query.
    const QByteArray encoded = QUrl::toPercentEncoding(QString::fromLatin1(word.c_str()));
    page.m_browser_sound_center->Navigate(QString::fromStdString(sonorith::SiteRoot())
        + QStringLiteral("/Links/DownloadSoundFile.php?word=") + QString::fromLatin1(encoded));
    CenterControl(this, &page, true);
    page.exec();
}

void TMainForm::CopyFileOnClick()
{
    sonorith::WaitCursor busy;
    // A row out of range, such as -1 when no row is current, is skipped.
    const auto copy = [this](int row) {
        if (row >= 0 && row < m_lwb_all_words->GetCount())
            CopyWordSound(TWordsListBox::SoundFileName(m_lwb_all_words->GetItemText(row)));
    };
    // While a run plays, only its current row is added; otherwise every selected row is.
    if (m_lwb_all_words->IsPlayingWords()) {
        copy(m_lwb_all_words->GetItemIndex());
    } else {
        for (int r = 0; r < m_lwb_all_words->GetCount(); ++r)
            if (m_lwb_all_words->IsSelected(r))
                copy(r);
    }
    // The lists are refreshed once, after all copies.
    RelistFindWords();
}

void TMainForm::DeleteSelectedWordsOnClick()
{
    // Each removed word loses its learner copy, and its text is sent on in a command path, one
    // call per word.
    const std::string folder = UserSoundsFolder();
    const auto remove = [&](int row) {
        const std::string text = m_lwb_selected_words->GetItemText(row);
        sonorith::RemoveLearningWord(folder, text);
        SendToStudents("cmd.php?snr_cmd/btn_cmd/remove_word/" + text + "/");
    };
    // As in CopyFileOnClick: every selected row when idle, the current row while a run plays. The
    // list is relisted only after the loop, so the row numbers stay valid inside it.
    if (!m_lwb_selected_words->IsPlayingWords()) {
        for (int r = 0; r < m_lwb_selected_words->GetCount(); ++r)
            if (m_lwb_selected_words->IsSelected(r))
                remove(r);
    } else {
        const int r = m_lwb_selected_words->GetItemIndex();
        if (r != -1 && r < m_lwb_selected_words->GetCount())
            remove(r);
    }
    RelistFindWords();
}

void TMainForm::CompareWordsOnClick()
{
    sonorith::WaitCursor busy;
    // s is where the scan of the left list resumes; it moves with j, so after a match it holds the
    // matched index.
    int s = 0;
    const int all = m_lwb_all_words->GetCount();
    // Example: left a, b, c and right b, c: b is found at 1, c's scan starts at 1 and finds it at
    // 2, and both pairs end up selected. A word missing on the left resets s to 0 for the next
    // word; selections already made are never cleared.
    for (int i = 0; i < m_lwb_selected_words->GetCount(); ++i) {
        const std::string text = m_lwb_selected_words->GetItemText(i);
        bool found = false;
        for (int j = s; j < all; ++j) {
            if (m_lwb_all_words->GetItemText(j) == text) {
                m_lwb_all_words->SetSelected(j, true);
                m_lwb_selected_words->SetSelected(i, true);
                s = j;
                found = true;
                break;
            }
            ++s;
        }
        if (!found)
            s = 0;
    }
}

void TMainForm::SelectedWordOnlyOnClick()
{
    // Shown when the learner's choice leaves the folder boxes unchecked.
    const char* unselected = "\nThe directories in the Directory Settings are unselected. You can reselect "
                             "them in the Settings section.";
    if (m_cb_selected_words_only->isChecked()) {
        // Whether both folder boxes were on is read before they are cleared.
        const bool bothChecked = m_cb_sound_1->isChecked() && m_cb_sound_2->isChecked();
        m_cb_sound_1->setChecked(false);
        m_cb_sound_2->setChecked(false);
        // Set again after the folder boxes change, so the box ends checked.
        m_cb_selected_words_only->setChecked(true);
        OnSoundCheckClick();
        // The message appears only after startup, and only when the folders were not both checked
        // before.
        if (!m_first_activation && !bothChecked)
            ShowMessageForm(this, "Message", unselected);
    } else {
        // Unchecking with neither folder box on shows the same message.
        if (!m_first_activation && !m_cb_sound_1->isChecked() && !m_cb_sound_2->isChecked())
            ShowMessageForm(this, "Message", unselected);
        OnSoundCheckClick();
    }
}

void TMainForm::AllWordOnClick()
{
    // A click during a run of play type 1 leaves that run going; with any other type, all sounds
    // and the run stop first.
    if (m_lwb_all_words->GetPlayType() != 1) {
        m_sb_stop_playing_soundsClick();
        m_lwb_all_words->StopPlayingWords();
    }
    // m_focused_list_box records which Find list was used last.
    m_focused_list_box = m_lwb_all_words;
    m_sb_copy_files->setEnabled(true);
    PlayWord(m_lwb_all_words);
    // The word played is the current word: its state beside the word box follows.
    ShowLearningListState();
}

void TMainForm::SelectedWordsClick()
{
    if (m_lwb_selected_words->GetPlayType() != 1) {
        m_sb_stop_playing_soundsClick();
        m_lwb_selected_words->StopPlayingWords();
    }
    m_focused_list_box = m_lwb_selected_words;
    m_sb_delete_selected_words->setEnabled(true);
    // When muted, the click only selects: no sound plays and the state beside the word box is not
    // refreshed.
    if (!m_cb_mute_sounds->isChecked()) {
        PlayWord(m_lwb_selected_words);
        ShowLearningListState();
    }
}

// A double-click adds the words at once, with Add enabled as a single click would leave it.
void TMainForm::AllWordDblClick()
{
    m_sb_copy_files->setEnabled(true);
    CopyFileOnClick();
}

void TMainForm::SelectedWordsDblClick()
{
    m_sb_delete_selected_words->setEnabled(true);
    DeleteSelectedWordsOnClick();
}

void TMainForm::RelistFindWords()
{
    // Until both widgets exist there is nothing to list.
    if (!m_lwb_selected_words || !m_ed_words_pattern)
        return; // still being built
    sonorith::WaitCursor busy;
    ShowLearningListState();
    const QDate today = m_clock().date();
    m_lwb_selected_words->SetItemIndex(-1);
    m_lwb_selected_words->SetHighlightSearchPattern(false);
    const std::string pattern = Latin1(m_ed_words_pattern->text());
    // Example: an empty pattern lists "*.wav"; "ab*" lists "ab*.wav".
    ListRecordings(m_lwb_selected_words, pattern.empty() ? "*.wav" : pattern + ".wav", today);
    BetweenStartUpSteps();
    // An opened learning-list file stays on show, for the next save writes
    // what is shown into it: listing the folder over it (at every
    // activation) would cost the file its words. Picking a period or a day
    // lists the folder again.
    if (!m_atb_save_word_list || !m_atb_save_word_list->isChecked() || m_learning_list_file.empty()) {
        m_lwb_review_words->SetHighlightSearchPattern(false);
        ListRecordings(m_lwb_review_words, "*.wav", today);
    }
    // After the review list changes, its Play button follows its count.
    EnableReviewPlay();
}

void TMainForm::ListRecordings(TWordsListBox* list, const std::string& pattern, const QDate& today)
{
    // Only the full listing uses the recordings read per folder; a pattern listing reads the
    // directory.
    if (pattern == "*.wav" && m_learner_files) {
        std::vector<sonorith::SoundFile> files;
        bool listed = true;
        for (const std::string& folder : list->List().ListingFolders()) {
            const std::vector<sonorith::SoundFile>* recorded = ReadRecordings(folder);
            // One folder without read recordings sends the whole listing back to the directory.
            if (!recorded) {
                listed = false;
                break;
            }
            files.insert(files.end(), recorded->begin(), recorded->end());
        }
        if (listed) {
            list->ListDirectoryFiles(pattern, files, false, today);
            return;
        }
    }
    list->ListDirectoryWords(pattern, true, false, false, today);
}

void TMainForm::EnableReviewPlay()
{
    // Play 3 is off while the review list is empty.
    m_btn_play_3->setEnabled(m_lwb_review_words->GetCount() > 0);
}

// ---------------------------------------------------------------- keys of the Find lists

bool TMainForm::m_lwb_all_wordsKeyDown(QObject* sender, int key, Qt::KeyboardModifiers shift)
{
    // Keys count only when the list or its viewport sends them and the list has focus; false lets
    // the list handle them.
    if (!HasFocus(sender, m_lwb_all_words))
        return false;
    const int i = m_lwb_all_words->GetItemIndex();
    const bool valid = i >= 0 && i < m_lwb_all_words->GetCount();
    // Right or Ctrl+Insert adds the current word and Left removes it; both relist and return true
    // even with no current row, so the list never moves its selection on these keys.
    if (key == Qt::Key_Right || (key == Qt::Key_Insert && (shift & Qt::ControlModifier))) {
        if (valid)
            CopyWordSound(TWordsListBox::SoundFileName(m_lwb_all_words->GetItemText(i)));
        RelistFindWords();
        ShowLearningListState();
        return true;
    }
    if (key == Qt::Key_Left) {
        if (valid)
            sonorith::RemoveLearningWord(UserSoundsFolder(), m_lwb_all_words->GetItemText(i));
        RelistFindWords();
        ShowLearningListState();
        return true;
    }
    // Enter plays the current word unless muted, and is eaten either way.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (!m_cb_mute_sounds->isChecked())
            PlayWord(m_lwb_all_words);
        return true;
    }
    // F6 starts play type 1, restarting a run that is already going.
    if (key == Qt::Key_F6) {
        if (m_lwb_all_words->IsPlayingWords()) {
            m_lwb_all_words->StopPlayingWords();
            // The stopped run gets its second to end before the next starts.
            QTimer::singleShot(1000, this, [this] { m_lwb_all_words->StartPlayingWords(1); });
        } else {
            m_lwb_all_words->StartPlayingWords(1);
        }
        return true;
    }
    if (key == Qt::Key_Escape) {
        m_sb_stop_playing_soundsClick();
        return true;
    }
    // With Edit Mistakes checked, keys 1 to 7 flip a box: key 3 flips m_mistake_check_boxes[2]. A
    // null slot is skipped, but the key is still eaten.
    if (key >= Qt::Key_1 && key <= Qt::Key_7 && m_cb_edit_mistakes->isChecked()) {
        if (QCheckBox* box = m_mistake_check_boxes[std::size_t(key - Qt::Key_1)])
            box->setChecked(!box->isChecked());
        return true;
    }
    return false;
}

// n counts from 1: n = 3 flips m_mistake_marks[2]. The box is set from the stored mark, not from
// its own state, so afterwards the box and the mark agree.
void TMainForm::ToggleMistake(int n)
{
    bool& mark = m_mistake_marks[std::size_t(n - 1)];
    if (QCheckBox* box = m_mistake_check_boxes[std::size_t(n - 1)])
        box->setChecked(!mark);
    mark = !mark;
}

// On release, learning-list rows other than the current word are deselected; a matching row makes
// the word current and, with a digit, is selected and gets its mistake mark flipped.
void TMainForm::m_lwb_all_wordsKeyUp(QObject* sender, int key)
{
    if (!HasFocus(sender, m_lwb_all_words))
        return;
    const int i = m_lwb_all_words->GetItemIndex();
    if (i < 0 || i >= m_lwb_all_words->GetCount())
        return;
    const std::string text = m_lwb_all_words->GetItemText(i);
    // Computed once for all rows, with the same Edit Mistakes test as on key down.
    const bool digit = key >= Qt::Key_1 && key <= Qt::Key_7 && m_cb_edit_mistakes->isChecked();
    for (int j = 0; j < m_lwb_selected_words->GetCount(); ++j) {
        if (m_lwb_selected_words->GetItemText(j) != text) {
            m_lwb_selected_words->SetSelected(j, false);
            continue;
        }
        // The sender here is the learning list, so this only makes the word current.
        SelectMatchingWords(m_lwb_selected_words, m_lwb_selected_words->GetItemText(j));
        if (digit) {
            m_lwb_selected_words->SetSelected(j, true);
            // key - Key_0 turns key 1 into mistake 1, since ToggleMistake counts from 1.
            ToggleMistake(key - Qt::Key_0);
            OnMistakesEdited();
        }
    }
}

void TMainForm::m_lwb_selected_wordsKeyUp(QObject* sender, int key)
{
    if (!HasFocus(sender, m_lwb_selected_words))
        return;
    // Acts only on keys 1 to 7, with Edit Mistakes checked and a current row in range.
    const int i = m_lwb_selected_words->GetItemIndex();
    if (i < 0 || i >= m_lwb_selected_words->GetCount() || key < Qt::Key_1 || key > Qt::Key_7
        || !m_cb_edit_mistakes->isChecked())
        return;
    SelectMatchingWords(m_lwb_selected_words, m_lwb_selected_words->GetItemText(i));
    ToggleMistake(key - Qt::Key_0);
    OnMistakesEdited();
}

// With the all-words list as sender, every learning-list row equal to word + ".wav" is selected
// and the rest deselected ("cat" selects "cat.wav", case-sensitive), and that name becomes
// current; any other sender makes word current as given.
void TMainForm::SelectMatchingWords(QObject* sender, const std::string& word)
{
    if (sender != m_lwb_all_words) {
        OnCurrentWordChanged(word);
        return;
    }
    for (int j = 0; j < m_lwb_selected_words->GetCount(); ++j)
        m_lwb_selected_words->SetSelected(j, m_lwb_selected_words->GetItemText(j) == word + ".wav");
    OnCurrentWordChanged(word + ".wav");
}

// A box clicked while Edit Mistakes is off changes no stored mistakes.
void TMainForm::m_cb_mistakesClick()
{
    if (m_cb_edit_mistakes->isChecked())
        OnMistakesEdited();
}

// Same condition as in m_cb_mistakesClick.
void TMainForm::m_mm_mistakeExit()
{
    if (m_cb_edit_mistakes->isChecked())
        OnMistakesEdited();
}
