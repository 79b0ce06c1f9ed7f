// The main window's word-list glue: start-up, the sound folders and their
// sources, index files of similar words, and the group buttons.
#include "gui/mainform/MainForm.h"

#include "core/platform/Paths.h"
#include "core/wordlist/Markup.h"
#include "core/wordlist/SoundFolderIndex.h"
#include "core/wordlist/SoundSources.h"
#include "core/wordlist/WordListFiles.h"
#include "core/wordlist/WordsListSubject.h"
#include "gui/Messages.h"
#include "gui/WidgetHelpers.h"
#include "gui/dialogs/PronunciationTesting.h"
#include "gui/widgets/ColorSelector.h"
#include "gui/widgets/LegendForm.h"
#include "gui/widgets/TipView.h"
#include "gui/widgets/WordsListBox.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>
#include <QToolButton>

#include <algorithm>

// Called when a word list it watches changes. A list that copied its words makes the Find page
// relist them and leaves the current word as it is. Any other change copies the list's word into
// the form and its label, then refreshes the learning-list state and the auto-play alert. In both
// cases the eight sound and rule buttons are repainted.
void MainFormObserver::Update(Subject* subject)
{
    // Any subject that is not a word list casts to null and is ignored.
    auto* list = dynamic_cast<WordsListSubject*>(subject);
    // A list listed again played no word: the learner's word stays.
    if (!list || !m_main_form || list->IsListed())
        return;
    if (list->IsWordsCopied()) {
        m_main_form->RelistFindWords();
    } else {
        // The label is optional, so it is checked before use. Latin-1 here matches the Latin-1
        // conversion used when a typed word is said.
        m_main_form->m_current_word = list->GetCurrentWord();
        if (m_main_form->m_pl_current_word)
            m_main_form->m_pl_current_word->setText(QString::fromLatin1(m_main_form->m_current_word.c_str()));
        m_main_form->ShowLearningListState();
        m_main_form->ShowAutoPlayAlert();
    }
    // The repaint runs on both paths. Any button that does not exist is skipped.
    for (QWidget* button : { m_main_form->m_atb_vowel_1, m_main_form->m_atb_vowel_2, m_main_form->m_atb_consonant_1,
             m_main_form->m_atb_consonant_2, m_main_form->m_agb_silent_rule, m_main_form->m_agb_double_rule,
             m_main_form->m_agb_two_vowel_rule, m_main_form->m_agb_ending_rule })
        if (button)
            button->update();
}

// The caller's vector grows. The samples folder and then the main sounds folder are appended after
// the caller's entries, so they come last, and the caller sees them too. The result is always
// false.
bool TMainForm::ApplySoundSources(std::vector<std::string>& folders)
{
    SetUpWordPlayback();
    folders.push_back(sonorith::JoinPath(m_program_folder, "Sounds\\Samples"));
    folders.push_back(sonorith::JoinPath(m_program_folder, "Sounds"));

    // The names of the recordings in every folder; a disabled "-false" entry
    // names no folder and adds nothing.
    const std::vector<std::string> names = sonorith::RecordingNames(folders);

    // Only the eight learning lists check their files against the advanced flag. The two
    // similar-word lists always check with false. The alphabet list gets the names but checks
    // nothing.
    const bool advanced = m_word_list_file == "Advanced.lst";
    for (TWordsListBox* list : { m_lb_vwords_1, m_lb_vwords_2, m_lb_cwords_1, m_lb_cwords_2, m_lb_silent_letter,
             m_lb_double_letter, m_lb_two_vowel, m_lb_end_D_or_S }) {
        list->SetWordsList(names);
        list->CheckFileExist(advanced);
    }
    for (TWordsListBox* list : { m_lb_alphabet, m_lb_similar_cwords, m_lb_similar_vwords })
        list->SetWordsList(names);
    m_lb_similar_cwords->CheckFileExist(false);
    m_lb_similar_vwords->CheckFileExist(false);

    // All fourteen lists get the same folder set, including the two appended program folders.
    for (TWordsListBox* list : { m_lb_vwords_1, m_lb_vwords_2, m_lb_cwords_1, m_lb_cwords_2, m_lb_silent_letter,
             m_lb_double_letter, m_lb_two_vowel, m_lb_end_D_or_S, m_lwb_all_words, m_lb_alphabet,
             m_lb_similar_cwords, m_lb_similar_vwords, m_wlb_short_words, m_wlb_long_words })
        list->SetSoundsDirectories(folders);
    return false;
}

