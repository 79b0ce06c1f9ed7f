// The catalogue in the main window: pages and panels, tips drawn in the tip
// view, the rule choices, colours, hidden words and the sound-folder edits.
#include "support/MainFormFixture.h"

#include "core/catalogue/TipMarkup.h"
#include "gui/Color.h"
#include "gui/dialogs/PronunciationTesting.h"
#include "gui/widgets/ColorSelector.h"
#include "gui/widgets/TipView.h"
#include "gui/widgets/TranscriptDocument.h"
#include "gui/widgets/WordsListBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEnterEvent>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

namespace {
// Returns the absolute path of a "grabs" folder one level above the test binary's directory, so
// saved screenshots do not depend on the working directory. mkpath creates the folder first, and
// does nothing if it already exists.
QString GrabFolder()
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../grabs");
    QDir().mkpath(dir);
    return QDir(dir).absolutePath();
}

// Reads the WindowText role of the widget's palette. That is the role the colour-applying methods
// are checked against below.
QColor FontColor(const QWidget* w)
{
    return w->palette().color(QPalette::WindowText);
}
} // namespace

// Checks the window as Make() leaves it. The vowels page is current, the letter, vowel and
// consonant panels exist under their expected object names, the catalogue is loaded, and the named
// child widgets can be found.
TEST_F(MainFormTest, PagesPanelsAndTablesAfterConstruction)
{
    TMainForm& f = Make();
    EXPECT_EQ(f.MainPageControl->currentWidget(), f.m_tb_vowels);
    // With i running 0..25, 'A' + i gives A..Z, so panel 2 must be named "m_LetterC" and show "C".
    // ASSERT_NE stops the test before a null panel is dereferenced.
    for (std::size_t i = 0; i < 26; ++i) {
        ASSERT_NE(f.m_letter_panels[i], nullptr);
        EXPECT_EQ(f.m_letter_panels[i]->objectName(), QStringLiteral("m_Letter") + QChar(char('A' + i)));
        // The static_cast assumes every letter panel is a QLabel, so this check only holds while
        // that stays true.
        EXPECT_EQ(static_cast<QLabel*>(f.m_letter_panels[i])->text(), QString(QChar(char('A' + i))));
    }
    for (std::size_t i = 0; i < 21; ++i) {
        ASSERT_NE(f.m_vowel_panels[i], nullptr) << i;
        // The name is derived from VowelKey of the panel's index, so the panel order must match
        // the key order.
        EXPECT_EQ(f.m_vowel_panels[i]->objectName().toStdString(), "m_pl_" + sonorith::VowelKey(int(i)));
    }
    for (std::size_t i = 0; i < 24; ++i) {
        ASSERT_NE(f.m_consonant_panels[i], nullptr) << i;
        // Consonant panel names come from the catalogue's m_consonant_apa entry for the same
        // index, plus a "_sound" suffix.
        EXPECT_EQ(f.m_consonant_panels[i]->objectName().toStdString(),
            "m_pl_" + f.m_catalogue.m_consonant_apa[i] + "_sound");
    }
    // Both halves of the catalogue are filled.
    EXPECT_EQ(f.m_catalogue.m_vowel_words[0].size(), 5u);
    // The word half is checked by a count, and the tip half only by its first entry being
    // non-empty.
    EXPECT_FALSE(f.m_catalogue.m_two_vowel_tips[0][0].empty());
    EXPECT_EQ(f.m_online_word_page, "Phonetics.php?word=");
    ASSERT_NE(f.m_pronunciation_testing, nullptr);
    EXPECT_FALSE(f.m_pronunciation_testing->isVisible());
    EXPECT_EQ(f.m_browse_flag, "true");
    EXPECT_EQ(f.m_cb_two_vowel->count(), 19);
    // The comparison is exact, so the trailing space in the item text is part of what is checked.
    EXPECT_EQ(f.m_cb_two_vowel->itemText(10), QStringLiteral("...OA... "));
    // findChild searches all descendants recursively by object name. Streaming the name into the
    // failure message names the widget that was not found.
    for (const char* name : { "m_rv_tip", "m_rv_alphabet", "m_rv_vowel", "m_rv_consonant", "m_pl_tip",
             "m_apl_transcript", "m_ts_transcript", "m_cb_display_hidden_words2", "m_pl_lable_IPA",
             "m_pl_nasal_consonants", "AdvOfficeFontSizeSelector_Transcript" })
        EXPECT_NE(f.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
}

// RenderTip always draws into m_rv_tip. The view passed to it is only recorded in m_tip_view,
// which is why the vowel view stays empty below.
TEST_F(MainFormTest, TipsAreDrawnInTheTipViewAndNameTheirView)
{
    TMainForm& f = Make();
    f.RenderTip(f.m_rv_vowel, f.m_catalogue.m_vowel_tips[0]);
    EXPECT_EQ(f.m_tip_view, f.m_rv_vowel);
    // Vowel tip 0 gives five links, matching the five words of m_vowel_words[0] checked in the
    // previous test. Valid jump numbers are therefore 0..4.
    EXPECT_EQ(f.m_rv_tip->LinkCount(), 5);
    EXPECT_TRUE(f.m_rv_tip->toPlainText().contains(QStringLiteral("alphabet letter name \"A\".")));
    EXPECT_TRUE(f.m_rv_vowel->toPlainText().isEmpty()) << "the named view is never drawn into";

    // A click on a link reports its number; a number out of range is ignored.
    QSignalSpy jumps(f.m_rv_tip, &TipView::Jump);
    // "jump:4" is the highest valid number, so it is reported. "jump:5" is one past the end, and
    // the http URL has another scheme, so both are dropped, leaving exactly one Jump signal.
    emit f.m_rv_tip->anchorClicked(QUrl(QStringLiteral("jump:4")));
    emit f.m_rv_tip->anchorClicked(QUrl(QStringLiteral("jump:5")));
    emit f.m_rv_tip->anchorClicked(QUrl(QStringLiteral("http://example.com/")));
    // ASSERT rather than EXPECT, so that jumps.at(0) is never reached on an empty spy.
    ASSERT_EQ(jumps.count(), 1);
    EXPECT_EQ(jumps.at(0).at(0).toInt(), 4);
    // The jump number indexes the row of vowel words: entry 4 of row 0 is "hate".
    EXPECT_EQ(sonorith::RowEntry(f.m_catalogue.m_vowel_words[0], 4), "hate");

    // Colours set by the learner reach the styles; the hovered link turns to the hover colour.
    f.m_rv_style_tips.text_colors[4] = QColor(0x12, 0x34, 0x56);
    // The text colour set on the line above and this hover colour are read at render time, so both
    // must be set before RenderTip.
    f.m_rv_style_tips.hover_color = QColor(0xAB, 0xCD, 0xEF);
    f.RenderTip(f.m_rv_tip, "see&word&");
    EXPECT_EQ(f.m_tip_view, f.m_rv_tip);
    // Colours appear in the laid-out HTML as lower-case hex, so 0x12,0x34,0x56 is searched as
    // "#123456" and 0xAB,0xCD,0xEF as "#abcdef".
    EXPECT_TRUE(f.m_rv_tip->LaidOutHtml().contains(QStringLiteral("#123456")));
    // Emitting QTextBrowser's highlighted signal for "jump:0" simulates the pointer resting on
    // link 0. Every span in text colour 4 must then switch to the hover colour.
    emit f.m_rv_tip->highlighted(QUrl(QStringLiteral("jump:0")));
    EXPECT_TRUE(f.m_rv_tip->LaidOutHtml().contains(QStringLiteral("#abcdef")));
    EXPECT_FALSE(f.m_rv_tip->LaidOutHtml().contains(QStringLiteral("#123456")));

    // Markup characters and bytes above 127 are shown as text.
    f.RenderTip(f.m_rv_tip, "<b>x</b>&caf\xE9&&#&&");
    // The angle brackets must come out literally in the plain text, meaning the markup was escaped
    // rather than parsed as bold.
    EXPECT_TRUE(f.m_rv_tip->toPlainText().contains(QStringLiteral("<b>x</b>")));
    // The byte 0xE9 must appear as U+00E9, so bytes above 127 map one-to-one onto the first 256
    // code points.
    EXPECT_TRUE(f.m_rv_tip->toPlainText().contains(QStringLiteral("caf\u00e9")));
}

// Table-driven check of the four rule combo boxes. Each case picks an item, runs the handler, and
// compares the letters field, the last tip text, the tip title, the link count and the rule
// button's state.
TEST_F(MainFormTest, RuleChoicesShowTheirTipAndLetters)
{
    TMainForm& f = Make();
    // letters and tip are pointers, so the form's field is read after the handler has run and the
    // tip is compared against the catalogue entry itself.
    struct Case {
        QComboBox* box;
        void (TMainForm::*handler)(QWidget*);
        int item;
        const std::string* letters;
        std::string expectedLetters;
        const std::string* tip;
        QToolButton* button;
    };
    const sonorith::Catalogue& c = f.m_catalogue;
    // Example: two-vowel item 10 is "...OA... ", which must give the letters "OA" and tip
    // m_two_vowel_tips[14][0]. Item 0 is the rule in general: it gives the box's heading text and
    // tip [0][0], with the rule button disabled.
    const std::vector<Case> cases = {
        { f.m_cb_silent_letter, &TMainForm::OnSilentLetterChange, 15, &f.m_silent_letters, "UE",
            &c.m_silent_letter_tips[20][4], f.m_agb_silent_rule },
        { f.m_cb_silent_letter, &TMainForm::OnSilentLetterChange, 0, &f.m_silent_letters, "Silent....",
            &c.m_silent_letter_tips[0][0], f.m_agb_silent_rule },
        { f.m_cb_double_letter, &TMainForm::OnDoubleLettersChange, 10, &f.m_double_letters, "S",
            &c.m_double_letter_tips[18], f.m_agb_double_rule },
        { f.m_cb_two_vowel, &TMainForm::OnTwoVowelsChange, 10, &f.m_two_vowel_letters, "OA",
            &c.m_two_vowel_tips[14][0], f.m_agb_two_vowel_rule },
        { f.m_cb_two_vowel, &TMainForm::OnTwoVowelsChange, 0, &f.m_two_vowel_letters, "Two Vowels",
            &c.m_two_vowel_tips[0][0], f.m_agb_two_vowel_rule },
        { f.m_cb_end_D_or_S, &TMainForm::OnEndDorSChange, 4, &f.m_ending_letters, "En", &c.m_ending_tips[4],
            nullptr },
        { f.m_cb_end_D_or_S, &TMainForm::OnEndDorSChange, 5, &f.m_ending_letters, "S", &c.m_ending_tips[5],
            nullptr },
    };
    for (const Case& k : cases) {
        // Failures are labelled with the chosen item's text, so a broken case can be told apart
        // from the others.
        SCOPED_TRACE(k.box->itemText(k.item).toStdString());
        // The handler is also called explicitly after the index is set, so the checks do not
        // depend on any signal connection.
        k.box->setCurrentIndex(k.item);
        (f.*k.handler)(k.box);
        EXPECT_EQ(*k.letters, k.expectedLetters);
        EXPECT_EQ(f.m_last_tip_text, *k.tip);
        EXPECT_EQ(f.m_tip_view, f.m_rv_tip);
        // The title label must show exactly the chosen item's text.
        EXPECT_EQ(f.m_pl_tip->text(), k.box->itemText(k.item));
        // The link count must equal the number of items TipItems finds in the tip, so every item
        // of the tip becomes one link.
        EXPECT_EQ(f.m_rv_tip->LinkCount(), int(sonorith::TipItems(*k.tip).size()));
        // The ending cases have no rule button, and nullptr skips this check. Otherwise the button
        // is enabled only for items other than 0.
        if (k.button) {
            EXPECT_EQ(k.button->isEnabled(), k.item != 0);
        }
    }
    // No item chosen: nothing changes but the title.
    f.m_cb_double_letter->setCurrentIndex(-1);
    f.OnDoubleLettersChange(f.m_cb_double_letter);
    // "S" is what the double-letter case with item 10 left behind. Index -1 must keep it
    // unchanged.
    EXPECT_EQ(f.m_double_letters, "S");
}

// Three colours go to three groups. The chosen colour goes to the selected vowel and letter panels
// and some labels, the other colour to every other panel, and the title colour to title labels and
// the endings combo box.
TEST_F(MainFormTest, ColoursOfPanelsLabelsAndTitles)
{
    TMainForm& f = Make();
    // The selection is set before the colours are applied, so the methods know which panels count
    // as chosen.
    f.m_selected_vowel_1 = f.m_vowel_panels[3];
    f.m_selected_letter = f.m_letter_panels[0];
    const QColor chosen(200, 0, 0), others(0, 0, 200), titles(0, 120, 0);
    f.ApplySoundPanelColor(others);
    f.ApplySoundLabelColor(chosen);
    f.ApplyPatternLabelColor(titles);
    EXPECT_EQ(FontColor(f.m_vowel_panels[3]), chosen);
    EXPECT_EQ(FontColor(f.m_letter_panels[0]), chosen);
    EXPECT_EQ(FontColor(f.m_vowel_panels[4]), others);
    // Consonant panel 23 and letter panel 25 are the last of their arrays, so the other colour
    // must reach the end of each array.
    EXPECT_EQ(FontColor(f.m_consonant_panels[23]), others);
    EXPECT_EQ(FontColor(f.m_letter_panels[25]), others);
    EXPECT_EQ(FontColor(f.m_pl_vowel), chosen);
    EXPECT_EQ(FontColor(f.m_pl_IPA_pronunciation), chosen);
    EXPECT_EQ(FontColor(f.m_pl_sound_oo), titles);
    EXPECT_EQ(FontColor(f.m_pl_nasal_consonants), titles);
    // The title colour also lands in the WindowText role of a combo box, not only of labels.
    EXPECT_EQ(FontColor(f.m_cb_end_D_or_S), titles);
}

namespace {
// The share of the panel, as drawn, that has exactly this colour.
double ShareOf(QWidget* panel, const QColor& color)
{
    // grab() renders the panel at its current size. Exact colour equality means blended edge
    // pixels are not counted.
    const QImage image = panel->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == color;
    // A null image has zero width and height, and the division would give 0/0. The check returns
    // 0.0 instead.
    return image.isNull() ? 0.0 : double(count) / (image.width() * image.height());
}

void PointerOver(QWidget* panel, bool over)
{
    if (over) {
        // The enter event carries local, scene and global positions of (2,2), a point inside the
        // panel. sendEvent delivers it synchronously, so the next grab already shows the hovered
        // state.
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QCoreApplication::sendEvent(panel, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(panel, &leave);
    }
}
} // namespace

// Given/when/then test of the pointer highlight on one panel from each chart, using a colour read
// from the user's settings file.
TEST_F(MainFormTest, HighlightColourFillsTheHighlightedPanel)
{
    // GIVEN a stored highlight colour no other part of a panel uses
    const QColor stored(12, 200, 34);
    // Writes jo's settings file with a [COLOR SCHEMA] section holding the highlight colour as the
    // number ToBgr gives, with CRLF line ends.
    folder.write("jo/tavrel.data",
        "[COLOR SCHEMA]\r\nHighlightColor = " + std::to_string(sonorith::ToBgr(stored)) + "\r\n");
    TMainForm& f = Make();
    // The user name must be set before LoadDisplaySettings, so the settings are read from jo's
    // folder.
    f.SetUserName("jo");
    f.LoadDisplaySettings();

    // One panel of each chart.
    QWidget* panels[] = { f.m_vowel_panels[0], f.m_consonant_panels[5], f.m_letter_panels[2] };
    for (QWidget* panel : panels) {
        SCOPED_TRACE(panel->objectName().toStdString());
        // At 60x40 a grab has 2400 pixels, so "more than 0.5" below means over 1200 pixels in the
        // highlight colour.
        panel->resize(60, 40);
        // Baseline: without the pointer, no pixel may have the stored colour.
        EXPECT_EQ(ShareOf(panel, stored), 0.0) << "a panel is highlighted without the pointer";

        // WHEN the pointer is over the panel THEN most of it shows the stored colour
        // (all but its frame and caption)
        PointerOver(panel, true);
        EXPECT_GT(ShareOf(panel, stored), 0.5);

        // WHEN the learner picks another highlight colour THEN the panel shows that one
        const QColor picked(230, 90, 10);
        // The colour-selector handler is called directly with the highlight button as sender. The
        // panel, still under the pointer, must repaint with the picked colour.
        f.m_cs_SelectColor(f.m_cs_btn_highlight_color, picked);
        EXPECT_EQ(ShareOf(panel, stored), 0.0);
        EXPECT_GT(ShareOf(panel, picked), 0.5);
        // The stored colour is restored, so the leave check and the next panel start from the same
        // state.
        f.m_cs_SelectColor(f.m_cs_btn_highlight_color, stored);

        // WHEN the pointer leaves THEN the highlight goes
        PointerOver(panel, false);
        EXPECT_EQ(ShareOf(panel, stored), 0.0);
    }
}

// The option is held by the settings check box. The quick check box only mirrors it, and the word
// lists and action mark follow it.
TEST_F(MainFormTest, HiddenWordsOptionFollowsTheSettingsBox)
{
    TMainForm& f = Make();
    f.m_cb_display_hidden_words->setChecked(false);
    f.m_cb_display_hidden_words2->setChecked(true);
    // The handler is called with the quick box as sender while the settings box is unchecked. The
    // option must stay off, and the quick box is reset to match.
    f.OnDisplayHiddenWordsCheck(f.m_cb_display_hidden_words2);
    // -1 means the action has no mark image while the option is off.
    EXPECT_EQ(f.ActionImage(f.m_act_display_hidden_words), -1);
    EXPECT_FALSE(f.m_cb_display_hidden_words2->isChecked()) << "the quick box shows the option";
    for (TWordsListBox* l : { f.m_lb_vwords_1, f.m_lb_cwords_2, f.m_lb_two_vowel, f.m_lwb_all_words })
        EXPECT_FALSE(l->GetDisplayHiddenWords());

    // Clicking the quick box changes the option.
    f.m_cb_display_hidden_words2->click();
    // click() toggles the quick box and emits its signal, so this time the handler runs through
    // its connection and the settings box follows.
    EXPECT_TRUE(f.m_cb_display_hidden_words->isChecked());
    // With the option on, the action shows the mark image whose index is kept in
    // m_mark_image_index.
    EXPECT_EQ(f.ActionImage(f.m_act_display_hidden_words), f.m_mark_image_index);
    EXPECT_TRUE(f.m_lb_end_D_or_S->GetDisplayHiddenWords());
    EXPECT_FALSE(f.m_lb_similar_vwords->GetDisplayHiddenWords())
        << "the similar-word lists keep their own setting";
}

// Leaving either sound-folder edit checks the folder and applies both folders to the word lists,
// keeping the check box state of each.
TEST_F(MainFormTest, LeavingASoundFolderEdit)
{
    TMainForm& f = Make();
    const std::string one = folder.path() + "/one", two = folder.path() + "/two";
    QDir().mkpath(QString::fromStdString(one));
    QDir().mkpath(QString::fromStdString(two));

    // A folder that does not exist: the warning for that source, the edit emptied.
    f.m_ed_sec_sound_dir_2->setText(QStringLiteral("/no/such/folder"));
    // A missing folder must produce exactly one message, captioned "Warning" and naming source 2,
    // and the edit must be cleared.
    f.OnSoundSource2Exit(f.m_ed_sec_sound_dir_2);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].caption, QStringLiteral("Warning"));
    EXPECT_TRUE(Messages()[0].text.contains(QStringLiteral("sound 2 does not exist")));
    EXPECT_TRUE(f.m_ed_sec_sound_dir_2->text().isEmpty());

    // Both folders set, then only one edited: the other folder is kept.
    f.m_ed_sec_sound_dir_1->setText(QString::fromStdString(one));
    f.m_ed_sec_sound_dir_2->setText(QString::fromStdString(two));
    // With box 1 unchecked and box 2 checked, entry 0 is folder one with "-false" appended and
    // entry 1 is folder two unchanged.
    f.m_cb_sound_1->setChecked(false);
    f.m_cb_sound_2->setChecked(true);
    f.OnSoundSource1Exit(f.m_ed_sec_sound_dir_1);
    const std::vector<std::string> first = f.m_lb_vwords_1->GetSoundsDirectories();
    // ASSERT_GE guards the two index reads below.
    ASSERT_GE(first.size(), 2u);
    EXPECT_EQ(first[0], one + "-false");
    EXPECT_EQ(first[1], two);

    const std::string three = folder.path() + "/three";
    QDir().mkpath(QString::fromStdString(three));
    f.m_ed_sec_sound_dir_1->setText(QString::fromStdString(three));
    // Only edit 1 changed, so only entry 0 is replaced. Entry 1 still holds folder two.
    f.OnSoundSource1Exit(f.m_ed_sec_sound_dir_1);
    const std::vector<std::string> second = f.m_lb_vwords_1->GetSoundsDirectories();
    ASSERT_GE(second.size(), 2u);
    EXPECT_EQ(second[0], three + "-false");
    EXPECT_EQ(second[1], two) << "leaving one edit keeps the other folder";

    // Unchanged: nothing is applied again.
    f.m_lb_vwords_1->SetSoundsDirectories({});
    // The list's folders were emptied, and edit 2 still holds the text it had at its last exit.
    // Exiting it must not apply folders again.
    f.OnSoundSource2Exit(f.m_ed_sec_sound_dir_2);
    EXPECT_TRUE(f.m_lb_vwords_1->GetSoundsDirectories().empty());
    // The only message is still the warning from the first exit.
    EXPECT_EQ(Messages().size(), 1u);
}

