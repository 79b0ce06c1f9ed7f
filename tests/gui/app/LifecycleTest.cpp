#include "support/MainFormFixture.h"

#include "core/app/Profile.h"
#include "core/app/StartupFiles.h"
#include "core/platform/StopSignals.h"
#include "core/platform/Paths.h"
#include "core/platform/SpeechSynthesizer.h"
#include "core/progress/WordScores.h"
#include "gui/WidgetHelpers.h"
#include "gui/dialogs/DownloadingSoundForm.h"
#include "gui/widgets/WebBrowser.h"
#include "gui/widgets/WordsListBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <sys/time.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {
bool HasSection(const std::string& path, const char* name)
{
    Profile p;
    ProfileSection s;
    return p.OpenForReading(path) == 0 && p.Load() == 0 && p.GetSection(name, s) == 0;
}
} // namespace

TEST_F(MainFormTest, FirstActivationRunsTheStartUpOnce)
{
    folder.write("tavrel.data", "[UserInfo]\r\nLogin = ann\r\nType = Defaults,Teacher,\r\nWordList = \r\n");
    folder.write("IPA.data", "ship~FIp\n");
    folder.write("ann_word_score.csv", "ship,9 1 0 1/2/2026\nsheep,10 0 0 1/2/2026\n");
    folder.write("ann/swords.lst", "ship\r\n");
    TMainForm& f = Make();
    StartUp("ann");

    EXPECT_TRUE(f.m_startup_complete);
    EXPECT_FALSE(f.m_first_activation);
    EXPECT_EQ(f.m_user_name, "ann");
    EXPECT_EQ(f.m_word_list_file, "Advanced.lst");
    EXPECT_EQ(f.m_ipa_transcriptions.at("SHIP"), "FIp");
    EXPECT_EQ(f.m_selected_words.count("ship"), 1u);
    ASSERT_EQ(f.m_aol_report->topLevelItemCount(), 2);
    EXPECT_EQ(f.m_aol_report->topLevelItem(0)->child(0)->text(2), "sheep"); // 10 right: complete
    EXPECT_EQ(f.m_aol_report->topLevelItem(1)->child(0)->text(2), "ship");  // 9 right: in progress
    EXPECT_EQ(f.m_aol_report->topLevelItem(1)->child(0)->text(8), "90");
    EXPECT_NE(f.m_legend_form, nullptr);
    // A missing user file is created with the defaults.
    EXPECT_TRUE(folder.exists("ann/tavrel.data"));
    EXPECT_TRUE(folder.exists("ann/mp3") || folder.exists("ann"));

    // A later activation does not show the dialog again; the note it saves
    // first gives a day without a note its empty page.
    f.m_ipa_transcriptions.clear();
    f.ActivateMainForm();
    EXPECT_TRUE(f.m_ipa_transcriptions.empty());
    const std::string note = "ann/" + sonorith::NoteFileName(f.m_date_reading_note->text());
    EXPECT_TRUE(folder.exists(note));
    EXPECT_EQ(folder.read(note), "");
}

namespace {
std::set<std::string> EnvironmentNames()
{
    std::set<std::string> names;
    for (char** entry = environ; entry && *entry; ++entry)
        names.insert(std::string(*entry, std::strcspn(*entry, "=")));
    return names;
}
} // namespace

// Libraries read the environment on their own threads (the speech engine's
// sound-server client while it sets up, as the window and its browsers
// start); a variable added meanwhile moves the table they read and the
// program can crash. Nothing may add one once the program runs.
TEST_F(MainFormTest, StartingUpAddsNoEnvironmentVariable)
{
    const std::set<std::string> before = EnvironmentNames();
    TMainForm& f = Make();
    StartUp("ann");
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f, 30000));
    f.ChantTTS1->Voices(); // waits for the speech engine's set-up
    std::vector<std::string> added;
    for (const std::string& name : EnvironmentNames())
        if (!before.count(name))
            added.push_back(name);
    EXPECT_EQ(added, std::vector<std::string>());
}

