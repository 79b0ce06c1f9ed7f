#include "support/MainFormFixture.h"

#include "gui/dialogs/TipsDlg.h"

#include "core/app/Autostart.h"
#include "core/app/UpdateCheck.h"
#include "core/platform/HttpDownloader.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <filesystem>

#include <sys/stat.h>

namespace {

bool Told(const std::vector<sonorith::MessageRecord>& messages, const QString& start)
{
    for (const auto& m : messages)
        if (m.text.startsWith(start))
            return true;
    return false;
}

// Where the fixture's $XDG_CONFIG_HOME puts the entry.
const std::string kEntry = "xdg-config/autostart/sonorith.desktop";

} // namespace

TEST_F(MainFormTest, LoginDialogGrowsOnceForItsOptions)
{
    TMainForm& f = Make();
    TFormLogin login(&f);
    EXPECT_EQ(login.width(), 322);
    EXPECT_EQ(login.height(), 146 + 38 + 40);
    EXPECT_TRUE(login.m_option_panel->isHidden());
    login.m_agb_more_options->click();
    login.m_agb_more_options->click(); // a second press changes nothing
    EXPECT_EQ(login.height(), 146 + 38 + 40 + 157);
    EXPECT_FALSE(login.m_option_panel->isHidden());
    EXPECT_FALSE(login.m_tb_show_online_phonetic->isEnabled());
}

TEST_F(MainFormTest, LoginNameIsNotSelectedWhenItGetsTheFocus)
{
    TMainForm& f = Make();
    TFormLogin login(&f);
    login.m_ed_user_name->setText("ann");
    for (Qt::FocusReason reason : { Qt::TabFocusReason, Qt::BacktabFocusReason, Qt::ShortcutFocusReason }) {
        QFocusEvent in(QEvent::FocusIn, reason);
        QApplication::sendEvent(login.m_ed_user_name, &in);
        EXPECT_FALSE(login.m_ed_user_name->hasSelectedText()) << int(reason);
    }
}

TEST_F(MainFormTest, LoginActivationKeepsTheChosenWordList)
{
    folder.write("Defaults/mine.lst", "ship\r\n");
    // The default list's own file is listed once, as the default.
    folder.write("Defaults/Advanced.lst", "sheep\r\n");
    TMainForm& f = Make();
    TFormLogin login(&f);
    login.m_cb_exercise_type->addItem("Defaults");
    login.m_cb_exercise_typeChange();
    ASSERT_EQ(login.m_cb_word_list_files->count(), 2);
    login.m_cb_word_list_files->setCurrentIndex(1);
    login.FormActivate();
    EXPECT_EQ(login.m_cb_word_list_files->currentText(), "mine.lst");
    EXPECT_TRUE(login.m_btn_ok->isEnabled());
    EXPECT_TRUE(login.m_tb_show_online_phonetic->isChecked());

    // With nothing chosen, the first list is.
    login.m_cb_word_list_files->setCurrentIndex(-1);
    login.FormActivate();
    EXPECT_EQ(login.m_cb_word_list_files->currentText(), "Advanced.lst");
}

TEST_F(MainFormTest, TheWordListChosenAtLogInIsShownAtTheNextStart)
{
    folder.write("Defaults/Intermediate.lst", "ship\r\n");
    folder.write("Defaults/Beginner.lst", "sheep\r\n");
    // What the previous session's close wrote.
    folder.write("tavrel.data",
        "[UserInfo]\r\nLogin = fay\r\nExercise = 0\r\nWordList = Intermediate.lst\r\n"
        "Type = Defaults,\r\n");
    TMainForm& f = Make();
    QString shown;
    WithLoginDialog([&shown](TFormLogin& login) {
        // What the learner sees once the dialog has become the active window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&login, 30000));
        shown = login.m_cb_word_list_files->currentText();
        login.m_btn_ok->click();
    });
    f.ActivateMainForm();
    EXPECT_EQ(shown, "Intermediate.lst");
    EXPECT_EQ(f.m_word_list_file, "Intermediate.lst");
    EXPECT_EQ(f.m_learner_words, (std::vector<std::string> { "ship" }));
}

TEST_F(MainFormTest, LoginIsLeftOnlyThroughItsButtons)
{
    TMainForm& f = Make();
    struct Seen {
        bool afterEsc = false;
        bool afterCloseRequest = false;
        QString exerciseShown;
    } seen;
    WithLoginDialog([&seen](TFormLogin& login) {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&login, &esc);
        seen.afterEsc = login.isVisible();
        login.close(); // what the window manager's close button or Alt+F4 asks
        seen.afterCloseRequest = login.isVisible();
        seen.exerciseShown = login.m_cb_exercise_type->currentText();
        login.m_ed_user_name->setText("ann");
        login.m_btn_ok->click();
    });
    f.ActivateMainForm();
    EXPECT_TRUE(seen.afterEsc);
    EXPECT_TRUE(seen.afterCloseRequest);
    EXPECT_EQ(seen.exerciseShown, "Defaults");
    EXPECT_EQ(f.m_user_name, "ann");
    EXPECT_EQ(f.m_exercise_name, "Defaults");
}

