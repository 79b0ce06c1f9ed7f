// The word the learner types: its edit's keys, saying it, and the shortcuts
// that work on the current word from anywhere in the program.
#include "gui/mainform/MainForm.h"

#include "core/platform/Paths.h"
#include "core/wordlist/ListKeys.h"
#include "gui/widgets/LegendForm.h"
#include "gui/widgets/WaveView.h"
#include "gui/widgets/WordsListBox.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>

namespace {

// The word edit never takes Enter or the digits 1 to 3: those keys say the
// word at a speed. Enter on release trims the word.
class WordEditKeys : public QObject {
public:
    WordEditKeys(QLineEdit* edit)
        : QObject(edit)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const QString text = static_cast<QKeyEvent*>(event)->text();
            const int key = static_cast<QKeyEvent*>(event)->key();
            return key == Qt::Key_Return || key == Qt::Key_Enter || text == QLatin1String("1")
                || text == QLatin1String("2") || text == QLatin1String("3");
        }
        if (event->type() == QEvent::KeyRelease) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                auto* edit = static_cast<QLineEdit*>(watched);
                edit->setText(edit->text().trimmed());
            }
        }
        return false;
    }
};

// Shortcuts reach the main window only while the main window or the legend
// window has the focus: no key the learner types into another program is
// ever seen. Text, number and date boxes other than the word edit keep their
// keys.
class ProgramShortcuts : public QObject {
public:
    explicit ProgramShortcuts(TMainForm* form)
        : QObject(form)
        , m_form(form)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Dialogs keep their keys: Enter there answers the dialog.
        QWidget* active = QApplication::activeWindow();
        if (event->type() != QEvent::KeyPress || !active
            || (active != m_form && active != static_cast<QWidget*>(m_form->m_legend_form)))
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->isAutoRepeat() || key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        // An open menu (or other pop-up) has the keyboard: Enter there chooses
        // its item. A menu opened from the keyboard is the focus widget, so
        // without this Enter would say the word instead.
        if (QApplication::activePopupWidget())
            return false;
        QWidget* focus = QApplication::focusWidget();
        if (watched != focus)
            return false; // each key once, at the widget it was typed into
        // So has the menu bar once Alt alone has put it in its keyboard mode
        // (no menu is open yet): Enter there opens the chosen menu.
        if (qobject_cast<QMenuBar*>(focus))
            return false;
        const bool typing = qobject_cast<QLineEdit*>(focus) || qobject_cast<QTextEdit*>(focus)
            || qobject_cast<QPlainTextEdit*>(focus) || qobject_cast<QAbstractSpinBox*>(focus)
            || (focus && focus->inherits("QWebEngineView"))
            || (focus && focus->focusProxy())
            || (qobject_cast<QComboBox*>(focus) && static_cast<QComboBox*>(focus)->isEditable());
        // The recording keys type nothing: they work from a text box too.
        const int virtualKey = sonorith::VirtualKeyOfQtKey(key->key());
        const bool recordingKey = virtualKey >= sonorith::vk::F2 && virtualKey <= sonorith::vk::F4;
        if (typing && focus != m_form->m_ed_word && !recordingKey)
            return false;
        // A sound or letter panel with the focus is chosen by its Enter.
        if (qobject_cast<QLabel*>(focus) && virtualKey == sonorith::vk::Enter)
            return false;
        // The Find page's lists play their own word on Enter; the learning
        // pages' lists leave Enter to the shortcut, which says the word.
        if (auto* list = qobject_cast<TWordsListBox*>(focus); list && virtualKey == sonorith::vk::Enter) {
            const auto lists = m_form->LearningPageLists();
            if (std::find(lists.begin(), lists.end(), list) == lists.end())
                return false;
        }
        // A digit says the word at its speed and goes on to a word list too,
        // where it marks a mistake category.
        const bool digit = virtualKey >= sonorith::vk::Digit0 + 1 && virtualKey <= sonorith::vk::Digit0 + 3;
        const bool used = m_form->FormKeyDown(virtualKey);
        return used && !(digit && qobject_cast<TWordsListBox*>(focus));
    }

private:
    TMainForm* m_form;
};

} // namespace

void TMainForm::SetUpWordEntry()
{
    m_ed_word->installEventFilter(new WordEditKeys(m_ed_word));
    InstallAppFilter(new ProgramShortcuts(this));
}

void TMainForm::SayCurrentWord()
{
    // The word in the box, as the Say button says it: a word the learner has
    // just typed is said, not the last word clicked.
    m_tb_say_word2Click();
}