namespace {
// A learner logged in who has picked a word, typed a note and set the
// interval: what every way of ending must keep.
class WorkingSessionTest : public MainFormTest {
protected:
    // Returns the note file's path inside the program folder.
    std::string Begin(const std::string& name, const std::string& word, const QString& noteText, int interval)
    {
        TMainForm& f = Make();
        StartUp(QString::fromStdString(name));
        f.m_selected_words.insert(word);
        f.m_memo_reading->setPlainText(noteText);
        f.m_ud_interval->setValue(interval);
        return name + "/" + sonorith::NoteFileName(f.m_date_reading_note->text());
    }
};
} // namespace

TEST_F(WorkingSessionTest, CloseAfterStartUpWritesEverythingAndEndsWithCodeZero)
{
    const std::string note = Begin("bob", "sheep", "my note", 4);
    TMainForm& f = *form;
    ASSERT_TRUE(f.m_startup_complete);

    bool accept = true;
    f.FormClose(accept);

    EXPECT_TRUE(accept);
    EXPECT_EQ(f.RequestedExitCode(), 0); // a normal end
    EXPECT_TRUE(f.m_closing);
    EXPECT_EQ(folder.read("bob/swords.lst"), "sheep\r\n");
    EXPECT_EQ(folder.read(note), "my note");
    EXPECT_TRUE(HasSection(folder.file("tavrel.data"), "UserInfo"));
    EXPECT_NE(folder.read("bob/tavrel.data").find("Interval = 4"), std::string::npos);
    EXPECT_NE(folder.read("bob/tavrel.data").find("LastUsed = " + sonorith::FormatShortDate(QDate::currentDate()).toStdString()),
        std::string::npos);
    EXPECT_TRUE(HasSection(folder.file("bob/Advanced.lsttavrel.data"), "PatternSettings"));
}

// The learner's files are written while the goodbye window is read, so its
// dismissal has nothing left to do but end; a learner who stays for the live
// demonstration has the close save again.
TEST_F(WorkingSessionTest, TheGoodbyeWindowOnScreenFindsEverythingWrittenAndStayingSavesAgain)
{
    const std::string note = Begin("cara", "sheep", "goodbye note", 5);
    TMainForm& f = *form;
    ASSERT_TRUE(f.m_startup_complete);
    const auto written = [&](const char* word, const char* interval) {
        return folder.read("cara/swords.lst") == word && folder.read(note) == "goodbye note"
            && folder.read("cara/tavrel.data").find(interval) != std::string::npos;
    };

    bool writtenWhileShown = false;
    bool endingWhileShown = false;
    f.m_show_web_page_window = [&](QDialog& window) {
        window.show();
        writtenWhileShown = QTest::qWaitFor([&] { return written("sheep\r\n", "Interval = 5"); }, 30000);
        endingWhileShown = f.IsEnding();
        static_cast<TDownloadingSoundForm&>(window).m_btn_live_demo->click();
    };
    bool accept = true;
    f.FormClose(accept);
    EXPECT_TRUE(writtenWhileShown);
    EXPECT_TRUE(endingWhileShown);
    // Staying: the program is not ending, and what changes is saved at the
    // next close.
    EXPECT_FALSE(accept);
    EXPECT_FALSE(f.IsEnding());
    EXPECT_FALSE(f.m_closing);

    f.m_selected_words.insert("ship");
    f.m_ud_interval->setValue(6);
    f.m_show_web_page_window
        = [](QDialog& window) { static_cast<TDownloadingSoundForm&>(window).m_btn_close->click(); };
    accept = true;
    f.FormClose(accept);
    EXPECT_TRUE(accept);
    EXPECT_TRUE(f.IsEnding());
    EXPECT_TRUE(written("sheep\r\nship\r\n", "Interval = 6")) << folder.read("cara/swords.lst");
}

