/*
 * Lists, counts, saves and re-lists word-list files through the rows and stores of WordItems.
 * ListWords reads a file's entries and sorts each one into kept lines (outside the length bounds,
 * unbalanced, or not the learner's), other words (not matching the format) or rows placed by
 * PlaceWord. It then reselects a remembered row and may play it. CountWords answers from a
 * PatternCounter that is rebuilt only when stat() shows the file changed, and SaveData drops that
 * counter. Pattern stepping builds formats with ListPatterns and lists again through ListWords,
 * and the hide and show operations change the rows and then save to the current file.
 */
#include "core/wordlist/WordList.h"

#include "core/platform/Paths.h"
#include "core/platform/TextFile.h"
#include "core/wordlist/Markup.h"
#include "core/wordlist/PatternCounter.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <iterator>

namespace sonorith {

namespace {

constexpr std::size_t npos = std::string::npos;

// Only ASCII capitals are lowered; every other byte, including each byte of a multi-byte
// character, comes back unchanged.
char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// The sizes are compared first so that std::equal never reads past the end of b.
bool EqualsNoCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

bool Contains(const std::vector<std::string>& list, const std::string& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

} // namespace

struct WordList::CountCache {
    std::string path;
    // What one stat() tells of the file: any change to it shows here.
    long long size = -1;
    long long modifiedSeconds = 0;
    long long modifiedNanoseconds = 0;
    unsigned long long inode = 0;
    std::chrono::steady_clock::time_point checked;
    std::unique_ptr<PatternCounter> counter;

    // Fills the fields from one stat() of the file. False when stat fails, and CountWords then
    // drops the cache and counts 0.
    bool Describe(const std::string& file)
    {
        struct stat st {};
        if (::stat(NativePath(file).c_str(), &st) != 0)
            return false;
        size = static_cast<long long>(st.st_size);
        modifiedSeconds = static_cast<long long>(st.st_mtim.tv_sec);
        modifiedNanoseconds = static_cast<long long>(st.st_mtim.tv_nsec);
        inode = static_cast<unsigned long long>(st.st_ino);
        return true;
    }

