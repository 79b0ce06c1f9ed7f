/*
 * Constructor saves the browse flag and counts one more nesting level; destructor restores the
 * saved flag and lowers that count.
 */
#include "core/web/CommandScope.h"

namespace sonorith {

CommandScope::CommandScope(std::string& browseFlag, bool& running, int& depth, bool noBrowse)
    : m_browse_flag(browseFlag)
    , m_running(running)
    , m_depth(depth)
    , m_saved_browse_flag(browseFlag)
{
    ++m_depth;
    m_running = true;
    if (noBrowse)
        m_browse_flag = "false";
}

CommandScope::~CommandScope()
{
    m_browse_flag = m_saved_browse_flag;
    if (m_depth > 0)
        --m_depth;
    // Running stays set while an outer command is still active.
    m_running = m_depth > 0;
}

} // namespace sonorith
