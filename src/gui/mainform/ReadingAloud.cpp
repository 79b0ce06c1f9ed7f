// Reading the editor's text aloud with the word being spoken marked.
#include "gui/mainform/MainForm.h"

#include "core/platform/SoundPlayer.h"
#include "core/platform/SpeechSynthesizer.h"
#include "core/speech/ReadingAloud.h"
#include "gui/WidgetHelpers.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QStyle>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

// Builds the play, pause and voice row for the sentence editor and drives reading its text aloud.
// SetUpTextToSpeech makes the synthesizer on a sound player it shares with the rest of the window.
// It fills the voice list when the engine reports its voices, and sends each spoken word's
// position to the editor, where that word becomes the selection. The play button asks PlanReading
// where to start from the caret, moves the caret where the plan says and starts playback; the
// say-text menu item runs the same path from the start of the text. Alerts are short-lived labels
// looked up by object name and reused.
void TMainForm::BuildReadingControls(QWidget* page, QBoxLayout* layout)
{
    auto* row = new QHBoxLayout;
    AdvToolButton12 = sonorith::Named(new QToolButton(page), "AdvToolButton12");
    AdvToolButton12->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    AdvToolButton12->setToolTip(tr("Read the text "));
    AdvToolButton14 = sonorith::Named(new QToolButton(page), "AdvToolButton14");
    AdvToolButton14->setIcon(style()->standardIcon(QStyle::SP_MediaPause));
    AdvToolButton14->setToolTip(tr("Pause the reading"));
    m_cb_tts_choice = sonorith::Named(new QComboBox(page), "m_cb_tts_choice");
    m_cb_tts_choice->setToolTip(tr("Voice"));
    row->addWidget(AdvToolButton12);
    row->addWidget(AdvToolButton14);
    row->addWidget(m_cb_tts_choice, 1);
    layout->addLayout(row);
    m_rich_edit_text->setPlaceholderText(tr("Type sentences here"));
    m_rich_edit_text->setToolTip(tr("Type sentences here"));
    connect(AdvToolButton12, &QToolButton::clicked, this, &TMainForm::AdvToolButton12Click);
    connect(AdvToolButton14, &QToolButton::clicked, this, &TMainForm::AdvToolButton14Click);
}

void TMainForm::ShowNoVoiceAlert()
{
    ShowSpeechAlert("m_aav_no_tts",
        tr("The text to speech engine is not found on your computer. Please click "
           "<a href=\"/Files/msttsl.php\">here</a> to see how to install it (the package espeak-ng)."),
        5000);
}

void TMainForm::SetUpTextToSpeech()
{
    // A player that already exists is reused, so the synthesizer plays through the same player as
    // the window's other sound.
    if (!m_sound_player)
        m_sound_player = std::make_shared<sonorith::SoundPlayer>();
    ChantTTS1 = new sonorith::SpeechSynthesizer(m_sound_player, this);
    ChantTTS1->setObjectName(QStringLiteral("ChantTTS1"));
    // The voices come once the engine is up; the window does not wait for it.
    connect(ChantTTS1, &sonorith::SpeechSynthesizer::VoicesFound, this, [this](const QStringList& voices) {
        if (voices.isEmpty())
            ShowNoVoiceAlert();
        m_cb_tts_choice->addItems(voices);
        // With no voices found, the list is left with nothing chosen (index -1) rather than an
        // empty first entry.
        m_cb_tts_choice->setCurrentIndex(voices.isEmpty() ? -1 : 0);
    });
    connect(
        ChantTTS1, &sonorith::SpeechSynthesizer::WordPosition, this, &TMainForm::ChantTTS1CCTTSWordPosition);
}

void TMainForm::ShowSpeechAlert(const char* name, const QString& text, int milliseconds)
{
    // A small window over the main window's centre that goes by itself and
    // never takes the focus from what the learner is doing.
    auto* alert = findChild<QLabel*>(QLatin1String(name));
    // One label per name: a second alert of the same name replaces the first one's text and
    // restarts its timer instead of opening another window.
    if (!alert) {
        alert = sonorith::Named(new QLabel(this), name);
        // A tool-tip window with no frame shows over the main window without taking the keyboard
        // focus.
        alert->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
        alert->setWordWrap(true);
        alert->setMargin(12);
        alert->setTextFormat(Qt::RichText);
        alert->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
        connect(alert, &QLabel::linkActivated, this, [this, alert](const QString& anchor) {
            alert->hide();
            if (anchor == QLatin1String("enable_recognition"))
                EnableRecognition();
            else
                m_aav_no_srAnchorClick(anchor);
        });
        alert->setFixedWidth(360);
        alert->setStyleSheet(QStringLiteral("background:#FFF8DC;border:1px solid #B0A070;"));
        // This timer is looked up again by its object name each time the alert is shown, so the
        // name must stay the same in both places.
        auto* hide = new QTimer(alert);
        hide->setObjectName(QStringLiteral("hide"));
        hide->setSingleShot(true);
        connect(hide, &QTimer::timeout, alert, &QWidget::hide);
    }
    alert->setText(text);
    alert->adjustSize();
    alert->move(mapToGlobal(rect().center()) - QPoint(alert->width() / 2, alert->height() / 2));
    alert->show();
    alert->findChild<QTimer*>(QStringLiteral("hide"))->start(milliseconds);
}

void TMainForm::AdvToolButton12Click()
{
    // The alert does not stop the attempt: the plan is still made, the caret still moves and
    // playback is still asked for.
    if (ChantTTS1->GetResourceCount() <= 0)
        ShowNoVoiceAlert();
    const sonorith::ReadingPlan plan
        = sonorith::PlanReading(m_rich_edit_text->toPlainText(), m_rich_edit_text->textCursor().position());
    QTextCursor cursor = m_rich_edit_text->textCursor();
    // The caret is only set when the plan moved it, so an unchanged caret keeps the learner's
    // current selection.
    if (plan.caret != cursor.position()) {
        cursor.setPosition(plan.caret);
        m_rich_edit_text->setTextCursor(cursor);
    }
    // A plan with nothing to read leaves only the caret moved.
    if (plan.read)
        ChantTTS1->StartPlayback(plan.text, plan.start);
}

void TMainForm::AdvToolButton14Click()
{
    ChantTTS1->StopPlayback();
}

void TMainForm::m_mi_say_textClick()
{
    QTextCursor cursor = m_rich_edit_text->textCursor();
    cursor.setPosition(0);
    m_rich_edit_text->setTextCursor(cursor);
    AdvToolButton12Click();
}

void TMainForm::ChantTTS1CCTTSWordPosition(int position, int length)
{
    // The learner may have typed meanwhile: a word past the end marks nothing.
    const int size = int(m_rich_edit_text->toPlainText().size());
    // Positions count from 1: position 5 with length 3 selects plain-text characters 4 up to 7.
    if (size < 2 || position < 1 || position - 1 >= size)
        return;
    QTextCursor cursor = m_rich_edit_text->textCursor();
    cursor.setPosition(position - 1);
    // The end is clamped to the text's size, so a word cut short by later typing is marked only up
    // to the end of the text.
    cursor.setPosition(std::min(size, position - 1 + length), QTextCursor::KeepAnchor);
    m_rich_edit_text->setTextCursor(cursor);
}