// GIVEN the screens smaller than the goodbye window's usual 790 x 654 (a
// netbook's 1024 x 600 less a panel, 1366 x 768 at 125 %) WHEN the learner
// closes THEN the window, frame and Close button included, lies in the free
// area of the screen; on the test's own screen it fits as it is.
TEST_F(WorkingSessionTest, TheGoodbyeWindowFitsTheScreenItIsOn)
{
    Begin("erin", "ship", "bye", 2);
    TMainForm& f = *form;
    const auto inside = [](TDownloadingSoundForm& w, const QRect& area) {
        const QRect close(w.m_btn_close->mapToGlobal(QPoint(0, 0)), w.m_btn_close->size());
        return area.contains(w.frameGeometry()) && area.contains(close) && w.m_btn_close->isVisible();
    };
    const QRect screens[] = { QRect(0, 0, 1024, 600 - 28), QRect(0, 0, 1093, 614 - 28), QRect(200, 30, 1093, 586) };
    std::vector<std::string> faults;
    f.m_show_web_page_window = [&](QDialog& window) {
        auto& goodbye = static_cast<TDownloadingSoundForm&>(window);
        window.show();
        // Making the page's view may make the window anew, which fits itself
        // again to its own screen then: the smaller areas are tried after that.
        if (!QTest::qWaitFor([&] { return goodbye.m_browser_sound_center->isVisible(); }, 60000))
            faults.push_back("the page never came");
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        if (!QTest::qWaitFor([&] { return inside(goodbye, f.screen()->availableGeometry()); }, 60000))
            faults.push_back("the test's screen");
        for (const QRect& area : screens) {
            goodbye.FitInto(area);
            QCoreApplication::sendPostedEvents();
            if (!QTest::qWaitFor([&] { return inside(goodbye, area); }, 60000)) {
                const QRect at = goodbye.frameGeometry();
                faults.push_back(std::to_string(area.width()) + "x" + std::to_string(area.height()) + ": the window at "
                    + std::to_string(at.x()) + "," + std::to_string(at.y()) + " " + std::to_string(at.width()) + "x"
                    + std::to_string(at.height()));
            }
            if (goodbye.width() < 600)
                faults.push_back("shrank more than the screen asks");
        }
        goodbye.m_btn_close->click();
    };
    bool accept = true;
    f.FormClose(accept);
    for (const std::string& fault : faults)
        ADD_FAILURE() << fault;
}

// GIVEN the program's copy of the goodbye page WHEN the learner closes THEN
// the window's first paint already shows the page's text, before the page's
// view (the web engine, slow to start on a busy machine) is made and before
// the learner's settings are written; the view then comes and takes its place.
namespace {
// Made at the close, or ahead of it (a quiet moment after the log-in): either
// way the goodbye window's first paint shows its text, before the page's view
// draws or starts its page and before the settings are written; then the
// page takes the text's place, and the settings are written while it is up.
class GoodbyeWindowTest : public WorkingSessionTest {
protected:
    void CloseAndWatchTheFirstPaint(bool ahead)
    {
        folder.write("site/Links/feedback.php",
            "<html><head><title>Bye</title></head><body><h1>Thank you</h1><p>See you tomorrow.</p></body></html>");
        const std::string note = Begin("fay", "ship", "last note", 3);
        TMainForm& f = *form;
        QPointer<TDownloadingSoundForm> made;
        if (ahead) {
            f.PrepareGoodbyeWindow();
            made = f.m_goodbye_window;
            ASSERT_NE(made, nullptr);
            ASSERT_TRUE(QTest::qWaitFor([&] { return made && made->Prepared(); }, 60000));
        }
        bool painted = false;
        bool textAtFirstPaint = false;
        bool viewBuiltAtFirstPaint = true;
        bool pageAtFirstPaint = true;
        bool writtenAtFirstPaint = true;
        bool pageTookItsPlace = false;
        bool writtenWhileShown = false;
        bool keyboardOnClose = false;
        bool closedByEscape = false;
        QDialog* shown = nullptr;
        f.m_show_web_page_window = [&](QDialog& window) {
            shown = &window;
            auto& goodbye = static_cast<TDownloadingSoundForm&>(window);
            ASSERT_NE(goodbye.m_page_text, nullptr);
            sonorith::WebBrowser& browser = *goodbye.m_browser_sound_center;
            sonorith::OnEvent(goodbye.m_page_text->viewport(), QEvent::Paint, [&] {
                if (std::exchange(painted, true))
                    return;
                textAtFirstPaint = goodbye.m_page_text->isVisible()
                    && goodbye.m_page_text->toPlainText().contains(QStringLiteral("See you tomorrow."));
                viewBuiltAtFirstPaint = browser.ViewBuilt();
                pageAtFirstPaint = browser.isVisible() || !browser.LocationURL().isEmpty();
                writtenAtFirstPaint = f.IsEnding();
            });
            window.show();
            pageTookItsPlace = QTest::qWaitFor(
                [&] {
                    return browser.ViewBuilt() && browser.LocationURL().endsWith(QStringLiteral("/Links/feedback.php"))
                        && !goodbye.m_page_text->isVisible();
                },
                300000);
            writtenWhileShown = QTest::qWaitFor([&] { return f.IsEnding(); }, 60000);
            // The keyboard is on Close, the page come: Escape ends it at
            // once, without the page's process.
            keyboardOnClose = goodbye.focusWidget() == goodbye.m_btn_close;
            QTest::keyClick(goodbye.focusWidget() ? goodbye.focusWidget() : &goodbye, Qt::Key_Escape);
            closedByEscape = !goodbye.isVisible();
            if (!closedByEscape)
                goodbye.m_btn_close->click();
        };
        bool accept = true;
        f.FormClose(accept);
        EXPECT_TRUE(keyboardOnClose);
        EXPECT_TRUE(closedByEscape);
        EXPECT_TRUE(painted);
        EXPECT_TRUE(textAtFirstPaint);
        // Made at the close, the view is made after the first paint; made
        // ahead, it was made then, and waits hidden.
        EXPECT_EQ(viewBuiltAtFirstPaint, ahead);
        EXPECT_FALSE(pageAtFirstPaint);
        EXPECT_FALSE(writtenAtFirstPaint);
        EXPECT_TRUE(pageTookItsPlace);
        EXPECT_TRUE(writtenWhileShown);
        EXPECT_TRUE(accept);
        EXPECT_EQ(folder.read(note), "last note");
        if (ahead)
            EXPECT_EQ(shown, made.data()) << "the window made ahead is the one shown";
    }
};
} // namespace

