// The practice page in the mini word window, the counting of each judged
// attempt into the scores, and the assistant's welcome at the first start.
#include "gui/mainform/MainForm.h"

#include "core/progress/PracticePage.h"
#include "core/progress/WordScores.h"
#include "core/speech/Judging.h"
#include "gui/Messages.h"
#include "gui/WidgetHelpers.h"
#include "gui/widgets/AlertWindow.h"
#include "gui/widgets/WordsListBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>

namespace {

// toLatin1 turns any character outside Latin-1 into '?', so the word handed to the practice code
// is one byte per character. fromLatin1 reverses this when a word goes back into the edit box.
std::string Bytes(const QString& text)
{
    return text.toLatin1().toStdString();
}

} // namespace

// Builds the mini word window and the four assistant windows. The mini word window is given an
// auto-hide delay far longer than the 30000 of the others, so it stays up through a practice
// session.
void TMainForm::BuildPracticeWindows()
{
    m_aaw_show_word = new AlertWindow(this, QStringLiteral("m_aaw_show_word"));
    m_aaw_show_word->SetCaption(tr("Sonorith - Mini Word Window"));
    m_aaw_show_word->SetAutoHideDelay(5000000);
    m_aaw_show_word->PlaceTopRight();
    connect(m_aaw_show_word, &AlertWindow::AnchorClicked, this, &TMainForm::m_aaw_show_wordAnchorClick);
    // m_mini_window_shown is set to 1 whenever a message shows and back to 0 on auto-hide or
    // close, so it tracks whether the window is up.
    connect(m_aaw_show_word, &AlertWindow::ShowMessage, this, [this] { m_mini_window_shown = 1; });
    connect(m_aaw_show_word, &AlertWindow::AutoHide, this, [this] { m_mini_window_shown = 0; });
    connect(m_aaw_show_word, &AlertWindow::Closed, this, &TMainForm::m_aaw_show_wordClose);

    m_aaw_init_msg = new AlertWindow(this, QStringLiteral("m_aaw_init_msg"));
    m_aaw_init_msg->SetCaption(tr("Sonorith Assistant"));
    m_aaw_init_msg->SetAutoHideDelay(30000);
    m_aaw_init_msg->SetLines({ QStringLiteral(
        "<b>Welcome to Sonorith!</b><br>Click a letter, a sound or a spelling pattern, then a word of its "
        "list to "
        "hear it. Say the word to check your pronunciation: your progress report keeps your scores, and the "
        "calendar tells you which words to review today.") });
    // The welcome window's links go through the same handler as the practice page's links.
    connect(m_aaw_init_msg, &AlertWindow::AnchorClicked, this, &TMainForm::m_aaw_show_wordAnchorClick);

    // Each pair holds the address of a member pointer, so the loop stores each new window in its
    // own field. None of these three has its anchor clicks connected.
    for (auto [alert, name] : { std::pair { &m_aaw_learn_sound, "m_aaw_learn_sound" },
             std::pair { &m_aaw_learn_phonics, "m_aaw_learn_phonics" },
             std::pair { &m_aaw_similar_words, "m_aaw_similar_words" } }) {
        *alert = new AlertWindow(this, QString::fromLatin1(name));
        (*alert)->SetCaption(tr("Sonorith Assistant"));
        (*alert)->SetAutoHideDelay(30000);
    }
}

void TMainForm::ShowStepAlert(AlertWindow* alert, const QString& text)
{
    if (!m_show_assistant || !alert)
        return;
    // The text is escaped, so any markup in it shows as typed.
    alert->SetLines({ QStringLiteral("<p align=\"center\" style=\"font-size: 9pt\"><b>") + text.toHtmlEscaped()
        + QStringLiteral("&nbsp;&nbsp;&nbsp;</b></p>") });
    alert->PlaceTopRight();
    alert->show();
}

void TMainForm::ShowAssistantAlert()
{
    if (!m_show_assistant || !m_aaw_init_msg)
        return;
    m_aaw_init_msg->PlaceTopRight();
    m_aaw_init_msg->show();
}

void TMainForm::ShowMiniWordWindow()
{
    if (m_cb_show_sr_floating_window->isChecked()) {
        // Placed when it opens, once the window's bars are where they stay;
        // while open it stays where the learner moved it.
        if (!m_aaw_show_word->isVisible())
            m_aaw_show_word->PlaceTopRight();
        m_aaw_show_word->show();
    }
    else
        m_aaw_show_word->hide();
}

// Returns false when no window is visible, which leaves the Esc key to other handling.
bool TMainForm::CloseFloatingWindowOnEsc()
{
    // One window per Esc; the word window, which auto-play keeps up, last.
    for (AlertWindow* alert :
        { m_aaw_similar_words, m_aaw_learn_phonics, m_aaw_learn_sound, m_aaw_init_msg, m_aaw_show_word }) {
        if (alert && alert->isVisible()) {
            alert->CloseByLearner();
            return true;
        }
    }
    return false;
}