// GIVEN two bracket groups in a typed line THEN the link that says the
// first group's words shows a play mark (not a letter that reads as one more
// symbol), in either alphabet, and says the words.
TEST_F(MainFormTest, TheWordLinkOfATranscriptShowsAPlayMark)
{
    // The transcription maps are set per alphabet, and the loop runs the same check under each.
    TMainForm& f = Make();
    f.m_ipa_transcriptions = { { "this", "TIs" }, { "is", "Iz" } };
    f.m_apa_transcriptions = { { "this", "dh4s" }, { "is", "4z" } };
    for (QAction* alphabet : { f.m_act_use_IPA, f.m_act_use_APA }) {
        SCOPED_TRACE(alphabet->objectName().toStdString());
        // The alphabet is chosen before the text is set, so the transcript is built from the text
        // change in that alphabet.
        f.choose_phonetic(alphabet);
        f.m_rich_edit_text->setPlainText(QStringLiteral("This is. This is"));
        const QString shown = f.m_apl_transcript->toPlainText();
        // "]p" must not appear anywhere in the shown transcript.
        EXPECT_FALSE(shown.contains(QStringLiteral("]p"))) << shown.toStdString();
        // U+25B6 is the play mark. Its anchor must be play_word/ followed by the first group's
        // words, with the space percent-encoded, and only one such mark may exist.
        const QTextCursor mark = f.m_apl_transcript->document()->find(QString(QChar(0x25B6)));
        ASSERT_FALSE(mark.isNull()) << shown.toStdString();
        EXPECT_EQ(mark.charFormat().anchorHref(), QStringLiteral("play_word/This%20is/"));
        EXPECT_EQ(shown.count(QChar(0x25B6)), 1) << shown.toStdString();
    }
}

