/*
 * Declares the start-up dialog: its widgets as public pointers, one handler per button, box,
 * activation and timer tick, three flags, and the fixed sizes it is laid out with. The closed
 * height is the sum of three panel heights. The options height is what the option panel adds when
 * shown.
 */
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class QToolButton;
class QWidget;
class TMainForm;

// The start-up dialog: who is learning, with which exercise and word list,
// and with which phonetic symbols.
class TFormLogin : public QDialog {
    Q_OBJECT
public:
    explicit TFormLogin(QWidget* owner);

    void OnClickOk();
    void m_btn_cancelClick();
    void m_ck_start_up2Click();
    void m_cb_exercise_typeChange();
    void FormActivate();
    void AdvGlowButton1Click();
    void m_agb_more_optionsClick();
    void Timer1Timer();
    void m_tb_show_online_phoneticClick() {}
    void m_tb_show_online_phoneticDropDown() {}

    // Height with the option panel hidden, and what "More Options" adds.
    static constexpr int kUpperPanelHeight = 146;
    static constexpr int kButtonRowHeight = 38;
    static constexpr int kBottomPanelHeight = 40;
    // 146 + 38 + 40 = 224 pixels; adding the option panel's 157 gives 381 with the options open.
    static constexpr int kStartHeight = kUpperPanelHeight + kButtonRowHeight + kBottomPanelHeight;
    static constexpr int kOptionsHeight = 157;
    static constexpr int kWidth = 322;

    // Public, so code outside the dialog can read and set these widgets directly.
    QLineEdit* m_ed_user_name;
    QComboBox* m_cb_exercise_type;
    QComboBox* m_cb_word_list_files;
    QToolButton* m_sb_browse_word_list;
    QToolButton* m_tb_show_online_phonetic;
    QPushButton* m_btn_ok;
    QPushButton* m_btn_cancel;
    QRadioButton* m_rb_IPA;
    QRadioButton* m_rb_APA;
    QCheckBox* m_ck_start_up;
    QCheckBox* m_cb_helper;
    QPushButton* AdvGlowButton1;
    QPushButton* m_agb_more_options;
    QWidget* m_option_panel;
    QTimer* Timer1;

    bool m_button_pressed = false;
    bool m_confirm_reminder_off = true;
    bool m_site_unreachable = false;

    // Does nothing: see the definition.
    void reject() override;

protected:
    bool event(QEvent* e) override;

private:
    TMainForm* MainWindow() const;
    void CheckForUpdate(const std::string& programFolder);
};
