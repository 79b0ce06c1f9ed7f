#pragma once

#include "core/wordlist/AutoPlayRun.h"
#include "core/wordlist/WordList.h"
#include "core/wordlist/WordsListMenu.h"
#include "core/wordlist/WordsListSubject.h"

#include <QColor>
#include <QDateTime>
#include <QListView>

#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace sonorith {
class HttpDownloader;
class SoundPlayer;
} // namespace sonorith

class Observer;
class QAction;
class QMenu;
class QTcpServer;
class WordsListModel;

// The word-list control: a list of words carrying spelling-pattern markup,
// with its own sound folders, colours and playing options. The words, the
// listing and the saving live in a WordList; this view shows its rows (one
// row per item text, drawn by the word-list delegate) and keeps the view's
// selection and the list's item index in step.
class TWordsListBox : public QListView {
    Q_OBJECT
public:
    static const std::string& HIDDEN_SYM_STR;

    explicit TWordsListBox(QWidget* parent = nullptr, const QString& name = {});
    ~TWordsListBox() override;

    sonorith::WordList& List() { return m_list; }
    const sonorith::WordList& List() const { return m_list; }

    // --- configuration ---
    void SetWords(const std::vector<std::string>& words) { m_list.Items().SetWords(words); }
    const std::vector<std::string>& GetLearnerWords() const { return m_list.Items().GetLearnerWords(); }
    void SetSoundsDirectories(const std::vector<std::string>& folders);
    const std::vector<std::string>& GetSoundsDirectories() const { return m_list.GetSoundsDirectories(); }
    void SetWordsList(const std::vector<std::string>& files) { m_list.SetWordsList(files); }
    void SetWordMaxMinLength(int maximum, int minimum) { m_list.SetWordMaxMinLength(maximum, minimum); }
    void SetVCName(const std::string& name) { m_sound_name = name; }
    std::string GetVCName() const { return m_sound_name; }
    void SetServerSocket(QTcpServer* server, int maxClients);
    void SendClientCommand(const std::string& text);
    // The learner's folder, where break files are read; the automatic
    // playing's thread reads it while the window sets it.
    void SetUserPathInfo(const std::string& path);
    std::string GetUserPathInfo() const;
    void SetUserInformation(const std::string& programFolder, const std::string& userName);
    std::string GetProgramFolder() const { return m_list.GetProgramFolder(); }
    std::string GetUserName() const { return m_list.GetUserName(); }
    void SetCurrentPlayedWord(const std::string& itemText) { m_list.Subject().SetCurrentWord(itemText); }

    // The repeat counts and the interval are read by the automatic playing's
    // thread too.
    void SetInterval(int seconds) { m_interval = seconds; }
    int GetInterval() const { return m_interval; }
    void SetNumRepeating(int n) { m_num_repeating = n; }
    int GetNumRepeating() const { return m_num_repeating; }
    void SetNumSoundRepeating(int n) { m_num_sound_repeating = n; }
    int GetNumSoundRepeating() const { return m_num_sound_repeating; }
    std::string GetPlayedWordPath() const;
    void SetDisplayPatterns(bool display) { m_display_patterns = display; }
    bool GetDisplayPatterns() const { return m_display_patterns; }
    void SetDates(const QDateTime& first, const QDateTime& last) { m_list.SetDates(first, last); }
    void SetListByType(int type) { m_list.SetListByType(type); }
    void SetTypeListBox(const std::string& type) { m_list_type = type; }
    std::string GetTypeListBox() const { return m_list_type; }
    void SetVowelConsonantSound(const std::string& keys)
    {
        m_list.Items().SetVowelConsonantSound(keys);
        PublishRunView();
    }
    std::vector<std::string> GetVowelConsonantSound() const { return m_list.Items().GetVowelConsonantSound(); }
    std::string GetVowelConsonantSoundString() const { return m_list.Items().GetVowelConsonantSoundString(); }
    void CheckFileExist(bool check) { m_list.CheckFileExist(check); }
    bool IsFileExist(const std::string& name) const { return m_list.IsFileExist(name); }
    void Attach(Observer* observer) { m_list.Subject().Attach(observer); }
    WordsListSubject& GetSubject() { return m_list.Subject(); }
    void SetPlayingWordsRandomly(bool random) { m_random_order = random; }
    bool GetPlayingWordsRandomly() const { return m_random_order; }
    void SetDisplayHiddenWords(bool show) { m_list.Items().SetDisplayHiddenWords(show); }
    bool GetDisplayHiddenWords() const { return m_list.Items().GetDisplayHiddenWords(); }
    std::string GetCurrentFormat() const { return m_list.GetCurrentFormat(); }
    std::string GetLastFormat() const { return m_list.GetLastFormat(); }
    std::string GetLastIdxFile() const { return m_list.GetLastIdxFile(); }
    std::string GetCurrentFile() const { return m_list.GetCurrentFile(); }
    bool GetGrouped() const { return m_list.GetGrouped(); }