TEST_F(GoodbyeWindowTest, MadeAtTheCloseItShowsItsTextAtItsFirstPaintBeforeThePageAndTheSaving)
{
    CloseAndWatchTheFirstPaint(false);
}

TEST_F(GoodbyeWindowTest, MadeAheadItShowsItsTextAtItsFirstPaintBeforeThePageAndTheSaving)
{
    CloseAndWatchTheFirstPaint(true);
}

// The goodbye window made ahead is drawn once where no one sees it: beyond
// every screen, left alone by the window manager, not given the keyboard;
// then it is hidden again as the kind of window it was made, to be placed
// as any window when it is shown. Nothing brings it to the front meanwhile.
TEST_F(GoodbyeWindowTest, MadeAheadItIsDrawnOnceUnseen)
{
    Begin("hal", "ship", "a note", 2);
    TMainForm& f = *form;
    const Qt::WindowFlags flags = TDownloadingSoundForm(&f).windowFlags();
    struct Shown {
        QRect frame;
        Qt::WindowFlags flags;
        bool quiet;
    };
    std::vector<Shown> shows;
    int paints = 0;
    // Watches every goodbye window from its making on.
    struct Watch : QObject {
        std::function<void(QWidget*, QEvent::Type)> seen;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (auto* window = qobject_cast<TDownloadingSoundForm*>(watched))
                seen(window, event->type());
            return false;
        }
    } watch;
    watch.seen = [&](QWidget* window, QEvent::Type type) {
        if (type == QEvent::Show)
            shows.push_back(
                { window->frameGeometry(), window->windowFlags(), window->testAttribute(Qt::WA_ShowWithoutActivating) });
        else if (type == QEvent::Paint)
            ++paints;
    };
    qApp->installEventFilter(&watch);
    f.PrepareGoodbyeWindow();
    QPointer<TDownloadingSoundForm> made = f.m_goodbye_window;
    ASSERT_NE(made, nullptr);
    // Asked again, it is not made twice.
    f.PrepareGoodbyeWindow();
    EXPECT_EQ(f.m_goodbye_window, made);
    const bool prepared = QTest::qWaitFor([&] { return made && made->Prepared(); }, 60000);
    qApp->removeEventFilter(&watch);
    ASSERT_TRUE(prepared);
    EXPECT_GE(paints, 1) << "drawn";
    ASSERT_EQ(shows.size(), 1u);
    for (const QScreen* screen : QGuiApplication::screens())
        EXPECT_FALSE(shows[0].frame.intersects(screen->geometry())) << "seen on a screen";
    EXPECT_TRUE(shows[0].flags.testFlag(Qt::X11BypassWindowManagerHint)) << "the window manager sees it";
    EXPECT_TRUE(shows[0].quiet) << "it takes the keyboard";
    EXPECT_FALSE(made->isVisible());
    EXPECT_EQ(made->windowFlags(), flags);
    EXPECT_FALSE(made->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_FALSE(made->testAttribute(Qt::WA_Moved)) << "placed as any window when shown";
    EXPECT_FALSE(made->Timer1->isActive()) << "something brings it to the front";
}