bool TMainForm::FormKeyDown(int key)
{
    // A classroom password may hold any character: none of it is a shortcut.
    if (!m_legend_form || (m_ed_password && QApplication::focusWidget() == m_ed_password))
        return false;
    const bool front = isActiveWindow();
    switch (key) {
    case sonorith::vk::F1:
        m_legend_form->show();
        m_legend_form->raise();
        m_cb_display_legends->setChecked(true);
        return true;
    case sonorith::vk::Escape:
        m_sb_stop_playing_soundsClick();
        m_sp_pauseClick();
        return false;
    case sonorith::vk::Enter:
        if (front)
            SayCurrentWord();
        return true;
    case sonorith::vk::Plus:
        if (front && !m_ed_word->text().isEmpty())
            m_sb_add_the_wordClick();
        return true;
    case sonorith::vk::Minus:
        if (front && !m_ed_word->text().isEmpty())
            m_sb_remove_the_wordClick();
        return true;
    default:
        break;
    }
    // The digits 1 to 3 say the word at normal, half and quarter speed; the
    // new speed gets half a second to take before the word is said.
    const struct {
        int key;
        int speed;
        void (TMainForm::*choose)();
    } speeds[] = { { sonorith::vk::Digit0 + 1, 1, &TMainForm::Speedx12Click },
        { sonorith::vk::Digit0 + 2, -2, &TMainForm::HalfSpeed1Click },
        { sonorith::vk::Digit0 + 3, -4, &TMainForm::QuarterSpeed1Click } };
    for (const auto& s : speeds) {
        // While the model sound plays they are left to the keys below.
        if (key != s.key || !m_model_idle)
            continue;
        if (m_model_speed == s.speed) {
            SayCurrentWord();
        } else {
            (this->*s.choose)();
            QTimer::singleShot(500, this, &TMainForm::SayCurrentWord);
        }
        return true;
    }
    return RecordingKeyDown(key);
}

bool TMainForm::RecordingKeyDown(int key)
{
    const bool f2 = key == sonorith::vk::F2;
    const bool f3 = key == sonorith::vk::F3;
    const bool f4 = key == sonorith::vk::F4;
    if (!f2 && !f3 && !f4)
        return false; // the help window has no other key of its own
    // F2 always starts a fresh recording: one under way is stopped first.
    if (f2) {
        m_key_recording = true;
        m_legend_form->FormKeyDown(Qt::Key_F3);
    }
    if (f4) {
        if (m_show_assistant)
            ShowSpeechAlert("m_aaw_recording_features",
                tr("It is highly recommended to use the F2 key to start your recording, the F4 key to stop "
                   "and then play back your recording, and the Space key to play the default pronunciation."),
                6000);
        if (m_key_recording)
            m_legend_form->FormKeyDown(Qt::Key_F3);
    }
    m_legend_form->FormKeyDown(Qt::Key_F2 + (key - sonorith::vk::F2));
    // Without a word the take was kept as the temporary recording, which
    // the help window's stop has just shown: the view keeps it.
    const std::string word = RecordingWord();
    if ((f3 || f4) && m_key_recording && ActiveSoundEditor1 && !word.empty()) {
        // The recording just made is shown in the learner's view.
        ActiveSoundEditor1->CloseSound();
        const std::string name = word + ".wav";
        const std::string recording
            = sonorith::JoinPath(sonorith::JoinPath(m_program_folder, m_user_name), name);
        if (sonorith::IsSafePathComponent(name) && sonorith::FileExists(recording)) {
            m_recording_loading = true;
            ActiveSoundEditor1->SetLoadingMode(0);
            if (ActiveSoundEditor1->LoadSound(QString::fromStdString(recording)) != 0) {
                ActiveSoundEditor1->CloseSound();
                m_recording_loading = false;
            }
            m_key_recording = false;
        }
    }
    // One place acts on each recording key: the help window never sees it again.
    return true;
}

void TMainForm::m_sb_say_the_wordClick()
{
    const QString word = m_ed_word->text().trimmed();
    m_ed_word->setText(word);
    if (word.isEmpty()) {
        ShowMessageForm(this, "Error", "\n\nType in a word first.");
        return;
    }
    m_ed_words_pattern->setText(word);
    // While the flag is up the online word page stays where it is.
    const bool running = m_executing_command;
    m_executing_command = true;
    const std::string said = word.toLatin1().toStdString();
    SayWord(said, true, false, true, true);
    m_executing_command = running;
    // The label beside the word box and the learning-list state follow the
    // word said, as they do for the other ways of saying one.
    if (m_current_word == said)
        ShowLearningListState();
}
