#pragma once

#include <string>

namespace sonorith {

// Holds the window's command state for the run of one command and puts it
// back however the command ends (return, missing field, exception). Commands
// may nest (a modal box inside a command lets another link run): each level
// restores the browse flag it found, and the running flag stays set until
// the outermost command has ended.
class CommandScope {
public:
    CommandScope(std::string& browseFlag, bool& running, int& depth, bool noBrowse);
    ~CommandScope();

    CommandScope(const CommandScope&) = delete;
    CommandScope& operator=(const CommandScope&) = delete;

private:
    std::string& m_browse_flag;
    bool& m_running;
    int& m_depth;
    std::string m_saved_browse_flag;
};

} // namespace sonorith