TEST_F(MainFormTest, CaptionsSpeakOfLinux)
{
    // Captions, hints and messages of the program's windows talk about the
    // system the learner uses, not the one the program came from.
    TMainForm& f = Make();
    TFormLogin login(&f);
    const QRegularExpression windowsWords(
        QStringLiteral("\\bWindows\\b|\\b[A-Za-z]:\\\\|\\bCD\\b|CD-Rom|notepad|Start/Programs|\\.exe\\b"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList offending;
    for (QWidget* root : std::initializer_list<QWidget*> { &f, &login }) {
        for (QWidget* w : root->findChildren<QWidget*>()) {
            QStringList texts { w->toolTip(), w->windowTitle(), w->statusTip() };
            if (auto* b = qobject_cast<QAbstractButton*>(w))
                texts << b->text();
            if (auto* l = qobject_cast<QLabel*>(w))
                texts << l->text();
            for (const QString& t : texts)
                if (t.contains(windowsWords))
                    offending << w->objectName() + ": " + t;
        }
        for (QAction* a : root->findChildren<QAction*>())
            for (const QString& t : { a->text(), a->toolTip(), a->statusTip() })
                if (t.contains(windowsWords))
                    offending << a->objectName() + ": " + t;
    }
    for (int i = 0; i < TTipsDlg::TipCount(); ++i)
        if (TTipsDlg::TipText(i).contains(windowsWords))
            offending << QStringLiteral("tip %1: ").arg(i) + TTipsDlg::TipText(i);
    EXPECT_TRUE(offending.isEmpty()) << offending.join("\n").toStdString();
    EXPECT_EQ(login.m_ck_start_up->text(), "Remind me to use Sonorith when I log in.");
    // And it is read whole in the dialog's fixed width.
    EXPECT_LE(login.m_ck_start_up->sizeHint().width(), TFormLogin::kWidth - 2);
}

TEST_F(MainFormTest, ReminderBoxAsksOnlyWhenUntickedByHand)
{
    struct Case {
        const char* name;
        bool confirm; // false while the main window presets the box
        bool answer;
        bool asked;
        bool tickedAfter;
    };
    const Case cases[] = {
        { "preset: no question", false, false, false, false },
        { "by hand, No ticks it again", true, false, true, true },
        { "by hand, Yes leaves it off", true, true, true, false },
    };
    static bool s_answer;
    TMainForm& f = Make();
    for (const Case& c : cases) {
        TFormLogin login(&f);
        login.m_ck_start_up->setChecked(true);
        Messages().clear();
        s_answer = c.answer;
        sonorith::SetMessageHook([](const sonorith::MessageRecord& m, bool* answer) {
            Messages().push_back(m);
            if (answer)
                *answer = s_answer;
            return true;
        });
        login.m_confirm_reminder_off = c.confirm;
        login.m_ck_start_up->setChecked(false);
        EXPECT_EQ(Told(Messages(), "This feature is designed to help you form the habit of practicing pronunciation. "
                                   "Are you sure that you want to disable it?"),
            c.asked)
            << c.name;
        EXPECT_EQ(login.m_ck_start_up->isChecked(), c.tickedAfter) << c.name;
    }
}

TEST_F(MainFormTest, EveryLogInWritesTheAutostartEntry)
{
    const QString program = QCoreApplication::applicationFilePath();
    TMainForm& f = Make();
    f.m_load_at_startup = true;
    StartUp("gil");
    const std::string on = folder.read(kEntry);
    // The program folder goes with it: an autostarted copy opens the same folder.
    EXPECT_NE(on.find("Exec=env " + sonorith::QuoteExecArgument("SONORITH_HOME=" + f.GetExeDirectory()) + " "
                  + sonorith::QuoteExecArgument(program.toStdString()) + "\n"),
        std::string::npos)
        << on;
    EXPECT_NE(on.find("Hidden=false\n"), std::string::npos) << on;

    // Unticked, the entry is overwritten as hidden, also when the log-in goes
    // no further (a new user who answers No).
    form.reset();
    sonorith::SetMessageHook([](const sonorith::MessageRecord& m, bool* answer) {
        Messages().push_back(m);
        if (answer)
            *answer = false;
        return true;
    });
    TMainForm& g = Make();
    TFormLogin login(&g);
    login.m_confirm_reminder_off = false;
    login.m_ck_start_up->setChecked(false);
    login.m_ed_user_name->setText("newcomer");
    login.OnClickOk();
    EXPECT_TRUE(Told(Messages(), "Are you a new user?"));
    EXPECT_FALSE(folder.exists("newcomer"));
    const std::string off = folder.read(kEntry);
    EXPECT_NE(off.find("Hidden=true\n"), std::string::npos) << off;
    EXPECT_NE(off.find("Exec="), std::string::npos) << off;
}

TEST(Autostart, ExecArgumentIsQuotedForTheDesktopEntry)
{
    struct Case {
        const char* path;
        const char* exec;
    };
    const Case cases[] = {
        { "/usr/bin/sonorith", "\"/usr/bin/sonorith\"" },
        { "/opt/my apps/sonorith", "\"/opt/my apps/sonorith\"" },
        { "/a\"b/$x`y", "\"/a\\\\\"b/\\\\$x\\\\`y\"" },
        { "/a\\b", "\"/a\\\\\\\\b\"" },
        { "/100%/s", "\"/100%%/s\"" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(sonorith::QuoteExecArgument(c.path), c.exec) << c.path;
    EXPECT_FALSE(sonorith::WriteAutostartEntry("/bad\npath", "/folder", true));
    EXPECT_FALSE(sonorith::WriteAutostartEntry("/program", "/bad\nfolder", true));
    // Written at every log-in: an entry already as it should be is left as it
    // is (a write waits for the disk), a changed one is replaced.
    const std::string entry = sonorith::AutostartFolder() + "/sonorith.desktop";
    const auto written = [&entry](bool enabled) {
        EXPECT_TRUE(sonorith::WriteAutostartEntry("/program", "/folder", enabled));
        struct stat info { };
        EXPECT_EQ(::stat(entry.c_str(), &info), 0);
        return info.st_ino;
    };
    const ino_t first = written(true);
    EXPECT_EQ(written(true), first);
    EXPECT_NE(written(false), first);
}

TEST(UpdateCheck, VersionsCompareNumberByNumber)
{
    struct Case {
        const char* site;
        const char* program;
        bool newer;
    };
    const Case cases[] = {
        { "6.4.1", "6.4.1", false },
        { "6.4.1.0", "6.4.1", false },
        { "6.4.2", "6.4.1", true },
        { "6.10", "6.9.3", true },
        { "6.4", "6.4.1", false },
        { "7", "6.4.1", true },
        { "", "6.4.1", false },
        { "7.0 beta", "6.4.1", false },
        { "<html>", "6.4.1", false },
        { "7..1", "6.4.1", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(sonorith::IsNewerVersion(c.site, c.program), c.newer) << c.site << " vs " << c.program;
}

TEST_F(MainFormTest, LogInTellsOfANewerVersionOnly)
{
    struct Case {
        const char* file; // nullptr: the site has no version file
        bool told;
        bool unreachable;
    };
    const Case cases[] = {
        { "6.5\r\n", true, false },
        { "6.4.1\n", false, false },
        { "6.3.9", false, false },
        { nullptr, false, true },
    };
    TMainForm& f = Make();
    for (const Case& c : cases) {
        if (c.file)
            folder.write("site/updates/version.txt", c.file);
        else
            QFile::remove(QString::fromStdString(folder.file("site/updates/version.txt")));
        Messages().clear();
        TFormLogin login(&f);
        login.OnClickOk(); // an empty name: only the steps before the checks run
        EXPECT_EQ(Told(Messages(), "A new version of Sonorith"), c.told) << (c.file ? c.file : "none");
        EXPECT_EQ(login.m_site_unreachable, c.unreachable) << (c.file ? c.file : "none");
        if (c.unreachable) {
            // Once unreachable, later presses do not try again.
            folder.write("site/updates/version.txt", "9.9");
            login.OnClickOk();
            EXPECT_FALSE(Told(Messages(), "A new version of Sonorith"));
        }
    }
}

TEST_F(MainFormTest, ProxyButtonHandsTheFieldsToTheDownloader)
{
    TMainForm& f = Make();
    TFormLogin login(&f);
    bool keptInFront = false;
    QTimer::singleShot(0, [&keptInFront] {
        ASSERT_TRUE(FormProxy->isVisible());
        FormProxy->m_ed_proxy_server->setText("proxy.lan");
        FormProxy->m_ed_proxy_port->setValue(3128);
        FormProxy->m_ed_user_name->setText("gus");
        FormProxy->m_ed_password->setText("pw");
        keptInFront = FormProxy->GetProxySettings().server == "proxy.lan";
        FormProxy->accept();
    });
    login.AdvGlowButton1->click();
    EXPECT_TRUE(keptInFront);
    EXPECT_TRUE(login.m_button_pressed);
    const sonorith::ProxySettings& p = f.m_file_downloader->GetProxy();
    EXPECT_EQ(p.server, "proxy.lan");
    EXPECT_EQ(p.port, 3128);
    EXPECT_EQ(p.user, "gus");
    EXPECT_EQ(p.password, "pw");
}

TEST_F(MainFormTest, LoginComesToTheFrontUntilAButtonIsPressed)
{
    folder.write("Defaults/mine.lst", "ship\r\n");
    TMainForm& f = Make();
    TFormLogin login(&f);
    login.m_cb_exercise_type->addItem("Defaults");
    login.m_cb_exercise_typeChange();
    login.show();
    QWidget other;
    other.show();
    other.activateWindow();
    QCoreApplication::processEvents();
    ASSERT_FALSE(login.isActiveWindow());

    // Brought forward, it is activated, and the learner's word list stays chosen.
    login.m_cb_word_list_files->setCurrentIndex(1);
    login.Timer1Timer();
    QCoreApplication::processEvents();
    EXPECT_TRUE(login.isActiveWindow());
    EXPECT_EQ(login.m_cb_word_list_files->currentText(), "mine.lst");

    // "Exit Program" answered No: the dialog stays, and no longer pulls itself forward.
    sonorith::SetMessageHook([](const sonorith::MessageRecord&, bool* answer) {
        if (answer)
            *answer = false;
        return true;
    });
    login.m_btn_cancel->click();
    EXPECT_TRUE(login.isVisible());
    other.activateWindow();
    QCoreApplication::processEvents();
    login.Timer1Timer();
    QCoreApplication::processEvents();
    EXPECT_FALSE(login.isActiveWindow());
}

TEST_F(MainFormTest, LogInFailuresKeepTheDialogOpenWithTheirMessages)
{
    struct Case {
        const char* name;
        const char* user;
        const char* exercise;
        const char* wordList;
        const char* told; // start of the message; nullptr: none
        bool accepted;
    };
    // A list far beyond any word list (sparse: it takes no room on disk).
    folder.write("Huge.lst", "ship\r\n");
    std::filesystem::resize_file(folder.file("Huge.lst"), 200u << 20);
    const std::string hugeTold = folder.file("Huge.lst") + " is too large to be a word list.";
    const Case cases[] = {
        { "empty name: only filled in", "", "Defaults", "Advanced.lst", nullptr, false },
        { "an over-large word list, named", "ann", "Defaults", "Huge.lst", hugeTold.c_str(), false },
        { "word list found nowhere", "ann", "Defaults", "missing.lst", "Please select a word list (Beginner -- 500 "
                                                                      "Words, Intermediate -- 1000 Words, Advanced "
                                                                      "-- 4,000 Words).",
            false },
        { "exercise not in the program folder", "ann", "Teacher", "Advanced.lst",
            "This exercise is not installed properly in ", false },
        { "Advanced.lst needs no file", "ann", "Defaults", "Advanced.lst", nullptr, true },
    };
    TMainForm& f = Make();
    for (const Case& c : cases) {
        Messages().clear();
        TFormLogin login(&f);
        login.m_cb_exercise_type->addItem(c.exercise);
        login.m_cb_word_list_files->addItem(c.wordList);
        login.m_cb_word_list_files->setCurrentText(c.wordList);
        login.m_ed_user_name->setText(c.user);
        login.OnClickOk();
        EXPECT_EQ(login.result() == QDialog::Accepted, c.accepted) << c.name;
        if (c.told)
            EXPECT_TRUE(Told(Messages(), c.told)) << c.name;
        else
            EXPECT_FALSE(Told(Messages(), "Please") || Told(Messages(), "This exercise")
                || Told(Messages(), QString::fromStdString(folder.file("")))) << c.name;
        if (std::string(c.user).empty()) {
            EXPECT_EQ(login.m_ed_user_name->text(), "user") << c.name;
            login.OnClickOk(); // a second press goes on as "user"
            EXPECT_EQ(login.result(), QDialog::Accepted) << c.name;
            EXPECT_EQ(f.m_user_name, "user");
        }
    }
    EXPECT_EQ(f.m_user_name, "ann");
}

TEST_F(MainFormTest, ALogInClearsWhatSavesCutShortLeftBehind)
{
    // GIVEN temporary files of saves a crash cut short, in the learner's folders
    folder.write("gil/Sounds/ship.brk.tmp4242-0", "half");
    folder.write("gil_word_score.csv.tmp4242-1", "half");
    folder.write("gil/Sounds/ship.brk", "whole");
    Make();
    // WHEN the learner logs in
    StartUp("gil");
    // THEN they go (the walk runs beside the log-in), and the files they
    // were to replace are kept
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !folder.exists("gil/Sounds/ship.brk.tmp4242-0") && !folder.exists("gil_word_score.csv.tmp4242-1"); },
        30000));
    EXPECT_EQ(folder.read("gil/Sounds/ship.brk"), "whole");
}
