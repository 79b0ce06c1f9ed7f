#pragma once

#include <QDialog>

#include <array>
#include <string>

class QLabel;
class QProgressBar;
class QPushButton;
class TMainForm;
class TWordsListBox;

// The sound chart: a click on one of the 20 vowels or 24 consonants chooses
// that sound in the main window, as its own panels do, and shows how far the
// learner has come with the sound's words: those already met ("Words
// Reviewed") and those mastered ("Words Mastered"), each with a percentage.
class TFormSoundSelection : public QDialog {
    Q_OBJECT
public:
    explicit TFormSoundSelection(QWidget* owner = nullptr);

    // The main window the chart works on; the first one set stays.
    static void SetMainWindow(TMainForm* mainWindow);
    static TMainForm* MainWindow();

    // A click on a sound panel (sender): chooses the sound, then shows the statistics.
    void m_pl_soundClick(QObject* sender);
    void m_wlb_reviewed_wordsClick();
    void m_wlb_words_masteredClick();
    void AdvGlowButton1Click();
    void AdvGlowButton2Click();

    // The 44 panel names, vowels first, in the chart's order.
    static const std::array<const char*, 44>& PanelNames();
    static constexpr std::size_t kVowelCount = 20;

    TWordsListBox* m_wlb_reviewed_words = nullptr;
    TWordsListBox* m_wlb_words_mastered = nullptr;
    QProgressBar* m_apb_seen_words = nullptr;
    QProgressBar* m_apb_completed_words = nullptr;
    QPushButton* AdvGlowButton1 = nullptr;
    QPushButton* AdvGlowButton2 = nullptr;

private:
    void RefreshStatistics();
    void SayWord(TWordsListBox* list);
};
