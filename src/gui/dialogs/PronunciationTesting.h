#pragma once

#include "core/progress/QuizPick.h"

#include <QDialog>

#include <functional>

#include <string>

class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;
class TMainForm;
class TWordsListBox;

// The pronunciation quiz window: the program says one of the similar words,
// picked at random among the visible ones, and the learner clicks the word
// heard; every clicked word is said too.
class TFormPronunciationTesting : public QDialog {
    Q_OBJECT
public:
    explicit TFormPronunciationTesting(TMainForm* owner);

    QToolButton* m_btn_pick_consonant_word;
    QCheckBox* m_cb_remove_correct_answer;
    QLabel* HTMLabel1;
    QLabel* RTFLabel1;
    TWordsListBox* m_lb_similar_words;
    QPushButton* BitBtn1;
    int m_answer_index = -1;
    // The random source of the picks; tests give their own.
    sonorith::UniformBelow m_uniform_below = sonorith::SystemUniformBelow();

    void FormShow();
    void m_btn_pick_consonant_wordClick();
    void m_lb_similar_wordsClick();
    void m_cb_remove_correct_answerClick();
    void HTMLabel1Click();
    void BitBtn1Click();
    void ShowResult(const std::string& caption, const std::string& message);

protected:
    void showEvent(QShowEvent* event) override;
    // Escape closes the quiz as OK does.
    void keyPressEvent(QKeyEvent* event) override;
    // The keys of the word list and of the pick button.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Say(int row);

    TMainForm* m_main_form;
};
