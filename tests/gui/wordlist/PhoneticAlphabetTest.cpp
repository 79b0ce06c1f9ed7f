#include "core/catalogue/PhoneticSymbols.h"
#include "core/wordlist/PhoneticAlphabetSwitch.h"
#include "gui/widgets/LegendForm.h"
#include "support/MainFormFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

namespace Switch = sonorith::PhoneticAlphabetSwitch;

TEST(PhoneticAlphabetSwitchTest, OtherAlphabetAndRelabelling)
{
    const std::vector<std::string> ipa = { "i:", "b", "ae" };
    const std::vector<std::string> apa = { "ee", "b", "a" };
    struct Case {
        const char* text;
        bool apa;
        const char* expected;
    };
    for (const Case& c : { Case { "ee", true, "i:" }, Case { "i:", false, "ee" }, Case { "b", true, "b" },
             Case { "b", false, "b" }, Case { "i:", true, "i:" }, Case { "zz", false, "zz" } })
        EXPECT_EQ(Switch::OtherAlphabetText(c.text, c.apa, ipa, apa), c.expected) << c.text << c.apa;

    // The label follows the panel it matched; a text of no panel is kept.
    Switch::Relabelled r = Switch::Relabel("ae", ipa, apa);
    EXPECT_EQ(r.label, "a");
    EXPECT_EQ(r.panels, apa);
    EXPECT_EQ(Switch::Relabel("??", ipa, apa).label, "??");
    // Each panel compares against the label as it is then: a label already
    // rewritten can be rewritten again by a later panel.
    r = Switch::Relabel("x", { "x", "y" }, { "y", "z" });
    EXPECT_EQ(r.label, "z");
}

TEST_F(MainFormTest, AlphabetSwitchRelabelsPanelsLegendAndActions)
{
    TMainForm& f = Make();
    if (!f.m_legend_form)
        f.m_legend_form = new TLegendForm(&f);
    ASSERT_NE(f.m_vowel_panels[0], nullptr);
    const std::string ipa0 = sonorith::CodesToUnicode(f.m_catalogue.m_vowel_ipa[0], sonorith::PhoneticAlphabet::Ipa);
    const std::string apa0 = sonorith::CodesToUnicode(f.m_catalogue.m_vowel_apa[0], sonorith::PhoneticAlphabet::Apa);
    f.m_pl_vowel->setText(QString::fromStdString(ipa0));
    f.m_pl_vowel_1->setText(QStringLiteral("title"));
    f.m_selected_vowel_1 = nullptr; // an unset sound panel keeps the list's title
    f.MainPageControl->setCurrentWidget(f.m_tb_vowels);
    f.m_pl_IPA_pronunciation->setText(QString::fromStdString(apa0));

    f.m_use_apa = true;
    if (f.m_cb_APA)
        f.m_cb_APA->setChecked(true);
    f.OnAPAClick(nullptr);
    EXPECT_TRUE(f.m_legend_form->m_cb_APA->isChecked());
    EXPECT_EQ(f.m_pl_lable_IPA->text(), QStringLiteral("IPA:"));
    EXPECT_EQ(f.m_pl_lable_IPA->toolTip(), QStringLiteral("International Phonetic Alphabet"));
    EXPECT_EQ(qobject_cast<QLabel*>(f.m_vowel_panels[0])->text().toStdString(), apa0);
    EXPECT_EQ(f.m_pl_vowel->text().toStdString(), apa0);
    EXPECT_EQ(f.m_pl_vowel_1->text(), QStringLiteral("title"));
    EXPECT_EQ(f.m_pl_IPA_pronunciation->text().toStdString(), ipa0);

    f.m_use_apa = false;
    if (f.m_cb_APA)
        f.m_cb_APA->setChecked(false);
    f.OnAPAClick(nullptr);
    EXPECT_FALSE(f.m_legend_form->m_cb_APA->isChecked());
    EXPECT_EQ(f.m_pl_lable_IPA->text(), QStringLiteral("APA:"));
    EXPECT_EQ(qobject_cast<QLabel*>(f.m_vowel_panels[0])->text().toStdString(), ipa0);
    EXPECT_EQ(f.m_pl_vowel->text().toStdString(), ipa0);
    EXPECT_EQ(f.m_pl_IPA_pronunciation->text().toStdString(), apa0);
}

TEST_F(MainFormTest, TheLegendWindowsBoxSwitchesTheMainWindow)
{
    TMainForm& f = Make();
    if (!f.m_legend_form)
        f.m_legend_form = new TLegendForm(&f);
    ASSERT_NE(f.m_cb_APA, nullptr);
    ASSERT_NE(f.m_agb_phonetic, nullptr);
    const std::string ipa0
        = sonorith::CodesToUnicode(f.m_catalogue.m_vowel_ipa[0], sonorith::PhoneticAlphabet::Ipa);
    const std::string apa0
        = sonorith::CodesToUnicode(f.m_catalogue.m_vowel_apa[0], sonorith::PhoneticAlphabet::Apa);
    f.m_cb_APA->setChecked(false);
    f.OnAPAClick(nullptr);
    ASSERT_EQ(qobject_cast<QLabel*>(f.m_vowel_panels[0])->text().toStdString(), ipa0);

    // The learner ticks "Apply APA" in the legend window: the main window's
    // choice follows, and everything is relabelled at once.
    f.m_legend_form->m_cb_APA->click();
    EXPECT_TRUE(f.m_cb_APA->isChecked());
    EXPECT_TRUE(f.m_use_apa);
    EXPECT_EQ(qobject_cast<QLabel*>(f.m_vowel_panels[0])->text().toStdString(), apa0);
    EXPECT_EQ(f.m_agb_phonetic->text(), QStringLiteral("APA"));

    f.m_legend_form->m_cb_APA->click();
    EXPECT_FALSE(f.m_cb_APA->isChecked());
    EXPECT_FALSE(f.m_use_apa);
    EXPECT_EQ(qobject_cast<QLabel*>(f.m_vowel_panels[0])->text().toStdString(), ipa0);
}
