/*
 * Reads an exercise's word list into sorted, lower-cased words, and builds the HTML link lines of
 * the vowel export. ReadExerciseWords resolves the file through ExerciseWordListPath, reads it no
 * larger than kExerciseWordListLimit, and hands the bytes to ParseExerciseWords. A missing,
 * unreadable and over-large list all come back as no words, so IsOverLargeWordList lets a caller
 * tell the over-large case apart. VowelLinkLine shares no state with the rest.
 */
#include "core/wordlist/ExerciseWords.h"

#include "core/platform/Paths.h"
#include "core/platform/TextFile.h"

#include <QString>
#include <QUrl>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <sys/stat.h>
#include <unistd.h>

namespace sonorith {

std::vector<std::string> ParseExerciseWords(const std::string& bytes)
{
    std::vector<std::string> words;
    std::string word;
    // Closes the word being built: it is cut at its first "+", kept only if anything is left, then
    // cleared for the next word; "Cat+s" ends as "cat".
    auto finish = [&] {
        const std::size_t plus = word.find('+');
        if (plus != std::string::npos)
            word.erase(plus);
        // A word that was only a "+" tail is no word.
        if (!word.empty())
            words.push_back(word);
        word.clear();
    };
    // Taken as unsigned char so tolower never sees a negative value; blanks are dropped rather
    // than ending a word, so "ice cream" on one line reads as "icecream".
    for (const unsigned char c : bytes) {
        if (c == '\n' || c == '\r' || c == '\t')
            finish();
        else if (c != ' ')
            word.push_back(char(std::tolower(c)));
    }
    // Flushes a last word that has no line break after it.
    finish();
    std::sort(words.begin(), words.end());
    return words;
}

std::string ExerciseWordListPath(const std::string& programFolder, const std::string& user,
    const std::string& exercise, const std::string& wordListFile)
{
    // An unsafe list or exercise name finds nothing; an unsafe user name only skips the user's own
    // candidate below.
    if (!IsSafePathComponent(wordListFile) || !IsSafePathComponent(exercise, 64))
        return {};
    std::vector<std::string> candidates;
    if (IsSafePathComponent(user))
        candidates.push_back(JoinPath(programFolder, user + "\\" + exercise + "\\" + wordListFile));
    candidates.push_back(JoinPath(programFolder, exercise + "\\" + wordListFile));
    candidates.push_back(JoinPath(programFolder, wordListFile));
    // Candidates are tried in order and the first existing one wins, so a learner's copy shadows
    // the program folder's.
    for (const std::string& candidate : candidates) {
        const std::string path = FindPathNoCase(candidate);
        if (FileExists(path))
            return path;
    }
    return {};
}

std::vector<std::string> ReadExerciseWords(const std::string& programFolder, const std::string& user,
    const std::string& exercise, const std::string& wordListFile)
{
    // The unrestricted list is answered without touching the disk.
    if (wordListFile == kUnrestrictedWordList)
        return {};
    const std::string path = ExerciseWordListPath(programFolder, user, exercise, wordListFile);
    std::string bytes;
    if (path.empty() || ReadRegularFile(path, bytes, kExerciseWordListLimit) != FileRead::Ok)
        return {};
    return ParseExerciseWords(bytes);
}

bool IsOverLargeWordList(const std::string& path)
{
    // An empty path is never opened and counts as not over-large, as does a file that cannot be
    // opened.
    const int fd = path.empty() ? -1 : OpenRegularFile(path);
    if (fd < 0)
        return false;
    struct stat info {};
    // The size is taken from the open descriptor, so it is that of the file opened; a failed fstat
    // counts as not over, and a size exactly at the limit is not over.
    const bool over = ::fstat(fd, &info) == 0 && std::uint64_t(info.st_size) > kExerciseWordListLimit;
    ::close(fd);
    return over;
}

std::string VowelLinkLine(const std::string& soundKey, const std::string& letters)
{
    // The wildcards of a letter mask stay as they are: they are the pattern.
    const auto encoded = [](const std::string& value) {
        // "*" and "?" are passed as characters to leave unencoded.
        return QUrl::toPercentEncoding(QString::fromLatin1(value.c_str()), "*?").toStdString();
    };
    const std::string shown = QString::fromLatin1(letters.c_str()).toHtmlEscaped().toLatin1().toStdString();
    // The letters follow a "!" after the sound key, each part ended by "/".
    return "<a href=\"cmd.php?snr_cmd/list_words/" + encoded(soundKey) + "/!" + encoded(letters) + "/\">"
        + shown + "</a>";
}

} // namespace sonorith