    // --- what drawing reads ---
    // Colour slots 0..8 (letters, hints, silent, pattern, exception,
    // highlight, unused, schwa, hidden rows); other slots are ignored.
    void SetColor(int slot, const QColor& color);
    QColor GetColor(int slot) const;
    // The row drawn with the highlight colour (the word being played); -1
    // for none.
    void SetHighlightIndex(int row);
    int GetHighlightIndex() const { return m_highlight_index; }
    void SetHighlightSearchPattern(bool highlight);
    bool GetHighlightSearchPattern() const { return m_highlight_search_pattern; }
    // The pattern of the last letter or folder listing ("*A*.wav").
    std::string GetSearchPattern() const { return m_list.GetSearchPattern(); }
    // A hidden word's row: its item text holds "_" and begins with "|".
    bool IsHiddenRow(int row) const;

    // --- rows and selection ---
    int GetCount() const { return int(m_list.Items().Count()); }
    std::string GetItemText(int row) const { return m_list.Items().ItemTextAt(row); }
    int GetItemIndex() const { return m_list.Items().GetItemIndex(); }
    void SetItemIndex(int row);
    bool IsSelected(int row) const { return m_list.Items().IsSelected(row); }
    void SetSelected(int row, bool selected);
    void SetMultiSelect(bool multi);
    void SetSorted(bool sorted);
    // Removes every row; the item index is remembered for the next listing.
    void Clear();

    // --- words ---
    bool AddWord(const std::string& word, const std::string& note, bool grouped, bool allWords);
    void SaveData(const std::string& path);
    void DeleteInsertWords();
    void EnableAllWords();
    void DisableAllWords();
    void DeleteWordByIndex(int row);
    // Removes one row, whatever the list keeps beside it.
    void DeleteItem(int row);
    // Moves a row (with its selection) to another place of the list.
    void MoveItem(int from, int to);
    std::vector<std::string> GetWords() const { return m_list.Items().GetWords(); }
    static void GetOriginalWord(std::string& text) { sonorith::WordItems::GetOriginalWord(text); }

    // --- listing ---
    std::string ListWords(const std::string& file, const std::string& format, bool grouped, bool play);
    int CountWords(const std::string& file, const std::string& format, bool = false);
    void ListWordsByAlphabet(const std::string& letter, bool, bool grouped, bool);
    void ListDirectoryWords(const std::string& pattern, bool, bool grouped, bool,
        const QDate& today = QDate::currentDate());
    // Lists recordings of the listing folders found on another thread.
    void ListDirectoryFiles(const std::string& pattern, const std::vector<sonorith::SoundFile>& files,
        bool grouped, const QDate& today = QDate::currentDate());
    // Shows letter files found by the list-filling thread.
    void ApplyLetterFiles(const std::string& letter, const std::vector<sonorith::SoundFile>& files, bool grouped);
    int FindWord(const std::string& bareWord) const { return m_list.FindWord(bareWord); }
    int FindSimilarWord(const std::string& letterMask) const { return m_list.FindSimilarWord(letterMask); }
    std::string PreGroup();
    std::string NxtGroup();
    std::string LastGroup();
    // Lists the current file again with every word, grouped or not, and
    // plays the word it selects.
    void GroupWords(bool grouped);
    std::string PreGroupPattern() const { return m_list.PreGroupPattern(); }
    std::string NxtGroupPattern() { return m_list.NxtGroupPattern(); }
    std::vector<std::string> ListPatterns() { return m_list.ListPatterns(); }
    void SetDefaultPatterns() { m_list.SetDefaultPatterns(); }
    bool IsEmpty() const { return m_list.IsEmpty(); }

    // --- pop-up menu ---
    // The list's own menu; rebuilt from the list's state each time it opens.
    QMenu* PopupMenu();
    // Rebuilds the pop-up menu when `sender` is this list.
    void OnShowMenu(QObject* sender);
    // The state the menu is built from (pattern counts included).
    sonorith::WordsListMenu::State MenuState();
    void PopupMenuItemsClick(QAction* item);
    static std::string GetPatternType(const std::string& format)
    {
        return sonorith::WordsListMenu::GetPatternType(format);
    }
    // Copies the selected words' recordings from the sound folders into the
    // learner's "Sounds" folder, dated now; tells the observers of each copy.
    void CopyingFiles();
    // Lists the current file again with the last pattern format.
    void ShowLastFormat();