    // Path and check time are not compared: CountWords tests the path itself before calling this.
    bool SameFile(const CountCache& other) const
    {
        return size == other.size && modifiedSeconds == other.modifiedSeconds
            && modifiedNanoseconds == other.modifiedNanoseconds && inode == other.inode;
    }
};

WordList::WordList() = default;
WordList::~WordList() = default;

void WordList::Changed()
{
    if (m_changed)
        m_changed();
}

void WordList::SetWordMaxMinLength(int maximum, int minimum)
{
    m_max_length = maximum;
    m_min_length = minimum;
}

bool WordList::IsFileExist(const std::string& name) const
{
    // With either check off, every name counts as present. ListDirectoryFiles turns the check off,
    // so after a directory listing this is always true.
    if (!(m_check_sound_files && m_file_check_enabled))
        return true;
    // binary_search needs m_words_list sorted in std::string order; SetWordsList does not sort it.
    return std::binary_search(m_words_list.begin(), m_words_list.end(), name);
}

void WordList::SetUserInformation(const std::string& programFolder, const std::string& userName)
{
    m_program_folder = programFolder;
    m_user_name = userName;
}

void WordList::SetDates(const QDateTime& first, const QDateTime& last)
{
    m_first_date = first;
    m_last_date = last;
}

std::string WordList::ListWords(const std::string& file, const std::string& format, bool grouped, bool play)
{
    // Read before Clear, so this is the index the previous Clear remembered; a negative one
    // becomes 0.
    int candidate = std::max(m_items.GetSavedIndex(), 0);
    m_items.Clear();
    // A new file forgets the current format, so it cannot be mistaken for the previous format at
    // the tests below.
    if (m_last_file != file)
        m_current_format.clear();
    const std::string previousFile = m_last_file;
    m_current_file = file;
    m_last_file = file;
    m_grouped = grouped;

    // "*" selects no row and leaves both the current and the last format as they were.
    if (format == "*") {
        candidate = -1;
    } else {
        const bool fileChanged = previousFile != file;
        // Worked case, same file: list A, then B (B differs from the last format, so candidate 0,
        // and A becomes the last format), then A again. A equals the last format, so the index
        // that Clear remembered from the A listing comes back. A changed file always selects
        // nothing.
        if (format != m_last_format)
            candidate = fileChanged ? -1 : 0;
        else if (fileChanged)
            candidate = -1;
        if (format != m_current_format) {
            m_last_format = m_current_format;
            m_current_format = format;
        }
    }

    m_subject.SetListFormat(file, m_current_format);
    m_items.ClearStores();

    // Without bounds every entry passes: its length need not be measured.
    // With bounds it is measured while the file is read, and checked before
    // any matching.
    const bool bounded = !AdmitsLength(m_min_length, m_max_length, std::nullopt);
    std::vector<std::string> entries;
    std::vector<std::optional<std::size_t>> lengths;
    std::string why;
    // Lengths are measured only when bounded, so lengths[e] is read only under the same test.
    const bool read = ReadListEntries(file, entries, bounded ? &lengths : nullptr, &why);
    // A file stays in m_unread_files until a later read succeeds or fails without a reason.
    // Meanwhile SaveData refuses to write that path.
    if (read || why.empty()) {
        m_unread_files.erase(file);
    } else if (m_unread_files.emplace(file, why).second && m_report) {
        // Told once: the list is listed again at every pattern picked.
        Changed();
        m_report("The word list \"" + file + "\" was not read: " + why
            + ". Sonorith leaves the file as it is.");
    }
    if (read) {
        // Entries without the format's first group are certainly other
        // words; MatchFormat decides the rest.
        const std::vector<std::string_view> groups = RequiredGroups(m_current_format);
        const std::string_view group = groups.empty() ? std::string_view() : groups.front();
        m_items.ReserveOtherWords(entries.size());
        for (std::size_t e = 0; e < entries.size(); ++e) {
            std::string& entry = entries[e];
            if (bounded && !AdmitsLength(m_min_length, m_max_length, lengths[e])) {
                // Not shown, but written back when the list is saved.
                m_items.AddKeptLine(std::move(entry));
                continue;
            }
            // The entry is moved out here and is not touched after the continue.
            if (!MayHoldGroup(entry, group) || !MatchFormat(entry, m_current_format)) {
                m_items.AddOtherWord(std::move(entry));
                continue;
            }
            switch (m_items.PlaceWord(entry, std::string(), grouped, false)) {
            // Copied rather than moved, because the reporter still shows the entry. Changed runs
            // first so the window has caught up before the error box.
            case WordItems::Added::Unbalanced:
                m_items.AddKeptLine(entry);
                Changed();
                if (m_report)
                    m_report(entry);
                break;
            // Kept so that saving writes the learner's other words back; the remaining outcomes
            // need nothing more here.
            case WordItems::Added::NotLearnerWord:
                m_items.AddKeptLine(std::move(entry));
                break;
            default:
                break;
            }
        }
    }

    // The window catches up before the observers hear of the listing.
    Changed();
    m_subject.NotifyListed();

    // Example: a remembered index of 7 in a list that now has 5 rows selects nothing and returns
    // an empty text.
    if (candidate < 0 || std::size_t(candidate) >= m_items.Count())
        return {};
    m_items.SetItemIndex(candidate);
    const std::string selected = m_items.ItemTextAt(candidate);
    // Changed comes before playing, so the window shows the selection before outside code runs.
    Changed();
    if (play && m_play)
        m_play(selected);
    return selected;
}

int WordList::CountWords(const std::string& file, const std::string& format)
{
    const auto now = std::chrono::steady_clock::now();
    // Within a second of the last check of the same path, the file is not even stat'ed. A menu
    // asking for twenty patterns in a row costs one stat and one parse.
    const bool fresh = m_count_cache && m_count_cache->path == file
        && now - m_count_cache->checked < std::chrono::seconds(1);
    if (!fresh) {
        auto seen = std::make_unique<CountCache>();
        seen->path = file;
        seen->checked = now;
        if (!seen->Describe(file)) {
            m_count_cache.reset();
            return 0;
        }
        // Same size, times and inode: only the check time is renewed, the parsed counter is kept,
        // and the new description is dropped.
        if (m_count_cache && m_count_cache->path == file && m_count_cache->SameFile(*seen)) {
            m_count_cache->checked = now;
        } else {
            std::vector<std::string> entries;
            if (!ReadListEntries(file, entries)) {
                m_count_cache.reset();
                return 0;
            }
            seen->counter = std::make_unique<PatternCounter>(std::move(entries));
            m_count_cache = std::move(seen);
        }
    }
    // The bounds are passed at each count, so changing them needs no new read.
    return m_count_cache->counter->Count(format, m_min_length, m_max_length);
}

void WordList::ListWordsByAlphabet(const std::string& letter, bool grouped)
{
    ApplyLetterFiles(letter, FindLetterFiles(m_sounds_directories, letter, m_min_length, m_max_length), grouped);
}

void WordList::ApplyLetterFiles(const std::string& letter, const std::vector<SoundFile>& files, bool grouped)
{
    m_items.Clear();
    // Set only with two or more folders; the letter "b" gives "*b*.wav".
    if (m_sounds_directories.size() > 1)
        m_search_pattern = "*" + letter + "*.wav";
    // Each file's folder goes in as the note of its word.
    for (const SoundFile& file : files)
        m_items.AddWord(file.name, file.folder, grouped, false);
    Changed();
}

void WordList::ListDirectoryWords(const std::string& pattern, bool grouped, const QDate& today)
{
    std::vector<SoundFile> files;
    for (const std::string& folder : ListingFolders()) {
        std::vector<SoundFile> found = FindSoundFiles(folder, pattern);
        files.insert(
            files.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
    }
    ListDirectoryFiles(pattern, files, grouped, today);
}

std::vector<std::string> WordList::ListingFolders() const
{
    // The last folder is the program's shared one: its words are played, never listed.
    if (m_sounds_directories.size() < 2)
        return {};
    return { m_sounds_directories.begin(), m_sounds_directories.end() - 1 };
}

void WordList::ListDirectoryFiles(
    const std::string& pattern, const std::vector<SoundFile>& files, bool grouped, const QDate& today)
{
    m_items.Clear();
    // From here on IsFileExist passes every name, since the listed files were found on disk.
    m_file_check_enabled = false;
    if (m_sounds_directories.size() > 1)
        m_search_pattern = pattern;
    const QDate first = m_first_date.date();
    const QDate last = m_last_date.date();
    {
        // Put in order once the rows are in, not at each of thousands.
        const WordItems::Batch batch(m_items);
        for (const SoundFile& file : files) {
            bool add = false;
            // Type 0 lists every file; type 1 lists files dated between the first and last dates
            // inclusive, and nothing when either date is invalid; type 2 lists review days; any
            // other type lists none.
            switch (m_list_by_type) {
            case 0:
                add = true;
                break;
            case 1:
                add = first.isValid() && last.isValid() && first <= file.day && file.day <= last;
                break;
            case 2:
                add = IsReviewDay(file.day, today);
                break;
            default:
                break;
            }
            if (add)
                m_items.AddWord(file.name, file.folder, grouped, true);
        }
    }
    Changed();
}

int WordList::FindWord(const std::string& bareWord) const
{
    for (std::size_t r = 0; r < m_items.Count(); ++r) {
        const std::string& word = m_items.Row(r).word;
        // The word is cut at its first ".", stripped of symbols and compared without case; the
        // first matching row wins, and -1 means none.
        std::string text = word.substr(0, word.find('.'));
        RemoveSymbols(text);
        if (EqualsNoCase(text, bareWord))
            return int(r);
    }
    return -1;
}

int WordList::FindSimilarWord(const std::string& letterMask) const
{
    for (std::size_t r = 0; r < m_items.Count(); ++r) {
        const std::string& word = m_items.Row(r).word;
        // Same walk as FindWord, but only the basic letters are kept before the comparison.
        std::string mask = word.substr(0, word.find('.'));
        KeepBasicLetters(mask);
        if (EqualsNoCase(mask, letterMask))
            return int(r);
    }
    return -1;
}

std::string WordList::NxtGroup()
{
    const std::vector<std::string> patterns = ListPatterns();
    // With no current format, the first pattern is listed.
    if (m_current_format.empty()) {
        if (patterns.empty())
            return {};
        return ListWords(m_current_file, patterns.front(), m_grouped, true);
    }
    // The first pattern found inside the current format is taken as the current one. The walk
    // stops at an empty pattern, and the last pattern leads nowhere and lists nothing.
    for (std::size_t i = 0; i < patterns.size() && !patterns[i].empty(); ++i) {
        if (m_current_format.find(patterns[i]) == npos)
            continue;
        if (i + 1 >= patterns.size())
            return {};
        return ListWords(m_current_file, patterns[i + 1], m_grouped, true);
    }
    return {};
}

std::string WordList::PreGroup()
{
    if (m_current_format.empty())
        return {};
    const std::vector<std::string> patterns = ListPatterns();
    // When the current format is not among the defaults, `at` is the end, and the search starts
    // from the last default.
    const auto at = std::find(m_default_patterns.begin(), m_default_patterns.end(), m_current_format);
    for (auto it = at; it != m_default_patterns.begin();) {
        --it;
        if (Contains(patterns, *it))
            return ListWords(m_current_file, *it, m_grouped, true);
    }
    // No earlier default is among the listed patterns, so the file is listed with an empty format.
    return ListWords(m_current_file, std::string(), m_grouped, true);
}

std::string WordList::LastGroup()
{
    const std::vector<std::string> patterns = ListPatterns();
    if (patterns.empty())
        return {};
    return ListWords(m_current_file, patterns.back(), m_grouped, true);
}

// Gives the next pattern without listing it. Unlike NxtGroup, it does not stop at an empty
// pattern, and with no match it falls back to the first one.
std::string WordList::NxtGroupPattern()
{
    const std::vector<std::string> patterns = ListPatterns();
    if (!m_current_format.empty()) {
        for (std::size_t i = 0; i < patterns.size(); ++i) {
            if (m_current_format.find(patterns[i]) != npos)
                return i + 1 < patterns.size() ? patterns[i + 1] : std::string();
        }
    }
    return patterns.empty() ? std::string() : patterns.front();
}

std::vector<std::string> WordList::ListPatterns()
{
    std::vector<std::string> brackets, parentheses, braces;
    for (const WordRow& row : m_items.Rows())
        AddPattern(row.word, brackets, parentheses, braces);
    const bool learnerOnly = !m_items.GetLearnerWords().empty();
    for (const std::string& entry : m_items.OtherWords()) {
        // For a learner's list, the bare word is cut at its first "+", or else at its first ".",
        // before the learner test.
        if (learnerOnly) {
            std::string bare = entry;
            RemoveSymbols(bare);
            std::size_t cut = bare.find('+');
            if (cut == npos)
                cut = bare.find('.');
            if (!m_items.IsLearnerWord(bare.substr(0, cut)))
                continue;
        }
        // A hidden other word gives its pattern, without the "|", only while hidden words are
        // shown.
        if (!entry.empty() && entry[0] == '|') {
            if (m_items.GetDisplayHiddenWords())
                AddPattern(entry.substr(1), brackets, parentheses, braces);
            continue;
        }
        AddPattern(entry, brackets, parentheses, braces);
    }
    std::sort(brackets.begin(), brackets.end());
    std::sort(parentheses.begin(), parentheses.end());
    std::sort(braces.begin(), braces.end());
    std::vector<std::string> formats;
    formats.reserve(brackets.size() + parentheses.size() + braces.size());
    // Each kind is sorted on its own; then brackets come first, parentheses next and braces last.
    for (const auto* list : { &brackets, &parentheses, &braces }) {
        for (const std::string& entry : *list) {
            // The format always starts with "*": cutting at "-*" keeps a
            // format whole even when its key holds a "-".
            const std::size_t head = entry.find("-*");
            // "ke-y-*[a]" cuts at "-*" and gives "*[a]". Without "-*", the text after the first
            // "-" is taken, and an entry with no "-" stays whole, since npos + 1 is 0.
            formats.push_back(entry.substr(head == npos ? entry.find('-') + 1 : head + 1));
        }
    }
    // Nothing reads this file back; a failure to write it changes nothing.
    if (!m_program_folder.empty())
        WriteFileAtomic(JoinPath(m_program_folder, "temp_file.doc"), ListFileBytes(formats));
    return formats;
}

bool WordList::SaveData(const std::string& path, std::string* error)
{
    // No path means nothing to write: false, with *error left untouched.
    if (path.empty())
        return false;
    if (const auto unread = m_unread_files.find(path); unread != m_unread_files.end()) {
        if (error)
            *error = "The word list \"" + path + "\" was not saved: it could not be read before ("
                + unread->second + "), and Sonorith does not write over it.";
        return false;
    }
    // The next CountWords then reads the file again, stat and all, instead of trusting the old
    // counter.
    m_count_cache.reset();
    if (!WriteFileAtomic(path, ListFileBytes(m_items.SaveLines()), error))
        return false;
    return true;
}

bool WordList::DeleteInsertWords(std::string* error)
{
    // The words are rebuilt with the grouping of the last listing; the window catches up before
    // the file is written.
    m_items.ToggleSelectedHidden(m_grouped);
    Changed();
    return SaveData(m_current_file, error);
}

bool WordList::EnableAllWords(std::string* error)
{
    m_items.ShowAllWords(m_grouped);
    Changed();
    return SaveData(m_current_file, error);
}

bool WordList::DisableAllWords(std::string* error)
{
    m_items.HideAllWords(m_grouped);
    Changed();
    return SaveData(m_current_file, error);
}

} // namespace sonorith
