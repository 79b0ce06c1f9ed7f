/*
 * Builds the fixed-size "Tip of the Day" dialog and serves its tips from a built-in table of
 * strings. The constructor lays out the widgets with absolute geometry and wires the two buttons.
 * SetTip is the one place that changes both the stored index and the label, so CurrentTip always
 * names the tip on screen once SetTip has run. The label stays empty until a caller calls SetTip,
 * since the constructor sets no text. The Next button steps through the table with wrap-around,
 * and Close accepts the dialog.
 */
#include "gui/dialogs/TipsDlg.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <array>

namespace {

// The 27 must equal the number of strings listed, since TipCount reads the array size; listing
// more strings than the count does not compile.
const std::array<const char*, 27> kTips = {
    "Do you know that you can use Sonorith to study English online? Now you can save new words into the folder Sounds/Samples of your Sonorith data folder to review later.",
    "You can right click on the word list to select what kinds of words to display.",
    "Do you know that you can change the look of the screen and color settings? Go to the Settings page, and select a different skin setting and different colors.",
    "You can make the hidden words reappear by checking Display Hidden Words in the Settings page.",
    "You can learn basic and/or advanced words in this program. To select a level, go to the Directory Settings of the Settings page and select your preference.",
    "You can learn the words you have difficulty with by adding those words to your selected word list in the Find page. Don't forget to check the Learn the Words Above Only option.",
    "To compare two word lists, you could uncheck Display Tips in the Settings page for a better result.",
    "If you don't need the Help Window, you can remove it by unchecking Display Legend in the Settings page.",
    "To search words by pattern, use \"*\" or \"?\" for the unknown letters. For example, if you want to search words with \"gh\" in them, then just type \"*gh*\" as the pattern in the Find page.",
    "The first thing to learn about English is the alphabet. Make sure you can say it, so you can at least spell words to your listeners, if they can't understand you.",
    "You can just press F2 to record and hit F3 to stop recording. After recording your voice, you can just press F3 again to play back your voice.",
    "You should diligently practice the vowel sounds, they are one of the most important parts of speaking English",
    "Listen to how native English speakers enunciate because they slide the sounds together in words such as apples and oranges, the \"d\" sound in the \"and\" slides into the \"o\" of orange.",
    "Don't ever guess how a word is pronounced! If you are not sure about the pronunciation, look it up in this program or the dictionary. The rules offered in this program are to help you remember the pronunciation. Note: The rules are guides. There are always exceptions.",
    "Always try to break long words into several syllables!",
    "Speak slowly, don't rush yourself. Speaking fast never impresses your listeners. In fact, your listeners may ignore you if they can't understand you.",
    "English is a hard language to learn. You have to persevere and not get frustrated. Practice, practice, and practice.",
    "If you can't speak English fluently, try to make your sentences short.",
    "Ask your native English-speaking friends to correct you. Or record what you say, and listen to yourself.",
    "Watch educational TV programs such as PBS's \"Between the Lions\".",
    "Watch out for the schwa sound! It is everywhere and takes the place of all the vowels as ago, agent, pencil, atom, and circus.",
    "Since English is a lingua franca (latin-based), learning the roots of the words will help you with your pronunciation.",
    "Do you know that the letter \"y\" has three different sounds? They are the long \"i\" sound in fly, the long \"e\" sound in baby, and the short \"i\" sound in lyric.",
    "Sometimes Americans like to pronounce the letter t as the letter d, don't be confused.",
    "Do you know that besides A, E, I, O and U, sometimes Y is also considered a vowel as in the words bay and lily?",
    "Knowing where the stress is, you can figure out that the unstressed vowel is pronounced as the \"schwa\" sound or the short \"i\" sound.",
    "Do you know that the \"a\" sound and \"e\" sound in the words \"bad\" and \"bed\" last longer than in the words \"bat\" and \"bet\"? It is because the final consonant \"d\" is a voiced consonant and \"t\" is a voiceless consonant.",
};

} // namespace

// The flags give a title bar, system menu and close button and ask for a fixed-size frame; no
// other title-bar buttons are requested.
TTipsDlg::TTipsDlg(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("TipsDlg"));
    setWindowTitle(QStringLiteral(" Tip of the Day"));
    // Every child below is placed by hand inside this 394 by 209 area, so changing the size means
    // moving the widgets too.
    setFixedSize(394, 209);
    auto* box = new QGroupBox(this);
    box->setGeometry(8, 8, 378, 153);
    // The label's parent is the group box, so its geometry is relative to the box: its top-left
    // corner lands at 18, 18 in the dialog.
    m_st_tip = new QLabel(box);
    m_st_tip->setObjectName(QStringLiteral("m_st_tip"));
    m_st_tip->setGeometry(10, 10, 358, 133);
    m_st_tip->setWordWrap(true);
    m_st_tip->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_yn_show_tips = new QCheckBox(QStringLiteral("Show tips next time."), this);
    m_yn_show_tips->setObjectName(QStringLiteral("m_yn_show_tips"));
    m_yn_show_tips->setGeometry(8, 174, 180, 22);
    // Checked by default, so a learner who only closes the dialog keeps the tips on.
    m_yn_show_tips->setChecked(true);
    m_sb_next_tip = new QPushButton(QStringLiteral("&Next Tip"), this);
    m_sb_next_tip->setObjectName(QStringLiteral("m_sb_next_tip"));
    m_sb_next_tip->setGeometry(220, 170, 80, 28);
    // Created hidden, so the button can be clicked only if a caller shows it; OnNextTipButtonClick
    // can still be called directly.
    m_sb_next_tip->hide();
    m_sb_close = new QPushButton(QStringLiteral("&Close"), this);
    m_sb_close->setObjectName(QStringLiteral("m_sb_close"));
    m_sb_close->setGeometry(306, 170, 80, 28);
    // As the default button, Close is the one Enter presses.
    m_sb_close->setDefault(true);
    connect(m_sb_next_tip, &QPushButton::clicked, this, &TTipsDlg::OnNextTipButtonClick);
    connect(m_sb_close, &QPushButton::clicked, this, &TTipsDlg::OnCloseClick);
}

int TTipsDlg::TipCount()
{
    // The table size is converted to int so it compares directly with the signed indexes used by
    // TipText and SetTip.
    return int(kTips.size());
}

QString TTipsDlg::TipText(int index)
{
    // Negative and too-large indexes give an empty string rather than reading past the table.
    if (index < 0 || index >= TipCount())
        return QString();
    // Latin-1 decoding turns each byte into one character, which matches these plain ASCII
    // strings.
    return QString::fromLatin1(kTips[std::size_t(index)]);
}

void TTipsDlg::SetTip(int index)
{
    // An out-of-range index leaves both the current tip and the label unchanged.
    if (index < 0 || index >= TipCount())
        return;
    m_current_tip = index;
    m_st_tip->setText(TipText(index));
}

void TTipsDlg::OnNextTipButtonClick()
{
    // The index wraps around: from tip 26, (26 + 1) % 27 gives 0. std::max keeps the divisor at
    // least 1, so an empty table cannot cause a modulo by zero.
    SetTip((m_current_tip + 1) % std::max(TipCount(), 1));
}

void TTipsDlg::OnCloseClick()
{
    // Closes the dialog with the Accepted result; the checkbox's state is left for the caller to
    // read.
    accept();
}