TEST_F(WorkingSessionTest, LogOutOrShutDownKeepsTheNoteAndTheSettings)
{
    const std::string note = Begin("dora", "thin", "th as in thin", 3);
    TMainForm& f = *form;
    ASSERT_TRUE(f.m_startup_complete);

    f.EndOnStopSignal();

    EXPECT_EQ(f.RequestedExitCode(), 0);
    EXPECT_EQ(folder.read(note), "th as in thin");
    EXPECT_EQ(folder.read("dora/swords.lst"), "thin\r\n");
    EXPECT_NE(folder.read("dora/tavrel.data").find("Interval = 3"), std::string::npos);
    EXPECT_NE(folder.read("tavrel.data").find("Login = dora"), std::string::npos);
}

// The first log-in fills the window in steps, the event loop running
// between them. A close or a shut-down that comes meanwhile is carried out
// once every learner's file is read: ending in between would write the
// window's empty lists over the learner's files not yet read.
TEST_F(MainFormTest, ACloseOrShutDownDuringTheFirstLogInWaitsForTheLearnersFiles)
{
    struct Case {
        const char* name;
        void (*end)(TMainForm&);
    } cases[] = { { "close", [](TMainForm& f) { f.close(); } },
        { "stop signal", [](TMainForm& f) { f.EndOnStopSignal(); } } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.write("gil/tavrel.data", "[OTHER SETTINGS]\r\nInterval = 6\r\n");
        folder.write("gil/url_history.txt", "http://a.example/x\n");
        TMainForm& f = Make();
        // Asks for the end as soon as the event loop runs after the dialog.
        QTimer ender;
        bool asked = false;
        QObject::connect(&ender, &QTimer::timeout, [&] {
            if (!f.m_startup_complete || asked)
                return;
            asked = true;
            c.end(f);
        });
        ender.start(0);
        StartUp("gil");
        ASSERT_TRUE(asked);
        EXPECT_EQ(f.m_ud_interval->value(), 6);
        // Carried out after the start-up, with the learner's own settings.
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.IsEnding(); }, 30000));
        EXPECT_EQ(f.RequestedExitCode(), 0);
        EXPECT_NE(folder.read("gil/tavrel.data").find("Interval = 6"), std::string::npos);
        EXPECT_EQ(folder.read("gil/url_history.txt"), "http://a.example/x\n");
        form.reset();
    }
}