// Checks the transcript page in both alphabets and at another font size, and saves screenshots of
// a tip, the transcript and two pages of the window.
TEST_F(MainFormTest, TranscriptPageAndGrabs)
{
    TMainForm& f = Make();
    // If the family "IPA 2" is not installed, Qt falls back to the listed fonts, so phonetic
    // symbols still render in the grabs.
    QFont::insertSubstitutions(
        QStringLiteral("IPA 2"), { QStringLiteral("Doulos SIL"), QStringLiteral("DejaVu Sans") });
    f.m_ipa_transcriptions
        = { { "this", "TIs" }, { "is", "Iz" }, { "a", "E" }, { "much", "mQtF" }, { "shorter", "FC:tE" },
              { "sentence", "\"sentEns" }, { "say", "seI" }, { "it", "It" }, { "again", "E\"gen" } };
    f.m_apa_transcriptions = { { "this", "dh4s" }, { "is", "4z" } };

    f.m_rich_edit_text->setPlainText(
        QStringLiteral("This is a much shorter sentence.\nSay it again, Zorblat!"));
    const QString ipa = f.m_apl_transcript->toHtml();
    // The panel shows an IPA symbol, and keeps the unmapped word Zorblat as written.
    EXPECT_TRUE(f.m_apl_transcript->toPlainText().contains(QStringLiteral("ð")));
    EXPECT_TRUE(f.m_apl_transcript->toPlainText().contains(QStringLiteral("Zorblat")));

    // Choosing APA sets m_use_apa and redraws the panel with APA symbols. Choosing IPA clears the
    // flag.
    f.choose_phonetic(f.m_act_use_APA);
    EXPECT_TRUE(f.m_use_apa);
    EXPECT_TRUE(f.m_apl_transcript->toPlainText().contains(QStringLiteral("t͟h")));
    f.choose_phonetic(f.m_act_use_IPA);
    EXPECT_FALSE(f.m_use_apa);

    // Setting the selector's text alone must redraw the panel with the new point size.
    f.AdvOfficeFontSizeSelector_Transcript->setCurrentText(QStringLiteral("16"));
    EXPECT_TRUE(f.m_apl_transcript->toHtml().contains(QStringLiteral("16pt")));
    f.m_rich_edit_text->clear();
    // trimmed() allows leftover whitespace after the text is cleared. No other text may remain.
    EXPECT_TRUE(f.m_apl_transcript->toPlainText().trimmed().isEmpty());
    // The text is set again so the grabs below show a filled transcript.
    f.m_rich_edit_text->setPlainText(
        QStringLiteral("This is a much shorter sentence.\nSay it again, Zorblat!"));

    // A mapped word yields HTML with play_sound links. An unmapped word yields an empty string.
    EXPECT_TRUE(f.WordToHtml("sentence").contains(QStringLiteral("play_sound/consonant_s_sound/")));
    EXPECT_TRUE(f.WordToHtml("Zorblat").isEmpty());

    // Pictures to look at: a vowel tip and a transcript.
    const QString dir = GrabFolder();
    // The tip is drawn into m_rv_tip, which is resized before the grab so the saved image has a
    // fixed size.
    f.RenderTip(f.m_rv_vowel, f.m_catalogue.m_vowel_tips[12]);
    f.m_rv_tip->resize(420, 460);
    // QPixmap::save returns false if the file cannot be written, and that fails the test.
    EXPECT_TRUE(f.m_rv_tip->grab().save(dir + QStringLiteral("/vowel_tip.png")));
    f.m_ts_transcript->resize(640, 420);
    EXPECT_TRUE(f.m_ts_transcript->grab().save(dir + QStringLiteral("/transcript.png")));
    f.MainPageControl->setCurrentWidget(f.m_tb_vowels);
    f.resize(1028, 780);
    EXPECT_TRUE(f.grab().save(dir + QStringLiteral("/main_window_vowels.png")));
    f.MainPageControl->setCurrentWidget(f.m_tb_simple_rules);
    // Choosing two-vowel item 3 and running its handler puts a tip on the rules page before it is
    // grabbed.
    f.m_cb_two_vowel->setCurrentIndex(3);
    f.OnTwoVowelsChange(f.m_cb_two_vowel);
    EXPECT_TRUE(f.grab().save(dir + QStringLiteral("/main_window_rules.png")));
}