    // --- playing ---
    // The sound-file name of an item text: "[a]apple_[a]pple.wav-" and
    // "apple" both name "apple.wav".
    static std::string SoundFileName(const std::string& itemText);
    // Plays the word's recording from the first sound folder that holds it;
    // when none does, downloads it from the site into the program folder's
    // "Sounds/Samples" and plays it (always without waiting). Returns the
    // "=" value listed with the word when it was found in a folder.
    // `asynchronous` false returns when the sound has ended (the automatic
    // playing's way); a download is made only on the GUI thread.
    std::string PlayWord(const std::string& itemText, bool asynchronous);
    // The path of the word's recording in the first folder that holds it.
    std::string GetSoundFileName(const std::string& itemText);
    // Plays the word in the parts its break file marks, in every folder
    // that holds it, while the playing flag is on; then waits the interval.
    // Blocks for seconds: the automatic playing's thread calls it with its
    // own wait, which returns false at once when the run is stopped (the
    // parts left and the interval are skipped then).
    using PartsWait = std::function<bool(std::chrono::milliseconds)>;
    void PlayParts(const std::string& itemText, const PartsWait& runWait = {});
    void SetPlayParts(bool on) { m_play_parts = on; }
    bool GetPlayParts() const { return m_play_parts; }
    // Not owned; the main window hands its one downloader and player to
    // every list, so a word of one list cuts the sound of another.
    void SetFileDownloader(sonorith::HttpDownloader* downloader) { m_file_downloader = downloader; }
    void SetSoundPlayer(sonorith::SoundPlayer* player) { m_sound_player = player; }
    // Stops the sound player, from any thread: a stopped run cuts its sound.
    void StopRunSound();
    // How PlayParts waits (tests wait for the sound instead of the clock).
    void SetWaitFunction(std::function<void(std::chrono::milliseconds)> wait) { m_wait = std::move(wait); }

    // --- automatic playing ---
    // Replaces the running automatic playing with a new run of `playType`.
    void PlayWordsAutomatically(int playType);
    // Sets the playing flag, then PlayWordsAutomatically.
    void StartPlayingWords(int playType);
    // Clears the playing flag and the highlight; the run sees the flag and ends.
    void StopPlayingWords();
    bool IsPlayingWords() const { return m_playing; }
    int GetPlayType() const { return m_play_type; }
    // How runs are made: the automatic-playing thread registers itself here.
    // Without a factory no run starts.
    static void SetAutoPlayFactory(AutoPlayFactory factory);

    // What a run reads of the list from its own thread: the rows, the
    // selection, the item index, the pattern format and the sound keys as the
    // list last showed them. The run never reads the rows themselves, which
    // the GUI thread refills at any time.
    struct RunView {
        std::shared_ptr<const std::vector<std::string>> texts;
        std::vector<bool> selected;
        int itemIndex = -1;
        std::string format;
        std::vector<std::string> soundKeys;
    };
    std::shared_ptr<const RunView> GetRunView() const;
    // Shows the word a run plays, from the run's thread: the observers are
    // told now (they run on the GUI thread), the row becomes the current item
    // and is highlighted on the GUI thread, unless the playing stopped or the
    // row holds another word by then.
    void ShowPlayedWord(int row, const std::string& itemText);

    // Whether a key that moves the selection is the learner's choice (it
    // raises Click), as in the main window's lists. A list whose choice is an
    // answer turns it off: the arrows then only move, and its owner takes
    // Return or Space as the choice.
    void SetKeyMoveClicks(bool clicks) { m_key_move_clicks = clicks; }

signals:
    // A row was chosen by the learner (a click, or a key that moved the
    // selection unless turned off above); never raised by a selection made
    // in code.
    void Click();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void StopAutoPlayRun();
    void PublishRunView();
    std::vector<std::string> PlayFolders() const;
    // The rows changed: the view catches up and shows the list's selection.
    void RowsChanged();
    void ViewSelectionChanged();

    sonorith::WordList m_list;
    WordsListModel* m_model = nullptr;
    bool m_syncing = false;
    bool m_key_move_clicks = true;

    // The automatic playing's thread plays words while the GUI thread may
    // give the list new folders: it reads this copy, under the lock.
    mutable std::mutex m_played_mutex;
    std::vector<std::string> m_play_folders;
    std::string m_played_word_path;
    sonorith::HttpDownloader* m_file_downloader = nullptr;
    sonorith::SoundPlayer* m_sound_player = nullptr;
    std::function<void(std::chrono::milliseconds)> m_wait;
    std::unique_ptr<AutoPlayRun> m_auto_play;
    std::shared_ptr<const RunView> m_run_view;
    std::atomic<bool> m_playing { false };
    std::atomic<int> m_play_type { 0 };
    std::atomic<bool> m_play_parts { false };
    std::string m_user_path; // under m_played_mutex
    std::string m_list_type;
    std::string m_sound_name;
    std::array<QColor, 9> m_colors;
    int m_highlight_index = 0;
    std::atomic<int> m_num_repeating { 1 };
    std::atomic<int> m_num_sound_repeating { 0 };
    std::atomic<int> m_interval { 0 };
    int m_max_clients = 0;
    bool m_random_order = false;
    bool m_highlight_search_pattern = true;
    bool m_display_patterns = true;
    QTcpServer* m_server_socket = nullptr;
    QMenu* m_popup_menu = nullptr;
};
