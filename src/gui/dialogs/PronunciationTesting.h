#pragma once

#include <QDialog>

class TMainForm;
class TWordsListBox;

// The pronunciation quiz window.
class TFormPronunciationTesting : public QDialog {
    Q_OBJECT
public:
    explicit TFormPronunciationTesting(TMainForm* owner);

    TWordsListBox* m_lb_similar_words;

private:
    TMainForm* m_main_form;
};
