#include "core/app/ExerciseChoice.h"

#include "core/platform/Paths.h"

#include <QDir>

#include <algorithm>

namespace sonorith {

namespace {

// Exercise names end up in the user's folder as folder names.
constexpr std::size_t kMaxExerciseName = 64;

} // namespace

std::vector<std::string> InstalledExercises(const std::string& programFolder)
{
    std::vector<std::string> names;
    if (programFolder.empty())
        return names;
    const QDir folder(QString::fromLocal8Bit(NativePath(programFolder).c_str()));
    for (const QString& entry : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const std::string name = entry.toLocal8Bit().toStdString();
        if (IsSafePathComponent(name, kMaxExerciseName)
            && FileExists(JoinPath(programFolder, name + "\\version")))
            names.push_back(name);
    }
    return names;
}

std::vector<std::string> SplitExerciseTypes(const std::string& types)
{
    std::vector<std::string> names;
    std::size_t start = 0;
    for (std::size_t comma = types.find(','); comma != std::string::npos; comma = types.find(',', start)) {
        std::string name = types.substr(start, comma - start);
        if (IsSafePathComponent(name, kMaxExerciseName))
            names.push_back(std::move(name));
        start = comma + 1;
    }
    return names;
}

std::string JoinExerciseTypes(const std::vector<std::string>& names)
{
    std::string types;
    for (const std::string& name : names)
        types += name + ",";
    return types;
}

ExerciseChoice ChooseExercises(
    const std::vector<std::string>& stored, int storedIndex, const std::vector<std::string>& installed)
{
    auto isInstalled = [&](const std::string& name) {
        return std::find(installed.begin(), installed.end(), name) != installed.end();
    };
    ExerciseChoice choice;
    if (stored.empty() && installed.empty()) {
        // Nothing to go by: the shipped exercises, so the log-in names the
        // folder that is missing.
        choice.names = SplitExerciseTypes("Defaults,MouthExercise,Teacher,");
    } else if (installed.empty() || std::any_of(stored.begin(), stored.end(), isInstalled)) {
        choice.names = stored;
        choice.index = storedIndex >= 0 && std::size_t(storedIndex) < stored.size() ? storedIndex : 0;
    } else {
        // None of the stored names is installed, so neither is the stored choice.
        choice.names = installed;
        choice.index = 0;
    }
    return choice;
}

} // namespace sonorith