// The stored file name is what ApplySoundSources later compares with "Advanced.lst". Only that
// list clears the learner's words and hands the now-empty list to ten lists. Any other name just
// returns once the name is stored.
void TMainForm::ApplyLearnerWordList(const std::string& wordListFile)
{
    // The start-up dialog's choice comes before the learner can click any
    // list: the lists get their player and downloader here at the latest.
    SetUpWordPlayback();
    m_word_list_file = wordListFile;
    if (wordListFile != "Advanced.lst")
        return;
    m_learner_words.clear();
    for (TWordsListBox* list : { m_lb_vwords_1, m_lb_vwords_2, m_lb_cwords_1, m_lb_cwords_2, m_lb_silent_letter,
             m_lb_double_letter, m_lb_two_vowel, m_lb_end_D_or_S, m_lb_alphabet, m_lwb_all_words })
        list->SetWords(m_learner_words);
}

void TMainForm::OnDisplayTipCheck()
{
    // The legend window's own tips box is kept in step with this one.
    const bool tips = m_cb_display_tips->isChecked();
    if (m_legend_form)
        m_legend_form->m_cb_display_tips->setChecked(tips);
    auto* alphaTip = findChild<QWidget*>(QStringLiteral("m_pl_alpha_tip"));
    for (QLabel* title : { m_pl_vowel_1, m_pl_vowel_2, m_pl_consonant_1, m_pl_consonant_2 }) {
        if (!title)
            continue;
        // With tips on, each title is enabled. With tips off, only its cursor goes back to an
        // arrow. Every title stays visible either way.
        if (tips)
            title->setEnabled(true);
        else
            title->setCursor(Qt::ArrowCursor);
        title->setVisible(true);
    }
    for (QWidget* w : std::initializer_list<QWidget*> {
             m_lb_vwords_1, m_lb_vwords_2, m_lb_cwords_1, m_lb_cwords_2, alphaTip })
        if (w)
            w->setVisible(true);
    // Without tips the tip views give their room to the word lists.
    for (QWidget* w : std::initializer_list<QWidget*> {
             m_pl_vowel, m_pl_consonant, m_rv_alphabet, m_rv_vowel, m_rv_consonant })
        if (w)
            w->setVisible(tips);
    // Turning tips off with a letter chosen clears the alphabet list's selection and lists the
    // recordings whose names contain the letter. For example, a letter label "b" gives the pattern
    // "*b*.wav". A chosen letter that is not a label gives "**.wav".
    if (!tips && m_selected_letter) {
        auto* letter = qobject_cast<QLabel*>(m_selected_letter);
        m_lb_alphabet->SetItemIndex(-1);
        m_lb_alphabet->ListDirectoryWords(
            "*" + (letter ? letter->text().toStdString() : std::string()) + "*.wav", true, false, false,
            m_clock().date());
    }
}

void TMainForm::CreateLegendForm()
{
    m_legend_form = new TLegendForm(this);
    // A saved position is used only when both coordinates are nonzero. A saved (0, 200) falls back
    // to the top of the screen at the main window's x.
    if (m_legend_x != 0 && m_legend_y != 0)
        m_legend_form->move(m_legend_x, m_legend_y);
    else
        m_legend_form->move(x(), 0);
    // The window starts hidden. Its six colour buttons and two sample labels take their colours
    // from the main window's selectors.
    m_legend_form->hide();
    m_legend_form->m_btn_letters->SetSelectedColor(m_cs_btn_letters->SelectedColor());
    m_legend_form->m_btn_silent_letters->SetSelectedColor(m_cs_btn_silent_letters->SelectedColor());
    m_legend_form->m_btn_pattern_letters->SetSelectedColor(m_cs_btn_pattern_letters->SelectedColor());
    m_legend_form->m_btn_except_letters->SetSelectedColor(m_cs_btn_except_letters->SelectedColor());
    m_legend_form->m_btn_hint_letters->SetSelectedColor(m_cs_btn_hint_letters->SelectedColor());
    m_legend_form->m_btn_schwa_letters->SetSelectedColor(m_cs_btn_schwa_letters->SelectedColor());
    for (QLabel* label : { m_legend_form->m_lb_schwa_letters, m_legend_form->m_lb_ago })
        sonorith::SetFontColor(label, m_cs_btn_sample_words->SelectedColor());
    // The hints go to the window's tip line: they start with it.
    SetUpUsageHints();
}

