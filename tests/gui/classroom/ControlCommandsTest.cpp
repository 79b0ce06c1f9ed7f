#include "support/MainFormFixture.h"

#include "gui/widgets/WordsListBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>

namespace {

void FillList(TWordsListBox* list, const std::vector<std::string>& words)
{
    list->Clear();
    for (const std::string& word : words)
        list->List().Items().AddWord(word, "", false, true);
}

} // namespace

using ControlCommandsTest = MainFormTest;

TEST_F(ControlCommandsTest, CheckCommandTable)
{
    TMainForm& f = Make();
    // The movie page's standard box, as the movie player's page builds it.
    auto* repeat = new QCheckBox(QStringLiteral("Repeat"), &f);
    repeat->setObjectName(QStringLiteral("m_cb_repeat"));
    int repeatClicks = 0;
    QObject::connect(repeat, &QCheckBox::clicked, [&] { ++repeatClicks; });
    int officeClicks = 0;
    for (QCheckBox* box : { f.m_cb_APA, f.m_cb_sound_1, f.m_cb_display_legends })
        QObject::connect(box, &QCheckBox::clicked, [&] { ++officeClicks; });

    struct Case {
        const char* link;
        QCheckBox* box;
        bool checked;
        int repeatClicks;
    };
    repeat->setChecked(true);
    f.m_cb_sound_1->setChecked(false);
    f.m_cb_display_legends->setChecked(true);
    const Case cases[] = {
        { "cmd.php?snr_cmd/check_cmd/apply apa/TRUE/", f.m_cb_APA, true, 0 },
        { "cmd.php?snr_cmd/check_cmd/Apply APA/no/", f.m_cb_APA, false, 0 },
        { "cmd.php?snr_cmd/check_cmd/Sound 1/true/", f.m_cb_sound_1, true, 0 },
        { "cmd.php?snr_cmd/check_cmd/DISPLAY LEGEND WINDOW/false", f.m_cb_display_legends, false, 0 },
        // Standard boxes are named, and their click handler runs on a change.
        { "cmd.php?snr_cmd/check_cmd/m_cb_repeat/yes/", repeat, false, 1 },
        { "cmd.php?snr_cmd/check_cmd/m_cb_repeat/false/", repeat, false, 1 },
        { "cmd.php?snr_cmd/check_cmd/M_CB_REPEAT/True/", repeat, true, 2 },
        // A caption is not a name, nor the other way round.
        { "cmd.php?snr_cmd/check_cmd/Repeat/false/", repeat, true, 2 },
        { "cmd.php?snr_cmd/check_cmd/m_cb_sound_1/false/", f.m_cb_sound_1, true, 2 },
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(f.ExecuteCommand(c.link));
        EXPECT_EQ(c.box->isChecked(), c.checked) << c.link;
        EXPECT_EQ(repeatClicks, c.repeatClicks) << c.link;
    }
    EXPECT_EQ(officeClicks, 0);
}

TEST_F(ControlCommandsTest, EditCommandsAndWordLengths)
{
    TMainForm& f = Make();
    struct Case {
        const char* link;
        QSpinBox* edit;
        int value;
    };
    const Case cases[] = {
        { "cmd.php?snr_cmd/edit_cmd/WORD_REPEAT_TIMES/3/", f.m_ud_repetition, 3 },
        { "cmd.php?snr_cmd/edit_cmd/vc_repeat_times/4/", f.m_ud_vowel_repetition, 4 },
        { "cmd.php?snr_cmd/edit_cmd/interval_in_seconds/5/", f.m_ud_interval, 5 },
        { "cmd.php?snr_cmd/edit_cmd/interval_in_seconds/7", f.m_ud_interval, 5 }, // no closing slash
        { "cmd.php?snr_cmd/edit_cmd/interval_in_seconds/x/", f.m_ud_interval, 5 },
        { "cmd.php?snr_cmd/edit_cmd/no_such_edit/9/", f.m_ud_repetition, 3 },
        { "cmd.php?snr_cmd/m_ed_word_max/7/", f.m_ed_word_max, 7 },
        { "cmd.php?snr_cmd/m_ed_word_min/3/", f.m_ed_word_min, 3 },
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(f.ExecuteCommand(c.link));
        EXPECT_EQ(c.edit->value(), c.value) << c.link;
    }
}