void TMainForm::ShowAutoPlayAlert()
{
    // Only while automatic playing has the window: a word chosen by hand
    // gets the practice page instead.
    if (!m_auto_play_alert || !m_aaw_show_word)
        return;
    // The word is shown with its symbols, read or not yet taken in.
    TakeTranscriptions(true);
    // Only the first line is replaced, so any lines after it stay. An empty window gets the page
    // as its single line.
    QStringList lines = m_aaw_show_word->Lines();
    const QString transcript = WordToHtml(m_current_word);
    MiniWordHead(m_current_word, transcript);
    const QString html = sonorith::AutoPlayAlertHtml(
        m_current_word, transcript, ChantSR1 && IsRecognitionActive(), m_last_recognized_text);
    if (lines.isEmpty())
        lines << html;
    else
        lines[0] = html;
    m_aaw_show_word->SetLines(lines);
}

// Keeps the word and its head so that RedrawMiniWordWindow can later find this exact head at the
// start of the page and redraw it.
QString TMainForm::MiniWordHead(const std::string& word, const QString& transcript)
{
    m_mini_word_head_word = word;
    m_mini_word_head = sonorith::PracticePageHead(word, transcript);
    return m_mini_word_head;
}

void TMainForm::RedrawMiniWordWindow()
{
    if (!m_aaw_show_word)
        return;
    // Only the head is drawn again: the rest of the page says what was
    // judged and counted when it was built, and stays as it is.
    QStringList lines = m_aaw_show_word->Lines();
    // If the first line no longer starts with the stored head, something else now fills the window
    // and it is left alone.
    if (lines.isEmpty() || m_mini_word_head.isEmpty() || !lines[0].startsWith(m_mini_word_head))
        return;
    TakeTranscriptions(true);
    // Only the old head's length is replaced. With a 40-character head in a 120-character line,
    // the first 40 characters become the new head and the last 80 stay as they were.
    const qsizetype old = m_mini_word_head.size();
    lines[0].replace(0, old, MiniWordHead(m_mini_word_head_word, WordToHtml(m_mini_word_head_word)));
    m_aaw_show_word->SetLines(lines);
}

void TMainForm::m_cb_show_sr_floating_windowClick()
{
    ShowMiniWordWindow();
}

void TMainForm::m_aaw_show_wordClose()
{
    // The option it unticks says how to bring the window back: no box on
    // top of the close.
    m_cb_show_sr_floating_window->setChecked(false);
    m_mini_window_shown = 0;
}

// Outputs through right, wrong and sentences. These are read from the counted record, so when
// nothing is counted they give the word's totals as they were, or zeros for a word that has no
// record.
void TMainForm::RecordAndCount(
    const std::string& word, bool wordChanged, long& right, long& wrong, long& sentences)
{
    auto it = m_word_scores.find(word);
    const std::string record = it == m_word_scores.end() ? std::string() : it->second;
    bool recorded = false;
    const std::string fresh = m_pending_recognized_text;
    // A recognized text is recorded only when it is not a navigation word such as "next" for this
    // word; navigation is neither stored nor scored.
    if (!fresh.empty() && !sonorith::IsNavigationWord(fresh, word)) {
        m_recognition_records.push_back(fresh);
        SaveRecognitionRecords(word);
        FillRecognitionResults(word);
        recorded = true;
    }
    std::string counted = record;
    // A word that could not be read back from the score file gets no record.
    if (!wordChanged && recorded && sonorith::CanScoreWord(word)) {
        counted = sonorith::CountAttempt(
            record, sonorith::ClassifyAttempt(m_last_recognized_text, word, m_ipa_transcriptions), m_clock().date());
        m_word_scores[word] = counted;
    }
    const sonorith::ScoreRecord r = sonorith::ParseScoreRecord(counted);
    right = r.right;
    wrong = r.wrong;
    sentences = r.sentences;
    // Cleared on every call, so the same utterance is never recorded or counted twice.
    if (!wordChanged)
        FillProgressList();
    m_pending_recognized_text.clear();
}

