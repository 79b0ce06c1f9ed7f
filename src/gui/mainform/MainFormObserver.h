#pragma once

#include "core/wordlist/Observer.h"

class TMainForm;

// The main window's observer of the word lists: shows the word a list played
// and refreshes the Find page when words were copied to the learning list.
class MainFormObserver : public Observer {
public:
    void SetMainForm(TMainForm* form) { m_main_form = form; }
    void Update(Subject* subject) override;

private:
    TMainForm* m_main_form = nullptr;
};
