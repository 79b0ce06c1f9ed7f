// The word box of the quick-settings bar: the word menu's captions, the
// word's transcription, the add button and the say button's download.
#include "core/catalogue/PhoneticSymbols.h"
#include "core/platform/HttpDownloader.h"

#include "support/LoopbackHttpServer.h"
#include "support/MainFormFixture.h"
#include "support/WaveFiles.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

#include <chrono>
#include <gtest/gtest.h>

using namespace sonorith;
using namespace sonorith::test;
using namespace std::chrono_literals;

namespace {

std::string Recording()
{
    return WavBytes(22050, 1, ToneThenSilence(22050, 1, 3000, 0));
}

// Fixture that clears SONORITH_SITE_ROOT after each test, so the loopback server address set by
// the say-button test does not carry into later tests.
class TypedWordTest : public MainFormTest {
protected:
    // The variable is removed before the base teardown runs.
    void TearDown() override
    {
        qunsetenv("SONORITH_SITE_ROOT");
        MainFormTest::TearDown();
    }
};

// The two say captions keep the word's surrounding blanks. The two define captions trim them.
// Every caption doubles the ampersand, so Qt shows it as a literal character rather than a
// shortcut marker. The web-search caption ignores the word.
TEST_F(TypedWordTest, MenuCaptionsFollowTheWordBox)
{
    TMainForm& f = Make();
    f.m_ed_word->setText(QStringLiteral(" R&B "));
    EXPECT_EQ(f.m_mi_say->text(), QStringLiteral("Say  R&&B "));
    EXPECT_EQ(f.m_mi_say_and_add->text(), QStringLiteral("Say  R&&B  and Add to Learning List"));
    EXPECT_EQ(
        f.findChild<QAction*>("m_mi_define_in_Chinese")->text(), QStringLiteral("Define R&&B in Chinese"));
    EXPECT_EQ(
        f.findChild<QAction*>("m_mi_define_in_Polish")->text(), QStringLiteral("Define R&&B in Polish"));
    EXPECT_EQ(f.m_mi_search_web->text(), QStringLiteral("Search Web for selected text"));
    // The say button carries the menu.
    EXPECT_EQ(f.m_tb_say_word->menu(), f.m_pm_say_the_word);
    EXPECT_EQ(f.m_tb_say_word->toolTip(), QStringLiteral("Speak the word"));
}

TEST_F(TypedWordTest, TranscriptionOfTheTypedWord)
{
    TMainForm& f = Make();
    // The maps are filled directly, so the lookup depends only on these entries and not on any
    // dictionary file.
    f.m_ipa_transcriptions = { { "apple", "&pEl" }, { "knife", "naIf" } };
    f.m_apa_transcriptions = { { "apple", ")pEl" } };
    // Expected display strings come from the same code-to-Unicode conversion the form is checked
    // against, one per alphabet.
    const QString ipa = QString::fromStdString(CodesToUnicode("naIf", PhoneticAlphabet::Ipa));
    const QString apa = QString::fromStdString(CodesToUnicode(")pEl", PhoneticAlphabet::Apa));

    // Capitals find the word in lower case; nothing is added to the map.
    f.m_ed_word->setText(QStringLiteral("KNIFE"));
    EXPECT_EQ(f.m_lbl_phonetic_info->text(), ipa);
    EXPECT_EQ(f.m_lbl_phonetic_info->font().family(), QStringLiteral("IPA 2"));
    EXPECT_EQ(f.m_lbl_phonetic_info->font().pointSize(), 12);
    EXPECT_EQ(f.m_sb_edit_script->text(), ipa);
    EXPECT_TRUE(f.m_advpl_phonetic_transcript->toPlainText().contains(ipa))
        << f.m_advpl_phonetic_transcript->toPlainText().toStdString();
    // Looking up "KNIFE" as "knife" must not grow the map, so its size stays at the two seeded
    // entries.
    EXPECT_EQ(f.m_ipa_transcriptions.size(), 2u);

    // A word the map does not hold.
    f.m_ed_word->setText(QStringLiteral("zzyzx"));
    // On a miss the label falls back to a smaller, non-IPA font, and the panel shows a longer
    // message than the label.
    EXPECT_EQ(f.m_lbl_phonetic_info->text(), QStringLiteral("No Phonetic"));
    EXPECT_EQ(f.m_lbl_phonetic_info->font().pointSize(), 8);
    EXPECT_NE(f.m_lbl_phonetic_info->font().family(), QStringLiteral("IPA 2"));
    EXPECT_EQ(f.m_advpl_phonetic_transcript->toPlainText(), QStringLiteral("No Phonetic Information"));
    EXPECT_EQ(f.m_sb_edit_script->text(), ipa) << "the editor's button keeps its caption";
    // Only the button's font size changes on a miss; its text keeps the last found transcription.
    EXPECT_EQ(f.m_sb_edit_script->font().pointSize(), 10);
    EXPECT_EQ(f.m_ipa_transcriptions.size(), 2u);
    EXPECT_EQ(f.m_ipa_transcriptions.count("zzyzx"), 0u);

    // The APA box chooses the other map.
    f.choose_phonetic(f.m_act_use_APA);
    f.m_ed_word->setText(QStringLiteral("Apple"));
    EXPECT_EQ(f.m_lbl_phonetic_info->text(), apa);
    // The panel's HTML is saved here so the clear below can be checked against it exactly.
    const QString panel = f.m_advpl_phonetic_transcript->toHtml();
    EXPECT_TRUE(f.m_advpl_phonetic_transcript->toPlainText().contains(apa))
        << f.m_advpl_phonetic_transcript->toPlainText().toStdString();

    // Clearing the box leaves the display as it was.
    f.m_ed_word->clear();
    EXPECT_EQ(f.m_lbl_phonetic_info->text(), apa);
    EXPECT_EQ(f.m_advpl_phonetic_transcript->toHtml(), panel);
}

TEST_F(TypedWordTest, AddButtonFollowsTheWordsSound)
{
    TMainForm& f = Make();
    // Only "chair" has a recording in the Sounds folder, so only that word should enable the
    // button.
    folder.write("Sounds/chair.wav", Recording());
    // The button starts disabled so that a later enable can be seen.
    f.m_sb_add_the_word_2->setEnabled(false);
    f.m_ed_word->setText(QStringLiteral("table"));
    EXPECT_FALSE(f.m_sb_add_the_word_2->isEnabled());
    f.m_ed_word->setText(QStringLiteral("  chair "));
    EXPECT_TRUE(f.m_sb_add_the_word_2->isEnabled()) << "the word is looked for trimmed";
    f.m_ed_word->setText(QString());
    EXPECT_TRUE(f.m_sb_add_the_word_2->isEnabled()) << "an empty box leaves the button";
}

TEST_F(TypedWordTest, SayButtonFetchesTheRecordingOnceAndIgnoresPressesWhileBusy)
{
    LoopbackHttpServer server;
    // Set before Make() builds the form, so word downloads go to the loopback server.
    qputenv("SONORITH_SITE_ROOT", QByteArray::fromStdString(server.Root()));
    TMainForm& f = Make();
    // The timeout bounds the wait if a request never answers.
    f.m_file_downloader->SetTimeout(2s);
    const std::string recording = Recording();
    // A short error page at the first address does not count.
    server.Serve(
        "/WordAudio/knife.wav", { LoopbackHttpServer::Response::Answer, 200, "audio/wav", "RIFF0000WAVE" });
    // The second address adds a first-letter folder and serves the full recording. The client must
    // move on to it after rejecting the short body.
    server.Serve("/WordAudio/k/knife.wav",
        { LoopbackHttpServer::Response::Answer, 200, "audio/wav", QByteArray::fromStdString(recording) });

    f.m_ed_word->setText(QStringLiteral("  Knife "));
    bool pressedWhileBusy = false;
    // The zero-delay timer runs while the first click's download is still in progress, which
    // IsBusy confirms. The press it makes, with " other " in the box, must be ignored.
    QTimer::singleShot(0, &f, [&] {
        pressedWhileBusy = f.m_file_downloader->IsBusy();
        f.m_ed_word->setText(QStringLiteral(" other "));
        f.m_tb_say_word->click();
        f.m_ed_word->setText(QStringLiteral("Knife"));
    });
    f.m_tb_say_word->click();

    EXPECT_TRUE(pressedWhileBusy);
    EXPECT_EQ(f.m_ed_word->text(), QStringLiteral("Knife"));
    // Exactly two requests, both for the lower-cased word; none is made for "other".
    EXPECT_EQ(
        server.Requests(), (std::vector<QByteArray> { "/WordAudio/knife.wav", "/WordAudio/k/knife.wav" }));
    // The accepted recording is saved under Sounds/Samples with the lower-cased name, byte for
    // byte.
    EXPECT_EQ(folder.read("Sounds/Samples/knife.wav"), recording);
    EXPECT_EQ(f.m_pg_web_browsers->currentWidget(), f.m_ts_online_resources);

    // Found now: a second say asks nothing.
    f.m_tb_say_word->click();
    // The sample now exists on disk, so the server sees no new request.
    EXPECT_EQ(server.Requests().size(), 2u);

    // A box of blanks is emptied and says nothing.
    f.m_ed_word->setText(QStringLiteral("   "));
    // The box of blanks is trimmed to empty, and nothing is fetched.
    f.m_tb_say_word->click();
    EXPECT_EQ(f.m_ed_word->text(), QString());
    EXPECT_EQ(server.Requests().size(), 2u);
}

TEST_F(TypedWordTest, OpeningTheWordMenuMarksTheNextClick)
{
    TMainForm& f = Make();
    f.m_popup_menu_open = false;
    f.m_double_click_seen = true;
    // The popup handler marks the menu as open and clears the double-click flag, so the next click
    // is treated as a menu click.
    f.m_pm_say_the_wordPopup();
    EXPECT_TRUE(f.m_popup_menu_open);
    EXPECT_FALSE(f.m_double_click_seen);
    EXPECT_EQ(f.m_mi_show_phonetic_information->text(), QStringLiteral("Show phonetic information "));
}

} // namespace