// The rule handlers list words from index files under the user's exercise folder. This test writes
// those files and counts the listed entries.
TEST_F(MainFormTest, RuleChoicesListTheirIndexFile)
{
    TMainForm& f = Make();
    f.m_user_name = "ann";
    f.m_exercise_name = "Defaults";
    // Three lines, so three entries are expected when this file is listed.
    folder.write("ann/Defaults/silents/silentb.idx", "de[b]t.wav\nlam[b].wav\nclim[b].wav\n");
    folder.write("ann/Defaults/ends/end_en.idx", "cat[s].wav\n");

    // GIVEN a silent-letter choice with an index file WHEN it is chosen THEN its words are listed.
    f.m_cb_silent_letter->setCurrentIndex(1);
    // Item 1 lists the three entries of silentb.idx and makes this list the focused one.
    f.OnSilentLetterChange(f.m_cb_silent_letter);
    EXPECT_EQ(f.m_lb_silent_letter->GetCount(), 3);
    EXPECT_EQ(f.m_focused_list_box, f.m_lb_silent_letter);

    // The rule in general lists nothing.
    f.m_cb_silent_letter->setCurrentIndex(0);
    // Item 0 is the rule in general, and it empties the list.
    f.OnSilentLetterChange(f.m_cb_silent_letter);
    EXPECT_EQ(f.m_lb_silent_letter->GetCount(), 0);

    // "Ending with -S" lists End_En.idx; "Ending with -ED" empties the list.
    f.m_cb_end_D_or_S->setCurrentIndex(4);
    f.OnEndDorSChange(f.m_cb_end_D_or_S);
    // The one line of end_en.idx gives one entry.
    EXPECT_EQ(f.m_lb_end_D_or_S->GetCount(), 1);
    f.m_cb_end_D_or_S->setCurrentIndex(0);
    f.OnEndDorSChange(f.m_cb_end_D_or_S);
    EXPECT_EQ(f.m_lb_end_D_or_S->GetCount(), 0);

    // A pattern without an index file leaves the list empty, and says nothing.
    f.m_cb_silent_letter->setCurrentIndex(2);
    f.OnSilentLetterChange(f.m_cb_silent_letter);
    EXPECT_EQ(f.m_lb_silent_letter->GetCount(), 0);
    // A missing index file must not produce any message box.
    EXPECT_TRUE(Messages().empty());
}

