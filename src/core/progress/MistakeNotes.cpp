/*
 * Locates and reads a learner's mistake-notes CSV: MistakeNotesPath picks the file from the user
 * and the choice text, ReadMistakeNotes loads its bytes, and ParseMistakeNotes turns each line
 * after the header into a word-to-note entry.
 */
#include "core/progress/MistakeNotes.h"

#include "core/app/StartupFiles.h"
#include "core/platform/Paths.h"
#include "core/platform/TextFile.h"

namespace sonorith {

std::string MistakeNotesPath(
    const std::string& programFolder, const std::string& user, const std::string& choice)
{
    // An unsafe user name gives the empty path, which ReadMistakeNotes then treats as no file.
    if (!IsSafePathComponent(user))
        return {};
    if (choice == "Student")
        return JoinPath(programFolder, user + "_mistakes_student.csv");
    if (choice == "Teacher")
        return JoinPath(programFolder, user + "_mistakes_teacher.csv");
    return {};
}

MistakeNotes ParseMistakeNotes(std::string_view bytes)
{
    MistakeNotes notes;
    const std::vector<std::string> lines = SplitLines(std::string(bytes), kShortLineLimit);
    // Starting at 1 skips the header line.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::size_t comma = line.find(',');
        if (comma == std::string::npos)
            notes.try_emplace(line, std::string());
        else
            notes.try_emplace(line.substr(0, comma), line.substr(comma + 1));
    }
    return notes;
}

MistakeNotes ReadMistakeNotes(const std::string& path)
{
    std::string bytes;
    if (path.empty() || !ReadLearnerFile(path, bytes, kLearnerFileLimit, nullptr))
        return {};
    return ParseMistakeNotes(bytes);
}

} // namespace sonorith
