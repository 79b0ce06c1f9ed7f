#pragma once

#include "core/app/StartupFiles.h"
#include "core/app/SymbolDataLoader.h"
#include "core/catalogue/Catalogue.h"
#include "core/catalogue/PatternChoice.h"
#include "core/progress/LearnerFilesLoader.h"
#include "core/progress/MistakeNotes.h"
#include "core/web/AdFilter.h"
#include "core/web/CommandLink.h"
#include "core/wordlist/LearningList.h"
#include "core/wordlist/WordsListObserver.h"
#include "gui/mainform/MainFormObserver.h"
#include "gui/widgets/GroupedList.h"
#include "gui/widgets/MonthPlanner.h"
#include "gui/widgets/ToolBarStyler.h"
#include "gui/widgets/WebBrowser.h"

#include <QDate>
#include <QDateTime>
#include <QMainWindow>
#include <QPointer>
#include <QSystemTrayIcon>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QSpinBox;
class QScrollArea;
class QSplitter;
class QTabWidget;
class QTextEdit;
class QBoxLayout;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class QCalendarWidget;
class QDialog;
class QFileDialog;
class QToolButton;
class QProgressBar;
class QEvent;
class QPoint;
class QTextBrowser;
class QMenu;
class QPushButton;
class QRadioButton;
class QToolBar;
class MacroRecorder;
class TouchKeyboard;
class QPainter;
class TipView;
class TranscriptDocument;
class MoviePlayer;
class TDownloadingSoundForm;
class RangeSlider;
class QSlider;
class QTimeEdit;

class TFormLogin;
class TLegendForm;
class TListBoxThread;
class TWordsListBox;
class WaveView;
class TFormPronunciationTesting;
class AlertWindow;
class QGroupBox;

namespace sonorith {
class ClassroomConnection;
class ClientSocket;
class MoviePlayerControl;
struct ClassroomEvent;
class SpeechRecognizer;
class SpeechSynthesizer;
class ColorSelector;
class HttpDownloader;
class SoundPlayer;
} // namespace sonorith

// Colours and hover colour of the tip text styles (styles 0 comments,
// 3 key words, 4 sample words).
struct TipsStyle {
    std::array<QColor, 5> text_colors;
    QColor hover_color;
};

// The skin chosen on the settings page (a Qt style sheet in "Skins\*.skn").
struct SkinData {
    std::string skin_file;
};

