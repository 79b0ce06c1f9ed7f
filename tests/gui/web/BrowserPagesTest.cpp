/*
 * Covers the study browser and the site's pages. Go turns typed text into an address or a site
 * lookup, and a watchdog tick counts the busy indicator up and then gives up. Page progress is
 * shown as a percentage, browser views are built only when needed, and the language box sends a
 * page through translation and back. The shipped word pages are read through JavaScript. Each test
 * builds a fresh form with Make() from the fixture, calls its handlers directly and checks the
 * widgets and fields they leave behind.
 */
#include "support/MainFormFixture.h"

#include "gui/widgets/WebBrowser.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <memory>
#include <optional>
#include <QTabWidget>
#include <QToolButton>

using BrowserPagesTest = MainFormTest;

TEST_F(BrowserPagesTest, GoOpensAddressesAsTheyAreAndLooksWordsUpOnTheSite)
{
    TMainForm& f = Make();
    struct Case {
        const char* typed;
        const char* opened;
    };
    const Case cases[] = {
        {"cat", "sonorith://site/Links/google_search.php?word=cat"},
        {"two words&x=1", "sonorith://site/Links/google_search.php?word=two%20words%26x%3D1"},
        {"example.com/page", "http://example.com/page"},
        {"http://example.org/a", "http://example.org/a"},
        {"https://example.org/a", "https://example.org/a"},
        {"sonorith://site/Links/Phonetics.php?word=cat", "sonorith://site/Links/Phonetics.php?word=cat"},
        {"javascript:alert(1)", "sonorith://site/Links/google_search.php?word=javascript%3Aalert%281%29"},
    };
    for (const Case& c : cases) {
        // The flag is set to "true" before each Go, so the check below shows that Go itself sets
        // it to "false".
        f.m_browse_flag = "true";
        f.m_IEAddress->setEditText(QString::fromLatin1(c.typed));
        f.m_sb_goClick();
        EXPECT_EQ(f.m_browser_study_online->LocationURL().toStdString(), c.opened) << c.typed;
        EXPECT_EQ(f.m_IEAddress->currentText().toStdString(), c.opened) << c.typed;
        EXPECT_EQ(f.m_browse_flag, "false");
        EXPECT_EQ(f.m_pg_web_browsers->currentWidget(), f.m_tb_study_English_online);
        EXPECT_TRUE(f.m_ad_filter.m_allow_navigation);
    }
}

TEST_F(BrowserPagesTest, TheWatchdogGivesUpOnTheEleventhTick)
{
    TMainForm& f = Make();
    // With the timer stopped, only the direct calls below tick, so the count is exact.
    f.Timer1->stop();
    f.m_acp_busy->setEnabled(true);
    for (int tick = 1; tick <= 10; ++tick) {
        f.Timer1Timer();
        EXPECT_TRUE(f.m_acp_busy->isEnabled()) << tick;
        EXPECT_EQ(f.m_acp_busy->value(), tick);
    }
    // The eleventh tick disables the indicator and resets it to 0 instead of counting to 11.
    f.Timer1Timer();
    EXPECT_FALSE(f.m_acp_busy->isEnabled());
    EXPECT_EQ(f.m_acp_busy->value(), 0);
    // A disabled indicator counts nothing.
    f.Timer1Timer();
    EXPECT_EQ(f.m_acp_busy->value(), 0);
}

TEST_F(BrowserPagesTest, ProgressIsShownInHundredthsAndAMaximumOfZeroChangesNothing)
{
    TMainForm& f = Make();
    // One of three is 33.3 hundredths, and the value kept is 33.
    f.m_browser_study_onlineProgressChange(1, 3);
    EXPECT_EQ(f.m_pb_study_english_online->value(), 33);
    // A zero maximum leaves the last value, 33, in place.
    f.m_browser_study_onlineProgressChange(5, 0);
    EXPECT_EQ(f.m_pb_study_english_online->value(), 33);
}

TEST_F(BrowserPagesTest, EveryBrowserPageHoldsABrowserThatIsBuiltOnlyWhenShown)
{
    TMainForm& f = Make();
    for (sonorith::WebBrowser* b : { f.m_browser_tutorial_online, f.m_web_browser, f.m_browser_study_online,
             f.m_cwb_word_patterns, f.m_new_browser_study_online }) {
        ASSERT_NE(b, nullptr);
        // Make() alone builds none of the five views.
        EXPECT_FALSE(b->ViewBuilt()) << b->objectName().toStdString();
    }
    // An address given to a hidden browser waits for it to be shown.
    f.m_cwb_word_patterns->Navigate(QStringLiteral("sonorith://site/Links/start.php"));
    // The hidden browser reports the address it was given, but it has no document and still no
    // view.
    EXPECT_EQ(f.m_cwb_word_patterns->LocationURL(), QStringLiteral("sonorith://site/Links/start.php"));
    EXPECT_EQ(f.m_cwb_word_patterns->DocumentUrl(), QString());
    EXPECT_FALSE(f.m_cwb_word_patterns->ViewBuilt());
}

