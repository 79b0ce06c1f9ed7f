#include "core/catalogue/PhoneticSymbols.h"
#include "core/wordlist/PhoneticAlphabetSwitch.h"
#include "gui/widgets/LegendForm.h"
#include "support/MainFormFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QScrollArea>
#include <QMenu>
#include <QTextBrowser>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

#include <cstdlib>
#include <functional>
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

// Whichever way the learner switches, one switch redraws every symbol (the
// chart, the typed word's transcription on the bar and in its panel) and
// every box and mark that shows the choice agrees with it.
TEST_F(MainFormTest, EveryWayOfSwitchingChangesEveryPlaceThatShowsTheAlphabet)
{
    TMainForm& f = Make();
    if (!f.m_legend_form)
        f.m_legend_form = new TLegendForm(&f);
    ASSERT_NE(f.m_act_APA, nullptr);
    ASSERT_NE(f.m_act_IPA, nullptr);
    f.m_ipa_transcriptions = { { "apple", "EpEl" } };
    f.m_apa_transcriptions = { { "apple", ")pEl" } };
    const auto symbols = [](const char* codes, sonorith::PhoneticAlphabet alphabet) {
        return QString::fromStdString(sonorith::CodesToUnicode(codes, alphabet));
    };
    const QString ipaWord = symbols("EpEl", sonorith::PhoneticAlphabet::Ipa);
    const QString apaWord = symbols(")pEl", sonorith::PhoneticAlphabet::Apa);
    const std::string ipa0 = sonorith::CodesToUnicode(f.m_catalogue.m_vowel_ipa[0], sonorith::PhoneticAlphabet::Ipa);
    const std::string apa0 = sonorith::CodesToUnicode(f.m_catalogue.m_vowel_apa[0], sonorith::PhoneticAlphabet::Apa);
    f.m_current_word = "apple";
    f.m_ed_word->setText(QStringLiteral("apple"));
    // The bar's button doubles a "&" of the symbols so that it is shown.
    const auto barText = [&f] { return f.m_lbl_phonetic_info->text().replace(QStringLiteral("&&"), QStringLiteral("&")); };
    ASSERT_EQ(barText(), ipaWord);

    struct Way {
        const char* name;
        std::function<void(bool apa)> pick;
    };
    const Way ways[] = {
        { "view menu", [&](bool apa) { (apa ? f.m_act_use_APA : f.m_act_use_IPA)->trigger(); } },
        { "settings menu", [&](bool apa) { (apa ? f.m_act_APA : f.m_act_IPA)->trigger(); } },
        { "settings page box", [&](bool apa) { if (f.m_cb_APA2->isChecked() != apa) f.m_cb_APA2->click(); } },
        { "alphabet panel button", [&](bool) { f.m_pl_lable_IPA->click(); } },
        { "legend window box", [&](bool apa) { if (f.m_legend_form->m_cb_APA->isChecked() != apa) f.m_legend_form->m_cb_APA->click(); } },
    };
    for (const Way& way : ways) {
        for (const bool apa : { true, false }) {
            SCOPED_TRACE(std::string(way.name) + (apa ? " to APA" : " to IPA"));
            way.pick(apa);
            EXPECT_EQ(f.m_use_apa, apa);
            EXPECT_EQ(barText(), apa ? apaWord : ipaWord);
            EXPECT_TRUE(f.m_advpl_phonetic_transcript->toPlainText().contains(apa ? apaWord : ipaWord))
                << f.m_advpl_phonetic_transcript->toPlainText().toStdString();
            EXPECT_EQ(qobject_cast<QLabel*>(f.m_vowel_panels[0])->text().toStdString(), apa ? apa0 : ipa0);
            EXPECT_EQ(f.m_agb_phonetic->text(), apa ? QStringLiteral("APA") : QStringLiteral("IPA"));
            for (QCheckBox* box : { f.m_cb_APA, f.m_cb_APA2, f.m_legend_form->m_cb_APA })
                EXPECT_EQ(box->isChecked(), apa) << box->objectName().toStdString();
            for (QAction* a : { f.m_act_APA, f.m_act_use_APA })
                EXPECT_EQ(f.ActionImage(a) == f.m_mark_image_index, apa) << a->objectName().toStdString();
            for (QAction* a : { f.m_act_IPA, f.m_act_use_IPA })
                EXPECT_EQ(f.ActionImage(a) == f.m_mark_image_index, !apa) << a->objectName().toStdString();
        }
    }
    // The settings menu is kept off the bar; its submenu holds the pair.
    EXPECT_FALSE(f.m_pm_settings->menuAction()->isVisible());
    EXPECT_EQ(f.m_act_APA->text(), QStringLiteral("American Phonetic Alphabet (APA)"));
    EXPECT_EQ(f.m_act_IPA->text(), QStringLiteral("International Phonetic Alphabet"));
}