void TMainForm::OnDisplayLegendsClick()
{
    // The legend window is created on the first click that needs it.
    if (!m_legend_form)
        CreateLegendForm();
    const bool on = m_cb_display_legends->isChecked();
    if (m_cb_display_legends2) {
        // The blocker stops the second box's change from firing its own handlers while it is
        // mirrored.
        const QSignalBlocker quiet(m_cb_display_legends2);
        m_cb_display_legends2->setChecked(on);
    }
    m_legend_form->setVisible(on);
    if (on)
        m_legend_form->raise();
    // The menu action shows the mark image when legends are on, and -1 (no image) when they are
    // off.
    if (QAction* action = findChild<QAction*>(QStringLiteral("m_act_display_legend")))
        SetActionImage(action, on ? m_mark_image_index : -1);
    // For example, ticking the box sends "cmd.php?snr_cmd/check_cmd/<box text>/true/".
    SendToStudents("cmd.php?snr_cmd/check_cmd/" + m_cb_display_legends->text().toStdString()
        + (on ? "/true/" : "/false/"));
}

// ---------------------------------------------------------------- sound sources

namespace {

std::string Text(const QLineEdit* edit)
{
    // This uses the local 8-bit encoding, the same one FindSoundSourceFolder uses to put a found
    // folder back into an edit.
    return edit->text().toLocal8Bit().toStdString();
}

} // namespace

// Looks for a sound source where the drives are mounted; the first copy found
// fills its edit, ticks its box and is applied as the edit's leaving applies
// a typed folder.
static void FindSoundSourceFolder(TMainForm& form, int source)
{
    // The configured roots are searched if there are any, otherwise the defaults derived from the
    // program folder.
    const std::vector<std::string> roots = form.m_sound_source_roots.empty()
        ? sonorith::DefaultSourceRoots(form.m_program_folder)
        : form.m_sound_source_roots;
    // Source 1 reads the first sound-source entry and source 2 the second.
    const std::string folder = sonorith::FindSoundSource(roots, sonorith::kSoundSources[source - 1]);
    // If nothing is found, the edit, its box and the applied sources are all left untouched.
    if (folder.empty()) {
        TMainForm::ShowMessageForm(&form, "Error",
            "\n\nYou need to insert the Sonorith disc or plug in the drive that holds its sounds, "
            "so that it shows under /media or /mnt.");
        return;
    }
    QLineEdit* edit = source == 1 ? form.m_ed_sec_sound_dir_1 : form.m_ed_sec_sound_dir_2;
    edit->setText(QString::fromLocal8Bit(folder.c_str()));
    (source == 1 ? form.m_cb_sound_1 : form.m_cb_sound_2)->setChecked(true);
    // The edit's exit handler is called directly, so a found folder is applied just as a typed one
    // is when the edit is left.
    if (source == 1)
        form.OnSoundSource1Exit(edit);
    else
        form.OnSoundSource2Exit(edit);
}

void TMainForm::SetSound1()
{
    FindSoundSourceFolder(*this, 1);
}

void TMainForm::SetSound2()
{
    FindSoundSourceFolder(*this, 2);
}

void TMainForm::OnSoundDirEnter()
{
    // Both edits' text is kept as it was when editing began.
    m_saved_sound_dir_1 = Text(m_ed_sec_sound_dir_1);
    m_saved_sound_dir_2 = Text(m_ed_sec_sound_dir_2);
}

void TMainForm::OnSoundSource1Edit()
{
    // Clearing an edit unticks its box. Typing into it never ticks the box.
    if (m_ed_sec_sound_dir_1->text().isEmpty())
        m_cb_sound_1->setChecked(false);
}