TEST_F(BrowserPagesTest, ATranslatedPageGoesBackWholeToItsOwnAddress)
{
    TMainForm& f = Make();
    const QString page = QStringLiteral("http://example.org/lesson.php?a=1&b=2");
    f.m_IEAddress->setEditText(page);
    f.m_cb_languages->setCurrentText(QStringLiteral("French"));
    f.m_cb_languagesChange();
    const QString translated = f.m_browser_study_online->LocationURL();
    // Every reserved character of the page's address is escaped inside url=, so its "&b=2" cannot
    // become a parameter of the translation page.
    EXPECT_EQ(translated.toStdString(),
        "sonorith://site/Links/web_translate.php?language=French&url=http%3A%2F%2Fexample.org%2Flesson.php%3Fa%3D1%26b%3D2");
    EXPECT_EQ(f.m_browse_flag, "false");

    // Both query parameters of the page come back with it.
    f.m_cb_languages->setCurrentText(QStringLiteral("English"));
    // Going back to English decodes url= back to the page's address, both parameters included.
    f.m_cb_languagesChange();
    EXPECT_EQ(f.m_browser_study_online->LocationURL(), page);
    EXPECT_EQ(f.m_IEAddress->currentText(), page);
}

// The site's word pages are also opened for a chosen letter, sound or
// spelling rule, named by its key: the learner reads a name, not the key, and
// "Hear it" plays the model sound instead of saying the key as a word.
TEST_F(BrowserPagesTest, TheShippedWordPagesNameASoundOrRuleAsALearnerReadsIt)
{
    Make();
    // Points the browsers at the site shipped next to the test program.
    sonorith::WebBrowser::SetSiteFolder(QCoreApplication::applicationDirPath().toStdString() + "/site");
    // A shared_ptr with a null pointer still runs its deleter when it goes out of scope, so the
    // site folder is cleared even when an ASSERT leaves early.
    const std::shared_ptr<void> restore(nullptr, [](void*) { sonorith::WebBrowser::SetSiteFolder(""); });
    sonorith::WebBrowser browser(nullptr, QStringLiteral("browser"));
    // A browser that is never shown loads nothing until it is asked for its view, so the view is
    // built here.
    browser.View();
    const auto read = [&](const QString& script) {
        auto result = std::make_shared<std::optional<QString>>();
        browser.View()->page()->runJavaScript(script, [result](const QVariant& v) { *result = v.toString(); });
        EXPECT_TRUE(QTest::qWaitFor([&] { return result->has_value(); }, 30000)) << script.toStdString();
        // After a timeout the failure is already recorded, and an empty string is compared
        // instead.
        return result->value_or(QString()).toStdString();
    };
    const struct {
        const char* page;
        const char* heading;
        const char* hearIt; // the link's command, or "hidden"
    } cases[] = {
        { "index.php?word=long_e_sound", "The long \"e\" sound", "play_sound/long_e_sound/" },
        { "index.php?word=Consonant_sh_sound", "The \"sh\" sound", "play_sound/Consonant_sh_sound/" },
        { "index.php?word=ar_sound", "The \"ar\" sound", "play_sound/ar_sound/" },
        { "index.php?word=A", "The letter \"A\"", "play_sound/alpha_a_sound/" },
        { "index.php?word=sheep", "\"sheep\"", "play_word/sheep/" },
        { "index.php?word=Silent_GH", "Silent GH", "hidden" },
        { "index.php?word=DoubleConsonant", "Double Consonant", "hidden" },
        { "patterns.php?word=short_a_sound", "Spelling patterns of the short \"a\" sound", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        // The spy exists before Navigate, so a fast documentComplete is not missed.
        QSignalSpy done(&browser, &sonorith::WebBrowser::documentComplete);
        browser.Navigate(QStringLiteral("sonorith://site/Links/snr/") + QLatin1String(c.page));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !done.isEmpty(); }, 30000));
        EXPECT_EQ(read(QStringLiteral("document.querySelector('h1').textContent")), c.heading);
        // An empty hearIt, as for the patterns page, skips the link check. Otherwise "none"
        // display reads as "hidden", and the href loses its "cmd.php?snr_cmd/" prefix:
        // "cmd.php?snr_cmd/play_word/sheep/" reads as "play_word/sheep/".
        if (*c.hearIt)
            EXPECT_EQ(read(QStringLiteral("(function (a) { return a.style.display == 'none' ? 'hidden' : "
                                          "a.getAttribute('href').replace('cmd.php?snr_cmd/', ''); })"
                                          "(document.querySelector('.say-word'))")),
                c.hearIt);
    }
}
