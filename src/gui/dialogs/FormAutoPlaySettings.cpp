/*
 * Builds the auto-play settings dialog: a titled group holding three spin boxes (times to play the
 * word, times to play the sound, interval in seconds), a check box that starts checked, and an Ok
 * button that accepts the dialog. The widgets are public members, so a caller sets and reads their
 * values around showing it.
 */
#include "gui/dialogs/FormAutoPlaySettings.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TFormAutoPlaySettings* FormAutoPlaySettings = nullptr;

// CustomizeWindowHint with only WindowTitleHint gives a title bar without a close button in the
// window's frame.
TFormAutoPlaySettings::TFormAutoPlaySettings(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FormAutoPlaySettings"));
    setWindowTitle(QStringLiteral("Auto Play Settings"));
    resize(284, 244);
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Auto Play Settings"), this);
    auto* form = new QFormLayout(group);
    // Each box gets its object name, a range of 0 to 99 and a labelled row in the group's form.
    auto spin = [&](const char* name, const QString& label) {
        auto* s = new QSpinBox(group);
        s->setObjectName(QString::fromLatin1(name));
        s->setRange(0, 99);
        form->addRow(label, s);
        return s;
    };
    m_se_times_play_word = spin("m_se_times_play_word", QStringLiteral("Times to Play Word:"));
    m_se_times_play_sound = spin("m_se_times_play_sound", QStringLiteral("Times to Play Sound:"));
    m_se_interval_time = spin("m_se_interval_time", QStringLiteral("Interval Time in Seconds:"));
    layout->addWidget(group);
    m_cb_auto_play_settings = new QCheckBox(QStringLiteral("Show the option before auto-play"), this);
    m_cb_auto_play_settings->setObjectName(QStringLiteral("m_cb_auto_play_settings"));
    m_cb_auto_play_settings->setChecked(true);
    layout->addWidget(m_cb_auto_play_settings);
    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("AdvToolButton1"));
    layout->addWidget(ok, 0, Qt::AlignRight);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}
