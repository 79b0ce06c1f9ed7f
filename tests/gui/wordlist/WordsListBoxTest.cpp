#include "core/wordlist/WordsListObserver.h"
#include "gui/Messages.h"
#include "gui/widgets/TListBoxThread.h"
#include "gui/widgets/WordsListBox.h"
#include "support/MainFormFixture.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

using sonorith::test::TempProgramFolder;

namespace {


class WordsListBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sonorith::test::RecordBoxes(false);
    }
    void TearDown() override { sonorith::SetMessageHook(nullptr); }

    std::vector<std::string> Words(const TWordsListBox& box) const
    {
        std::vector<std::string> words;
        for (const auto& row : box.List().Items().Rows())
            words.push_back(row.word);
        return words;
    }

    // Runs the GUI thread's queue until `done` holds (at most five seconds).
    template <typename Done>
    bool ProcessUntil(Done done)
    {
        QElapsedTimer timer;
        timer.start();
        while (!done() && timer.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(1);
        }
        return done();
    }

    TempProgramFolder folder;
};

TEST_F(WordsListBoxTest, FreshControlDefaults)
{
    TWordsListBox box(nullptr, QStringLiteral("m_lb_test"));
    EXPECT_EQ(box.objectName(), QStringLiteral("m_lb_test"));
    EXPECT_EQ(box.GetNumRepeating(), 1);
    EXPECT_EQ(box.GetInterval(), 0);
    EXPECT_EQ(box.GetNumSoundRepeating(), 0);
    EXPECT_EQ(box.List().GetMinWordLength(), 0);
    EXPECT_EQ(box.List().GetMaxWordLength(), 0);
    EXPECT_FALSE(box.GetGrouped());
    EXPECT_FALSE(box.GetDisplayHiddenWords());
    EXPECT_TRUE(box.GetHighlightSearchPattern());
    EXPECT_TRUE(box.GetDisplayPatterns());
    EXPECT_EQ(box.GetHighlightIndex(), 0);
    EXPECT_EQ(box.GetSearchPattern(), "");
    EXPECT_EQ(box.HIDDEN_SYM_STR, "|");
    const QColor colours[] = { QColor(0, 0, 0), QColor(0, 0x80, 0), QColor(0x80, 0x80, 0x80), QColor(0xFF, 0, 0),
        QColor(0x80, 0, 0x80), QColor(0xFF, 0xFF, 0), QColor(0, 0, 0), QColor(0, 0, 0xFF), QColor(0xC0, 0xC0, 0xC0) };
    for (int slot = 0; slot < 9; ++slot)
        EXPECT_EQ(box.GetColor(slot), colours[slot]) << slot;
    EXPECT_FALSE(box.GetColor(9).isValid());

    box.SetWordMaxMinLength(8, 3);
    EXPECT_EQ(box.List().GetMaxWordLength(), 8);
    EXPECT_EQ(box.List().GetMinWordLength(), 3);
    box.Clear();
    EXPECT_EQ(box.List().Items().GetSavedIndex(), -1);
    EXPECT_TRUE(box.IsFileExist("anything.wav"));
    box.SetWordsList({ "apple.wav", "chair.wav" });
    box.CheckFileExist(true);
    EXPECT_TRUE(box.IsFileExist("chair.wav"));
    EXPECT_FALSE(box.IsFileExist("dog.wav"));
}