// The first log-in reads the learner's scores and lists the learner's
// recordings on a worker while the window paints; the window shows what
// reading them on its own thread shows.
TEST_F(MainFormTest, TheFirstLogInShowsTheLearnersRecordingsAndScoresAsReadingThemAgainDoes)
{
    // GIVEN a learner with score lines and recordings made over a month
    folder.write("gil_word_score.csv", "bread,12 0 0 11/30/2026\nship,3 1 0 12/1/2026\n");
    const QDate today(2026, 12, 14);
    for (int age = 0; age < 30; ++age) {
        const std::string name = "gil/Sounds/word" + std::to_string(age) + ".wav";
        folder.write(name, "RIFF");
        const qint64 when = QDateTime(today.addDays(-age), QTime(12, 0)).toSecsSinceEpoch();
        const timeval times[2] = { { when, 0 }, { when, 0 } };
        ASSERT_EQ(::utimes(folder.file(name).c_str(), times), 0);
    }
    TMainForm& f = Make();
    f.m_clock = [today] { return QDateTime(today, QTime(12, 0)); };
    struct Shown {
        std::vector<std::string> find, review;
        std::map<QDate, QString> calendar;
        std::map<std::string, std::string> scores;
    };
    const auto shown = [&f] {
        Shown s;
        for (int i = 0; i < f.m_lwb_selected_words->GetCount(); ++i)
            s.find.push_back(f.m_lwb_selected_words->GetItemText(i));
        for (int i = 0; i < f.m_lwb_review_words->GetCount(); ++i)
            s.review.push_back(f.m_lwb_review_words->GetItemText(i));
        const auto& items = f.PlannerMonthView1->Items();
        for (auto it = items.begin(); it != items.end(); ++it)
            s.calendar[it.key()] = it.value().caption + '|' + it.value().text;
        s.scores = f.m_word_scores;
        return s;
    };

    // WHEN the learner logs in as the program starts
    StartUp("gil");
    const Shown first = shown();
    EXPECT_FALSE(f.m_learner_files_loader.Pending());
    EXPECT_FALSE(f.m_learner_files) << "kept past the start-up";
    EXPECT_EQ(first.find.size(), 30u);
    EXPECT_FALSE(first.review.empty());
    EXPECT_LT(first.review.size(), 30u) << "the review list shows the review days only";
    EXPECT_EQ(first.calendar.size(), 30u);
    EXPECT_EQ(first.scores.size(), 2u);

    // THEN reading the files again on the window's thread shows the same
    f.RelistFindWords();
    f.FillLearningCalendar();
    const Shown again = shown();
    EXPECT_EQ(again.find, first.find);
    EXPECT_EQ(again.review, first.review);
    EXPECT_TRUE(again.calendar == first.calendar);
    sonorith::WordScores scores;
    ASSERT_TRUE(sonorith::ReadWordScores(folder.file("gil_word_score.csv"), scores));
    EXPECT_EQ(first.scores, scores);
}

// The learner's files read at log-in are read with a bound: a file of
// hundreds of megabytes in their place (a fault, a file copied over one) is
// refused at once with a message naming it, takes no memory, and is never
// written over, not even at close. The measure is a log-in with ordinary
// files in the same run.
TEST_F(MainFormTest, LearnersFilesFarLargerThanAnyRealOneAreRefusedAtLogInAndNeverWrittenOver)
{
    const qint64 huge = 300ll << 20;
    const std::string files[] = { "tavrel.data", "ann/tavrel.data", "ann/Advanced.lsttavrel.data",
        "ann/swords.lst", "ann_word_score.csv.pending" };
    folder.write("tavrel.data", "[UserInfo]\r\nLogin = bob\r\n");
    folder.write("bob/tavrel.data", "[OTHER SETTINGS]\r\nInterval = 2\r\n");
    folder.write("bob/swords.lst", "ship\r\n");
    folder.write("bob_word_score.csv.pending", "ship,1 0 0 1/2/2026\n");

    struct LogIn {
        qint64 ms;
        long grownKb;
    };
    const auto logIn = [&](const QString& user) {
        sonorith::test::ResetPeakMemory();
        const long before = sonorith::test::PeakMemoryKb();
        QElapsedTimer took;
        took.start();
        Make();
        StartUp(user);
        const LogIn done { took.elapsed(), sonorith::test::PeakMemoryKb() - before };
        std::printf("[ figures  ] log-in of %s: %lld ms, %ld kB more memory at the most\n",
            qPrintable(user), static_cast<long long>(done.ms), done.grownKb);
        return done;
    };
    const LogIn ordinary = logIn(QStringLiteral("bob"));
    bool accept = true;
    form->FormClose(accept);
    form.reset();
    LetDialogsRunAgain();

    for (const std::string& name : files) {
        folder.write(name, "");
        sonorith::test::WriteLargeFile(folder.file(name), "[UserInfo]\r\nship\r\n", huge);
    }
    Messages().clear();
    const LogIn withHugeFiles = logIn(QStringLiteral("ann"));
    EXPECT_LT(withHugeFiles.ms, ordinary.ms + 5000);
    EXPECT_LT(withHugeFiles.grownKb, ordinary.grownKb + 200 * 1024);
    for (const std::string& name : files) {
        const QString native = QString::fromStdString(sonorith::NativePath(folder.file(name)));
        EXPECT_EQ(std::count_if(Messages().begin(), Messages().end(),
                      [&](const sonorith::MessageRecord& m) {
                          return m.caption == "Error" && m.text.contains(native) && m.text.contains("300 MB");
                      }),
            1)
            << name << " told once, with its size";
    }

    // The learner works and closes: nothing is written over those files.
    form->m_selected_words.insert("sheep");
    form->m_ud_interval->setValue(3);
    accept = true;
    form->FormClose(accept);
    for (const std::string& name : files) {
        const QFileInfo kept(QString::fromStdString(folder.file(name)));
        EXPECT_EQ(kept.size(), huge) << name;
        QFile head(kept.filePath());
        ASSERT_TRUE(head.open(QIODevice::ReadOnly));
        EXPECT_EQ(head.read(18).toStdString(), "[UserInfo]\r\nship\r\n") << name;
    }
}

