// The main window's small actions: the display actions, the sound actions and
// the help topic of the speed buttons.
#include "gui/widgets/LegendForm.h"
#include "support/MainFormFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Fixture that builds a main window without starting a learner.
class MediaActionsTest : public MainFormTest {
protected:
    TMainForm& MakeQuiet()
    {
        TMainForm& f = Make();
        // The first-activation flag is cleared on the new window before any test uses it.
        f.m_first_activation = false;
        return f;
    }
};

// Each display action toggles both its own menu mark and its check box. The legend action also
// shows and hides the legend window.
TEST_F(MediaActionsTest, DisplayActionsToggleTheirMarkAndTheirBox)
{
    TMainForm& f = MakeQuiet();
    struct Case {
        QAction* action;
        QCheckBox* box;
    } cases[] = { { f.m_act_display_legend, f.m_cb_display_legends },
        { f.m_act_display_hidden_words, f.m_cb_display_hidden_words } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action->objectName().toStdString());
        // Each case starts with no mark and an unchecked box, so the first trigger must set both
        // and the second must clear both.
        f.SetActionImage(c.action, -1);
        c.box->setChecked(false);
        c.action->trigger();
        EXPECT_EQ(f.ActionImage(c.action), f.m_mark_image_index);
        EXPECT_TRUE(c.box->isChecked());
        c.action->trigger();
        EXPECT_EQ(f.ActionImage(c.action), -1);
        EXPECT_FALSE(c.box->isChecked());
    }
    // The legend window follows its box.
    f.m_act_display_legend->trigger();
    ASSERT_NE(f.m_legend_form, nullptr);
    EXPECT_TRUE(f.m_legend_form->isVisible());
    f.m_act_display_legend->trigger();
    EXPECT_FALSE(f.m_legend_form->isVisible());
}

// There are 20 vowel sound actions and 24 consonant sound actions, found by name. Triggering one
// selects the panel named "m_pl_<key>_sound".
TEST_F(MediaActionsTest, SoundActionsPlayTheirPanelsSound)
{
    TMainForm& f = MakeQuiet();
    for (const char* key :
        { "long_a", "long_e", "long_i", "long_o", "long_u", "long_oo", "short_a", "short_e", "short_i",
            "short_o", "short_u", "short_oo", "ar", "er", "ir", "or", "ur", "schwa", "ow", "oy" })
        EXPECT_NE(f.findChild<QAction*>(QStringLiteral("m_act_%1_sound").arg(key)), nullptr) << key;
    for (const char* key : { "b", "d", "g", "v", "z", "dh", "zh", "p", "t", "k", "f", "s", "th", "sh", "h",
             "j", "r", "l", "y", "w", "ch", "m", "n", "ng" })
        EXPECT_NE(f.findChild<QAction*>(QStringLiteral("m_act_const_%1_sound").arg(key)), nullptr) << key;

    // The first vowel chosen fills the first vowel selection, and the second vowel fills the
    // second.
    f.findChild<QAction*>("m_act_long_a_sound")->trigger();
    EXPECT_EQ(f.m_selected_vowel_1, f.findChild<QWidget*>("m_pl_long_a_sound"));
    f.findChild<QAction*>("m_act_oy_sound")->trigger();
    EXPECT_EQ(f.m_selected_vowel_2, f.findChild<QWidget*>("m_pl_oy_sound"));

    f.MainPageControl->setCurrentWidget(f.m_tb_vowels);
    // A consonant action triggered while the vowels page is in front switches to the consonants
    // page.
    f.findChild<QAction*>("m_act_const_sh_sound")->trigger();
    EXPECT_EQ(f.MainPageControl->currentWidget(), f.m_tb_consonants);
    EXPECT_EQ(f.m_selected_consonant_1, f.findChild<QWidget*>("m_pl_sh_sound"));
}

// Only a press on a speed button changes the help topic, which becomes that button's object name.
// A press on the spin box leaves the topic as it was.
TEST_F(MediaActionsTest, OnlyASpeedButtonPressedBecomesTheHelpTopic)
{
    TMainForm& f = MakeQuiet();
    f.show();
    f.MainPageControl->setCurrentWidget(f.m_tb_find);
    f.m_help_topic = "before";
    QTest::mousePress(f.m_sb_copy_files, Qt::LeftButton);
    QTest::mouseRelease(f.m_sb_copy_files, Qt::LeftButton);
    EXPECT_EQ(f.m_help_topic, "m_sb_copy_files");
    // The spin box part runs only when a spin box of that name exists.
    if (auto* upDown = f.findChild<QSpinBox*>("m_ud_realplay_end_pos")) {
        QTest::mousePress(upDown, Qt::LeftButton);
        QTest::mouseRelease(upDown, Qt::LeftButton);
        EXPECT_EQ(f.m_help_topic, "m_sb_copy_files");
    }
}

// After start-up the legend window exists but is hidden, and both of its boxes and the action's
// mark say so.
TEST_F(MediaActionsTest, TheHelpWindowIsMadeHiddenAtStartAndItsBoxesSaySo)
{
    Make();
    StartUp("ann");
    ASSERT_NE(form->m_legend_form, nullptr);
    EXPECT_FALSE(form->m_legend_form->isVisible());
    EXPECT_FALSE(form->m_cb_display_legends->isChecked());
    EXPECT_FALSE(form->m_cb_display_legends2->isChecked());
    EXPECT_EQ(form->ActionImage(form->m_act_display_legend), -1);

    // Its box opens it.
    form->m_cb_display_legends2->click();
    EXPECT_TRUE(form->m_legend_form->isVisible());
    EXPECT_TRUE(form->m_cb_display_legends->isChecked());
    EXPECT_EQ(form->ActionImage(form->m_act_display_legend), form->m_mark_image_index);
}

} // namespace
