#pragma once

#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <string>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class TMainForm;

namespace sonorith {
class ColorSelector;
class SoundPlayer;
class WaveRecorder;
} // namespace sonorith

// The help window: the colour key of the word lists, the display switches,
// the picture sources of words, and the recorder of the learner's voice
// (F2 record, F3 stop and save, F4 play back).
class TLegendForm : public QWidget {
    Q_OBJECT
public:
    explicit TLegendForm(QWidget* owner);
    ~TLegendForm() override;

    // The picture page of a word: the first source's ("None") when `first`,
    // else the chosen source's; the word's local page without internet.
    std::string GetPictureLink(const std::string& word, bool first) const;

    void OnRecordClick();
    void OnStopClick();
    // A take whose save failed is still in memory until the next one: it is
    // saved again where it was meant to go (at close).
    void SaveUnsavedTake();
    void OnPlayClick();
    // F1 hides the window; F2, F3, F4 press the enabled recorder buttons.
    // True when the key was one of them.
    bool FormKeyDown(int key);
    void m_cb_display_tipsClick();
    void m_cb_display_hidden_words2Click();
    void m_cb_APA2Click();
    void PlaySchwaSound();
    void m_cb_pic_typeChange();
    void m_cb_save_as_the_word2Click();
    void m_cb_save_voice2Click();

    // Asks where "Save to a file" saves; empty when cancelled. A dialog by
    // default; tests answer it themselves.
    std::function<QString()> m_ask_save_file;

    std::string m_exe_dir;
    std::string m_record_path;
    std::map<std::string, std::string> m_picture_sources;

    sonorith::ColorSelector* m_btn_letters;
    sonorith::ColorSelector* m_btn_silent_letters;
    sonorith::ColorSelector* m_btn_pattern_letters;
    sonorith::ColorSelector* m_btn_except_letters;
    sonorith::ColorSelector* m_btn_hint_letters;
    sonorith::ColorSelector* m_btn_schwa_letters;
    QLabel* m_lb_schwa_letters;
    QLabel* m_lb_ago;
    QLabel* m_label_tip;
    QLabel* m_img_disable_microphone;
    QLabel* m_img_enable_microphone;
    QCheckBox* m_cb_APA;
    QCheckBox* m_cb_display_hidden_words;
    QCheckBox* m_cb_display_tips;
    QCheckBox* m_cb_save_voice;
    QCheckBox* m_cb_save_as_the_word;
    QComboBox* m_cb_pic_type;
    QPushButton* m_btn_record;
    QPushButton* m_btn_stop;
    QPushButton* m_btn_play;

    // One recorder for the whole program: the latest recording.
    sonorith::WaveRecorder& Recorder() { return *m_recorder; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TMainForm* Main() const;
    void TellSaveFailure(TMainForm* main, const QString& text);
    // Saves the take and names it as the last recording; false (and told)
    // when it could not be saved.
    bool SaveTake(TMainForm* main, const std::string& path);
    std::string m_unsaved_take; // where the take that could not be saved was meant to go
    // Moves the recorder group's mark to `action`; the main window, if any.
    TMainForm* MarkRecorderAction(QAction* TMainForm::*action) const;
    void SetRecording(bool recording);
    void UpdateSaveMarks();

    std::unique_ptr<sonorith::WaveRecorder> m_recorder;
    std::shared_ptr<sonorith::SoundPlayer> m_player;
    // Whose take and of which word the recording under way is: it is saved
    // under them even when the word changed meanwhile or the main window is
    // already going.
    std::string m_take_user;
    std::string m_take_word;
    bool m_take_for_main = false;
};