void TMainForm::BuildAutoPlayPage(bool wordChanged)
{
    TWordsListBox* list = m_focused_list_box;
    // Voice navigation: a fresh "next" or "last" moves the list one item.
    if (!wordChanged)
        NavigateByVoice();
    // The word is read from the edit box only after voice navigation and PractiseInRecognizer have
    // run, so the page is about the word in the box now.
    PractiseInRecognizer();

    TakeTranscriptions(true); // the word's symbols and the judging need them
    sonorith::PracticePageState state;
    state.word = Bytes(m_ed_word->text());
    state.word_transcript = WordToHtml(state.word);
    state.said = m_last_recognized_text;
    state.word_changed = wordChanged;
    state.auto_play_running = m_auto_play_running == 1;
    state.recognition_active = ChantSR1 && IsRecognitionActive();
    state.target = m_ase_complete_time->value();
    // This must run before BuildPracticePage, because it fills the counts the page shows and
    // stores the new score.
    RecordAndCount(state.word, wordChanged, state.right, state.wrong, state.sentences);
    state.said_is_word = sonorith::IsSameWord(state.said, state.word, m_ipa_transcriptions);
    // nextRow stays -1 when there is no list or it is empty. With item 3 of 5 selected, nextRow is
    // 4 and row 4's original word becomes state.next. With item 4 selected, nextRow is 5 and no
    // next word is set.
    int nextRow = -1;
    if (list && list->GetCount() > 0) {
        nextRow = list->GetItemIndex() + 1;
        if (nextRow < list->GetCount()) {
            std::string next = list->GetItemText(nextRow);
            TWordsListBox::GetOriginalWord(next);
            state.next = next;
        }
    }
    const sonorith::PracticePage page = sonorith::BuildPracticePage(state);
    if (page.feedback == sonorith::PracticeFeedback::MasteredNextWord) {
        // The selection and the edit box move on only while the list has focus. If the whole
        // window is inactive, focus returns to the list instead.
        if (list->hasFocus()) {
            list->SetItemIndex(nextRow);
            m_ed_word->setText(QString::fromLatin1(state.next->c_str()));
        } else if (!isActiveWindow()) {
            list->setFocus();
        }
    }
    MiniWordHead(state.word, state.word_transcript); // the page begins with it
    m_aaw_show_word->SetLines({ page.html });
    // The scores are written after every page, whether or not an attempt was counted.
    SaveWordScores();
}

void TMainForm::ShowPronunciationReport()
{
    showMaximized();
    // A collapsed second pane is opened to a 2:1 split of the window width: a 1500-wide window
    // gives 1000 and 500.
    if (dfsSplitter_word_list->sizes().value(1) == 0)
        dfsSplitter_word_list->setSizes({ width() * 2 / 3, width() / 3 });
    m_pg_web_browsers->setTabVisible(m_pg_web_browsers->indexOf(AOP_Pronunciation_Editor), true);
    m_pg_web_browsers->setCurrentWidget(AOP_Pronunciation_Editor);
    if (QWidget* report = m_pc_word_list->findChild<QWidget*>(QStringLiteral("m_aop_speech_report")))
        m_pc_word_list->setCurrentWidget(report);
}

void TMainForm::m_aaw_show_wordAnchorClick(const QString& anchor)
{
    using K = sonorith::PracticeAnchorKind;
    const sonorith::PracticeAnchor a = sonorith::ParsePracticeAnchor(Bytes(anchor));
    // Play and report links act at once and leave the page as it is. PlayBack does nothing here.
    switch (a.kind) {
    case K::PlayWord:
    case K::PlaySound:
        m_apl_transcriptAnchorClick(anchor);
        return;
    case K::PlayBack:
        return;
    case K::ShowReport:
        ShowPronunciationReport();
        return;
    case K::AddWord:
        m_sb_add_the_wordClick();
        return;
    default:
        break;
    }
    TakeTranscriptions(true);
    const QString transcript = WordToHtml(m_current_word);
    const QString head = sonorith::PracticePageHead(m_current_word, transcript);
    QStringList page;
    bool rebuilt = false;
    // Pause stops auto-play and its sounds, and rebuilds the page with a link to resume. Resume
    // does the opposite.
    if (a.kind == K::Pause) {
        m_auto_play_running = 0;
        m_sb_stop_playing_soundsClick();
        page = { head + QStringLiteral("<A href=\"resume\">Resume Auto Play </A>")
            + sonorith::SpeakPromptHtml() };
        rebuilt = true;
    } else if (a.kind == K::Resume) {
        m_auto_play_running = 1;
        StartAutoPlayFromMenu(0, false);
        page = { head + QStringLiteral("<A href=\"pause\">Pause Auto Play </A>")
            + sonorith::SpeakPromptHtml() };
        rebuilt = true;
    } else {
        if (a.kind == K::EnableRecognition && ChantSR1)
            EnableRecognition();
        else if (a.kind == K::DisableRecognition && ChantSR1)
            m_mi_disable_srClick();
        // Disabling rebuilds the page: what follows goes onto the page now
        // shown, never onto the one shown before the click.
        page = m_aaw_show_word->Lines();
    }
    const bool active = ChantSR1 && IsRecognitionActive();
    // Without active recognition, an enable link is added. On a rebuilt page it joins the single
    // line; otherwise it becomes a new line after the page now shown.
    if (!active) {
        const QString enable
            = QStringLiteral("<br><br><A href=\"enable_recognition\">Enable Speech Recognition</A>");
        if (rebuilt)
            page.last() += enable;
        else
            page << enable;
    } else {
        // With recognition active, the page is replaced by the head and a pause or resume link.
        // The speaking prompt is added only right after recognition was enabled.
        page = { head
            + (m_auto_play_running ? QStringLiteral("<A href=\"pause\">Pause Auto Play </A>")
                                   : QStringLiteral("<A href=\"resume\">Resume Auto Play</A>"))
            + (a.kind == K::EnableRecognition ? sonorith::SpeakPromptHtml() : QString()) };
    }
    // The head is stored only when the page begins with it, so a later redraw never rewrites a
    // page that starts otherwise.
    if (page.value(0).startsWith(head))
        MiniWordHead(m_current_word, transcript);
    m_aaw_show_word->SetLines(page);
}