void TMainForm::OnSoundSource2Edit()
{
    if (m_ed_sec_sound_dir_2->text().isEmpty())
        m_cb_sound_2->setChecked(false);
}

void TMainForm::OnSoundCheckClick()
{
    // An empty edit names no folder; as an entry it would be a path relative
    // to whatever the current folder is.
    std::vector<std::string> folders;
    // Each non-empty edit becomes an entry that carries whether its box is ticked.
    for (const auto& [edit, box] : { std::pair { m_ed_sec_sound_dir_1, m_cb_sound_1 },
             std::pair { m_ed_sec_sound_dir_2, m_cb_sound_2 } }) {
        const std::string text = Text(edit);
        if (!text.empty())
            folders.push_back(sonorith::SoundFolderEntry(text, box->isChecked()));
    }
    // The selected-words-only mode is checked only after the first activation. With neither source
    // ticked, it adds the learner's own Sounds folder. With either ticked, the mode is switched
    // off.
    if (m_cb_selected_words_only->isChecked() && !m_first_activation) {
        if (!m_cb_sound_1->isChecked() && !m_cb_sound_2->isChecked())
            folders.push_back(sonorith::JoinPath(m_program_folder, m_user_name + "\\Sounds"));
        else
            m_cb_selected_words_only->setChecked(false); // a source ends the selected-words-only mode
    }
    ApplySoundSources(folders);
    // By now the vector also holds the two program folders that ApplySoundSources appended.
    m_lwb_all_words->SetSoundsDirectories(folders);
    // One command is sent per box, for example "cmd.php?snr_cmd/<check command>/<box text>/false/"
    // for an unticked box.
    for (const QCheckBox* box : { m_cb_sound_1, m_cb_sound_2 })
        SendToStudents("cmd.php?snr_cmd/" + m_cmd_check_cmd + "/" + box->text().toLatin1().toStdString()
            + (box->isChecked() ? "/true/" : "/false/"));
    ApplyHiddenWordsDisplay();
    // Nothing is saved while settings are being loaded, so the values being applied are not
    // written back in the middle of the load.
    if (!m_settings_loading)
        SaveDisplaySettings();
}

// ---------------------------------------------------------------- index files

std::string TMainForm::GetIndexFilePath(TWordsListBox* list) const
{
    // The sound key of a sound panel: its name without "m_pl_".
    const auto key = [](const QWidget* panel) {
        const QString name = panel->objectName();
        // For example, a panel named "m_pl_ee" gives "ee". A name without the prefix is kept
        // whole.
        return (name.startsWith(QLatin1String("m_pl_")) ? name.mid(5) : name).toStdString();
    };
    std::string relative;
    // Vowel and consonant lists need a chosen sound panel. The four rule lists always build a name
    // from their letter string.
    if (list == m_lb_vwords_1 && m_selected_vowel_1)
        relative = "Vowels\\" + key(m_selected_vowel_1) + ".idx";
    else if (list == m_lb_vwords_2 && m_selected_vowel_2)
        relative = "Vowels\\" + key(m_selected_vowel_2) + ".idx";
    else if (list == m_lb_cwords_1 && m_selected_consonant_1)
        relative = "Consonants\\Consonant_" + key(m_selected_consonant_1) + ".idx";
    else if (list == m_lb_cwords_2 && m_selected_consonant_2)
        relative = "Consonants\\Consonant_" + key(m_selected_consonant_2) + ".idx";
    else if (list == m_lb_silent_letter)
        relative = "Silents\\Silent" + m_silent_letters + ".idx";
    else if (list == m_lb_double_letter)
        relative = "Doubles\\Double" + m_double_letters + ".idx";
    else if (list == m_lb_two_vowel)
        relative = "TwoVowels\\" + m_two_vowel_letters + "_sound.idx";
    else if (list == m_lb_end_D_or_S)
        relative = "Ends\\End_" + m_ending_letters + ".idx";
    // Any other list, or a sound list with no chosen panel, has no index file.
    if (relative.empty())
        return {};
    // For example, the double-letter list with letters "ll" gives
    // "<user>\<exercise>\Doubles\Doublell.idx" under the program folder.
    return sonorith::JoinPath(m_program_folder, m_user_name + "\\" + m_exercise_name + "\\" + relative);
}