// The main window: the hub whose members hold the state every part of the
// program shares. Its methods are defined in the folder of the subsystem they
// belong to.
class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* owner = nullptr);
    ~TMainForm() override;

    // ---- lifecycle ----
    void FormCreate();
    void ActivateMainForm();
    void FormClose(bool& accept);
    void FormDestroy();
    bool SetTrayIcon(int operation);
    void OnTrayIconMessage(QSystemTrayIcon::ActivationReason reason);
    std::string GetExeDirectory() const { return m_program_folder; }
    void SaveSelectedWords();
    void LoadSelectedWords();
    // Said once at start when the program folder cannot be written.
    void TellFolderIsReadOnly();
    // A second start on the same program folder asked for this copy: show the
    // window (or the start-up dialog while it is up) in front.
    void BringToFront();
    // The desktop asks the program to end (log-out, shut-down, a closed
    // terminal): end as a close does, keeping the note, the word set and the
    // settings, without waiting for the learner.
    void EndOnStopSignal();

    // ---- accessors the start-up dialog calls ----
    // The learner's name on the site is the name chosen at log-in: personal
    // pages and submitted sentences go under one name.
    void SetUserName(const std::string& name)
    {
        m_user_name = name;
        m_site_user_name = name;
    }
    void SetExerciseName(const std::string& name) { m_exercise_name = name; }
    void SetExercise(int index) { m_exercise = index; }
    void SetLoadAtStartup(bool on) { m_load_at_startup = on; }
    void SetShowAssistant(bool on) { m_show_assistant = on; }
    void ApplyLearnerWordList(const std::string& wordListFile);

    // ---- settings files ----
    void LoadUserSettings();
    void SetExerciseTypes(const std::string& types);
    void SaveUserSettings();
    void LoadDisplaySettings();
    // False when the settings were due to be written and could not be.
    bool SaveDisplaySettings();
    void LoadPatternSettings();
    void SavePatternSettings();
    void OnDefaultSettingClick();
    void m_btn_user_settingsClick();
    void OnSkinChangeClick();
    void OnBrowserClick(QWidget* sender);
    void ApplyListBoxColor(int slot, const QColor& color);
    void SetTipsHoverColor(const QColor& color);
    void m_cs_SelectColor(QObject* sender, const QColor& colour);
    std::string UserSettingsPath() const;
    std::string DisplaySettingsPath() const;
    std::string PatternSettingsPath() const;

    // ---- message window and tips (captions shown with a leading blank) ----
    static void ShowMessageForm(QWidget* owner, const std::string& caption, const std::string& text);
    bool ShowTipsDialog(QWidget* owner, const std::string& title, const std::string& text, bool show);
    bool ShowTipForm(QWidget* owner, const std::string& caption, const std::string& text, bool show);

    // ---- services of the other subsystems used around start-up ----
    void InitContent();
    void SetUpTextToSpeech();
    void SetUpSpeechRecognition();
    void DefineVoiceCommands();
    void DisableDictation();
    bool ShowFeedbackWindow();
    // Makes the goodbye window ahead of the close and draws it once unseen,
    // so that the close shows it at once (on X11 its first frame is slow).
    // Done once, in a quiet moment after the first log-in.
    void PrepareGoodbyeWindow();
    // The same once the pages have come and the window is still, where the
    // slow first frame would be felt at the close (X11).
    void PrepareGoodbyeWindowSoon();
    // The goodbye window made ahead, until a close shows it.
    QPointer<TDownloadingSoundForm> m_goodbye_window;
    bool NavigateBrowser(const std::string& spec, bool flag, QWidget* browser);
    void SendToStudents(const std::string& link);
    // Sees each mirror link handed to SendToStudents (tests watch them here).
    std::function<void(const std::string&)> m_sent_to_students;
    void LoadWebIcons();
    // `fields`: a followed link's fields are percent-encoded; a classroom
    // message's stand as written.
    bool ExecuteCommand(const std::string& text,
        sonorith::CommandLink::FieldText fields = sonorith::CommandLink::FieldText::AsWritten);
    // The command being run, its fields read as ExecuteCommand was told.
    sonorith::CommandLink CommandOf(const std::string& text) const
    {
        return sonorith::CommandLink(text, m_command_fields);
    }
    sonorith::CommandLink::FieldText m_command_fields = sonorith::CommandLink::FieldText::AsWritten;
    // A link a browser is about to open, shown on the page `pageUrl` (empty for
    // the program's own labels and HTML); `cancel` is set when it was a command.
    void WebCommand(const std::string& url, const std::string& pageUrl, bool& cancel);
    // The page that may have asked for a navigation, as WebCommand judges
    // it: empty when a frame of the page may have asked instead.
    std::string AskingPage(const sonorith::WebBrowser::Navigation& navigation) const;
    int FindListWordsPage(const std::string& what);
    bool ApplySoundSources(std::vector<std::string>& folders);
    void ApplySoundLabelColor(const QColor& color);
    void ApplySoundPanelColor(const QColor& color);
    void ApplyPatternLabelColor(const QColor& color);
    void ApplyHiddenWordsDisplay();
    // ---- word playback, sound folders and index files ----
    void SetUpWordPlayback();
    void PlayWord(QObject* sender);
    void FetchWordAudio(const std::string& word);
    std::string GetIndexFilePath(TWordsListBox* list) const;
    int ReadIndexFile(const std::string& path, const std::string& letterMask, const std::string& markedWord,
        TWordsListBox* target);
    std::string LoadIndexFiles(const std::string& letterMask, const std::string& markedWord, TWordsListBox* target,
        const std::string& folderName);
    bool LoadIndexFolder(const std::string& letterMask, const std::string& markedWord, TWordsListBox* target,
        const std::string& folderName);
    bool FindWordSoundFile(const std::string& fileName, std::string& userSoundsFolder, std::string& foundPath);
    // False when the word has no usable recording or its copy failed; for
    // a failed copy `error` (when given) says why.
    bool CopyWordSound(const std::string& fileName, std::string* error = nullptr);
    void SetSound1();
    void SetSound2();
    void OnSoundDirEnter();
    void OnSoundSource1Edit();
    void OnSoundSource2Edit();
    void OnSoundCheckClick();
    void OnClickPreGroup(QObject* sender);
    void OnClickNxtGroup(QObject* sender);
    // ---- playing a word and automatic playing ----
    void SetUpAutoPlay();
    // Loads the word's recording into the model view and shows the wave
    // diagram (the least of saying a word: no speech engine yet).
    void SayWord(const std::string& word, bool playFile, bool refreshPage, bool showWave, bool speak);
    // The steps of a click on a word that has a row: say, play, remember it,
    // fill the similar lists.
    void PlayListWord(TWordsListBox* list, int row, bool vowels, bool consonants);
    void WriteLastRecordedFile(const std::string& word);
    void Play3Click();
    void Stop3Click();
    // A key pressed in the alphabet list (Qt key code); true when it was used.
    bool m_lb_alphabetKeyDown(QObject* sender, int key);
    void StopplayingthewordEsc1Click();
    void m_act_auto_play_settingsExecute();
    void ApplyAutoPlaySettings();
    // Starts automatic playing of the focused list from the auto-play menu.
    void StartAutoPlayFromMenu(int playType, bool random);
    QLabel* m_pl_current_word = nullptr;
    QCheckBox* m_cb_mute_sounds = nullptr;
    QCheckBox* m_cb_remove_correct_answer = nullptr; // the practice options' box; none yet: unticked
    QToolButton* m_btn_play_3 = nullptr;
    QToolButton* m_btn_stop_3 = nullptr;
    QMenu* m_pm_auto_play = nullptr;
    QAction* m_act_play_sequentially = nullptr;
    QAction* m_act_play_randomly = nullptr;
    QAction* m_act_play_selected_word = nullptr;
    QAction* m_act_play_selected_sound = nullptr;
    QAction* m_act_auto_play_settings = nullptr;
    QAction* m_act_stop_playing = nullptr;
    std::string m_previous_word;
    int m_vowel_quiz_index = -1;
    int m_consonant_quiz_index = -1;
    bool m_last_recorded_failure_shown = false;
    // ---- sound and pattern catalogue ----
    void BuildCataloguePages();
    void RenderTip(QWidget* view, const std::string& tip);
    void OnSilentLetterChange(QWidget* sender);
    void OnDoubleLettersChange(QWidget* sender);
    void OnTwoVowelsChange(QWidget* sender);
    void OnEndDorSChange(QWidget* sender);
    void OnDisplayHiddenWordsCheck(QWidget* sender);
    void OnSoundSource1Exit(QWidget* sender);
    void OnSoundSource2Exit(QWidget* sender);
    QString WordToHtml(const std::string& word) const;
    void RenderTranscript(int selectionStart, int selectionEnd);
    void m_rich_edit_textSelectionChange();
    void AdvOfficeFontSizeSelector_TranscriptChange();
    void choose_phonetic(QObject* sender);
    // Applies the alphabet chosen in m_cb_APA (or held in m_use_apa while
    // that box does not exist) to the panels, labels, legend and actions.
    void OnAPAClick(QObject* sender);
    void ShowPhoneticAlphabetLabels(bool apa);
    void m_apl_transcriptAnchorClick(const QString& anchor);
    void OnDisplayTipCheck();
    void IntervalChange();
    // False when the note could not be written; the memo then keeps it.
    bool SaveNote();
    void LoadNoteOfTheDay();
    void FillLearningCalendar();
    void RelistFindWords();
    // The first log-in reads the learner's scores and lists the learner's
    // recordings on a worker from the moment the learner is known.
    void StartReadingLearnerFiles();
    // The learning list's Play button can be pressed while the list holds a word.
    void EnableReviewPlay();
    // ---- the learner's own words: Find page, learning list, periods, calendar, list keys ----
    void SetUpLearnerWords();
    void SetUpLearningListPage();
    std::string UserSoundsFolder() const;
    void OnSearchWordsClick();
    // The search of the pattern box; `offerDownload` false only relists the
    // Find page, as a change of the hidden-words display or the sound folders
    // does at every return to the window, without offering a download.
    void SearchWordsByPattern(bool offerDownload);
    // The site's download page for a word that has no recording, shown modally.
    void ShowDownloadPage(const std::string& word);
    void CopyFileOnClick();
    void DeleteSelectedWordsOnClick();
    void CompareWordsOnClick();
    void SelectedWordOnlyOnClick();
    void AllWordOnClick();
    void SelectedWordsClick();
    void AllWordDblClick();
    void SelectedWordsDblClick();
    void ShowLearningListState();
    // Whether `name` is the object name of a sound or letter panel.
    bool IsPanelName(const std::string& name) const;
    void m_sb_add_the_wordClick();
    void m_sb_remove_the_wordClick();
    // False (and said) when the list could not be written.
    bool SaveLearningList();
    bool m_learning_list_unsaved = false; // the last save of the learning list failed
    void m_atb_open_word_listClick();
    void m_act_saved_word_listExecute();
    void m_atb_save_word_listClick();
    void m_atb_open_word_list_in_notepadClick();
    void m_atb_move_word_upClick();
    void m_atb_move_word_downClick();
    void UpdateMoveButtons();
    void MyWordListBoxExecute(QAction* action);
    void m_cb_review_wordsChange();
    // Lists the review words of one period (a text of the choice box) and
    // marks its action; a text of no period leaves only dated listing.
    void ApplyReviewPeriod(const std::string& text);
    // Gives the chosen period's action the mark and takes it from the others.
    void MarkReviewAction(QAction* chosen);
    void Calendardates1Click();
    void PlannerMonthView1DaySelect(const std::vector<QDate>& selected);
    void PlannerMonthView1ItemLeftClick(const QDate& day);
    void PlannerMonthView1ItemActivate(const QDate& day);
    void m_start_dateChange();
    void m_end_dateCloseUp();
    void m_rd_specific_datesClick();
    void m_rb_date_rangeClick();
    void m_cb_date_rangeChange();
    // Keys of the learning pages' twelve word lists (virtual-key codes); true when the key was consumed.
    bool OnKeyDownListBox(QObject* sender, int virtualKey, bool shift, bool ctrl);
    void SetUpListKeys();
    // The twelve word lists of the learning pages, whose keys go through
    // OnKeyDownListBox.
    std::array<TWordsListBox*, 12> LearningPageLists() const;
    void PlayModelSound(const std::string& path);
    // Keys of the Find page's lists (Qt key codes); true when the key was used.
    bool m_lwb_all_wordsKeyDown(QObject* sender, int key, Qt::KeyboardModifiers shift);
    void m_lwb_all_wordsKeyUp(QObject* sender, int key);
    void m_lwb_selected_wordsKeyUp(QObject* sender, int key);
    void SelectMatchingWords(QObject* sender, const std::string& word);
    void OnCurrentWordChanged(const std::string&) {}
    void ToggleMistake(int n);
    void m_sb_say_the_wordClick();
    // Program-wide shortcuts (virtual-key codes), only while a window of the program has the focus; true when consumed.
    bool FormKeyDown(int virtualKey);
    // F2 records, F3 stops, F4 plays back, through the help window; a key
    // recording, once stopped, shows in the learner's view.
    bool RecordingKeyDown(int virtualKey);
    bool m_key_recording = false;
    void SayCurrentWord();
    void SetUpWordEntry();
    // The help window: made with the main window's colours, shown and hidden by its box.
    void CreateLegendForm();
    void OnDisplayLegendsClick();
    QCheckBox* m_cb_display_legends2 = nullptr;
    // Usage hints in the help window's tip line, as the mouse goes over the pages.
    void OnMouseMoveWordList(QObject* sender);
    void OnMouseMoveSound();
    void NoTip();
    void OnMouseMoveTip();
    void SetUpUsageHints();
    void SetUpHelpWindowBoxes();
    // The sound pages' word-list exports (their buttons stay hidden).
    void SpeedButton2Click();
    void AdvGlowButton3Click();
    std::string ChooseExportFile(const std::string& folder, const std::string& name);
    std::function<std::string(const std::string&, const std::string&)> m_choose_export_file;
    // The learning-list file the learner picks (empty: cancelled); a list is
    // saved as a ".wrd" file, and replacing one is asked about under the name
    // written. Tests answer in place of the file dialog.
    std::string ChooseLearningListFile(bool save, const std::string& folder, const std::string& name);
    std::function<std::string(bool, const std::string&, const std::string&)> m_choose_learning_list_file;
    // Opens a file in the learner's text editor, never through a shell.
    std::function<void(const std::string&)> m_start_text_editor;
    sonorith::Clock m_clock = sonorith::SystemClock();
    QLineEdit* m_ed_words_pattern = nullptr;
    QToolButton* m_sb_search_by_pattern = nullptr;
    QToolButton* m_sb_copy_files = nullptr;
    QToolButton* m_sb_delete_selected_words = nullptr;
    QToolButton* m_sb_compare_words = nullptr;
    QComboBox* m_cb_date_range = nullptr;
    QDateEdit* m_start_date = nullptr;
    QDateEdit* m_end_date = nullptr;
    QRadioButton* m_rb_date_range = nullptr;
    QRadioButton* m_rd_specific_dates = nullptr;
    QLabel* m_lbl_add_info = nullptr;
    QLabel* m_lbl_recording = nullptr; // beside the word box while the microphone records
    QToolButton* m_sb_add_the_word = nullptr;
    QToolButton* m_sb_add_the_word_2 = nullptr;
    QToolButton* m_sb_play_list = nullptr;
    void m_sb_play_listClick();
    // Shows the learning list's page, opening its pane when it was dragged shut.
    void ShowWordListPane();
    QToolButton* m_sb_remove_the_word = nullptr;
    QToolButton* m_atb_my_words_list = nullptr;
    QComboBox* m_cb_review_words = nullptr;
    QMenu* m_pm_review_words = nullptr;
    QAction* m_act_saved_word_list = nullptr;
    QToolButton* m_atb_open_word_list = nullptr;
    QToolButton* m_atb_save_word_list = nullptr;
    QToolButton* m_atb_notepad_word = nullptr;
    QToolButton* m_sb_add_the_word_3 = nullptr;
    QToolButton* m_sb_remove_the_word_3 = nullptr;
    QToolButton* m_atb_move_word_up = nullptr;
    QToolButton* m_atb_move_word_down = nullptr;
    QCheckBox* m_cb_edit_mistakes = nullptr;
    std::array<bool, 7> m_mistake_marks {};
    bool m_paste_tip = true;
    void m_sb_stop_playing_soundsClick();
    // The stop-all buttons: on the classroom page, beside the consonant
    // lists and on the top bar.
    QToolButton* m_sb_stop_playing_sounds = nullptr;
    QLabel* m_lb_version_num = nullptr;
    QToolButton* AdvToolButton3 = nullptr;
    QToolButton* AdvToolButton9 = nullptr;
    void BuildStopButtons();
    void m_rich_edit_textChange();
    void m_timer_init_waveformTimer();
    void SetActionImage(QAction* action, int imageIndex);
    int ActionImage(const QAction* action) const;
    std::vector<TWordsListBox*> ColourListBoxes() const;
    // Each letter role's selector on the settings page and its twin on the quick settings.
    std::vector<std::pair<sonorith::ColorSelector*, sonorith::ColorSelector*>> LetterSelectorPairs() const;
    // ---- sound choice: the letter, vowel and consonant panels, their model sounds and tips, the sound chart ----
    void PlayAlphaSound(QWidget* sender);
    void PlayVowelSound(QWidget* sender);
    void PlayConsonantSound(QWidget* sender);
    // A click on a slot list's title switches between one slot list (the
    // current sound's) and both.
    void OnVowelClick(QObject* sender);
    void OnConsonantClick(QObject* sender);
    void LoadModelSound(const std::string& path);
    void SetupSoundListBox(TWordsListBox* list);
    void RelistWordBox(TWordsListBox* list, const std::string& format, bool grouped);
    void PlayRVWords(QObject* sender, int jump);
    void m_agb_step_1Click();
    bool IsWordCompleted(const std::string& word) const;
    const std::set<std::string>& GetSelectedWords() const { return m_selected_words; }
    // Lets the panels take clicks and the tip's links play their words.
    void ConnectSoundPanels();
    // The slot panels are m_selected_vowel_1/2 and m_selected_consonant_1/2;
    // the current letter is m_selected_letter.
    QWidget* m_current_vowel_panel = nullptr;
    QWidget* m_last_vowel_slot_panel = nullptr;
    QWidget* m_current_consonant_panel = nullptr;
    QWidget* m_last_consonant_slot_panel = nullptr;
    int m_single_vowel_list = 0;
    int m_single_consonant_list = 0;
    std::string m_model_sound_path;
    int m_complete_target = 10; // correct attempts that make a word mastered

    // ---- layout of the pages, menus and modes ----
    void LayoutVowelPanels();
    void LayoutConsonantPanels();
    void LayoutLetterPanels();
    void m_sp_top_downMoved();
    void dfsSplitter_word_listMoved();
    void RightClickVowels(QWidget* panel);
    void RightClickConsonants(QWidget* panel);
    void m_pg_web_browsersClosedPage(QWidget* page);
    void WindowActionExecute(QAction* action);
    void m_agb_step_2Click();
    void m_agb_step_3Click();
    void m_atb_similar_wordsClick();
    // Shows the word-patterns page with a page of the site about the sound.
    void ShowWordPatternsPage(const char* page, const QString& caption);
    void m_agb_step_7Click();
    void m_act_step_by_step_modeExecute();
    void m_act_practice_modeExecute();
    void m_act_both_modeExecute();
    void AdvGlowButton5Click();
    // The page area's normal height and the splitter bars, from the screen's size.
    void ApplyScreenPageSetUp();
    // Gives the page area its normal height once the window has room for it.
    void ApplyStandardPageHeight();
    // Gives the Find page, when it is on show, the height its rows need, as
    // long as the browsers keep room below it.
    void FitPageArea();
    void m_aqatb_top_menu_barCustomizeClick();
    void KeepWordRowRoom(bool withNote);
    // The notes beside the current word on the quick-settings bar.
    enum class WordNote { InList, NotInList, NoSoundFile };
    static QString WordNoteText(WordNote note);
    void AdvTouchKeyboard1DrawKey();
    void m_btn_recordClick();
    void BitBtn2Click();
    void BitBtn3Click();
    // Program folder + "sample.mac".
    std::string MacroFilePath() const;
    // The quick-menu buttons with the word lists whose menus they drop down.
    std::vector<std::pair<QToolButton*, TWordsListBox*>> QuickMenuLists() const;
    // Brings a quick-menu button's caption and state up to date with its list
    // (canvas null), or draws the list's count and pattern over it.
    void ReDrawButton(QToolButton* button, QPainter* canvas, const QRect& rect);
    // The Window menu's actions with the browser pages they show or hide.
    std::vector<std::pair<QAction*, QWidget*>> WindowActionPages() const;

    // Exit code the program asked for when its window was closed; -1 when none.
    int RequestedExitCode() const { return m_requested_exit_code; }

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    // The program's start-up, once the window has been painted (or after a
    // number of turns of 10 ms without it being shown on the screen).
    void StartUpWhenPainted(int turnsLeft);
    // The window fills the screen's work area.
    void FitToWorkArea();

