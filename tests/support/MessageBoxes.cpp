/*
 * Keeps every message box in one function-local vector. RecordBoxes empties it and installs a hook
 * that appends each box and answers with the stored flag.
 */
#include "support/MessageBoxes.h"

namespace sonorith::test {

std::vector<sonorith::MessageRecord>& Boxes()
{
    static std::vector<sonorith::MessageRecord> boxes;
    return boxes;
}

namespace {
bool g_answer = false;
}

void RecordBoxes(bool answer)
{
    Boxes().clear();
    g_answer = answer;
    sonorith::SetMessageHook([](const sonorith::MessageRecord& m, bool* reply) {
        Boxes().push_back(m);
        if (reply)
            *reply = g_answer;
        return true;
    });
}

} // namespace sonorith::test