// Checks that the transcript is updated incrementally: a keystroke rewrites only a few characters,
// and switching alphabet or size shows the first screens at once and appends the rest.
TEST_F(MainFormTest, TranscriptRedrawsOnlyWhatAKeystrokeChanges)
{
    TMainForm& f = Make();
    f.m_ipa_transcriptions = { { "this", "TIs" }, { "is", "Iz" }, { "a", "E" }, { "much", "mQtF" },
        { "shorter", "FC:tE" }, { "sentence", "\"sentEns" }, { "cat", "kAt" }, { "top", "tBp" } };
    f.m_apa_transcriptions = { { "this", "dh4s" }, { "is", "4z" }, { "cat", "k)t" }, { "top", "tGp" } };
    QString text;
    // 1000 segments, each with a distinct "zzz<i>" marker and a newline after every tenth (i % 10
    // == 9), give 100 lines of ten segments.
    for (int i = 0; i < 1000; ++i)
        text += QStringLiteral("This is a cat, much shorter sentence zzz%1 top %2")
                    .arg(i)
                    .arg(QLatin1String(i % 10 == 9 ? "\n" : ""));
    f.m_rich_edit_text->setPlainText(text);
    // qWaitFor processes events until Filling() turns false, or gives up after 30 seconds.
    auto filled = [&] { return QTest::qWaitFor([&] { return !f.m_transcript_document->Filling(); }, 30000); };
    ASSERT_TRUE(filled());
    QTextDocument* panel = f.m_apl_transcript->document();
    const int size = panel->characterCount();
    // The text must be large enough that a full rewrite would stand out against the 100-character
    // limit below.
    ASSERT_GT(size, 30000);

    // Each contentsChange carries position, characters removed and characters added, and the loop
    // sums the last two.
    QSignalSpy changes(panel, &QTextDocument::contentsChange);
    QTextCursor typing(f.m_rich_edit_text->document());
    // The first match of "zzz500" is segment 500. Inserting "9" right after it turns the marker
    // into "zzz5009".
    typing.setPosition(text.indexOf(QStringLiteral("zzz500")) + 6);
    typing.insertText(QStringLiteral("9"));
    int rewritten = 0;
    for (const QList<QVariant>& change : changes)
        rewritten += change[1].toInt() + change[2].toInt();
    // The panel must keep the same QTextDocument, not swap in a new one.
    EXPECT_EQ(f.m_apl_transcript->document(), panel);
    EXPECT_LT(rewritten, 100) << "a keystroke rewrote " << rewritten << " characters of " << size;
    EXPECT_TRUE(f.m_apl_transcript->toPlainText().contains(QStringLiteral("zzz5009")));

    // Switching the alphabet or the size changes what the panel shows once:
    // the first screens are there before the panel is next painted, and the
    // rest of the text is only added below them, never rewritten.
    const struct {
        const char* step;
        std::function<void()> act;
        QString shown;
    } switches[] = {
        { "to APA", [&] { f.choose_phonetic(f.m_act_use_APA); }, QStringLiteral("t\u035Fh") },
        { "to size 16", [&] { f.AdvOfficeFontSizeSelector_Transcript->setCurrentText(QStringLiteral("16")); },
            QStringLiteral("t\u035Fh") },
        { "to IPA", [&] { f.choose_phonetic(f.m_act_use_IPA); }, QStringLiteral("\u00F0") },
    };
    for (const auto& s : switches) {
        s.act();
        QTextDocument* shown = f.m_apl_transcript->document();
        // Right after the switch the first block already shows the new symbols, while Filling()
        // says the rest is still pending.
        EXPECT_TRUE(shown->firstBlock().text().contains(s.shown)) << s.step;
        EXPECT_TRUE(f.m_transcript_document->Filling()) << s.step << ": all written at once";
        const int before = shown->characterCount();
        QSignalSpy added(shown, &QTextDocument::contentsChange);
        ASSERT_TRUE(filled()) << s.step;
        // The document must not be replaced while the fill runs.
        EXPECT_EQ(f.m_apl_transcript->document(), shown) << s.step;
        for (const QList<QVariant>& change : added) {
            // characterCount() includes the final paragraph separator, so appending at the end
            // happens at position before - 1. Nothing may land earlier, and nothing may be
            // removed.
            EXPECT_GE(change[0].toInt(), before - 1) << s.step;
            EXPECT_EQ(change[1].toInt(), 0) << s.step;
        }
        // "zzz999" is in the last segment, so its presence shows the fill reached the end.
        EXPECT_TRUE(f.m_apl_transcript->toPlainText().contains(QStringLiteral("zzz999"))) << s.step;
    }

    // The same text as one line, in the shown window: a keystroke in its
    // middle rewrites a few of its lines on screen, not the whole line.
    f.m_first_activation = false; // the window as after the log-in
    // The window is shown with the transcript page current, so the panel is laid out on screen.
    f.resize(1000, 700);
    f.show();
    f.MainPageControl->setCurrentWidget(f.m_ts_transcript);
    // Replacing every newline with a space makes the whole text a single paragraph of over 30000
    // characters.
    const QString oneLine = QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '));
    f.m_rich_edit_text->setPlainText(oneLine);
    ASSERT_TRUE(filled());
    QTextDocument* longLine = f.m_apl_transcript->document();
    const int longSize = longLine->characterCount();
    QSignalSpy lineChanges(longLine, &QTextDocument::contentsChange);
    typing = QTextCursor(f.m_rich_edit_text->document());
    typing.setPosition(oneLine.indexOf(QStringLiteral("zzz500")) + 6);
    typing.insertText(QStringLiteral("9"));
    rewritten = 0;
    for (const QList<QVariant>& change : lineChanges)
        rewritten += change[1].toInt() + change[2].toInt();
    EXPECT_EQ(f.m_apl_transcript->document(), longLine);
    // The keystroke's update must be finished at once, with no fill pending.
    EXPECT_FALSE(f.m_transcript_document->Filling());
    // The limit is 2000 here rather than 100, since the change falls inside one very long
    // paragraph.
    EXPECT_LT(rewritten, 2000) << "a keystroke rewrote " << rewritten << " characters of " << longSize;
    EXPECT_TRUE(f.m_apl_transcript->toPlainText().contains(QStringLiteral("zzz5009")));
}