private:
    void BuildComponents();
    void BuildSettingsPage(QWidget* page);
    void BuildNotebookPage(QWidget* page);
    void BuildReportPage(QWidget* page);
    void BuildWordListPage(QWidget* page);
    void BuildMenus();
    void BuildTopMenuBar();
    void BuildPhoneticChoice();
    void ArrangePages();
    void BuildWindowMenus();
    void ApplyPageMode(bool stepByStep, bool practice, QWidget* active);
    void RunStartUp();
    void BetweenStartUpSteps();
    void ShowLoginDialog();
    void ReadLearnerWordList();
    void StartReadingTranscriptions();
    void ReadTranscriptions();
    // Takes in the symbol data once read (waiting for them with `wait`) and
    // shows again what was shown without them; true when they are in.
    bool TakeTranscriptions(bool wait);
    void FillStartReport();
    // Waits, with the window painted meanwhile, for the learner's files the
    // worker reads, and keeps them for the start-up's steps.
    void TakeLearnerFiles();
    // The recordings of a listing folder as the worker listed them; null
    // outside the start-up or for a folder it did not list.
    const std::vector<sonorith::SoundFile>* ReadRecordings(const std::string& folder) const;
    // Lists the list's recordings matching `pattern`, with the worker's
    // listing where it has one.
    void ListRecordings(TWordsListBox* list, const std::string& pattern, const QDate& today);
    void ReadScores();
    void ApplyColorKey(const std::string& key, const QColor& color, bool fromReader);
    void WriteDestroySettings();
    void EndProcess(int exitCode);
    bool WriteNote(bool closing);
    void ChooseRulePattern(sonorith::RuleFamily family);
    void ListRuleWords(TWordsListBox* list, const std::string& indexFile);
    void StopPlayingRuleWords(TWordsListBox* list);
    QMenu* RuleListMenu(TWordsListBox* list);
    // A right click on one of the twelve pattern lists opens its pop-up menu.
    void BindWordListMenus();
    void OnShowMenu(QObject* sender, const QPoint& globalPos);
    void RelistRuleWords(TWordsListBox* list);
    void OpenCurrentWordPage();
    void SoundSourceExit(int source);

