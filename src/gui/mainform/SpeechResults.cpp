// What the recognizer heard: the transcript and mistakes memos, the word
// being practised judged and counted, and the voice navigation of the lists.
#include "gui/mainform/MainForm.h"

#include "core/app/StartupFiles.h"
#include "core/speech/Judging.h"
#include "core/wordlist/ListKeys.h"
#include "gui/widgets/WordsListBox.h"

#include <QApplication>
#include <QDate>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTabWidget>

namespace {

bool IsStartListening(const std::string& text)
{
    return QString::fromStdString(text).compare(QLatin1String("start listening"), Qt::CaseInsensitive) == 0;
}

void AppendLine(QPlainTextEdit* memo, const QString& line)
{
    QTextCursor end = memo->textCursor();
    end.movePosition(QTextCursor::End);
    end.insertText(line + QLatin1Char('\n'));
}

// The caret at the end, so the newest line is in view.
void ShowEnd(QPlainTextEdit* memo)
{
    memo->moveCursor(QTextCursor::End);
    memo->ensureCursorVisible();
}

} // namespace

void TMainForm::ChantSR1CCSRHasCommand(const QString& heard, double confidence)
{
    const std::string text = heard.toStdString();
    m_last_recognized_text = text;
    m_pending_recognized_text = text;
    QString message = int(confidence * 100) == 100
        ? tr("You said the word: %1. If this is not what you said, you will need to work on the word you "
             "tried to say.")
              .arg(heard)
        : tr("Did you say the word: %1? We couldn't recognize your speech for 100%.").arg(heard);
    if (IsStartListening(text) && !m_listening_started) {
        m_listening_started = true;
        m_pc_word_list->setCurrentWidget(m_ts_speech_recognition);
        message
            = tr("Congratulations, you have activated our speech recognition feature. Please feel free to "
                 "say any words, phrases, or sentences to help you improve your spoken English.");
    }
    AppendLine(Memo1, message);
    if (!text.empty() && !sonorith::IsNavigationWord(text, m_ed_word->text().toLatin1().toStdString()))
        AppendLine(m_mm_mistake, message);
    ShowEnd(Memo1);
    if (m_pc_word_list->currentWidget() == m_ts_speech_recognition) {
        Memo1->setFocus();
    } else {
        // Said while recording: the blank the engine may add is no part of the word.
        const bool recording = m_apb_recording_time && m_apb_recording_time->value() > 0
            && m_apb_recording_time->value() < m_apb_recording_time->maximum();
        if (recording && !m_last_recognized_text.empty() && m_last_recognized_text.back() == ' ')
            m_last_recognized_text.pop_back();
    }
    BuildAutoPlayPage(false);
    ShowMiniWordWindow();
}

void TMainForm::ChantSR1CCSRHasPhrase(const QString& heard, int key)
{
    if (m_pc_word_list->currentWidget() != m_ts_speech_recognition)
        m_pc_word_list->setCurrentWidget(m_ts_speech_recognition);
    m_last_recognized_text = heard.toStdString();
    AppendLine(Memo1, tr("You said: %1").arg(heard));
    ShowEnd(Memo1);
    Memo1->setFocus();
    // A voice command stands for a key of the word lists: the list last used
    // gets it as if it had been typed there.
    if (!m_focused_list_box || key == 0)
        return;
    for (const int qtKey : { int(Qt::Key_Left), int(Qt::Key_Right), int(Qt::Key_Return) }) {
        if (sonorith::VirtualKeyOfQtKey(qtKey) != key)
            continue;
        QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier);
        QApplication::sendEvent(m_focused_list_box, &press);
        QApplication::sendEvent(m_focused_list_box, &release);
        return;
    }
}

void TMainForm::ChantSR1CCSRHasText(const QString& heard)
{
    const std::string text = heard.toStdString();
    m_last_recognized_text = text;
    m_pending_recognized_text = text;
    const QString message = tr("You said: %1. ").arg(heard);
    if (IsStartListening(text) && !m_listening_started) {
        m_listening_started = true;
        m_pc_word_list->setCurrentWidget(m_ts_speech_recognition);
    }
    AppendLine(Memo1, message);
    if (!sonorith::IsNavigationWord(text, m_ed_word->text().toLatin1().toStdString())) {
        AppendLine(m_mm_mistake, message);
        ShowEnd(m_mm_mistake);
    }
    ShowEnd(Memo1);
    if (m_pc_word_list->currentWidget() == m_ts_speech_recognition)
        Memo1->setFocus();
    if (!m_last_recognized_text.empty() && m_last_recognized_text.back() == ' ')
        m_last_recognized_text.pop_back();
    BuildAutoPlayPage(false);
    ShowMiniWordWindow();
}

void TMainForm::ChantSR1CaptureFailed(const QString& message)
{
    // Nothing listens any more: recognition goes off, so that the practice
    // page stops asking the learner to speak, and the next "Enable Speech
    // Recognition" opens the microphone again. The recognizer says so once.
    if (IsRecognitionActive())
        m_mi_disable_srClick();
    ShowSpeechAlert("m_aav_sr_stopped", message.toHtmlEscaped(), 15000);
}

void TMainForm::NavigateByVoice()
{
    // Only a fresh "next" or "last" moves the list: a page built again for
    // any other reason must not move it a second time.
    TWordsListBox* list = m_focused_list_box;
    if (!list || m_pending_recognized_text.empty()
        || !sonorith::IsNavigationWord(m_last_recognized_text, m_ed_word->text().toLatin1().toStdString()))
        return;
    const int selected = list->GetItemIndex();
    const int step = sonorith::VoiceNavigationStep(m_last_recognized_text, selected, list->GetCount());
    if (step == 0)
        return;
    if (!list->hasFocus()) {
        list->setFocus();
        list->SetItemIndex(selected + step);
        PlayWord(list);
        return;
    }
    list->SetItemIndex(selected + step);
    std::string word = list->GetItemText(selected + step);
    TWordsListBox::GetOriginalWord(word);
    m_ed_word->setText(QString::fromLocal8Bit(word.c_str()));
}
