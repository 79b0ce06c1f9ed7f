/*
 * Runs a listening quiz over the words in its list. The pick button chooses an answer word and has
 * the main window speak it. A word the learner then chooses is spoken too and judged against that
 * answer in a message window. The state kept across calls is m_answer_index, which is -1 while no
 * word is waiting to be found; each showing resets it along with the list's selection. An event
 * filter on the pick button and the list makes Return, Enter, Space and the first arrow act on
 * them, not on the dialog. The check box, the link and OK pass through to the main window.
 */
#include "gui/dialogs/PronunciationTesting.h"

#include "gui/mainform/MainForm.h"
#include "gui/widgets/WordsListBox.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TFormPronunciationTesting::TFormPronunciationTesting(TMainForm* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_main_form(owner)
{
    setObjectName(QStringLiteral("FormPronunciationTesting"));
    // Modal: the learner answers it or closes it before the window behind
    // it takes clicks again. Shown with show(), not exec(): the search that
    // opens it (a command link among them) returns at once.
    setModal(true);
    setWindowTitle(QStringLiteral("Check Pronunciation with the Speech Recognition"));
    resize(342, 383);
    auto* layout = new QVBoxLayout(this);
    m_btn_pick_consonant_word = new QToolButton(this);
    m_btn_pick_consonant_word->setObjectName(QStringLiteral("m_btn_pick_consonant_word"));
    m_btn_pick_consonant_word->setText(tr("Pick a word randomly"));
    m_btn_pick_consonant_word->setMinimumHeight(33);
    m_btn_pick_consonant_word->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout->addWidget(m_btn_pick_consonant_word);
    m_cb_remove_correct_answer = new QCheckBox(tr("Remove the correct answer automatically."), this);
    m_cb_remove_correct_answer->setObjectName(QStringLiteral("m_cb_remove_correct_answer"));
    layout->addWidget(m_cb_remove_correct_answer);
    HTMLabel1 = new QLabel(
        QStringLiteral("1. <a href=\"enable\"><font color=\"#ff0000\">Enable Speech Recognition</font></a>"),
        this);
    HTMLabel1->setObjectName(QStringLiteral("HTMLabel1"));
    HTMLabel1->setAlignment(Qt::AlignCenter);
    layout->addWidget(HTMLabel1);
    RTFLabel1 = new QLabel(
        QStringLiteral("<font color=\"#ff0000\" style=\"font-size:8pt\">2. Speak a word from the "
                       "list to check your pronunciation.</font>"),
        this);
    RTFLabel1->setObjectName(QStringLiteral("RTFLabel1"));
    layout->addWidget(RTFLabel1);
    m_lb_similar_words = new TWordsListBox(this, QStringLiteral("m_lb_similar_words"));
    m_lb_similar_words->setCursor(Qt::PointingHandCursor);
    // An arrow only moves to a word; Return or Space answers with it.
    m_lb_similar_words->SetKeyMoveClicks(false);
    // The filter sees the list's keys before the list does.
    m_lb_similar_words->installEventFilter(this);
    layout->addWidget(m_lb_similar_words, 1);
    auto* bottom = new QGroupBox(this);
    bottom->setFixedHeight(47);
    auto* bottomLayout = new QHBoxLayout(bottom);
    BitBtn1 = new QPushButton(tr("OK"), bottom);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    bottomLayout->addStretch(1);
    bottomLayout->addWidget(BitBtn1);
    bottomLayout->addStretch(1);
    layout->addWidget(bottom);

    // Return on the pick button picks, as Space does, rather than close the
    // quiz through the dialog's default button.
    m_btn_pick_consonant_word->installEventFilter(this);
    connect(m_btn_pick_consonant_word, &QToolButton::clicked, this,
        &TFormPronunciationTesting::m_btn_pick_consonant_wordClick);
    connect(
        m_lb_similar_words, &TWordsListBox::Click, this, &TFormPronunciationTesting::m_lb_similar_wordsClick);
    connect(m_cb_remove_correct_answer, &QCheckBox::clicked, this,
        &TFormPronunciationTesting::m_cb_remove_correct_answerClick);
    connect(HTMLabel1, &QLabel::linkActivated, this, &TFormPronunciationTesting::HTMLabel1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormPronunciationTesting::BitBtn1Click);
}

void TFormPronunciationTesting::showEvent(QShowEvent* event)
{
    // Called on every showing, not only the first, so each opening of the quiz starts fresh.
    QDialog::showEvent(event);
    FormShow();
}