// The heading above the tip names what was chosen last: a sound's symbol
// follows the alphabet both ways, while a letter or a spelling rule chosen
// after a sound keeps its own text.
TEST_F(MainFormTest, TheTipHeadingFollowsTheAlphabetForASoundOnly)
{
    TMainForm& f = Make();
    using sonorith::PhoneticAlphabet;
    const auto symbol = [](const std::string& codes, PhoneticAlphabet alphabet) {
        return QString::fromStdString(sonorith::CodesToUnicode(codes, alphabet));
    };
    // A consonant whose two symbols differ, so that a switch shows.
    std::size_t c = 0;
    while (c < f.m_catalogue.m_consonant_ipa.size()
        && symbol(f.m_catalogue.m_consonant_ipa[c], PhoneticAlphabet::Ipa)
            == symbol(f.m_catalogue.m_consonant_apa[c], PhoneticAlphabet::Apa))
        ++c;
    ASSERT_LT(c, f.m_catalogue.m_consonant_ipa.size());
    const QString vowelIpa = symbol(f.m_catalogue.m_vowel_ipa[0], PhoneticAlphabet::Ipa);
    const QString vowelApa = symbol(f.m_catalogue.m_vowel_apa[0], PhoneticAlphabet::Apa);
    ASSERT_NE(vowelIpa, vowelApa);

    struct Case {
        const char* name;
        std::function<void()> choose;
        QString ipa, apa; // the heading in each alphabet
    };
    const Case cases[] = {
        { "vowel", [&] { f.PlayVowelSound(f.m_vowel_panels[0]); }, vowelIpa, vowelApa },
        { "consonant", [&] { f.PlayConsonantSound(f.m_consonant_panels[c]); },
            symbol(f.m_catalogue.m_consonant_ipa[c], PhoneticAlphabet::Ipa),
            symbol(f.m_catalogue.m_consonant_apa[c], PhoneticAlphabet::Apa) },
        { "letter after a sound",
            [&] {
                f.PlayVowelSound(f.m_vowel_panels[0]);
                f.PlayAlphaSound(f.m_letter_panels[2]);
            },
            QStringLiteral("C"), QStringLiteral("C") },
        { "rule after a sound",
            [&] {
                f.PlayVowelSound(f.m_vowel_panels[0]);
                f.m_cb_silent_letter->setCurrentIndex(1);
                f.OnSilentLetterChange(f.m_cb_silent_letter);
            },
            f.m_cb_silent_letter->itemText(1), f.m_cb_silent_letter->itemText(1) },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        f.m_act_use_IPA->trigger();
        k.choose();
        ASSERT_EQ(f.m_pl_tip->text(), k.ipa);
        f.m_act_use_APA->trigger();
        EXPECT_EQ(f.m_pl_tip->text(), k.apa);
        f.m_act_use_IPA->trigger();
        EXPECT_EQ(f.m_pl_tip->text(), k.ipa);
    }
}

// GIVEN the shown window, IPA chosen WHEN the learner chooses a sound on the
// Consonants page, or on the Vowels page THEN that sound in the other
// alphabet stands in view, whole, beside the caption naming that alphabet:
// both notations stay in view whichever sound page is open.
TEST_F(MainFormTest, OtherAlphabetStaysInViewOnBothSoundPages)
{
    TMainForm& f = Make();
    f.m_first_activation = false;
    // The auditor's screen: the window has its room whatever the test's screen.
    f.m_screen_width = 1366;
    f.m_screen_height = 768;
    f.ApplyScreenPageSetUp();
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f, 30000));
    f.resize(1366, 768);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.m_sa_main_room->viewport()->width() > 1300; }, 30000));
    const auto apaOf = [](const std::string& code) {
        return QString::fromStdString(sonorith::CodesToUnicode(code, sonorith::PhoneticAlphabet::Apa));
    };
    struct Case {
        QWidget* page;
        const char* panel;
        QString other;
    };
    const Case cases[] = {
        { f.m_tb_consonants, "m_pl_ch_sound", QStringLiteral("ch") },
        { f.m_tb_vowels, "m_pl_long_e_sound", apaOf(f.m_catalogue.m_vowel_apa[3]) },
        { f.m_tb_consonants, "m_pl_sh_sound", apaOf(f.m_catalogue.m_consonant_apa[22]) },
    };
    // Shown, and not cut by any of the widgets it stands in; "" when so.
    const auto clipped = [&f](QWidget* w) -> std::string {
        if (!w->isVisible())
            return w->objectName().toStdString() + " is hidden";
        for (QWidget* in = w->parentWidget(); in; in = in->parentWidget()) {
            const QRect at(w->mapTo(in, QPoint()), w->size());
            if (!in->rect().contains(at))
                return w->objectName().toStdString() + " is cut by " + in->metaObject()->className() + " "
                    + in->objectName().toStdString() + " of "
                    + (in->parentWidget() ? in->parentWidget()->objectName().toStdString() : std::string())
                    + QStringLiteral(" (%1,%2 %3x%4 in %5x%6)")
                          .arg(at.x())
                          .arg(at.y())
                          .arg(at.width())
                          .arg(at.height())
                          .arg(in->width())
                          .arg(in->height())
                          .toStdString();
            if (in == &f)
                break;
        }
        return std::string();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        f.MainPageControl->setCurrentWidget(c.page);
        auto* panel = f.findChild<QWidget*>(QString::fromLatin1(c.panel));
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return panel->isVisible() && panel->height() > 10; }, 30000));
        QTest::mouseClick(panel, Qt::LeftButton, {}, panel->rect().center());
        EXPECT_EQ(f.m_pl_IPA_pronunciation->text(), c.other);
        EXPECT_EQ(f.m_pl_lable_IPA->text(), QStringLiteral("APA:"));
        (void)QTest::qWaitFor(
            [&] { return clipped(f.m_pl_IPA_pronunciation).empty() && clipped(f.m_pl_lable_IPA).empty(); }, 30000);
        EXPECT_EQ(clipped(f.m_pl_IPA_pronunciation), "");
        EXPECT_EQ(clipped(f.m_pl_lable_IPA), "");
        // Beside its caption, on one line.
        const QRect caption(f.m_pl_lable_IPA->mapTo(&f, QPoint()), f.m_pl_lable_IPA->size());
        const QRect symbol(f.m_pl_IPA_pronunciation->mapTo(&f, QPoint()), f.m_pl_IPA_pronunciation->size());
        EXPECT_LE(caption.right(), symbol.left());
        EXPECT_LT(std::abs(caption.center().y() - symbol.center().y()), caption.height());
    }
}
