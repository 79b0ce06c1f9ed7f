#pragma once

#include <QDialog>

class QCheckBox;
class QSpinBox;

// How often words and the model sound are played, and the pause between them.
class TFormAutoPlaySettings : public QDialog {
    Q_OBJECT
public:
    explicit TFormAutoPlaySettings(QWidget* parent = nullptr);

    QSpinBox* m_se_times_play_word;
    QSpinBox* m_se_times_play_sound;
    QSpinBox* m_se_interval_time;
    QCheckBox* m_cb_auto_play_settings;
};

extern TFormAutoPlaySettings* FormAutoPlaySettings;