public:
    // While the window closes, a file that could not be saved is gathered
    // here (true) and all of them are told in one message at the end;
    // otherwise false and the caller tells it at once.
    bool GatherSaveFailure(const QString& text);
    // True once the window has begun writing what it keeps at its end.
    bool IsEnding() const { return m_destroy_settings_written; }
    // The main window shows a take under way beside the word box, and the
    // learner's waveform below the model's once it is saved.
    void ShowRecordingState(bool recording, const std::string& word);
    // The word a recording is kept under: the current word, unless that is
    // a sound panel's name, which a panel click leaves there but the learner
    // never sees as a word (then none).
    std::string RecordingWord() const;
    void TellSettingsFailure(const std::string& path, const std::string& reason);
    // A settings file that is there but was not read (too large, no
    // permission): told once, and never written over while it stays so.
    void TellSettingsRefused(const std::string& path, const std::string& reason);
    QString SettingsRefusedText(const std::string& path) const;
    std::map<std::string, std::string> m_settings_refused; // path -> why
    // ================= components (named as the handlers and commands find them) =================
    QTabWidget* MainPageControl = nullptr;
    // ---- embedded browsers: the pages, their tool bar, their events ----
    sonorith::WebBrowser* m_browser_tutorial_online = nullptr;
    sonorith::WebBrowser* m_browser_study_online = nullptr;
    sonorith::WebBrowser* m_browser_text_2_speech = nullptr;
    sonorith::WebBrowser* m_web_browser = nullptr;
    sonorith::WebBrowser* m_cwb_word_patterns = nullptr;
    sonorith::WebBrowser* m_new_browser_study_online = nullptr;
    sonorith::WebBrowser* m_current_browser = nullptr;
    QComboBox* m_IEAddress = nullptr;
    QToolButton* m_sb_go = nullptr;
    QToolButton* m_sb_go2 = nullptr;
    QToolButton* m_atb_disable_ad = nullptr;
    QToolButton* m_atb_launch_default_browser = nullptr;
    QToolButton* m_sb_lauch_web_site = nullptr;
    QProgressBar* m_acp_busy = nullptr;
    QProgressBar* m_pb_study_english_online = nullptr;
    QTimer* Timer1 = nullptr;
    bool m_link_clicked = false;
    bool m_address_from_user = false;
    bool m_popup_request_open = false;
    sonorith::AdFilter m_ad_filter;
    void SetUpBrowsers();
    void m_web_browserBeforeNavigate2(sonorith::WebBrowser* sender, const sonorith::WebBrowser::Navigation& navigation,
        bool& cancel);
    void WordInfoOnBeforeNavigate2(sonorith::WebBrowser* sender, const sonorith::WebBrowser::Navigation& navigation,
        bool& cancel);
    void m_new_browser_study_onlineBeforeNavigate2(sonorith::WebBrowser* sender,
        const sonorith::WebBrowser::Navigation& navigation, bool& cancel);
    sonorith::WebBrowser* m_browser_study_onlineNewWindow2(sonorith::WebBrowser* sender);
    // A link followed in `from` is given back to that browser when the player
    // cannot play it.
    bool HandleMediaLink(const std::string& link, int startSeconds, sonorith::WebBrowser* from = nullptr);
    // The before-navigate handlers' media step: true when the player took the link.
    bool BrowserMediaLink(sonorith::WebBrowser* sender, const std::string& text);
    // The movie player's actions, for a menu of the pages or of the player.
    void AddMovieActions(QMenu* menu);
    // The address the movie player is given for a media link.
    static QString PlayerAddress(const std::string& link);
    // Whether the player holds (or is playing) this link.
    bool PlayerHolds(const std::string& link) const;
    void Timer1Timer();
    void m_pg_web_browsersChange();
    void m_sb_goClick();
    void m_sb_lauch_web_siteClick();
    void m_atb_launch_default_browserClick();
    void MaximizeBrowserPanel();
    void StudyOnlineDocumentCompleted();
    void TutorialOnlineDocumentCompleted();
    void m_browser_study_onlineProgressChange(int progress, int progressMax);
    void UpdateOnlineWordPage(bool force);
    void m_cb_languagesChange();
    void m_IEAddressUrlSelected(const QString& url);
    // Clicks and selections in the current browser (every event of the
    // application passes here first); true when the event was handled.
    bool AppMessage(QObject* receiver, QEvent* event);
    void ShowSelectionMenu(const QPoint& globalPos);
    void FinishSingleClick();
    QMenu* m_pm_say_the_word = nullptr;
    QAction* m_mi_say = nullptr;
    QAction* m_mi_say_and_add = nullptr;
    QAction* m_mi_say_text = nullptr;
    std::array<QAction*, 8> m_mi_define {};
    QMenu* m_pm_browser_right_click = nullptr;
    QAction* m_act_switch_click = nullptr;
    bool m_left_button_down = false;
    bool m_double_click_seen = false;
    bool m_popup_menu_open = false;
    std::string m_selected_text;
    QTimer* m_click_timer = nullptr;
    sonorith::HttpDownloader* m_file_downloader = nullptr;
    QSystemTrayIcon* m_tray_icon = nullptr;
    QTimer* m_timer_init_waveform = nullptr;
    // ---- the browser pages, the online contents and the address history ----
    void BuildOnlinePages();
    void ClearOnlineActionImages();
    void OnlineContentsExecute(QObject* sender);
    void WebButtonClick(QObject* sender);
    void m_act_howExecute();
    void m_act_how_to_use_programExecute();
    void OnlineLinkClick(QObject* sender);
    void m_hlb_my_sentencesClick();
    // The browser area neither maximised nor minimised.
    void NormalBrowserPanel();
    void LoadAddressHistory();
    bool SaveAddressHistory();
    // The history's file is there, was not read to its end and gave no
    // address (it could not be read, or its start held none): it may hold
    // what the box never had, and is not written over.
    bool m_address_history_unread = false;
    void m_hb_URLSelected(const QString& address);
    std::string AddressHistoryPath() const;
    QWidget* m_ts_text_2_speech = nullptr;
    QWidget* m_ts_sentences = nullptr;
    QWidget* m_ts_online_teachers = nullptr;
    sonorith::WebBrowser* m_browser_sentences = nullptr;
    sonorith::WebBrowser* m_browser_online_teachers = nullptr;
    QWidget* m_ts_server_info = nullptr;
    sonorith::WebBrowser* m_browser_server_info = nullptr;
    QAction* m_act_online_resources = nullptr;
    QAction* m_act_text_2_speech = nullptr;
    QAction* m_act_studying_English_online = nullptr;
    QAction* m_act_online_tutorial = nullptr;
    QAction* m_act_online_member_contents = nullptr;
    QAction* m_act_online_sentences_grammar = nullptr;
    QAction* m_act_video_player = nullptr;
    // Marked with the other online contents; no page of its own shows it.
    QAction* m_act_sound_diagram = nullptr;
    QAction* m_act_connect_to_teacher = nullptr;
    QAction* m_act_how = nullptr;
    QAction* m_act_how_to_use_program = nullptr;
    // The online-contents links (lessons and vocabulary), named as their labels.
    QAction* HLLabel2 = nullptr;
    QAction* HLLabel7 = nullptr;
    QAction* HLLabel9 = nullptr;
    QAction* m_hlb_grammar = nullptr;
    QAction* HLLabel4 = nullptr;
    QAction* HLLabel5 = nullptr;
    QAction* HLLabel3 = nullptr;
    QAction* m_hlb_my_sentences = nullptr;
    QToolButton* m_tb_nav_down = nullptr;
    // The user's name on the program's web site; empty when none is known.
    std::string m_site_user_name;
    // A close asked for by the desktop (log-out, shut-down) asks the learner nothing.
    bool m_ending_on_signal = false;
    // Shows a web-page window modally; tests answer in its place.
    std::function<void(QDialog&)> m_show_web_page_window;

    // word lists
    TWordsListBox* m_lb_alphabet = nullptr;
    TWordsListBox* m_lb_vwords_1 = nullptr;
    TWordsListBox* m_lb_vwords_2 = nullptr;
    TWordsListBox* m_lb_similar_vwords = nullptr;
    TWordsListBox* m_lb_cwords_1 = nullptr;
    TWordsListBox* m_lb_cwords_2 = nullptr;
    TWordsListBox* m_lb_similar_cwords = nullptr;
    TWordsListBox* m_lb_silent_letter = nullptr;
    TWordsListBox* m_lb_double_letter = nullptr;
    TWordsListBox* m_lb_two_vowel = nullptr;
    TWordsListBox* m_lb_end_D_or_S = nullptr;
    TWordsListBox* m_lwb_all_words = nullptr;
    TWordsListBox* m_lwb_selected_words = nullptr;
    TWordsListBox* m_lwb_review_words = nullptr;
    TWordsListBox* m_wlb_short_words = nullptr;
    TWordsListBox* m_wlb_long_words = nullptr;

    // settings page: directory settings
    QLineEdit* m_ed_sec_sound_dir_1 = nullptr;
    QLineEdit* m_ed_sec_sound_dir_2 = nullptr;
    QCheckBox* m_cb_sound_1 = nullptr;
    QCheckBox* m_cb_sound_2 = nullptr;
    QCheckBox* m_cb_selected_words_only = nullptr;
    QWidget* m_btn_browser_1 = nullptr;
    QWidget* m_btn_browser_2 = nullptr;
    // settings page: colours
    sonorith::ColorSelector* m_cs_btn_selected_letters = nullptr;
    sonorith::ColorSelector* m_cs_btn_unselected_letters = nullptr;
    sonorith::ColorSelector* m_cs_btn_titles = nullptr;
    sonorith::ColorSelector* m_cs_btn_comments = nullptr;
    sonorith::ColorSelector* m_cs_btn_key_words = nullptr;
    sonorith::ColorSelector* m_cs_btn_sample_words = nullptr;
    sonorith::ColorSelector* m_cs_btn_hover_color = nullptr;
    sonorith::ColorSelector* m_cs_btn_letters = nullptr;
    sonorith::ColorSelector* m_cs_btn_letters_2 = nullptr;
    sonorith::ColorSelector* m_cs_btn_schwa_letters = nullptr;
    sonorith::ColorSelector* m_cs_btn_schwa_letters_2 = nullptr;
    sonorith::ColorSelector* m_cs_btn_silent_letters = nullptr;
    sonorith::ColorSelector* m_cs_btn_silent_letters_2 = nullptr;
    sonorith::ColorSelector* m_cs_btn_pattern_letters = nullptr;
    sonorith::ColorSelector* m_cs_btn_pattern_letters_2 = nullptr;
    sonorith::ColorSelector* m_cs_btn_except_letters = nullptr;
    sonorith::ColorSelector* m_cs_btn_except_letters_2 = nullptr;
    sonorith::ColorSelector* m_cs_btn_hint_letters = nullptr;
    sonorith::ColorSelector* m_cs_btn_hint_letters_2 = nullptr;
    sonorith::ColorSelector* m_cs_btn_highlight_color = nullptr;
    sonorith::ColorSelector* m_cs_btn_hidden_color = nullptr;
    TipsStyle m_rv_style_tips;
    // settings page: options
    QCheckBox* m_cb_display_tips = nullptr;
    QCheckBox* m_cb_display_hidden_words = nullptr;
    QCheckBox* m_cb_display_legends = nullptr;
    QSpinBox* m_ud_lesson_num = nullptr;
    QSpinBox* m_ud_vowel_repetition = nullptr;
    QSpinBox* m_ud_repetition = nullptr;
    // the same two settings on the quick-settings bar, over the word lists
    QLineEdit* m_ed_repetition = nullptr;
    QLineEdit* m_ed_vowel_reptition = nullptr;
    QSpinBox* m_ud_interval = nullptr;
    QSpinBox* m_ud_font_size = nullptr;
    QListWidget* m_lb_skin_data = nullptr;
    SkinData m_skin_data;
    QWidget* m_btn_default_settings = nullptr;
    QWidget* m_btn_user_settings = nullptr;
    QWidget* m_btn_skin_change = nullptr;
    std::string m_folder_dialog_folder; // where the MP3 folder chooser starts
    // notebook, dictation, typed text, report, calendar
    QDateEdit* m_date_reading_note = nullptr;
    QPlainTextEdit* m_memo_reading = nullptr;
    QLabel* m_lbl_note_read_only = nullptr;
    QPlainTextEdit* m_mm_dictate = nullptr;
    QTextEdit* m_rich_edit_text = nullptr;
    // ---- speech: text-to-speech and reading the editor aloud ----
    sonorith::SpeechSynthesizer* ChantTTS1 = nullptr;
    QComboBox* m_cb_tts_choice = nullptr;
    QToolButton* AdvToolButton12 = nullptr;
    QToolButton* AdvToolButton14 = nullptr;
    void BuildReadingControls(QWidget* page, QBoxLayout* layout);
    void AdvToolButton12Click();
    void AdvToolButton14Click();
    void m_mi_say_textClick();
    void ChantTTS1CCTTSWordPosition(int position, int length);
    void ShowSpeechAlert(const char* name, const QString& text, int milliseconds);
    void ShowNoVoiceAlert();
    // ---- speech: recognition set-up ----
    sonorith::SpeechRecognizer* ChantSR1 = nullptr;
    QMenu* m_pm_speech_recognition = nullptr;
    // The main menu's "Speech Recognition && Text to Speech" entry.
    QAction* m_act_vista_speech_recognition = nullptr;
    void SpeechRecognition1Click();
    QToolButton* m_agb_speech_recognition = nullptr;
    std::int32_t m_dictation_grammar_id = 0;
    std::int32_t m_command_grammar_id = 0;
    std::array<std::int32_t, 3> m_voice_command_ids {};
    void EnableRecognition();
    void m_mi_disable_srClick();
    bool IsRecognitionActive() const;
    // The menu's mark and the tab's button say whether recognition is on, as
    // the mini word window's link does.
    void ShowRecognitionState();
    void ShowNoEngineAlert();
    GroupedList* m_aol_report = nullptr;
    // The sounds-information list: kept hidden, filled at set-up.
    GroupedList* m_aol_sounds_info = nullptr;
    MonthPlanner* PlannerMonthView1 = nullptr;
    // the "Speech Recognition" tab: the transcript of what was heard, the
    // vocabulary, the practice options
    QWidget* m_ts_speech_recognition = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPlainTextEdit* m_mm_mistake = nullptr;
    QListWidget* m_lb_sr_words = nullptr;
    QCheckBox* m_cb_play_word_on_sel = nullptr;
    QPushButton* AdvGlowButton8 = nullptr;
    QCheckBox* m_cb_show_sr_floating_window = nullptr;
    QCheckBox* m_cb_speech_recognition = nullptr;
    QCheckBox* m_cb_check_my_pronunciation_against_similar_words = nullptr;
    void BuildSpeechRecognitionPage();
    void LoadRecognitionVocabulary();
    void PractiseInRecognizer();
    void m_pg_middle_sectionChange();
    void m_lb_sr_wordsClick();
    // A link of the no-engine and no-voice alerts: the site's page on installing the engine.
    void m_aav_no_srAnchorClick(const QString& anchor);
    void m_cb_show_sr_floating_windowClick();
    // ---- speech: judging what was heard ----
    std::string m_last_recognized_text;
    std::string m_pending_recognized_text; // a fresh result no page build has used yet
    bool m_listening_started = false;
    void ChantSR1CCSRHasCommand(const QString& text, double confidence);
    void ChantSR1CCSRHasPhrase(const QString& text, int key);
    void ChantSR1CCSRHasText(const QString& text);
    void ChantSR1CaptureFailed(const QString& message);
    void NavigateByVoice();
    QComboBox* m_cb_languages = nullptr;
    QComboBox* m_hb_URL = nullptr;
    // actions
    QAction* m_act_exit = nullptr;
    QAction* m_act_display_hidden_words = nullptr;
    QAction* m_act_use_APA = nullptr;
    QAction* m_act_use_IPA = nullptr;
    // The same choice in the "Phonetic Alphabet" submenu of the hidden
    // "Settings" menu (its keys and the classroom's commands reach it).
    QMenu* m_pm_settings = nullptr;
    QAction* m_act_APA = nullptr;
    QAction* m_act_IPA = nullptr;
    void m_act_APAExecute();
    void m_act_IPAExecute();
    // Makes every box, mark and text that shows the alphabet agree with
    // m_use_apa.
    void ShowAlphabetChoice();
    // sound and pattern catalogue: alphabet, vowel, consonant, rules and transcript pages
    QWidget* m_tb_alphabets = nullptr;
    QWidget* m_tb_vowels = nullptr;
    QWidget* m_tb_consonants = nullptr;
    QWidget* m_tb_simple_rules = nullptr;
    QWidget* m_ts_transcript = nullptr;
    QLabel* m_pl_IPA_pronunciation = nullptr;
    QLabel* m_pl_vowel_1 = nullptr;
    QLabel* m_pl_vowel_2 = nullptr;
    QLabel* m_pl_vowel = nullptr;
    QLabel* m_pl_consonant_1 = nullptr;
    QLabel* m_pl_consonant_2 = nullptr;
    QLabel* m_pl_consonant = nullptr;
    QLabel* m_pl_sound_a = nullptr;
    QLabel* m_pl_sound_e = nullptr;
    QLabel* m_pl_sound_i = nullptr;
    QLabel* m_pl_sound_o = nullptr;
    QLabel* m_pl_sound_u = nullptr;
    QLabel* m_pl_sound_oo = nullptr;
    QLabel* m_pl_sound_others = nullptr;
    QLabel* m_pl_voiced_consonants = nullptr;
    QLabel* m_pl_unvoiced_consonants = nullptr;
    QLabel* m_pl_other_consonants = nullptr;
    QLabel* m_pl_nasal_consonants = nullptr;
    QToolButton* m_pl_lable_IPA = nullptr;
    QCheckBox* m_cb_APA = nullptr;
    QCheckBox* m_cb_APA2 = nullptr;
    QToolButton* m_agb_phonetic = nullptr;
    QComboBox* m_cb_silent_letter = nullptr;
    QComboBox* m_cb_double_letter = nullptr;
    QComboBox* m_cb_two_vowel = nullptr;
    QComboBox* m_cb_end_D_or_S = nullptr;
    QToolButton* m_agb_silent_rule = nullptr;
    QToolButton* m_agb_double_rule = nullptr;
    QToolButton* m_agb_two_vowel_rule = nullptr;
    QToolButton* m_agb_ending_rule = nullptr;
    QLabel* m_pl_tip = nullptr;
    QWidget* m_tip_heading_panel = nullptr; // the sound panel whose symbol m_pl_tip shows, if any
    QFrame* m_pl_tip_frame = nullptr;
    QWidget* m_pl_tip_panel = nullptr;
    TipView* m_rv_tip = nullptr;
    TipView* m_rv_alphabet = nullptr;
    TipView* m_rv_vowel = nullptr;
    TipView* m_rv_consonant = nullptr;
    QCheckBox* m_cb_display_hidden_words2 = nullptr;
    QComboBox* AdvOfficeFontSizeSelector_Transcript = nullptr;
    QTextBrowser* m_apl_transcript = nullptr;
    TranscriptDocument* m_transcript_document = nullptr; // writes m_apl_transcript; owned by it
    QTextBrowser* m_advpl_phonetic_transcript = nullptr;
    // page layout: the main pager over the browser pager, the word-list pager at the right
    QWidget* m_ap_step_by_step = nullptr;
    QWidget* m_tb_find = nullptr;
    QWidget* m_tb_settings = nullptr;
    QSplitter* m_sp_top_down = nullptr;
    QScrollArea* m_sa_main_room = nullptr;
    QSplitter* dfsSplitter_word_list = nullptr;
    QWidget* AAA_Panel_Right = nullptr;
    QTabWidget* m_pc_word_list = nullptr;
    QWidget* m_ts_word_list = nullptr;
    QTabWidget* m_pg_web_browsers = nullptr;
    QWidget* m_ts_online_tutorial = nullptr;
    QWidget* m_ts_online_resources = nullptr;
    QWidget* m_tb_study_English_online = nullptr;
    QWidget* m_ts_studying_video = nullptr;
    QWidget* AdvOfficePage_Calendar = nullptr;
    QWidget* AOP_Keyboards = nullptr;
    QWidget* m_aop_recording_diagram = nullptr;
    // The waveform views: the model sound's on the wave-diagram page of the
    // middle pager, the learner's recording's on the recording page.
    QWidget* m_ts_wavediagram = nullptr;
    QWidget* m_pl_model_wave_form = nullptr;
    WaveView* m_model_active_sound = nullptr;
    QWidget* m_pl_wave_form = nullptr;
    WaveView* ActiveSoundEditor1 = nullptr;
    // ---- waveform views: set-up, their events, speeds, parts, whole play, the volume box ----
    void BuildWaveformControls();
    void m_timer_reload_waveTimer();
    void m_model_active_soundSoundLoadingDone();
    void m_model_active_soundWaveAnalysisStop();
    void m_model_active_soundWaveAnalysisDone();
    void m_model_active_soundSoundPlaybackDone();
    void m_model_active_soundSoundPlaybackPlaying();
    void m_model_active_soundSoundPlaybackPaused();
    void m_model_active_soundSoundPlaybackStopped();
    void ActiveSoundEditor1SoundLoadingDone();
    void ActiveSoundEditor1WaveAnalysisStart();
    void ActiveSoundEditor1WaveAnalysisStop();
    void ActiveSoundEditor1WaveAnalysisDone();
    void HalfSpeed1Click();
    void QuarterSpeed1Click();
    void Speedx12Click();
    void m_mi_speed_word_slow2Click();
    void m_mi_speed_word_slower2Click();
    void m_mi_speed_word_normal2Click();
    void m_btn_play_words_by_part(QObject* sender);
    void m_tb_play_user_record_part_1Click();
    void m_tb_play_user_record_2nd_partClick();
    void m_tb_play_user_record_last_partClick();
    void m_tb_stop_play_user_recordClick();
    void m_tb_play_wholeClick(QObject* sender);
    void m_pl_model_wave_formResize();
    void m_pl_wave_formResize();
    void m_cse_volume2Change();
    QTimer* m_timer_reload_wave = nullptr;
    QToolButton* m_btn_word_speed_model = nullptr;
    QMenu* m_pm_word_speed = nullptr;
    QAction* HalfSpeed1 = nullptr;
    QAction* QuarterSpeed1 = nullptr;
    QAction* Speedx12 = nullptr;
    // ---- the learner's voice recorder: its buttons, timer, save modes and picture sources ----
    void BuildRecorderControls();
    void MarkActionGroup(int group, bool mark);
    void m_sb_record2Click();
    void m_sb_stop2Click();
    void m_sb_play2Click();
    void m_timer_recorderTimer();
    void m_act_save_as_selected_wordExecute();
    void m_act_save_asExecute();
    void m_act_dont_saveExecute();
    QToolButton* m_sb_record = nullptr;
    QToolButton* m_sb_stop = nullptr;
    QToolButton* m_sb_play = nullptr;
    QTimer* m_timer_recorder = nullptr;
    QProgressBar* m_apb_recording_time = nullptr;
    QCheckBox* m_cb_max_recording_time = nullptr;
    QSpinBox* m_ase_max_recording_time = nullptr;
    QCheckBox* m_cb_show_saving_dialog = nullptr;
    QAction* m_act_record = nullptr;
    QAction* m_act_stop_recording = nullptr;
    QAction* m_act_play_back = nullptr;
    QAction* m_act_save_as_selected_word = nullptr;
    QAction* m_act_save_as = nullptr;
    QAction* m_act_dont_save = nullptr;
    int m_record_ticks = 0;
    std::string m_picture_link;
    int m_saved_height = 0;
    // ---- word-part breaks: the wave editor, its three play-part buttons, the break file ----
    void BuildWordPartControls();
    void DOZadeReva1ChangeMouse();
    void ResizeWordPartButtons(std::int64_t first, std::int64_t second);
    void RunBreakWordCommand(const std::string& text);
    // Plays part 1 to 3 of the word on the word-parts view, or 0: all of it.
    void PlayWordPart(int part);
    QMenu* m_pm_waveform = nullptr;
    QAction* m_act_play_word = nullptr;
    QAction* m_act_play_first_part = nullptr;
    QAction* m_act_play_second_part = nullptr;
    QAction* m_act_play_third_part = nullptr;
    void m_cb_play_partsClick();
    void ApplyPartButtonWidths(int first, int second, int third);
    QWidget* AdvPage4 = nullptr;
    WaveView* DOZadeReva1 = nullptr;
    QToolButton* m_btn_play_first_part = nullptr;
    QWidget* m_pl_second_and_third_btns = nullptr;
    QToolButton* m_btn_play_second_part = nullptr;
    QToolButton* m_btn_play_third_part = nullptr;
    QCheckBox* m_cb_play_parts = nullptr;
    std::int64_t m_break_cursor_pos = 0;
    std::int64_t m_break_select_begin = 0;
    QToolButton* m_btn_word_speed_user = nullptr;
    QMenu* m_pm_word_speed2 = nullptr;
    QAction* m_mi_speed_word_slow2 = nullptr;
    QAction* m_mi_speed_word_slower2 = nullptr;
    QAction* m_mi_speed_word_normal2 = nullptr;
    QToolButton* m_atb_play_first_part = nullptr;
    QToolButton* m_atb_play_second_part = nullptr;
    QToolButton* m_atb_play_third_part = nullptr;
    QToolButton* m_tb_play_whole = nullptr;
    QToolButton* m_tb_pause_whole = nullptr;
    QToolButton* m_tb_show_my_recording = nullptr;
    void m_tb_show_my_recordingClick();
    QToolButton* m_tb_play_user_record_whole = nullptr;
    QToolButton* m_tb_stop_play_user_record = nullptr;
    QToolButton* m_tb_play_user_record_part_1 = nullptr;
    QToolButton* m_tb_play_user_record_2nd_part = nullptr;
    QToolButton* m_tb_play_user_record_last_part = nullptr;
    QSpinBox* m_cse_volume = nullptr;
    bool m_waveform_ready = false;
    bool m_model_loading = false;
    bool m_recording_loading = false;
    bool m_model_redraw = false;
    bool m_recording_redraw = false;
    int m_model_speed = 1;
    int m_recording_speed = 1;
    int m_model_idle = 1;
    bool m_saved_cursor = false; // the hourglass is up while the recording view analyses
    int m_movie_volume = 0; // the volume box's value as the movie player counts it
    QWidget* AOP_Pronunciation_Editor = nullptr;
    QWidget* m_aop_word_patterns = nullptr;
    QWidget* m_pl_movie_player = nullptr;
    // The movie guide: a page beside the player that a page or the teacher opens.
    QSplitter* AdvSplitter2 = nullptr;
    QWidget* m_pl_movie_guider = nullptr;
    sonorith::WebBrowser* m_cwb_movie_guider = nullptr;
    QToolButton* m_tb_nav_up = nullptr;
    QToolButton* m_atb_vowel_1 = nullptr;
    QToolButton* m_atb_vowel_2 = nullptr;
    QToolButton* m_atb_consonant_1 = nullptr;
    QToolButton* m_atb_consonant_2 = nullptr;
    QToolButton* m_atb_short_words_menu = nullptr;
    QToolButton* m_agb_step_1 = nullptr;
    QToolButton* m_agb_step_2 = nullptr;
    QToolButton* m_agb_step_3 = nullptr;
    QToolButton* m_agb_step_7 = nullptr;
    QToolButton* m_atb_similar_words = nullptr;
    QWidget* AdvGlowButton5 = nullptr;
    QAction* m_act_window_sound = nullptr;
    QAction* m_act_window_word = nullptr;
    QAction* m_act_window_web_browser = nullptr;
    QAction* m_act_window_video_player = nullptr;
    QAction* m_act_window_calendar = nullptr;
    QAction* m_act_window_keyboard = nullptr;
    QAction* m_act_window_user_diagram = nullptr;
    QAction* m_act_sr_results = nullptr;
    // the top menu bar: the hidden options and the macro buttons
    QToolBar* m_aqatb_top_menu_bar = nullptr;
    QToolButton* m_aqatb_customize = nullptr;
    // the quick-settings bar (the word box, say, transcription, add, play
    // list, stop) and the web-site guide bar of the browser pager (back,
    // forward, browser size), both drawn by the tool-bar styler
    QToolBar* m_atb_quick_settings = nullptr;
    QToolBar* m_tb_web_site_guider = nullptr;
    ToolBarStyler AdvToolBarFantasyStyler;
    QLineEdit* m_ed_word = nullptr;
    QLabel* m_lb_font_size = nullptr;
    QComboBox* m_tb_font_size_selector = nullptr;
    QLabel* m_lb_min_word_size = nullptr;
    QSpinBox* m_ed_word_min = nullptr;
    QLabel* m_lb_max_word_size = nullptr;
    QSpinBox* m_ed_word_max = nullptr;
    QPushButton* m_btn_record = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BitBtn3 = nullptr;
    MacroRecorder* MacroRecorder1 = nullptr;
    TouchKeyboard* AdvTouchKeyboard1 = nullptr;
    QAction* m_act_step_by_step_mode = nullptr;
    QAction* m_act_practice_mode = nullptr;
    QAction* m_act_both_mode = nullptr;

    // ================= members, in declaration order =================
    QWidget* m_active_browser = nullptr;
    QWidget* m_selected_vowel_1 = nullptr;
    QWidget* m_selected_vowel_2 = nullptr;
    std::array<QWidget*, 21> m_vowel_panels {};
    TFormLogin* m_login_form = nullptr;
    QWidget* m_selected_consonant_1 = nullptr;
    QWidget* m_selected_consonant_2 = nullptr;
    std::array<QWidget*, 24> m_consonant_panels {};
    QWidget* m_selected_letter = nullptr;
    std::array<QWidget*, 26> m_letter_panels {};
    std::array<QCheckBox*, 7> m_mistake_check_boxes {};
    TListBoxThread* m_letter_thread = nullptr;
    TLegendForm* m_legend_form = nullptr;
    int m_tip_number = 0;
    std::string m_last_tip_text;
    std::string m_server_address;

    // command keywords, matched against browser links and classroom messages
    const std::string m_cmd_play_sound = "play_sound";
    const std::string m_cmd_launch_movie = "launch_movie";
    const std::string m_cmd_snr_client_cmd = "snr_client_cmd";
    const std::string m_cmd_snr_cmd = "snr_cmd";
    const std::string m_cmd_snr_cmd_no_browse = "snr_cmd_no_browse";
    const std::string m_cmd_snr_end = "<snr_end>";
    const std::string m_cmd_snr_accepted = "snr_accepted";
    const std::string m_cmd_snr_reaccepted = "snr_reaccepted";
    const std::string m_cmd_snr_disconnected = "snr_disconnected";
    const std::string m_cmd_play_mp3 = "play_mp3";
    const std::string m_cmd_pause_mp3 = "pause_mp3";
    const std::string m_cmd_list_words = "list_words";
    const std::string m_cmd_group_words = "group_words";
    const std::string m_cmd_ungroup_words = "ungroup_words";
    const std::string m_cmd_play_word = "play_word";
    const std::string m_cmd_list_keycmd = "list_keycmd";
    const std::string m_cmd_password_cmd = "password_cmd";
    const std::string m_cmd_btn_cmd = "btn_cmd";
    const std::string m_cmd_edit_cmd = "edit_cmd";
    const std::string m_cmd_check_cmd = "check_cmd";
    const std::string m_cmd_alphabet_letter = "alphabet_letter";
    const std::string m_cmd_connect_to_server = "connect_to_server";
    const std::string m_cmd_disconnect_client = "disconnect_client";
    const std::string m_cmd_request_password = "request_password";
    const std::string m_cmd_client_ip_address = "client_ip_address";
    const std::string m_cmd_break_word_cmd = "break_word_cmd";
    const std::string m_cmd_alphabet_page = "alphabet_page";
    const std::string m_cmd_vowels_page = "vowels_page";
    const std::string m_cmd_consonants_page = "consonants_page";
    const std::string m_cmd_rules_page = "rules_page";
    const std::string m_cmd_find_page = "find_page";
    const std::string m_cmd_settings_page = "settings_page";
    const std::string m_cmd_about_page = "about_page";
    const std::string m_cmd_mistakes_edited_by_teacher = "mistakes_edited_by_teacher";
    const std::string m_cmd_real_audio = "real_audio_studying_English_onine";

    // content tables (letters, sounds, spelling rules, symbols), read by index
    sonorith::Catalogue m_catalogue;
    // pattern letters of the current rule choices
    std::string m_silent_letters;
    std::string m_double_letters;
    std::string m_two_vowel_letters;
    std::string m_ending_letters;
    // the sound-folder edits' texts when one of them was entered
    std::string m_saved_sound_dir_1;
    std::string m_saved_sound_dir_2;
    // where the sound sources are looked for; empty: the program folder and the mount points
    std::vector<std::string> m_sound_source_roots;

    bool m_connected = false;
    int m_report_sort_column = 0;
    std::string m_program_folder;
    bool m_first_activation = true;
    bool m_closing = false;
    bool m_use_apa = false;
    bool m_load_at_startup = true;
    bool m_show_assistant = true;
    bool m_executing_command = false;
    int m_command_depth = 0; // commands running inside one another (a modal box lets a link in)
    int m_exercise = 0;
    std::string m_user_name;
    std::string m_exercise_name;
    std::string m_word_list_file;
    std::string m_exercise_types;
    std::vector<std::string> m_exercise_types_list;
    std::set<std::string> m_selected_words;
    sonorith::TranscriptionMap m_ipa_transcriptions;
    sonorith::TranscriptionMap m_apa_transcriptions;
    // Reads the symbol data into the two maps above off the GUI thread.
    sonorith::SymbolDataLoader m_symbol_data_loader;
    // Reads the learner's scores and recordings off the GUI thread at the
    // first log-in; what it read is kept for the start-up's steps only.
    sonorith::LearnerFilesLoader m_learner_files_loader;
    std::optional<sonorith::LearnerFilesLoader::Files> m_learner_files;
    std::string m_navigation_flag;
    std::string m_browse_flag;
    std::string m_navigation_flag_3;
    std::vector<std::string> m_learner_words;
    int m_legend_x = 0;
    int m_legend_y = 0;
    int m_lesson = 0;
    WordsListObserver m_pattern_observer;
    bool m_settings_loading = false;
    QDate m_last_used;
    QDateTime m_last_choice_time;
    TWordsListBox* m_focused_list_box = nullptr;
    QWidget* m_tip_view = nullptr;
    bool m_address_navigation = false;
    bool m_user_navigation = true;
    bool m_find_page_flag = true;
    bool m_from_command = false;
    MainFormObserver m_main_observer;
    TFormPronunciationTesting* m_pronunciation_testing = nullptr;
    int m_screen_width = 0;
    int m_screen_height = 0;
    std::map<std::string, std::string> m_mistakes;
    std::map<std::string, std::string> m_word_scores;
    std::map<std::string, bool> m_report_checked;
    int m_mark_image_index = 6;
    int m_picture_source_index = 0;
    std::string m_current_word;
    QString m_navigate_mode = QStringLiteral("block");
    bool m_calendar_item_clicked = false;
    bool m_startup_complete = false;
    bool m_startup_steps = false; // the first log-in is filling the window in steps
    // a close or a stop signal that came during those steps, carried out after them
    enum class HeldEnd { None, Close, StopSignal } m_held_end = HeldEnd::None;
    std::string m_online_word_page;
    std::string m_current_sound_key;
    std::string m_learning_list_file;
    bool m_keep_browser_window_front = false;
    bool m_auto_play_alert = false;
    int m_dictation_resource = 0;
    // plays every word list's words, so one word cuts another
    std::shared_ptr<sonorith::SoundPlayer> m_sound_player;
    bool m_word_playback_set_up = false;
    // Whether files can be created in the program folder, tried once at
    // construction. When not, the learner is told once at start and nothing
    // tries (and fails) to write there again.
    bool m_program_folder_writable = true;

    // ---- classroom: the teacher connection, control and media commands, site requests, online help ----
    void SetUpClassroom();
    void SetUpSiteRequests();
    void m_sb_connectionClick();
    void m_timer_connectTimer();
    void m_client_socketError(bool connectError);
    // One message of the teacher, in the order received.
    void m_client_socketRead(const sonorith::ClassroomEvent& message);
    // Asks for the teacher's computer (the answer prefilled) and connects to
    // it; an open connection is closed first. False when cancelled.
    // Shows a page of the browser pager for a page command: its tab visible,
    // its change handler run once.
    void ShowBrowserPage(QWidget* page);
    // `keepEmptyAnswer`: an empty answer is stored as the address (the connect
    // button); a command's question leaves the address as it was.
    bool AskAndConnect(const std::string& prefill, bool keepEmptyAnswer = false);
    // The control, media and classroom branches of the command executor;
    // false when the keyword is none of theirs.
    bool RunClassroomCommand(const std::string& keyword, const std::string& text);
    bool RunMediaCommand(const std::string& keyword, const std::string& text);
    void m_btn_pick_vowel_wordClick();
    void m_btn_pick_consonant_wordClick();
    // The listening test's buttons beside the similar-words lists; the About
    // page of the main pager, also shown from the Help menu.
    QToolButton* m_btn_pick_vowel_word = nullptr;
    QToolButton* m_btn_pick_consonant_word = nullptr;
    QWidget* m_tb_about = nullptr;
    QAction* m_mi_about = nullptr;
    void BuildAboutPage();
    void m_atb_bookmarkClick();
    void m_mi_save_selected_textClick();
    void m_atb_submit_sentenceClick();
    void m_atb_searchClick();
    void ContextPopup(QObject* sender);
    void m_menu_online_helpClick();
    void CheckUpdates1Click();
    std::shared_ptr<sonorith::ClassroomConnection> m_classroom;
    sonorith::ClientSocket* m_client_socket = nullptr;
    QTimer* m_timer_connect = nullptr;
    QWidget* m_ts_quick_settings = nullptr;
    QToolButton* m_sb_connection = nullptr;
    QLineEdit* m_ed_password = nullptr;
    QCheckBox* m_cb_save_password = nullptr;
    QLabel* m_lbl_connection = nullptr;
    QToolButton* m_atb_bookmark = nullptr;
    QToolButton* m_atb_submit_sentence = nullptr;
    QToolButton* m_atb_search = nullptr;
    QAction* m_mi_save_selected_text = nullptr;
    QAction* m_menu_online_help = nullptr;
    // Copy and paste of the pop-up of the address box, the language box and
    // the model's wave, on the control it was opened over.
    QAction* m_menu_copy = nullptr;
    QAction* m_menu_paste = nullptr;
    void m_menu_copyClick();
    void m_menu_pasteClick();
    QWidget* m_clipboard_text_control = nullptr;
    QLineEdit* m_clipboard_edit_control = nullptr;
    QWidget* m_clipboard_default_control = nullptr;
    QAction* CheckUpdates1 = nullptr;
    // The movie player the media commands drive; none until the window has one.
    sonorith::MoviePlayerControl* m_movie_control = nullptr;
    // The movie player as the media commands see it.
    std::shared_ptr<sonorith::MoviePlayerControl> m_movie_control_owner;
    void ConnectMediaCommands();
    QObject* m_help_control = nullptr;
    std::string m_help_topic;
    // The address question; tests answer in place of the dialog.
    std::function<bool(const QString& caption, const QString& prompt, QString& answer)> m_input_query;
    // The listening test's random source (the C library's unless a test fixes it).
    std::function<int()> m_random;

    // MP3 export of the learner's word list.
    void BuildMp3Export();
    void m_btn_export_word_mp3Click();
    bool EncodeMp3(const std::string& source, const std::string& target);
    std::string Mp3ExportFolder() const;
    QToolButton* m_btn_export_word_mp3 = nullptr;
    QAction* m_act_export_as_mp3 = nullptr;
    // Shows a folder in the desktop's file manager; tests look instead.
    std::function<void(const std::string&)> m_open_folder;
    // How long the export runs before its progress shows (ms); tests show it at once.
    int m_mp3_progress_delay = 300;

    // ---- progress: scores and the report, recognition results, advice, the calendar, mistakes notes, the practice page ----
    QSpinBox* m_ase_complete_time = nullptr;
    QToolButton* m_agb_reset_words = nullptr;
    QGroupBox* m_pl_mistakes = nullptr;
    QComboBox* m_cb_mistake = nullptr;
    GroupedList* m_aol_word_SR_info = nullptr;
    AlertWindow* m_aaw_show_word = nullptr;
    AlertWindow* m_aaw_init_msg = nullptr;
    // The assistant's words to the step buttons.
    AlertWindow* m_aaw_learn_sound = nullptr;
    AlertWindow* m_aaw_learn_phonics = nullptr;
    AlertWindow* m_aaw_similar_words = nullptr;
    void ShowStepAlert(AlertWindow* alert, const QString& text);
    std::vector<std::string> m_recognition_records;
    sonorith::MistakeNotes m_mistake_notes;
    unsigned char m_auto_play_running = 0;
    unsigned char m_mini_window_shown = 0;
    int m_quiz_closed = 0;
    bool m_score_failure_told = false; // the last save of the scores failed and was told
    bool m_records_failure_told = false; // the last save of the recognition records failed and was told
    bool m_word_set_failure_told = false; // a failed save of the word set was told
    std::string m_word_set_refused;       // why the word set's file was not read: it is not written over
    // Why the score file, which is there, could not be read when it was read
    // last (empty: it was read, or there was none). While it is set,
    // m_word_scores holds only this session's counts, the file is never
    // written over, and the counts are added to it once it reads again.
    std::string m_scores_unreadable;
    // Why the scores waiting beside the score file were not read: that file
    // is neither written over nor removed.
    std::string m_pending_scores_refused;
    std::set<std::string> m_scores_reset_in_session; // words reset while the file could not be read
    bool TakeScoresBack();
    // The session's counts kept beside an unreadable score file, and taken
    // from there at log-in: added to the file once it reads again.
    void KeepPendingScores();
    void TakePendingScores();
    QString PendingScoresRefusedText() const;
    QString ScoresUnreadableText() const;
    // Record files that are there but could not be read: why, and the
    // records heard since, which go into the file once it reads again.
    struct UnreadableRecords {
        std::string why;
        std::vector<std::string> session;
    };
    std::map<std::string, UnreadableRecords> m_unreadable_records;
    static QString RecordsUnreadableText(const std::string& path, const std::string& why);
    void BuildProgressPages();
    void BuildPracticeWindows();
    std::string ScoreFilePath() const;
    void SaveWordScores();
    void FillProgressList();
    // `sliced`: the rows are added a part at a time from the event loop, so
    // a report of thousands of words never holds the window (the start-up
    // report, filled while the learner meets the window, not the report).
    void FillReport(int target, bool keepChecks, bool sliced = false);
    void FillReportSlice(std::uint64_t fill);
    // A sliced fill of the report has rows still to add.
    bool ReportFilling() const { return m_report_fill != nullptr; }
    struct ReportFill;
    std::shared_ptr<ReportFill> m_report_fill;
    std::uint64_t m_report_fills = 0; // a newer fill ends the one before
    void m_aol_reportItemClick(QTreeWidgetItem* item);
    void m_aol_reportCheckBoxClick(QTreeWidgetItem* item, int column, bool checked);
    void m_agb_reset_wordsClick();
    void m_ase_complete_timeChange();
    void m_aol_reportSorted(int column);
    void SaveRecognitionRecords(const std::string& word);
    void WriteRecognitionRecords(const std::string& path, const std::vector<std::string>& heard);
    // Records whose save failed, by file: written again at close.
    std::map<std::string, std::vector<std::string>> m_unsaved_records;
    void FillRecognitionResults(const std::string& word);
    void m_aol_word_SR_infoAnchorClick(const QString& anchor);
    void m_cb_mistakeChange();
    void OnMistakesEdited() { }
    void RecordAndCount(const std::string& word, bool wordChanged, long& right, long& wrong, long& sentences);
    void BuildAutoPlayPage(bool wordChanged);
    void m_aaw_show_wordAnchorClick(const QString& anchor);
    void m_aaw_show_wordClose();
    // The mini word window follows the words automatic playing plays.
    void ShowAutoPlayAlert();
    void ShowMiniWordWindow();
    // Esc closes an open Assistant or mini word window before it stops
    // anything; true when it closed one.
    bool CloseFloatingWindowOnEsc();
    // False when an Esc has something else to do first: end the menu mode a
    // closed menu left, or close a floating window.
    bool EscStopsPlaying();
    bool m_esc_ends_menu_mode = false;
    // Set while the Window menu opens a page.
    bool m_page_from_window_menu = false;
    // The head of the mini word window's page (the word and its
    // transcription), kept so that a switch of the alphabet draws it again
    // without judging or counting anything twice.
    std::string m_mini_word_head_word;
    QString m_mini_word_head;
    QString MiniWordHead(const std::string& word, const QString& transcript);
    void RedrawMiniWordWindow();
    void ShowAssistantAlert();
    void ShowPronunciationReport();

    // ---- the movie player: media links, the play range, speeds, bookmarks of positions ----
    void BuildMediaControls();
    void BuildBookmarkPage();
    void MediaLoaded();
    void MediaLoadFailed(const QString& reason);
    void ShowPlayingState(bool playing);
    // The media file the learner picks (empty: cancelled); tests answer in place of the dialog.
    std::string ChooseMediaFile();
    std::function<std::string()> m_choose_media_file;
    void m_sb_load_audio_fileClick();
    void m_real_player_open_dialogCanClose(const std::string& name);
    void m_sp_playClick();
    void m_sp_pauseClick();
    void m_mi_resume_playClick();
    // Pauses the movie playing or resumes the one paused, as a page's link or
    // a button command asks; with no media loaded it does nothing (a link
    // never opens a file dialog).
    void PauseOrResumeMovie();
    void m_sb_record_realplay_beg_posClick();
    void m_sb_record_realplay_end_posClick();
    void m_sb_realplay_playClick();
    void m_sl_indicatorClick();
    void m_sl_indicatorChange();
    void m_sl_indicatorMouseDown();
    void m_sl_indicatorMouseUp();
    void AdjustStartPos(int seconds);
    void m_tb_play_indicatorChange();
    void m_movie_playerPlaying(double position);
    void m_sb_full_screen2Click();
    void AdvSplitter2Moved();
    int SpeedToTempo() const;
    void SetPlaySpeeds(QObject* sender);
    void SetPlaySpeed(int tempo);
    void m_btn_play_speedClick();
    void AdvToolButton5Click();
    void AdvToolButton10Click();
    QTreeWidgetItem* BookmarkNode() const;
    bool HasBookmark(const std::string& text) const;
    void AddBookmark(const std::string& text);
    std::string PositionsLrcPath(const std::string& link) const;
    void LoadPositionsLrc(const std::string& link);
    bool SavePositionsLrc();
    void m_tl_positionsClick();
    void m_tl_positionsChange();
    std::int64_t EditedBookmarkHundredths() const;
    void SetSelectedBookmarkText();
    void m_se_timeUpDownClick();
    void m_se_min_secondsUpDownClick();
    void m_ae_pos_textChange();
    void SetSelectedTextasMarkedText1Click();
    void AdvGlowButton4Click();
    MoviePlayer* m_movie_player = nullptr;
    RangeSlider* m_sl_indicator = nullptr;
    QSlider* m_tb_play_indicator = nullptr;
    QToolButton* m_sb_load_audio_file = nullptr;
    QToolButton* m_sp_play = nullptr;
    QToolButton* m_sp_pause = nullptr;
    QToolButton* AdvToolButton2 = nullptr;
    QToolButton* AdvToolButton4 = nullptr;
    QToolButton* AdvToolButton5 = nullptr;
    QToolButton* AdvToolButton10 = nullptr;
    QToolButton* m_sb_realplay_play = nullptr;
    QToolButton* m_sb_record_realplay_end_pos = nullptr;
    QToolButton* m_btn_play_speed = nullptr;
    QToolButton* m_sb_full_screen = nullptr;
    QPushButton* AdvGlowButton48 = nullptr;
    QCheckBox* m_cb_repeat = nullptr;
    QCheckBox* m_aocb_record_position = nullptr;
    QLineEdit* m_ed_video_end_pos = nullptr;
    QMenu* m_pm_record_start_pos = nullptr;
    QMenu* m_pm_play_speed = nullptr;
    QAction* m_act_load_audio = nullptr;
    QAction* m_act_resume_pause_play = nullptr;
    QAction* m_act_record_as_starting_pos = nullptr;
    QAction* m_act_record_as_ending_pos = nullptr;
    QAction* m_act_play_from_recorded_starting_pos = nullptr;
    QWidget* m_aop_recording_info = nullptr;
    QTreeWidget* m_tl_positions = nullptr;
    QTimeEdit* m_se_time = nullptr;
    QSpinBox* m_se_min_seconds = nullptr;
    QLineEdit* m_ae_pos_text = nullptr;
    QPushButton* AdvGlowButton4 = nullptr;
    QTreeWidgetItem* m_selected_position_node = nullptr;
    std::string m_current_media_file;
    std::string m_media_link;
    std::string m_pending_media_link;
    int m_pending_media_start = 0;
    bool m_pending_media_video = false;
    QPointer<sonorith::WebBrowser> m_pending_media_browser;
    // A link the player could not play, let through once when its browser
    // is sent to it.
    std::string m_media_link_for_browser;
    // Where Play goes on after it had to load the current media again; -1: nowhere.
    int m_pending_resume_position = -1;
    std::string m_pending_resume_link;
    // Where media just loaded is to start, sought once it plays; -1: nowhere.
    double m_pending_seek = -1;
    // The word-list pane back beside the pages when it was dragged shut.
    void RestoreWordListPane();
    double m_paused_position = 0;
    int m_play_position = 0;
    int m_range_start = 0;
    int m_range_end = 0;
    int m_range_length = 0;
    bool m_play_from_range_start = false;
    bool m_media_loaded = false;
    bool m_repeat_pending = false;
    std::string m_lrc_failure_shown;
    std::map<std::string, std::string> m_lrc_unread; // bookmark files there but not read, and why
    // The media whose bookmarks the tree holds: its file is the one they are
    // saved to, whatever link the player was handed since.
    std::string m_positions_link;
    // the word quick menu's definition, translation and search pages, say-and-add
    void BuildTranslationMenu();
    void TranslateItClick(QObject* sender);
    void m_mi_say_and_addClick();
    QAction* m_mi_search_web = nullptr;
    // Shows the page window in place of its modal run; tests look at it instead.
    std::function<void(TDownloadingSoundForm&)> m_show_page_dialog;
    // the two repetition settings and the lists that follow them, the daily lesson
    void ConnectRepetitionAndLesson();
    void BuildRepetitionEdits();
    void m_ud_lesson_numClick();
    std::vector<TWordsListBox*> WordRepetitionLists() const;
    std::vector<TWordsListBox*> SoundRepetitionLists() const;
    void m_ed_repetitionChange();
    void VowelReptitionOnChange();
    // ---- the notebook's days, the playlist export and exercise loading ----
    void BuildNotebook();
    void m_date_reading_noteChange(QObject* sender);
    void m_memo_readingExit();
    void StepNoteDate(int days);
    void m_sb_pre_date2Click();
    void m_sb_nxt_date2Click();
    void m_btn_edit_learning_listClick();
    // The word list the learner picks to edit (empty: cancelled); tests answer in place of the dialog.
    std::string ChooseWordListToEdit(const std::string& folder, const std::string& name);
    std::function<std::string(const std::string&, const std::string&)> m_choose_word_list_to_edit;
    QToolButton* m_sb_pre_date = nullptr;
    QToolButton* m_sb_nxt_date = nullptr;
    QDateEdit* m_date_reading_note2 = nullptr;
    QPushButton* m_btn_edit_learning_list = nullptr;
    QFileDialog* m_od_learning_list = nullptr;
    void BuildPlaylistExport();
    void SpeedButton1Click();
    QToolButton* SpeedButton1 = nullptr;
    QAction* m_act_export_playlist = nullptr;
    void BuildExerciseLoading();
    void m_act_load_exerciseExecute();
    void RelistSoundWordLists();
    void SpeedButton6Click();
    // Writes an export's lines whole, then says where they went or why they did not.
    void WriteExport(const std::string& path, const std::vector<std::string>& lines);
    QAction* m_act_load_exercise = nullptr;
    QToolButton* SpeedButton6 = nullptr;
    // the Find lists' play and stop buttons, the learning list's keys and export, the browsers' back and forward
    void BuildFindPlayButtons();
    void Play1Click();
    void Play2Click();
    void Stop1Click();
    void Stop2Click();
    bool m_lwb_selected_wordsKeyDown(QObject* sender, int key);
    void m_btn_save_sound_namesClick();
    sonorith::WebBrowser* ActivePageBrowser() const;
    void m_sp_pre_pageClick();
    void m_sb_next_pageClick();
    QToolButton* m_btn_play_1 = nullptr;
    QToolButton* m_btn_stop_1 = nullptr;
    QToolButton* m_btn_play_2 = nullptr;
    QToolButton* m_btn_stop_2 = nullptr;
    QToolButton* m_btn_save_sound_names = nullptr;
    QToolButton* m_tb_nav_left = nullptr;
    QToolButton* m_tb_nav_right = nullptr;
    void m_sb_today_lessonClick();
    QToolButton* m_sb_today_lesson = nullptr;
    // the small actions beside the movie player: display and sound actions, list speeds, help topic, copying, a WAV into the word-parts editor
    void BuildMediaActions();
    void m_act_display_legendExecute();
    void m_act_display_hidden_wordsExecute();
    void VowelSoundsExecute(QObject* sender);
    void ConsonantSoundExecute(QObject* sender);
    void m_speed_btn_mouse_down(QObject* sender);
    void m_mi_copy_selected_textClick();
    void AutoResumePlay();
    // The WAV file the learner picks (empty: cancelled); tests answer in place of the dialog.
    std::string ChooseWaveFile();
    std::function<std::string()> m_choose_wave_file;
    void AdvToolButton11Click();
    void m_audio_file_open_dialogCanClose(const std::string& name);
    QAction* m_act_display_legend = nullptr;
    QMenu* m_pm_select_list_box = nullptr;
    QAction* m_mi_copy_selected_text = nullptr;
    QCheckBox* m_cb_auto_resume = nullptr;
    QToolButton* AdvToolButton11 = nullptr;

    // ---- the typed word and its transcription; the display options and small window actions ----
    QToolButton* m_tb_say_word = nullptr;
    QToolButton* m_lbl_phonetic_info = nullptr;
    QToolButton* m_sb_edit_script = nullptr;
    QAction* m_mi_show_phonetic_information = nullptr;
    void SetUpTypedWord();
    void m_ed_wordChange();
    void ShowTypedWordTranscription();
    void ShowPhoneticInfo(const std::string& transcription);
    void m_tb_say_word2Click();
    void m_pm_say_the_wordPopup();
    void ShowPhoneticInformation1Click();
    void m_sb_edit_script2Click();
    void ShowQuickMenu();
    QSpinBox* m_ud_font_size_2 = nullptr;
    QSpinBox* m_ed_word_min_2 = nullptr;
    QSpinBox* m_ed_word_max_2 = nullptr;
    QAction* m_act_word_size = nullptr;
    QAction* m_act_font_size = nullptr;
    QAction* m_act_color_scheme = nullptr;
    QAction* m_act_other_settings = nullptr;
    QAction* m_act_show_commands = nullptr;
    // the extras pager: the quick-commands page and the hidden second browser
    QTabWidget* m_pc_extras = nullptr;
    QWidget* m_ts_commands = nullptr;
    sonorith::WebBrowser* m_cwb_commands = nullptr;
    sonorith::WebBrowser* m_ad_browser = nullptr;
    void BuildExtras();
    QPushButton* SaveIPA = nullptr;
    void SetUpDisplayOptions();
    void m_ed_word_maxminChange(QObject* sender);
    void m_ed_font_sizeChange(QObject* sender);
    void m_tb_font_size_selectorChange();
    void ApplyListFontSize(const std::vector<const char*>& lists, int pointSize);
    void m_act_exitExecute();
    void ShowSettingsPage();
    void m_act_show_commandsExecute();
    void SaveIPAClick();
    void RbSplitter3_2Moved();

    // ---- movie-player clicks and resume, mistakes boxes, community links, the add-word menu ----
    void m_mm_mistakeExit();
    void m_cb_mistakesClick();
    bool InClickTarget(const QWidget* widget) const;
    QCheckBox* m_cb_auto_pause = nullptr;
    bool m_skip_next_click = false;
    QAction* HLLabel6 = nullptr;
    QAction* m_hlb_facebook = nullptr;
    QAction* m_hlb_word_of_day = nullptr;
    QMenu* m_pm_add_word = nullptr;
    QAction* m_act_add_word = nullptr;
    QToolButton* m_atb_add_word = nullptr;
    QPoint m_click_pos; // where the button last went down, for the single click's menu

