#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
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
    void m_cb_exercise_typeChange();
    void m_agb_more_optionsClick();

    QLineEdit* m_ed_user_name;
    QComboBox* m_cb_exercise_type;
    QComboBox* m_cb_word_list_files;
    QPushButton* m_btn_ok;
    QPushButton* m_btn_cancel;
    QRadioButton* m_rb_IPA;
    QRadioButton* m_rb_APA;
    QCheckBox* m_ck_start_up;
    QCheckBox* m_cb_helper;
    QPushButton* m_agb_more_options;
    QWidget* m_option_panel;

    bool m_button_pressed = false;
    bool m_confirm_reminder_off = true;
    bool m_site_unreachable = false;

private:
    TMainForm* MainWindow() const;
};