namespace {

// Adds the lines of an index file that list words similar to the clicked
// one; returns how many lines were taken (also those the list did not add).
int AddSimilarLines(const std::vector<std::string>& entries, const std::string& letterMask,
    const std::string& markedWord, TWordsListBox* target)
{
    // The count covers every line that passes the similarity test, even when there is no target
    // list.
    int count = 0;
    for (const std::string& line : entries) {
        if (line.empty() || !sonorith::IsSimilarIndexLine(line, letterMask, markedWord))
            continue;
        // As read, with its "|" and markup: a hidden index word is a hidden item.
        if (target)
            target->AddWord(line, std::string(), true, false);
        ++count;
    }
    return count;
}

} // namespace

int TMainForm::ReadIndexFile(const std::string& path, const std::string& letterMask, const std::string& markedWord,
    TWordsListBox* target)
{
    std::vector<std::string> entries;
    // The path is matched without regard to letter case before it is read.
    if (!sonorith::ReadListEntries(sonorith::FindPathNoCase(path), entries)) {
        // One file that cannot be read costs its words, not the session.
        ShowMessageForm(this, "Error", "\n\nErrors in opening " + path);
        return 0;
    }
    return AddSimilarLines(entries, letterMask, markedWord, target);
}

// Returns index file names separated by commas. Each name appears once per similar line taken:
// first for the target, then for the quiz list. For example, "a.idx" with two matches and "b.idx"
// with one, with a quiz present, gives "a,a,b,a,a,b,".
std::string TMainForm::LoadIndexFiles(const std::string& letterMask, const std::string& markedWord,
    TWordsListBox* target, const std::string& folderName)
{
    const std::string folder = sonorith::FindPathNoCase(
        sonorith::JoinPath(m_program_folder, m_user_name + "\\" + m_exercise_name + "\\" + folderName));
    // Only the quiz list is cleared here. The target keeps whatever it already holds.
    TWordsListBox* quiz = m_pronunciation_testing ? m_pronunciation_testing->m_lb_similar_words : nullptr;
    if (quiz)
        quiz->Clear();

    // Each file is read once for both passes, so one that cannot be read is
    // reported once.
    struct IndexFile {
        std::string name;
        std::vector<std::string> entries;
        bool read = false;
    };
    std::vector<IndexFile> files;
    for (const std::string& file : sonorith::IndexFileNames(folder)) {
        IndexFile f;
        // The last four characters are dropped, so "ee.idx" becomes "ee".
        f.name = file.substr(0, file.size() - 4);
        const std::string path = sonorith::JoinPath(folder, file);
        f.read = sonorith::ReadListEntries(path, f.entries);
        // An unreadable file keeps no entries, so it adds nothing in either pass.
        if (!f.read)
            ShowMessageForm(this, "Error", "\n\nErrors in opening " + path);
        files.push_back(std::move(f));
    }

    std::string result;
    const auto append = [&result](const std::string& name, int times) {
        for (int i = 0; i < times; ++i)
            result += name + ",";
    };
    for (const IndexFile& f : files)
        append(f.name, AddSimilarLines(f.entries, letterMask, markedWord, target));
    for (const IndexFile& f : files) {
        int n = 0;
        // An exception while adding one file's lines to the quiz costs only that file's names.
        try {
            n = quiz ? AddSimilarLines(f.entries, letterMask, markedWord, quiz) : 0;
        } catch (...) {
            n = 0; // this file adds no names; the pass goes on
        }
        append(f.name, n);
    }

    // The quiz comes with speech recognition and its similar-words check, or
    // when a command asks for it.
    const bool command = m_executing_command;
    const auto ticked = [](const QCheckBox* box) { return box && box->isChecked(); };
    // The quiz needs more than one word in the target, both boxes ticked (or a running command)
    // and an existing quiz dialog.
    if (target && target->GetCount() > 1 && (ticked(m_cb_speech_recognition) || command)
        && (ticked(m_cb_check_my_pronunciation_against_similar_words) || command) && m_pronunciation_testing) {
        m_keep_browser_window_front = false;
        m_quiz_closed = 0;
        // The quiz is centred on the main window by moving it by the difference between the two
        // centres.
        m_pronunciation_testing->move(geometry().center() - m_pronunciation_testing->rect().center());
        m_pronunciation_testing->show();
    }
    return result;
}

