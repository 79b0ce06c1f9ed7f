// The main window's web glue used around start-up.
#include "app/MainForm.h"

bool TMainForm::NavigateBrowser(const std::string&, bool, QWidget* browser)
{
    // Without an embedded browser there is nothing to open.
    if (!browser)
        return false;
    return false;
}

void TMainForm::SendToStudents(const std::string&)
{
    // Nothing in this system keeps a classroom of its own to mirror to.
}

void TMainForm::LoadWebIcons()
{
}

bool TMainForm::ShowFeedbackWindow()
{
    // The feedback page needs an embedded browser; without one the learner
    // cannot choose the live demonstration, so the window closes.
    return false;
}
