// The word lists' display options: which lists the word length and the font
// size reach, the colour selectors, and the actions that open the settings.
#include "core/catalogue/DisplayFanOut.h"
#include "gui/widgets/ColorSelector.h"
#include "gui/widgets/LegendForm.h"
#include "gui/widgets/WordsListBox.h"

#include "support/MainFormFixture.h"

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <gtest/gtest.h>
#include <map>

using namespace sonorith;

namespace {

// Object names of all sixteen word lists. The fan-out checks iterate this list and expect each
// name to exist.
const std::vector<std::string> kAllLists = { "m_lb_vwords_1", "m_lb_vwords_2", "m_lb_cwords_1",
    "m_lb_cwords_2", "m_lb_silent_letter", "m_lb_double_letter", "m_lb_two_vowel", "m_lb_end_D_or_S",
    "m_lwb_all_words", "m_lwb_selected_words", "m_lwb_review_words", "m_lb_alphabet", "m_lb_similar_cwords",
    "m_lb_similar_vwords", "m_wlb_short_words", "m_wlb_long_words" };

// findChild returns nullptr for an unknown name, and callers dereference the result directly.
TWordsListBox* List(TMainForm& f, const std::string& name)
{
    return f.findChild<TWordsListBox*>(QString::fromStdString(name));
}

// Counts the font changes each list receives.
class FontChanges : public QObject {
public:
    // Installs itself as an event filter on each of the sixteen lists.
    explicit FontChanges(TMainForm& f)
    {
        for (const std::string& name : kAllLists)
            List(f, name)->installEventFilter(this);
    }
    // Keyed by object name. Reading a list that got no change through operator[] gives 0.
    std::map<std::string, int> counts;

protected:
    // Counts only FontChange events, and returns false so every event still reaches the list.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FontChange)
            ++counts[watched->objectName().toStdString()];
        return false;
    }
};

class DisplayOptionsTest : public MainFormTest { };

TEST_F(DisplayOptionsTest, WordLengthReachesItsListsAndOnlyTheTopBarPullsTheMinimumDown)
{
    TMainForm& f = Make();
    // Which lists take the limits: the eight sound and pattern lists and the
    // four others; the similar-word and short/long lists keep theirs.
    const std::vector<std::string> takes = { "m_lb_vwords_1", "m_lb_vwords_2", "m_lb_cwords_1",
        "m_lb_cwords_2", "m_lb_silent_letter", "m_lb_double_letter", "m_lb_two_vowel", "m_lb_end_D_or_S",
        "m_lwb_all_words", "m_lwb_selected_words", "m_lwb_review_words", "m_lb_alphabet" };
    // Limits are recorded first, so the lists outside takes can be checked for being unchanged.
    std::map<std::string, std::pair<int, int>> before;
    for (const std::string& name : kAllLists)
        before[name] = { List(f, name)->List().GetMinWordLength(), List(f, name)->List().GetMaxWordLength() };

    // Min 6 then max 4: on this bar a maximum below the minimum pulls the minimum down to 4.
    f.m_ed_word_min->setValue(6);
    f.m_ed_word_max->setValue(4); // below the minimum: the minimum follows
    EXPECT_EQ(f.m_ed_word_min->value(), 4);
    EXPECT_EQ(f.m_ed_word_max->value(), 4);
    for (const std::string& name : kAllLists) {
        SCOPED_TRACE(name);
        const bool reached = std::find(takes.begin(), takes.end(), name) != takes.end();
        const std::pair<int, int> limits
            = { List(f, name)->List().GetMinWordLength(), List(f, name)->List().GetMaxWordLength() };
        EXPECT_EQ(limits, reached ? std::pair(4, 4) : before[name]);
    }
    // The settings page shows the limits.
    EXPECT_EQ(f.m_ed_word_min_2->value(), 4);
    EXPECT_EQ(f.m_ed_word_max_2->value(), 4);

    // On the settings page a maximum below the minimum leaves the minimum.
    f.m_ed_word_min_2->setValue(5);
    // On the settings page min 5 then max 3 leaves min 5 > max 3, and both values reach the main
    // edits and the lists as they are.
    f.m_ed_word_max_2->setValue(3);
    EXPECT_EQ(f.m_ed_word_min->value(), 5);
    EXPECT_EQ(f.m_ed_word_max->value(), 3);
    EXPECT_EQ(List(f, "m_lb_vwords_1")->List().GetMinWordLength(), 5);
    EXPECT_EQ(List(f, "m_lb_alphabet")->List().GetMaxWordLength(), 3);
}