TEST_F(ControlCommandsTest, ButtonCommands)
{
    TMainForm& f = Make();
    f.m_first_activation = false;
    f.resize(1400, 900);
    f.show();
    QApplication::processEvents();

    // GIVEN the page area at its normal height
    const QList<int> normal = f.m_sp_top_down->sizes();
    EXPECT_TRUE(f.ExecuteCommand("cmd.php?snr_cmd/btn_cmd/maximize_browser/"));
    EXPECT_EQ(f.m_sp_top_down->sizes().value(0), 0);
    EXPECT_EQ(f.m_tb_nav_up->toolTip(), QStringLiteral("Minimize"));
    EXPECT_TRUE(f.ExecuteCommand("cmd.php?snr_cmd/btn_cmd/MINIMIZE_BROWSER/"));
    EXPECT_EQ(f.m_sp_top_down->sizes().value(0), StandardPageHeight);
    EXPECT_EQ(f.m_tb_nav_up->toolTip(), QStringLiteral("Maximize"));

    // add_word takes its word into the word box; without one the box stays
    f.m_ed_word->setText(QStringLiteral("dog"));
    EXPECT_TRUE(f.ExecuteCommand("cmd.php?snr_cmd/btn_cmd/add_word/"));
    EXPECT_EQ(f.m_ed_word->text(), QStringLiteral("dog"));
    EXPECT_TRUE(f.ExecuteCommand("cmd.php?snr_cmd/btn_cmd/add_word/cat/"));
    EXPECT_EQ(f.m_ed_word->text(), QStringLiteral("cat"));
    EXPECT_EQ(f.m_current_word, "cat");

    // The search shows its tip first, and with no recording found the
    // download page: each is closed as it shows.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    closer.start(50);
    EXPECT_TRUE(f.ExecuteCommand("cmd.php?snr_cmd/btn_cmd/search_words/b[ea]t/"));
    closer.stop();
    EXPECT_EQ(f.MainPageControl->currentWidget(), f.m_tb_find);
    EXPECT_EQ(f.m_ed_words_pattern->text(), QStringLiteral("b[ea]t"));

    // pick_word on the alphabet page does nothing
    f.MainPageControl->setCurrentWidget(f.m_tb_alphabets);
    EXPECT_TRUE(f.ExecuteCommand("cmd.php?snr_cmd/btn_cmd/pick_word/"));
    EXPECT_EQ(f.m_vowel_quiz_index, -1);
    EXPECT_EQ(f.m_consonant_quiz_index, -1);

    Messages().clear();
    f.m_focused_list_box = nullptr;
    EXPECT_TRUE(f.ExecuteCommand("cmd.php?snr_cmd/btn_cmd/right_click_list_box/"));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].caption, QStringLiteral("Help"));
    EXPECT_EQ(Messages()[0].text, QStringLiteral("Please select a word in a word list box first!"));

    EXPECT_TRUE(f.ExecuteCommand("cmd.php?snr_cmd/btn_cmd/dictate/"));
    EXPECT_EQ(f.m_memo_reading->textCursor().position(), f.m_memo_reading->toPlainText().size());
}

TEST_F(ControlCommandsTest, ListeningPick)
{
    TMainForm& f = Make();
    f.m_random = [] { return 12345; };

    // The vowel pick needs two similar words; the consonant pick plays one.
    FillList(f.m_lb_similar_vwords, { "bit" });
    bool tipShown = false;
    QString tipText;
    QTimer::singleShot(0, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            tipShown = true;
            for (QLabel* label : modal->findChildren<QLabel*>())
                tipText += label->text();
            modal->close();
        }
    });
    f.m_btn_pick_vowel_wordClick();
    EXPECT_TRUE(tipShown);
    EXPECT_TRUE(
        tipText.contains(QStringLiteral("There are not enough similar words to test your listening")));
    EXPECT_EQ(f.m_vowel_quiz_index, -1);

    FillList(f.m_lb_similar_cwords, { "thin" });
    ASSERT_EQ(f.m_lb_similar_cwords->GetCount(), 1);
    f.m_btn_pick_consonant_wordClick();
    EXPECT_EQ(f.m_consonant_quiz_index, 0);

    // With the first item hidden the pick is that item; a pick stays.
    f.m_lb_similar_vwords->SetDisplayHiddenWords(true);
    FillList(f.m_lb_similar_vwords, { "|bait", "bit", "beat" });
    ASSERT_EQ(f.m_lb_similar_vwords->GetCount(), 3);
    f.m_btn_pick_vowel_wordClick();
    EXPECT_EQ(f.m_vowel_quiz_index, 0);
    FillList(f.m_lb_similar_vwords, { "bit", "beat", "bet" });
    f.m_btn_pick_vowel_wordClick();
    EXPECT_EQ(f.m_vowel_quiz_index, 0);
    f.m_vowel_quiz_index = -1;
    f.m_btn_pick_vowel_wordClick();
    EXPECT_EQ(f.m_vowel_quiz_index, 12345 % 3);
}