private:
    bool m_activating = false;        // an activation is running (the start-up dialog re-activates)
    bool m_note_loaded = false;       // the memo holds the note of the picked date
    QDate m_note_date;                // the day whose note the memo holds
    QString m_note_saved_text;        // the memo's text as its file holds it
    bool m_note_refused = false;      // the day's note is there but was not read: never written
    std::string m_note_refusal_told;  // the refused note (and why) last told
    QString m_note_failure_shown;     // the text whose failed save was last told
    bool m_note_failure_reported = false;
    bool m_close_with_unsaved_note = false; // the learner was told and closes again
    bool m_display_settings_loaded = false;
    bool m_user_settings_loaded = false;
    bool m_close_during_startup = false;
    bool m_start_report_pending = false; // the start-up report waits for the symbol data
    bool m_destroy_settings_written = false;
    bool m_gathering_save_failures = false;
    QStringList m_save_failures; // gathered while closing
    std::set<std::string> m_settings_failures_told; // settings files told once each
    int m_requested_exit_code = -1;
    bool m_page_height_pending = false; // the page area waits for its normal height
    // Filters that hand every event of the application to this window; they
    // go before the window's parts do.
    std::vector<QPointer<QObject>> m_app_filters;
    void InstallAppFilter(QObject* filter);
};

// The one main window.
extern TMainForm* MainForm;

// The normal height of the main pager; the page set-up computes it from the screen.
extern int StandardPageHeight;