TEST_F(DisplayOptionsTest, SoundListsAreListedAgainForTheNewLength)
{
    TMainForm& f = Make();
    // knee has 4 letters, knife 5 and knowledge 9.
    folder.write("Defaults/Silents/SilentK.idx", "{k}nee.wav\r\n{k}nife.wav\r\n{k}nowledge.wav\r\n");
    TWordsListBox* silent = f.m_lb_silent_letter;
    silent->ListWords(folder.file("Defaults/Silents/SilentK.idx"), "", false, false);
    ASSERT_EQ(silent->GetCount(), 3);
    f.m_ed_word_max->setValue(5);
    // With max 5, knowledge drops out and two entries remain. With max 30 all three are listed
    // again.
    EXPECT_EQ(silent->GetCount(), 2) << "knowledge is longer than five letters";
    f.m_ed_word_max->setValue(30);
    EXPECT_EQ(silent->GetCount(), 3);
}

TEST_F(DisplayOptionsTest, FontSizeFanOut)
{
    TMainForm& f = Make();
    FontChanges changes(f);
    // FontListNames gives the names of the fourteen lists the two edits reach.
    const std::vector<const char*>& fourteen = FontListNames();
    auto inFourteen = [&](const std::string& name) {
        return std::find(fourteen.begin(), fourteen.end(), name) != fourteen.end();
    };
    const int shortBefore = f.m_wlb_short_words->font().pointSize();

    // Either edit: both show the size, the fourteen lists take it once.
    for (QSpinBox* edit : { f.m_ud_font_size, f.m_ud_font_size_2 }) {
        SCOPED_TRACE(edit->objectName().toStdString());
        changes.counts.clear();
        // Adding 3 makes sure the value really changes, so a font change is due.
        const int size = edit->value() + 3;
        edit->setValue(size);
        EXPECT_EQ(f.m_ud_font_size->value(), size);
        EXPECT_EQ(f.m_ud_font_size_2->value(), size);
        for (const std::string& name : kAllLists) {
            SCOPED_TRACE(name);
            // Each of the fourteen lists must get exactly one FontChange per edit, and the other
            // two none.
            EXPECT_EQ(changes.counts[name], inFourteen(name) ? 1 : 0);
            if (inFourteen(name)) {
                EXPECT_EQ(List(f, name)->font().pointSize(), size);
            }
        }
        EXPECT_EQ(f.m_wlb_short_words->font().pointSize(), shortBefore);
    }

    // The toolbar's selector reaches all sixteen and leaves the edits.
    const int edits = f.m_ud_font_size->value();
    // The toolbar selector sets every list to 20, including the short and long lists, and leaves
    // the edits as they were.
    f.m_tb_font_size_selector->setCurrentText(QStringLiteral("20"));
    for (const std::string& name : kAllLists)
        EXPECT_EQ(List(f, name)->font().pointSize(), 20) << name;
    EXPECT_EQ(f.m_ud_font_size->value(), edits);

    // A size that is no number gives the usual size, never a font of no height.
    f.m_tb_font_size_selector->setCurrentText(QStringLiteral("big"));
    for (const std::string& name : kAllLists)
        EXPECT_EQ(List(f, name)->font().pointSize(), kDefaultListFontSize) << name;
    f.m_tb_font_size_selector->setCurrentText(QStringLiteral("0"));
    EXPECT_EQ(f.m_wlb_long_words->font().pointSize(), kDefaultListFontSize);
}

