#pragma once

#include "core/wordlist/WordItems.h"
#include "core/wordlist/WordListFiles.h"
#include "core/wordlist/WordsListSubject.h"

#include <QDate>
#include <QDateTime>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sonorith {

class PatternCounter;

// A word list without its window: the rows and stores (WordItems), the
// listing of word-list, index and sound-folder files, the pattern formats of
// the listed words, the selection memory between listings, saving, and the
// subject that tells observers about each listing. TWordsListBox shows it.
class WordList {
public:
    WordList();
    ~WordList();
    WordList(const WordList&) = delete;
    WordList& operator=(const WordList&) = delete;

    WordItems& Items() { return m_items; }
    const WordItems& Items() const { return m_items; }
    WordsListSubject& Subject() { return m_subject; }

    // Called before any code outside the list runs in the middle of an
    // operation (an error box, the observers, playing), and after the rows
    // changed: the window catches up with the rows there.
    void SetChangedHook(std::function<void()> hook) { m_changed = std::move(hook); }
    // Shows an entry whose groups do not balance, or a list file that was
    // not read (an "Error" box).
    void SetErrorReporter(std::function<void(const std::string&)> reporter) { m_report = std::move(reporter); }
    // Plays the item text a listing selected when it was asked to play.
    void SetPlayHook(std::function<void(const std::string&)> play) { m_play = std::move(play); }

    // --- configuration ---
    void SetSoundsDirectories(const std::vector<std::string>& folders) { m_sounds_directories = folders; }
    const std::vector<std::string>& GetSoundsDirectories() const { return m_sounds_directories; }
    void SetWordsList(const std::vector<std::string>& files) { m_words_list = files; }
    void SetWordMaxMinLength(int maximum, int minimum);
    int GetMaxWordLength() const { return m_max_length; }
    int GetMinWordLength() const { return m_min_length; }
    void CheckFileExist(bool check) { m_check_sound_files = check; }
    bool IsFileExist(const std::string& name) const;
    bool IsFileCheckEnabled() const { return m_file_check_enabled; }
    void SetUserInformation(const std::string& programFolder, const std::string& userName);
    std::string GetProgramFolder() const { return m_program_folder; }
    std::string GetUserName() const { return m_user_name; }
    void SetDates(const QDateTime& first, const QDateTime& last);
    void SetListByType(int type) { m_list_by_type = type; }
    int GetListByType() const { return m_list_by_type; }

    std::string GetCurrentFormat() const { return m_current_format; }
    std::string GetLastFormat() const { return m_last_format; }
    std::string GetCurrentFile() const { return m_current_file; }
    std::string GetLastIdxFile() const { return m_last_file; }
    bool GetGrouped() const { return m_grouped; }
    std::string GetSearchPattern() const { return m_search_pattern; }

    // --- listing ---
    // Lists the entries of a word-list or index file that the length bounds
    // admit and the format selects; returns the item text of the row it
    // selected (the row remembered for this format), or an empty text.
    std::string ListWords(const std::string& file, const std::string& format, bool grouped, bool play);
    // How many entries of the file ListWords would list with the format.
    int CountWords(const std::string& file, const std::string& format);
    // The words of a letter found in the sound folders.
    void ListWordsByAlphabet(const std::string& letter, bool grouped);
    // The second half of ListWordsByAlphabet, for files found elsewhere (the
    // list-filling thread searches the folders on its own thread).
    void ApplyLetterFiles(const std::string& letter, const std::vector<SoundFile>& files, bool grouped);
    // The files of the sound folders matching `pattern`, by the list-by type.
    void ListDirectoryWords(const std::string& pattern, bool grouped, const QDate& today = QDate::currentDate());
    // The folders ListDirectoryWords lists, in order.
    std::vector<std::string> ListingFolders() const;
    // The second half of ListDirectoryWords, for the files of the listing
    // folders (in their order) found elsewhere, on another thread.
    void ListDirectoryFiles(const std::string& pattern, const std::vector<SoundFile>& files, bool grouped,
        const QDate& today = QDate::currentDate());

    int FindWord(const std::string& bareWord) const;
    int FindSimilarWord(const std::string& letterMask) const;

    // Stepping through the patterns of the list.
    std::string NxtGroup();
    std::string PreGroup();
    std::string LastGroup();
    std::string PreGroupPattern() const { return m_current_format; }
    std::string NxtGroupPattern();

    // The pattern formats of the listed words (and of the file's other
    // words); also written to "temp_file.doc" in the program folder.
    std::vector<std::string> ListPatterns();
    void SetDefaultPatterns() { m_default_patterns = ListPatterns(); }
    const std::vector<std::string>& GetDefaultPatterns() const { return m_default_patterns; }
    bool IsEmpty() const { return m_default_patterns.empty(); }

    // --- saving, hiding and showing ---
    // Writes the whole list (rows, hidden words, other words, every line
    // the listing set aside) with CR LF line ends, atomically. False with a
    // sentence in *error when writing failed; false with no sentence when
    // there was no file to write. A list file that is there but could not be
    // read is never written over: it still holds the learner's words.
    bool SaveData(const std::string& path, std::string* error = nullptr);
    bool DeleteInsertWords(std::string* error = nullptr);
    bool EnableAllWords(std::string* error = nullptr);
    bool DisableAllWords(std::string* error = nullptr);

private:
    void Changed();

    WordItems m_items;
    WordsListSubject m_subject;
    std::function<void()> m_changed;
    std::function<void(const std::string&)> m_report;
    std::function<void(const std::string&)> m_play;

    std::vector<std::string> m_sounds_directories;
    std::vector<std::string> m_words_list;
    std::vector<std::string> m_default_patterns;
    std::string m_current_format;
    std::string m_last_format;
    std::string m_current_file;
    std::string m_last_file;
    std::map<std::string, std::string> m_unread_files; // a list file there but not read, and why
    std::string m_program_folder;
    std::string m_user_name;
    std::string m_search_pattern;
    int m_min_length = 0;
    int m_max_length = 0;
    int m_list_by_type = 0;
    bool m_grouped = false;
    bool m_check_sound_files = false;
    bool m_file_check_enabled = true;
    QDateTime m_first_date;
    QDateTime m_last_date;

    // The parsed file CountWords counts in, kept while the file is
    // unchanged (the pop-up menu counts every pattern of one file). The file
    // is looked at again when the list saved it, and otherwise at most once a
    // second: a menu asks for a count per pattern, and asking the file system
    // each time would cost more than the counting.
    struct CountCache;
    std::unique_ptr<CountCache> m_count_cache;
};

} // namespace sonorith