// GIVEN the shown window WHEN the learner presses "Pick a word randomly"
// beside a similar-words list THEN the button stands over that list, on its
// page, and its press starts the listening test there: a word is picked
// (and kept), or, on the vowel page with fewer than two words, the learner
// is told there are not enough.
TEST_F(ControlCommandsTest, PickButtonsStandBesideTheSimilarWordsAndStartTheTest)
{
    TMainForm& f = Make();
    f.m_random = [] { return 12345; };
    f.m_first_activation = false;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f, 30000));
    f.resize(1366, 768);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.width() > 1300; }, 30000));
    auto* recognition = f.findChild<QCheckBox*>(QStringLiteral("m_cb_speech_recognition"));

    struct Case {
        const char* name;
        QWidget* page;
        QToolButton* button;
        TWordsListBox* list;
        int* quiz;
        std::vector<std::string> words;
        int picked;    // the quiz index after the press
        bool tipShown; // "There are not enough similar words..."
    };
    const Case cases[] = {
        { "vowels", f.m_tb_vowels, f.m_btn_pick_vowel_word, f.m_lb_similar_vwords, &f.m_vowel_quiz_index,
            { "bit", "beat", "bet" }, 12345 % 3, false },
        { "vowels, one word", f.m_tb_vowels, f.m_btn_pick_vowel_word, f.m_lb_similar_vwords,
            &f.m_vowel_quiz_index, { "bit" }, -1, true },
        { "consonants", f.m_tb_consonants, f.m_btn_pick_consonant_word, f.m_lb_similar_cwords,
            &f.m_consonant_quiz_index, { "thin", "sin", "fin", "tin" }, 12345 % 4, false },
        // One word is tested on the consonant page.
        { "consonants, one word", f.m_tb_consonants, f.m_btn_pick_consonant_word, f.m_lb_similar_cwords,
            &f.m_consonant_quiz_index, { "thin" }, 0, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.button, nullptr);
        f.MainPageControl->setCurrentWidget(c.page);
        ASSERT_TRUE(QTest::qWaitFor([&] { return c.button->isVisible(); }, 30000));
        // The whole caption where the column has room for it (its hint holds it always).
        EXPECT_TRUE(QTest::qWaitFor([&] { return c.button->text() == QStringLiteral("Pick a word randomly"); }, 30000))
            << c.button->text().toStdString() << " in " << c.button->width() << " px";
        EXPECT_TRUE(c.button->toolTip().startsWith(QStringLiteral("Pick a word randomly")));
        // Over its list, in the list's column, the whole button in view.
        EXPECT_EQ(c.button->parentWidget(), c.list->parentWidget());
        const QRect button = c.button->geometry();
        const QRect list = c.list->geometry();
        EXPECT_LE(button.bottom(), list.top());
        EXPECT_GE(button.left(), list.left() - 1);
        EXPECT_LE(button.right(), list.right() + 1);
        EXPECT_GT(button.height(), c.button->fontMetrics().height());
        EXPECT_TRUE(c.page->rect().contains(QRect(c.button->mapTo(c.page, QPoint()), button.size())));

        FillList(c.list, c.words);
        *c.quiz = -1;
        if (recognition)
            recognition->setChecked(true);
        QString tipText;
        QTimer::singleShot(0, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                for (QLabel* label : modal->findChildren<QLabel*>())
                    tipText += label->text();
                modal->close();
            }
        });
        QTest::mouseClick(c.button, Qt::LeftButton);
        EXPECT_EQ(*c.quiz, c.picked);
        EXPECT_EQ(tipText.contains(QStringLiteral("There are not enough similar words to test your listening")),
            c.tipShown)
            << tipText.toStdString();
        if (c.picked >= 0) {
            // The pick stays: a second press plays the same word again.
            QTest::mouseClick(c.button, Qt::LeftButton);
            EXPECT_EQ(*c.quiz, c.picked);
        }
        if (recognition && c.button == f.m_btn_pick_consonant_word) {
            EXPECT_FALSE(recognition->isChecked());
        }
    }
}