// A log-out sends a stop signal and waits a few seconds at most: a box
// about a file refused at log-in, shown on the screen and waiting for the
// learner, must not hold the end. The program ends as it would on the
// signal, saving what it can and leaving the refused files as they are.
TEST_F(MainFormTest, AStopSignalEndsTheProgramWhileAStartUpBoxWaitsForTheLearner)
{
    const qint64 huge = 300ll << 20;
    const std::string note = "ann/" + sonorith::NoteFileName(sonorith::FormatShortDate(QDate::currentDate()));
    struct Case {
        const char* name;
        std::vector<std::string> refused; // far too large: each is told in a box
    };
    const Case cases[] = {
        { "the note and the score file", { note, "ann_word_score.csv" } },
        { "the chosen words, the first file read", { "ann/swords.lst" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(QString::fromStdString(folder.file("ann"))).removeRecursively();
        QFile::remove(QString::fromStdString(folder.file("ann_word_score.csv")));
        QFile::remove(QString::fromStdString(folder.file("tavrel.data")));
        folder.write("ann/swords.lst", "ship\r\n");
        for (const std::string& name : c.refused) {
            folder.write(name, "");
            sonorith::test::WriteLargeFile(folder.file(name), "ship,1 0 0 1/2/2026\n", huge);
        }
        // The boxes are shown for real, as the learner would see them.
        sonorith::SetMessageHook(nullptr);
        TMainForm& f = Make();
        sonorith::StopSignals stop;
        ASSERT_TRUE(stop.IsWatching());
        QObject::connect(&stop, &sonorith::StopSignals::stopRequested, &f, [&f] { f.EndOnStopSignal(); });

        // Once the log-in has shown a box, the desktop asks the program to
        // end; a box still open long after that is answered, so the test ends.
        QElapsedTimer sinceSignal;
        int boxesAnswered = 0;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            QDialog* box = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && d->isModal())
                    box = d;
            if (!box || qobject_cast<TFormLogin*>(box))
                return;
            if (!sinceSignal.isValid()) {
                sinceSignal.start();
                ::kill(::getpid(), SIGTERM);
            } else if (sinceSignal.elapsed() > 30000) {
                ++boxesAnswered;
                box->accept();
            }
        });
        watch.start(20);
        StartUp("ann");
        ASSERT_TRUE(sinceSignal.isValid()) << "no box was shown at log-in";
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.IsEnding(); }, 60000));
        const qint64 ended = sinceSignal.elapsed();
        std::printf("[ figures  ] %s: ended %lld ms after the stop signal, a box open\n", c.name,
            static_cast<long long>(ended));
        EXPECT_EQ(boxesAnswered, 0) << "a box held the end until it was answered";
        EXPECT_LT(ended, 10000);
        EXPECT_EQ(f.RequestedExitCode(), 0);

        // What could be saved is (the log-in among it); the refused files
        // are as they were.
        EXPECT_NE(folder.read("tavrel.data").find("Login = ann"), std::string::npos);
        EXPECT_NE(folder.read("ann/tavrel.data").find("[OTHER SETTINGS]"), std::string::npos);
        for (const std::string& name : c.refused)
            EXPECT_EQ(QFileInfo(QString::fromStdString(folder.file(name))).size(), huge) << name;
        watch.stop();
        form.reset();
        LetDialogsRunAgain();
    }
}