void TFormPronunciationTesting::FormShow()
{
    m_lb_similar_words->SetItemIndex(-1);
    // The list never plays by itself here: a first row drawn in the
    // highlight colour would look chosen while no word is.
    m_lb_similar_words->SetHighlightIndex(-1);
    // Any answer picked during an earlier showing is dropped.
    m_answer_index = -1;
}

void TFormPronunciationTesting::keyPressEvent(QKeyEvent* event)
{
    // Esc with no modifier other than keypad runs BitBtn1Click instead of the dialog's reject, so
    // the main window's flags get set.
    if (event->key() == Qt::Key_Escape && !(event->modifiers() & ~Qt::KeypadModifier)) {
        BitBtn1Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TFormPronunciationTesting::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // A key with any modifier other than keypad is passed on unhandled.
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == m_btn_pick_consonant_word && enter) {
        // click() emits clicked, so the pick runs. Consuming the key keeps the dialog's default
        // button from taking Return.
        m_btn_pick_consonant_word->click();
        return true;
    }
    if (watched != m_lb_similar_words)
        return false;
    const int count = m_lb_similar_words->GetCount();
    switch (key->key()) {
    case Qt::Key_Down:
    case Qt::Key_Up:
        // With no word chosen yet the first arrow chooses the first (or
        // last) word, the one the learner sees marked next.
        if (m_lb_similar_words->GetItemIndex() < 0 && count > 0) {
            m_lb_similar_words->SetItemIndex(key->key() == Qt::Key_Down ? 0 : count - 1);
            return true;
        }
        return false;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Auto-repeat is ignored, so holding the key answers only once. The key is consumed either
        // way, so the list never sees it, even when no word is chosen.
        if (!key->isAutoRepeat() && m_lb_similar_words->GetItemIndex() >= 0)
            m_lb_similar_wordsClick();
        return true;
    default:
        return false;
    }
}

void TFormPronunciationTesting::Say(int row)
{
    // Without a main window, or with a row out of range, nothing is said.
    if (!m_main_form || row < 0 || row >= m_lb_similar_words->GetCount())
        return;
    m_main_form->SayWord(
        sonorith::QuizItemWord(m_lb_similar_words->GetItemText(row)), true, false, false, true);
}

void TFormPronunciationTesting::m_btn_pick_consonant_wordClick()
{
    // A new answer is picked only when none is waiting and the list has words. If PickAnswerIndex
    // gives -1, nothing is said.
    if (m_answer_index == -1 && m_lb_similar_words->GetCount() > 0) {
        std::vector<std::string> items;
        for (int i = 0; i < m_lb_similar_words->GetCount(); ++i)
            items.push_back(m_lb_similar_words->GetItemText(i));
        m_answer_index = sonorith::PickAnswerIndex(items, m_uniform_below);
    }
    // A picked word stays picked until it is found: pressing again repeats it.
    if (m_answer_index != -1)
        Say(m_answer_index);
}

void TFormPronunciationTesting::m_lb_similar_wordsClick()
{
    const int row = m_lb_similar_words->GetItemIndex();
    if (!m_main_form || row < 0)
        return;
    Say(row);
    // Right: praise, and the answer is cleared so the next press picks anew. Wrong while an answer
    // waits: try again, with the answer kept. With no answer waiting, the word is only spoken and
    // no verdict is shown.
    if (row == m_answer_index) {
        ShowResult("Result", "\n\nCongratulation, you picked the correct word!");
        m_answer_index = -1;
    } else if (m_answer_index != -1) {
        ShowResult("Result", "\n\nSorry, please try it again!");
    }
}

void TFormPronunciationTesting::m_cb_remove_correct_answerClick()
{
    // Copies the box's state into the main window's box of the same name.
    if (m_main_form && m_main_form->m_cb_remove_correct_answer)
        m_main_form->m_cb_remove_correct_answer->setChecked(m_cb_remove_correct_answer->isChecked());
}

void TFormPronunciationTesting::HTMLabel1Click()
{
    // Only when the main window has ChantSR1.
    if (m_main_form && m_main_form->ChantSR1)
        m_main_form->EnableRecognition();
}

void TFormPronunciationTesting::BitBtn1Click()
{
    if (m_main_form) {
        // Set before close, so they are already in place when the dialog goes.
        m_main_form->m_quiz_closed = 1;
        m_main_form->m_keep_browser_window_front = true;
    }
    close();
}

void TFormPronunciationTesting::ShowResult(const std::string& caption, const std::string& message)
{
    // The message form puts the blank before the caption (" Result").
    TMainForm::ShowMessageForm(this, caption, message);
}
