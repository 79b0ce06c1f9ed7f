#include "ToolRun.h"

#include <QProcess>
#include <QStringList>
#include <fstream>
#include <sstream>

namespace sonorith::test {

ToolRun RunTool(const std::string& program, const std::vector<std::string>& arguments)
{
    QStringList args;
    for (const auto& a : arguments)
        args << QString::fromStdString(a);
    QProcess process;
    process.start(QString::fromStdString(program), args);
    ToolRun run;
    // No limit of its own: a generator under a sanitizer on a loaded machine
    // takes several times its usual time, and the test's own time limit
    // (set where the tests are declared) is the one that counts.
    if (!process.waitForFinished(-1))
        return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

ToolRun RunSmallGenerator(const std::string& folder, const std::vector<std::string>& extra)
{
    std::vector<std::string> args = { "--out", folder, "--data", SONORITH_DATA_SOURCE, "--small", "--jobs", "2" };
    args.insert(args.end(), extra.begin(), extra.end());
    return RunTool(SONORITH_DATAGEN, args);
}

ToolRun RunCheckData(const std::string& folder)
{
    return RunTool(SONORITH_CHECK_DATA, { folder });
}

std::vector<std::string> FileLines(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::string LineStartingWith(const std::string& file, const std::string& prefix)
{
    for (const auto& line : FileLines(file))
        if (line.rfind(prefix, 0) == 0)
            return line;
    return {};
}

std::vector<std::string> Phonemes(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string p; in >> p;)
        out.push_back(p);
    return out;
}

} // namespace sonorith::test
