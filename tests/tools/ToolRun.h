#pragma once

#include <string>
#include <vector>

namespace sonorith::test {

// The result of running one of the data tools as a program.
struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

ToolRun RunTool(const std::string& program, const std::vector<std::string>& arguments);
// Runs the generator in small mode into a folder, with extra arguments.
ToolRun RunSmallGenerator(const std::string& folder, const std::vector<std::string>& extra = {});
ToolRun RunCheckData(const std::string& folder);
// The first line of a text file that begins with a prefix, or "" when none does.
std::string LineStartingWith(const std::string& file, const std::string& prefix);
// Every line of a text file, without line ends.
std::vector<std::string> FileLines(const std::string& file);
// ARPAbet phonemes written with spaces: "K AE1 T".
std::vector<std::string> Phonemes(const std::string& text);

} // namespace sonorith::test