TEST_F(WordsListBoxTest, RowsSelectionAndErrorBoxes)
{
    folder.write("Words.lst", "c[a]t.wav\n[a.wav\nh[a]t.wav\n");
    TWordsListBox box;
    box.ListWords(folder.file("Words.lst"), "", true, false);
    // The unbalanced entry is shown in an "Error" box and the listing goes on.
    ASSERT_EQ(sonorith::test::Boxes().size(), 1u);
    EXPECT_EQ(sonorith::test::Boxes()[0].caption, QStringLiteral("Error"));
    EXPECT_EQ(sonorith::test::Boxes()[0].text, QStringLiteral("[a.wav"));
    ASSERT_EQ(box.model()->rowCount(), 2);
    EXPECT_EQ(box.model()->index(1, 0).data().toString(), QStringLiteral("[a]hat_h[a]t.wav-"));

    // The view's selection is the list's item index, both ways.
    box.SetItemIndex(1);
    EXPECT_TRUE(box.selectionModel()->isRowSelected(1, {}));
    box.selectionModel()->setCurrentIndex(box.model()->index(0, 0), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(box.GetItemIndex(), 0);
    EXPECT_TRUE(box.IsSelected(0));
    EXPECT_FALSE(box.IsSelected(1));

    // A save that cannot be written says so.
    box.SaveData(folder.file("no/such/folder/Words.lst"));
    ASSERT_EQ(sonorith::test::Boxes().size(), 2u);
    EXPECT_EQ(sonorith::test::Boxes()[1].caption, QStringLiteral("Error"));
}

TEST_F(WordsListBoxTest, ListedMarkedWordsAreDrawnInTheirColours)
{
    folder.write("Words.lst", "ch[ai]r.wav\nk{n}ow.wav\n|h[ea]d+s.wav\ns(ai)d.wav\n");
    TWordsListBox box;
    box.SetDisplayHiddenWords(true);
    box.resize(220, 120);
    box.ListWords(folder.file("Words.lst"), "", true, false);
    box.SetHighlightIndex(-1);
    box.show();
    QCoreApplication::processEvents();
    const QImage image = box.grab().toImage();
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../grabs");
    QDir().mkpath(dir);
    image.save(dir + QStringLiteral("/word-list.png"));
    auto has = [&](const QColor& colour) {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelColor(x, y) == colour)
                    return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(has(box.GetColor(3)));  // pattern letters
    EXPECT_TRUE(has(box.GetColor(2)));  // silent letters
    EXPECT_TRUE(has(box.GetColor(4)));  // exception letters
    EXPECT_TRUE(has(box.GetColor(8)));  // the hidden word's row
}

// Records which observer was told, on which thread, with what.
struct Probe : Observer {
    std::vector<std::string>* log = nullptr;
    std::string name;
    void Update(Subject* subject) override
    {
        auto* list = dynamic_cast<WordsListSubject*>(subject);
        const bool gui = QThread::currentThread() == QCoreApplication::instance()->thread();
        log->push_back(name + ":" + (list ? list->GetCurrentWord() : "?") + (gui ? "@gui" : "@worker"));
    }
};

TEST_F(WordsListBoxTest, ObserversAreToldInOrderOnTheGuiThread)
{
    std::vector<std::string> log;
    Probe first, second;
    first.log = second.log = &log;
    first.name = "first";
    second.name = "second";
    TWordsListBox box;
    box.Attach(&first);
    box.Attach(&second);

    box.SetCurrentPlayedWord("[ai]chair_ch[ai]r.wav-");
    EXPECT_EQ(log, (std::vector<std::string> { "first:chair@gui", "second:chair@gui" }));

    // Raised on another thread: told on the GUI thread, with the word it
    // played then, even when the list played another word meanwhile.
    log.clear();
    std::thread worker([&] { box.SetCurrentPlayedWord("|[a]pple.wav"); });
    worker.join();
    EXPECT_TRUE(log.empty());
    box.GetSubject().SetCurrentWord("[o]dog_d[o]g.wav-");
    ASSERT_TRUE(ProcessUntil([&] { return log.size() == 4; }));
    EXPECT_EQ(log, (std::vector<std::string> { "first:dog@gui", "second:dog@gui", "first:apple@gui",
                                               "second:apple@gui" }));
}

TEST_F(WordsListBoxTest, PatternObserverKeepsTheFormatOfEveryListing)
{
    folder.write("A.idx", "c[a]t.wav\n");
    TWordsListBox box;
    WordsListObserver patterns;
    box.Attach(&patterns);
    box.ListWords(folder.file("A.idx"), "*[a]*.wav", false, false);
    EXPECT_EQ(patterns.GetFormat(folder.file("A.idx")), "*[a]*.wav");
    // A word played rewrites the entry with the list's current format.
    patterns.SetFormat(folder.file("A.idx"), "stale");
    box.SetCurrentPlayedWord("c[a]t.wav");
    EXPECT_EQ(patterns.GetFormat(folder.file("A.idx")), "*[a]*.wav");
    // A file never listed is entered with an empty format.
    EXPECT_EQ(patterns.GetFormat("never.idx"), "");
    EXPECT_EQ(patterns.GetFormats().count("never.idx"), 1u);
    // An empty file keeps the subject's file and format.
    box.GetSubject().SetListFormat("", "*[o]*.wav");
    EXPECT_EQ(box.GetSubject().GetFormat(), "*[a]*.wav");
}

class LetterThreadTest : public WordsListBoxTest {
protected:
    void SetUp() override
    {
        WordsListBoxTest::SetUp();
        // Enough files that a search is still running when it is replaced.
        for (int i = 0; i < 400; ++i) {
            folder.write("User/a" + std::to_string(i) + "a.wav", "RIFF");
            folder.write("User/b" + std::to_string(i) + "b.wav", "RIFF");
        }
        folder.write("Own/own.wav", "RIFF");
        box.SetSoundsDirectories({ folder.file("User"), folder.file("Own") });
    }

    void TearDown() override
    {
        delete thread;
        WordsListBoxTest::TearDown();
    }

    // As the main window lists a letter: the thread it holds is replaced.
    void Start(const std::string& letter) { TListBoxThread::ListLetter(thread, &box, letter); }

    bool OnlyLetter(char lower) const
    {
        for (const auto& row : box.List().Items().Rows()) {
            if (row.word.find(lower) == std::string::npos)
                return false;
        }
        return true;
    }

    TWordsListBox box;
    TListBoxThread* thread = nullptr;
};

TEST_F(LetterThreadTest, SecondLetterReplacesTheFirst)
{
    // The first letter's search is replaced while it runs.
    Start("A");
    Start("B");
    ASSERT_TRUE(ProcessUntil([&] { return box.GetCount() == 400; }));
    EXPECT_TRUE(OnlyLetter('b'));
    EXPECT_EQ(box.GetSearchPattern(), "*B*.wav");

    // The first letter's search had finished and handed its words over, but
    // the GUI thread had not shown them yet when the second letter came.
    Start("A");
    thread->wait();
    Start("B");
    bool showedA = false;
    QObject::connect(box.model(), &QAbstractItemModel::modelReset, &box, [&] { showedA |= !OnlyLetter('b'); });
    ASSERT_TRUE(ProcessUntil([&] { return thread->isFinished(); }));
    // Let every queued hand-over arrive.
    QElapsedTimer settle;
    settle.start();
    ProcessUntil([&] { return settle.elapsed() > 300; });
    EXPECT_EQ(box.GetCount(), 400);
    EXPECT_TRUE(OnlyLetter('b'));
    EXPECT_FALSE(showedA);
}

TEST_F(LetterThreadTest, LetterWithoutWordsLeavesTheListEmpty)
{
    Start("B");
    ASSERT_TRUE(ProcessUntil([&] { return box.GetCount() == 400; }));
    box.SetItemIndex(5);
    Start("Q");
    EXPECT_EQ(box.GetItemIndex(), -1);
    ASSERT_TRUE(ProcessUntil([&] { return box.GetCount() == 0; }));
    EXPECT_EQ(box.GetItemIndex(), -1);
}

TEST_F(MainFormTest, MainObserverIsToldBeforeThePatternObserver)
{
    TMainForm& form = Make();
    const std::vector<TWordsListBox*> patternLists = { form.m_lb_vwords_1, form.m_lb_vwords_2, form.m_lb_cwords_1,
        form.m_lb_cwords_2, form.m_lb_silent_letter, form.m_lb_double_letter, form.m_lb_two_vowel,
        form.m_lb_end_D_or_S };
    const std::vector<TWordsListBox*> otherLists = { form.m_lb_alphabet, form.m_lb_similar_vwords,
        form.m_lb_similar_cwords, form.m_lwb_all_words, form.m_lwb_selected_words, form.m_lwb_review_words,
        form.m_wlb_short_words, form.m_wlb_long_words };
    for (TWordsListBox* list : patternLists) {
        const std::list<Observer*> expected = { &form.m_main_observer, &form.m_pattern_observer };
        EXPECT_EQ(list->GetSubject().GetObservers(), expected) << list->objectName().toStdString();
    }
    for (TWordsListBox* list : otherLists) {
        const std::list<Observer*> expected = { &form.m_main_observer };
        EXPECT_EQ(list->GetSubject().GetObservers(), expected) << list->objectName().toStdString();
    }
    // A listing reaches both: the word shown and the format kept.
    folder.write("Vowels/long_a.idx", "ch[ai]r.wav\n");
    form.m_lb_vwords_1->ListWords(folder.file("Vowels/long_a.idx"), "*[ai]*.wav", false, false);
    EXPECT_EQ(form.m_pattern_observer.GetFormat(folder.file("Vowels/long_a.idx")), "*[ai]*.wav");
    form.m_lb_vwords_1->SetCurrentPlayedWord("[ai]chair_ch[ai]r.wav-");
    EXPECT_EQ(form.m_current_word, "chair");
}

TEST_F(MainFormTest, SoundRuleAndFindListsKeepTheirRowsInTheOrderOfTheirTexts)
{
    TMainForm& form = Make();
    auto words = [](const TWordsListBox* list) {
        std::vector<std::string> shown;
        for (const auto& row : list->List().Items().Rows())
            shown.push_back(row.word);
        return shown;
    };
    // GIVEN an index file in the order of its bare words
    const std::string alphabetical = "[a]ble.wav\r\n[a]ged.wav\r\n[ai]d.wav\r\nd[ay].wav\r\npl[ai]n.wav\r\nw[a]le.wav\r\n";
    folder.write("Vowels/long_a.idx", alphabetical);
    const std::string file = folder.file("Vowels/long_a.idx");
    for (TWordsListBox* list : { form.m_lb_vwords_1, form.m_lb_vwords_2, form.m_lb_cwords_1, form.m_lb_cwords_2,
             form.m_lb_silent_letter, form.m_lb_double_letter, form.m_lb_two_vowel, form.m_lb_end_D_or_S }) {
        const std::string name = list->objectName().toStdString();
        // WHEN it is grouped THEN each pattern's words stand together
        list->ListWords(file, "", true, false);
        EXPECT_EQ(words(list),
            (std::vector<std::string> {
                "[a]ble.wav", "[a]ged.wav", "w[a]le.wav", "[ai]d.wav", "pl[ai]n.wav", "d[ay].wav" }))
            << name;
        // WHEN it is listed alphabetically, and a word is hidden and shown again
        list->ListWords(file, "", false, false);
        list->SetDisplayHiddenWords(true);
        list->SetItemIndex(-1);
        list->SetItemIndex(1);
        list->DeleteInsertWords();
        EXPECT_EQ(words(list).back(), "|[a]ged.wav") << name;
        list->SetItemIndex(-1);
        list->SetItemIndex(list->GetCount() - 1);
        list->DeleteInsertWords();
        // THEN the word is back in its place, on show and in the file
        EXPECT_EQ(words(list),
            (std::vector<std::string> {
                "[a]ble.wav", "[a]ged.wav", "[ai]d.wav", "d[ay].wav", "pl[ai]n.wav", "w[a]le.wav" }))
            << name;
        EXPECT_EQ(folder.read("Vowels/long_a.idx"), alphabetical) << name;
    }

    // GIVEN recordings spread over two sound folders
    folder.write("First/zoo.wav", "RIFF");
    folder.write("Second/apple.wav", "RIFF");
    folder.write("Second/moon.wav", "RIFF");
    for (TWordsListBox* list : { form.m_lwb_all_words, form.m_lwb_selected_words }) {
        list->SetSoundsDirectories({ folder.file("First"), folder.file("Second"), folder.file("Sounds") });
        // WHEN the Find page lists them THEN they stand in one alphabetical order
        list->ListDirectoryWords("*.wav", true, false, false, QDate::currentDate());
        EXPECT_EQ(words(list), (std::vector<std::string> { "apple.wav", "moon.wav", "zoo.wav" }))
            << list->objectName().toStdString();
    }
}

} // namespace