// Unlike LoadIndexFiles, each file goes through ReadIndexFile and its error message, and nothing
// is added to the quiz list. The result says whether the target now holds more than one item.
bool TMainForm::LoadIndexFolder(const std::string& letterMask, const std::string& markedWord,
    TWordsListBox* target, const std::string& folderName)
{
    const std::string folder = sonorith::FindPathNoCase(
        sonorith::JoinPath(m_program_folder, m_user_name + "\\" + m_exercise_name + "\\" + folderName));
    if (m_pronunciation_testing && m_pronunciation_testing->m_lb_similar_words)
        m_pronunciation_testing->m_lb_similar_words->Clear();
    for (const std::string& file : sonorith::IndexFileNames(folder))
        ReadIndexFile(sonorith::JoinPath(folder, file), letterMask, markedWord, target);
    return target && target->GetCount() > 1;
}

// ---------------------------------------------------------------- recordings of words

bool TMainForm::FindWordSoundFile(const std::string& fileName, std::string& userSoundsFolder, std::string& foundPath)
{
    // The learner's folder is set before the name check, so the caller gets it even when the
    // search fails.
    userSoundsFolder = sonorith::JoinPath(m_program_folder, m_user_name + "\\Sounds");
    foundPath.clear();
    // The name becomes part of a path: it must stay a name.
    if (!sonorith::IsSafePathComponent(fileName))
        return false;
    // The search order is the two source edits (their raw text, ticked or not), then the samples
    // folder, then the main sounds folder.
    std::vector<std::string> folders;
    for (const QLineEdit* edit : { m_ed_sec_sound_dir_1, m_ed_sec_sound_dir_2 }) {
        const std::string text = Text(edit);
        if (!text.empty())
            folders.push_back(text);
    }
    folders.push_back(sonorith::JoinPath(m_program_folder, "Sounds\\Samples"));
    folders.push_back(sonorith::JoinPath(m_program_folder, "Sounds"));
    for (const std::string& folder : folders) {
        const std::string path = sonorith::SoundFolderIndex::Shared().Find(folder, fileName);
        if (path.empty() || !sonorith::FileExists(path))
            continue;
        foundPath = path;
        // The first existing hit decides the result. If that hit is not usable, the result is
        // false and later folders are not tried.
        return sonorith::IsUsableRecording(path);
    }
    return false;
}

bool TMainForm::CopyWordSound(const std::string& fileName, std::string* error)
{
    // Any exception from the search or the copy is reported only as false.
    try {
        std::string userSounds;
        std::string found;
        if (!FindWordSoundFile(fileName, userSounds, found))
            return false;
        return sonorith::CopyRecordingInto(found, userSounds, error);
    } catch (...) {
        return false;
    }
}

// ---------------------------------------------------------------- group buttons

namespace {

struct GroupButton {
    const char* previous;
    const char* next;
    TWordsListBox* list;
    // Each row pairs a previous and next button's object name with its list and, for the rule
    // lists, the box naming the current group.
    QComboBox* box; // the group name's box; none: the list's sound keys
};

} // namespace