TEST_F(MainFormTest, ShutDownEndsEvenWhenTheNoteCannotBeSaved)
{
    TMainForm& f = Make();
    StartUp("emil");
    ASSERT_TRUE(f.m_startup_complete);
    f.m_memo_reading->setPlainText("lost folder");
    // The learner folder is gone: the note cannot be written, and a close
    // would wait once for the learner; a shut-down does not wait.
    QDir(QString::fromStdString(folder.file("emil"))).removeRecursively();
    f.EndOnStopSignal();
    EXPECT_EQ(f.RequestedExitCode(), 0);
    EXPECT_TRUE(f.m_closing);
}

TEST_F(MainFormTest, ExitFromTheStartUpDialogClosesWithoutTheEndOfSession)
{
    folder.write("tavrel.data", "[UserInfo]\r\nLogin = carl\r\nExercise = 0\r\n");
    folder.write("carl/swords.lst", "keep\r\n");
    TMainForm& f = Make();
    WithLoginDialog([](TFormLogin& login) { login.m_btn_cancel->click(); });
    f.ActivateMainForm();

    EXPECT_EQ(f.RequestedExitCode(), -1);
    EXPECT_FALSE(f.m_closing);
    EXPECT_EQ(folder.read("carl/swords.lst"), "keep\r\n"); // the word set was untouched
    form.reset(); // the destruction writes the settings files
    EXPECT_TRUE(HasSection(folder.file("tavrel.data"), "UserInfo"));
    EXPECT_TRUE(HasSection(folder.file("carl/tavrel.data"), "OTHER SETTINGS"));
    EXPECT_TRUE(HasSection(folder.file("carl/Advanced.lsttavrel.data"), "PatternSettings"));
}

TEST_F(MainFormTest, ActivationKeepsTheTypedNoteAndUnsavedSettings)
{
    TMainForm& f = Make();
    StartUp("dora");
    f.m_memo_reading->setPlainText("first line\nsecond line");
    f.m_ud_repetition->setValue(5);
    f.m_cb_display_hidden_words->setChecked(true);

    f.ActivateMainForm(); // e.g. after a dialog closed

    EXPECT_EQ(f.m_memo_reading->toPlainText(), "first line\nsecond line");
    EXPECT_EQ(f.m_ud_repetition->value(), 5);
    EXPECT_TRUE(f.m_cb_display_hidden_words->isChecked());
}

TEST_F(MainFormTest, NoteOfTheDayIsReadLineByLine)
{
    TMainForm& f = Make();
    StartUp("eve");
    folder.write("eve/" + sonorith::NoteFileName(f.m_date_reading_note->text()), "line one\r\nline two\n");
    f.m_memo_reading->clear();
    f.LoadNoteOfTheDay();
    EXPECT_EQ(f.m_memo_reading->toPlainText(), "line one\nline two\n");
}

TEST_F(MainFormTest, LearnerWordListIsHandedToTheLists)
{
    folder.write("tavrel.data", "[UserInfo]\r\nLogin = fay\r\nWordList = mine.lst\r\nType = Defaults,\r\n");
    folder.write("Defaults/mine.lst", "Ship+\r\n[sh]eep\r\n");
    TMainForm& f = Make();
    WithLoginDialog([](TFormLogin& login) {
        login.m_cb_word_list_files->setCurrentText("mine.lst");
        login.m_btn_ok->click();
    });
    f.ActivateMainForm();
    EXPECT_EQ(f.m_word_list_file, "mine.lst");
    EXPECT_EQ(f.m_learner_words, (std::vector<std::string> { "[sh]eep", "ship" }));
}