TEST_F(DisplayOptionsTest, ColourSelectorsShowTheColourEverywhereAndSave)
{
    // Writing a file creates hal's folder, so the settings have somewhere to be saved.
    folder.write("hal/keep.txt", "");
    TMainForm& f = Make();
    f.SetUserName("hal");
    f.LoadDisplaySettings();
    // A legend form is attached, so its buttons and labels can be checked as well.
    f.m_legend_form = new TLegendForm(&f);
    const QColor green(10, 160, 20);
    // Choosing through either silent-letter selector reaches the other selector, the legend
    // button, and colour 2 of both vowel lists, but not colour 3.
    f.m_cs_SelectColor(f.m_cs_btn_silent_letters_2, green);
    EXPECT_EQ(f.m_legend_form->m_btn_silent_letters->SelectedColor(), green);
    EXPECT_EQ(f.m_cs_btn_silent_letters->SelectedColor(), green);
    EXPECT_EQ(f.m_cs_btn_silent_letters_2->SelectedColor(), green);
    EXPECT_EQ(f.m_lb_vwords_1->GetColor(2), green);
    EXPECT_EQ(f.m_lb_similar_vwords->GetColor(2), green);
    EXPECT_NE(f.m_lb_vwords_1->GetColor(3), green) << "only the chosen class changes";

    const QColor blue(0, 0, 200);
    f.m_cs_SelectColor(f.m_cs_btn_key_words, blue);
    EXPECT_EQ(f.m_rv_style_tips.text_colors[3], blue);
    f.m_cs_SelectColor(f.m_cs_btn_sample_words, blue);
    EXPECT_EQ(f.m_rv_style_tips.text_colors[4], blue);
    EXPECT_EQ(f.m_legend_form->m_lb_ago->palette().color(QPalette::WindowText), blue);
    f.m_cs_SelectColor(f.m_cs_btn_hidden_color, blue);
    EXPECT_EQ(f.m_lb_alphabet->GetColor(8), blue);

    // A sender that is no colour selector changes nothing and saves nothing.
    const QColor letters = f.m_lb_vwords_1->GetColor(0);
    // The word-length edit is not a colour selector, so the call must change nothing.
    f.m_cs_SelectColor(f.m_ed_word_min, Qt::red);
    EXPECT_EQ(f.m_lb_vwords_1->GetColor(0), letters);
    // Destroying the first window before Make() builds a second one means g can only see colours
    // that were saved to disk.
    form.reset();

    // Every choice was saved as it was made.
    TMainForm& g = Make();
    g.SetUserName("hal");
    g.LoadDisplaySettings();
    EXPECT_EQ(g.m_cs_btn_silent_letters->SelectedColor(), green);
    EXPECT_EQ(g.m_cs_btn_silent_letters_2->SelectedColor(), green);
    EXPECT_EQ(g.m_cs_btn_key_words->SelectedColor(), blue);
    EXPECT_EQ(g.m_cs_btn_hidden_color->SelectedColor(), blue);
}

TEST_F(DisplayOptionsTest, SettingsActionsOpenTheSettingsPage)
{
    TMainForm& f = Make();
    // The page is reset to index 0 and checked not to be the settings page first, so each trigger
    // is what moves it.
    for (QAction* a :
        { f.m_act_word_size, f.m_act_font_size, f.m_act_color_scheme, f.m_act_other_settings }) {
        f.MainPageControl->setCurrentIndex(0);
        ASSERT_NE(f.MainPageControl->currentWidget(), f.m_tb_settings);
        a->trigger();
        EXPECT_EQ(f.MainPageControl->currentWidget(), f.m_tb_settings) << a->text().toStdString();
    }
    EXPECT_EQ(
        f.m_act_other_settings->text(), QStringLiteral("Others (Word Length, Font Size, Color Scheme, etc)"));
    EXPECT_EQ(f.m_act_use_IPA->text(), QStringLiteral("IPA (International Phonetic Alphabet)"));
    EXPECT_EQ(f.m_act_use_APA->text(), QStringLiteral("APA (American Phonetic Alphabet)"));
}

} // namespace

namespace {

// Polls every 10 ms, with qWait processing events, for up to 30 seconds. The final call reports
// the state at the deadline.
bool Eventually(const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 30000)
        QTest::qWait(10);
    return done();
}

TEST_F(DisplayOptionsTest, ChosenLetterIsListedAgainOnItsThread)
{
    TMainForm& f = Make();
    // Four sound files. Only bed, ebb and bubble contain a B.
    for (const char* name : { "Words/bed.wav", "Words/ebb.wav", "Words/bubble.wav", "Words/cat.wav" })
        folder.write(name, "RIFF");
    // The last folder is the learner's own, which letters do not search.
    f.m_lb_alphabet->SetSoundsDirectories({ folder.file("Words"), folder.file("Own") });
    QWidget* letterB = f.m_letter_panels[1];
    ASSERT_EQ(qobject_cast<QLabel*>(letterB)->text(), QStringLiteral("B"));

    // No letter chosen: the length changes start no listing.
    f.m_ed_word_max->setValue(5);
    // Without a chosen letter, a length change starts no thread.
    EXPECT_EQ(f.m_letter_thread, nullptr);

    f.m_selected_letter = letterB;
    f.m_ed_word_max->setValue(3);
    ASSERT_NE(f.m_letter_thread, nullptr);
    // With max 3, bed and ebb are listed but bubble (6 letters) is not. Raising max to 30 adds
    // bubble, and cat is never listed.
    EXPECT_TRUE(Eventually([&] { return f.m_lb_alphabet->GetCount() == 2; })) << f.m_lb_alphabet->GetCount();
    f.m_ed_word_max->setValue(30);
    EXPECT_TRUE(Eventually([&] { return f.m_lb_alphabet->GetCount() == 3; })) << f.m_lb_alphabet->GetCount();
}

} // namespace