static void StepGroup(TMainForm& form, QObject* sender, bool next)
{
    if (!sender)
        return;
    const GroupButton buttons[] = {
        { "m_img_pre_vowel_1", "m_img_nxt_vowel_1", form.m_lb_vwords_1, nullptr },
        { "m_img_pre_vowel_2", "m_img_nxt_vowel_2", form.m_lb_vwords_2, nullptr },
        { "m_img_pre_consonant_1", "m_img_nxt_consonant_1", form.m_lb_cwords_1, nullptr },
        { "m_img_pre_consonant_2", "m_img_nxt_consonant_2", form.m_lb_cwords_2, nullptr },
        { "m_img_pre_silent", "m_img_nxt_silent", form.m_lb_silent_letter, form.m_cb_silent_letter },
        { "m_img_pre_double", "m_img_nxt_double", form.m_lb_double_letter, form.m_cb_double_letter },
        { "m_img_pre_two_vowels", "m_img_nxt_two_vowels", form.m_lb_two_vowel, form.m_cb_two_vowel },
        { "m_img_pre_ending", "m_img_nxt_ending", form.m_lb_end_D_or_S, form.m_cb_end_D_or_S },
    };
    // The sender is matched by object name. A sender that names no row, a missing list or an empty
    // list does nothing.
    const QString name = sender->objectName();
    const GroupButton* button = nullptr;
    for (const GroupButton& b : buttons) {
        if (name == QLatin1String(next ? b.next : b.previous))
            button = &b;
    }
    if (!button || !button->list || button->list->IsEmpty())
        return;
    TWordsListBox* list = button->list;
    // The group name is read before the step.
    const std::string group = button->box ? button->box->currentText().toLatin1().toStdString()
                                          : list->GetVowelConsonantSoundString();

    std::string g;
    // Stepping past the last group regroups from the first, and the current word becomes empty.
    // Stepping before the first wraps round to the last group.
    if (next) {
        g = list->NxtGroup();
        if (g.empty())
            list->GroupWords(false); // past the last group: start again at the first
    } else {
        g = list->PreGroup();
        if (g.empty())
            g = list->LastGroup();
    }
    // A group string holding both "_" and "." goes through FramedWord. Any other string becomes
    // the current word as it is.
    const bool framed = g.find('_') != std::string::npos && g.find('.') != std::string::npos;
    form.m_current_word = framed ? sonorith::FramedWord(g) : g;
    list->setFocus();
    // For example: "cmd.php?snr_cmd/<list command>/<group>/<format>/".
    form.SendToStudents("cmd.php?snr_cmd/" + form.m_cmd_list_words + "/" + group + "/" + list->GetCurrentFormat() + "/");
}

void TMainForm::OnClickPreGroup(QObject* sender)
{
    StepGroup(*this, sender, false);
}

void TMainForm::OnClickNxtGroup(QObject* sender)
{
    StepGroup(*this, sender, true);
}

void TMainForm::BindWordListMenus()
{
    for (TWordsListBox* list : { m_lb_vwords_1, m_lb_vwords_2, m_lb_similar_vwords, m_lb_cwords_1, m_lb_cwords_2,
             m_lb_similar_cwords, m_lb_silent_letter, m_lb_double_letter, m_lb_two_vowel, m_lb_end_D_or_S,
             m_wlb_short_words, m_wlb_long_words }) {
        if (!list)
            continue;
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        // Qt gives a scroll area's context-menu position in viewport coordinates, which is why the
        // point is mapped from the viewport.
        connect(list, &QWidget::customContextMenuRequested, this,
            [this, list](const QPoint& pos) { OnShowMenu(list, list->viewport()->mapToGlobal(pos)); });
    }
    // The sound lists' quick-menu buttons drop down their list's menu.
    const std::pair<QToolButton*, TWordsListBox*> buttons[] = { { m_atb_vowel_1, m_lb_vwords_1 },
        { m_atb_vowel_2, m_lb_vwords_2 }, { m_atb_consonant_1, m_lb_cwords_1 }, { m_atb_consonant_2, m_lb_cwords_2 },
        { m_atb_short_words_menu, m_wlb_short_words } };
    // The five buttons open their list's menu as soon as they are pressed. A pair missing either
    // part is skipped.
    for (const auto& [button, list] : buttons) {
        if (button && list) {
            button->setMenu(list->PopupMenu());
            button->setPopupMode(QToolButton::InstantPopup);
        }
    }
}

void TMainForm::OnShowMenu(QObject* sender, const QPoint& globalPos)
{
    // A sender that is not a word list opens no menu.
    auto* list = qobject_cast<TWordsListBox*>(sender);
    if (!list)
        return;
    // Opening the menu rebuilds it from the list.
    list->PopupMenu()->popup(globalPos);
}
