/*
 * Tests of the program's dialogs and message forms, most of them driven through a TMainForm built
 * by the MainFormFixture. A modal dialog is answered by AnswerModal, which queues its answer
 * before the call that opens the dialog; the answer then runs inside that dialog's own event loop,
 * reads what the dialog shows and presses a button, so the call returns and the test can check
 * what it returned. Tests that want a form actually shown first call SetMessageHook(nullptr); with
 * the fixture's hook in place, a message is only recorded in Messages(). Two tests wait on the web
 * engine or on window exposure, so their time limits run from 30 to 120 seconds.
 */
#include "support/MainFormFixture.h"

#include "gui/CenterControl.h"
#include "gui/dialogs/AddWordDlg.h"
#include "gui/dialogs/BrowserDialog.h"
#include "gui/dialogs/DownloadingSoundForm.h"
#include "gui/dialogs/FormMessage.h"
#include "gui/dialogs/FormPopUpWindowRequest.h"
#include "gui/dialogs/FormTip.h"
#include "gui/dialogs/PronunciationTesting.h"
#include "gui/dialogs/TipsDlg.h"
#include "gui/widgets/WebBrowser.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextLayout>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWindow>

#include <functional>
#include <memory>
#include <optional>

namespace {

// Runs `answer` on the modal dialog of type D that the next call opens; a
// dialog of another type is closed, so a test never hangs.
template <class D> void AnswerModal(std::function<void(D*)> answer, bool* found = nullptr)
{
    // A zero-delay timer fires at the next pass of any event loop. When the next call opens a
    // modal dialog, that pass is the dialog's own exec loop, so the dialog is already the active
    // modal widget. When no dialog opens, the timer fires at the next processEvents, finds nothing
    // modal and does nothing.
    QTimer::singleShot(0, [answer, found] {
        QWidget* modal = QApplication::activeModalWidget();
        // With D as QDialog, any dialog matches; with a narrower D, only that class does.
        if (auto* d = qobject_cast<D*>(modal)) {
            if (found)
                *found = true;
            answer(d);
        } else if (auto* other = qobject_cast<QDialog*>(modal)) {
            // Rejecting makes exec return, so the call and the test go on; the answer is not run
            // and `found` stays false, which a caller can assert on.
            other->done(QDialog::Rejected);
        }
    });
}

} // namespace

// Both with a reference passed and the flag false, and with no reference at all, the form's
// position must equal CenterPosition with no reference rectangle, that is, centred in the primary
// screen's size.
TEST(CenterControl, WithoutAReferenceCentresOnThePrimaryScreen)
{
    // Only checks that a null form is tolerated; nothing is measured.
    CenterControl(nullptr, nullptr); // no form: nothing happens
    QWidget reference;
    reference.setGeometry(0, 0, 100, 100);
    QWidget form;
    form.resize(60, 40);
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    CenterControl(&reference, &form, false);
    EXPECT_EQ(form.pos(), CenterPosition(std::nullopt, QSize(60, 40), screen));
    CenterControl(nullptr, &form);
    EXPECT_EQ(form.pos(), CenterPosition(std::nullopt, QSize(60, 40), screen));
}

TEST(TipsDialog, TableAndNextTip)
{
    // The table holds 27 tips, indexed 0 to 26, so index 27 is past the end and gives empty text.
    ASSERT_EQ(TTipsDlg::TipCount(), 27);
    EXPECT_EQ(TTipsDlg::TipText(0),
        "Do you know that you can use Sonorith to study English online? Now you can save new words into "
        "the Sounds/Samples folder of Sonorith's data folder to review later.");
    EXPECT_EQ(TTipsDlg::TipText(11), "You should diligently practice the vowel sounds, they are one of the most "
                                     "important parts of speaking English");
    EXPECT_EQ(TTipsDlg::TipText(19), "Watch educational TV programs such as PBS's \"Between the Lions\".");
    EXPECT_EQ(TTipsDlg::TipText(26),
        "Do you know that the \"a\" sound and \"e\" sound in the words \"bad\" and \"bed\" last longer than in "
        "the words \"bat\" and \"bet\"? It is because the final consonant \"d\" is a voiced consonant and \"t\" "
        "is a voiceless consonant.");
    EXPECT_TRUE(TTipsDlg::TipText(27).isEmpty());

    TTipsDlg dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), " Tip of the Day");
    EXPECT_TRUE(dialog.m_yn_show_tips->isChecked());
    EXPECT_TRUE(dialog.m_sb_next_tip->isHidden());
    // From the last tip, 26, the next-tip handler wraps round to tip 0 and puts its text in the
    // label.
    dialog.SetTip(26);
    dialog.OnNextTipButtonClick();
    EXPECT_EQ(dialog.CurrentTip(), 0);
    EXPECT_EQ(dialog.m_st_tip->text(), TTipsDlg::TipText(0));
    // An index outside 0..26 leaves the current tip as it was.
    dialog.SetTip(27); // outside the table: ignored
    EXPECT_EQ(dialog.CurrentTip(), 0);
}

TEST_F(MainFormTest, TipDialogsShowOnlyWhenAsked)
{
    TMainForm& f = Make();
    bool opened = false;
    // QDialog matches any dialog. Both calls below pass false as their last argument, so neither
    // may open one; processEvents then runs the queued timer, which finds no modal widget and
    // leaves `opened` false.
    AnswerModal<QDialog>([](QDialog* d) { d->reject(); }, &opened);
    EXPECT_FALSE(f.ShowTipsDialog(&f, "title", "text", false));
    EXPECT_FALSE(f.ShowTipForm(&f, "Tip", "", false));
    QCoreApplication::processEvents();
    EXPECT_FALSE(opened);

    // The tips dialog returns its box as the learner left it.
    QString shown;
    // The label shows the text argument, not the title. The return value follows the show-tips
    // box: unticked here gives false, and left ticked in the next case gives true.
    AnswerModal<TTipsDlg>([&shown](TTipsDlg* d) {
        shown = d->m_st_tip->text();
        d->m_yn_show_tips->setChecked(false);
        d->m_sb_close->click();
    });
    EXPECT_FALSE(f.ShowTipsDialog(&f, "ignored", "There are not enough similar words.", true));
    EXPECT_EQ(shown, "There are not enough similar words.");
    AnswerModal<TTipsDlg>([](TTipsDlg* d) { d->m_sb_close->click(); });
    EXPECT_TRUE(f.ShowTipsDialog(&f, "ignored", "again", true));

    // The tip form with no text shows its standing text; ticking the box ends it.
    QString title;
    // Empty text shows StandingText(). With the box ticked the call returns false; left unticked,
    // as in the next case, it returns true and shows the given text.
    AnswerModal<TFormTip>([&shown, &title](TFormTip* d) {
        shown = d->m_message->text();
        title = d->windowTitle();
        d->m_cb_show_next_time->setChecked(true);
        d->AdvGlowButton1->click();
    });
    EXPECT_FALSE(f.ShowTipForm(&f, "Tip", "", true));
    // The caption gains a leading blank: "Tip" is shown as " Tip".
    EXPECT_EQ(title, " Tip");
    EXPECT_EQ(shown, TFormTip::StandingText());
    EXPECT_TRUE(shown.startsWith("Now, you don't need type the file name when you save  the sound file."));
    AnswerModal<TFormTip>([&shown](TFormTip* d) {
        shown = d->m_message->text();
        d->AdvGlowButton1->click();
    });
    EXPECT_TRUE(f.ShowTipForm(&f, "Tip", "Own text", true));
    EXPECT_EQ(shown, "Own text");
}

// With the fixture's hook the message is only recorded, with its caption and text exactly as
// passed. With the hook cleared it is shown: the title gains a leading blank (" Error") and the
// text, leading line feeds included, is unchanged.
TEST_F(MainFormTest, MessageFormIsRecordedOrShownWithABlankBeforeItsCaption)
{
    TMainForm& f = Make();
    f.ShowMessageForm(&f, "Information", "\nThe word list has been saved to /x.lst");
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].caption, "Information");
    EXPECT_EQ(Messages()[0].text, "\nThe word list has been saved to /x.lst");

    sonorith::SetMessageHook(nullptr);
    QString title;
    QString text;
    AnswerModal<TFormMessage>([&](TFormMessage* d) {
        title = d->windowTitle();
        text = d->m_message->text();
        d->AdvGlowButton1->click();
    });
    f.ShowMessageForm(&f, "Error", "\n\nPlease select a word.");
    EXPECT_EQ(title, " Error");
    EXPECT_EQ(text, "\n\nPlease select a word.");
}

TEST_F(MainFormTest, MessageFormShowsAllOfALongText)
{
    TMainForm& f = Make();
    sonorith::SetMessageHook(nullptr);
    struct Shown {
        QSize size;
        int textHeight = 0;
        int textNeeds = 0;
        int buttonTop = 0;
    };
    // `shown` is filled by the answer while ShowMessageForm is still inside the form's modal loop,
    // so it is complete when the call returns.
    const auto show = [&f](const std::string& text) {
        Shown shown;
        AnswerModal<TFormMessage>([&shown](TFormMessage* d) {
            shown = { d->size(), d->m_message->height(), d->m_message->heightForWidth(d->m_message->width()),
                d->AdvGlowButton1->y() };
            d->AdvGlowButton1->click();
        });
        f.ShowMessageForm(&f, "Error", text);
        return shown;
    };

    // A short message keeps the form at its base size of 367 by 130.
    const Shown usual = show("\n\nPlease select a word.");
    EXPECT_EQ(usual.size, QSize(367, 130));

    const Shown tall
        = show("\n\nYour note could not be saved to \"/home/learner/.local/share/sonorith/a learner "
               "with a long name/12_14_2026.txt\" (No such file or directory). The window stays open "
               "so that you can copy the note; closing again ends Sonorith without it.");
    // The label must be at least as tall as heightForWidth says the long text needs at its width;
    // the form grows in height only and stays 367 wide.
    EXPECT_GE(tall.textHeight, tall.textNeeds);
    EXPECT_GT(tall.size.height(), 130);
    EXPECT_EQ(tall.size.width(), 367);
    EXPECT_GE(tall.buttonTop, tall.textHeight); // the button stays below the text
}

// The main window's own errors, warnings and recommendations reach the learner
// in the program's message form, not in a plain box.
TEST_F(MainFormTest, WindowMessagesUseTheMessageForm)
{
    folder.write("media/.keep", ""); // a mount point without the sound CD
    TMainForm& f = Make();
    StartUp("kim");
    // The only sound root is the folder holding nothing but .keep, so SetSound1 finds no sound
    // disc and reports it.
    f.m_sound_source_roots = { folder.file("media") };
    // The skin list gets a current row, so the skin-change handler has a selection to act on.
    f.m_lb_skin_data->addItem(QStringLiteral("light.skn"));
    f.m_lb_skin_data->setCurrentRow(0);
    struct Case {
        const char* name;
        std::function<void()> trigger;
        QString caption;
        QString textStart;
    };
    const Case cases[] = {
        { "no sound CD mounted", [&f] { f.SetSound1(); }, " Error",
            "\n\nYou need to insert the Sonorith disc or plug in the drive that holds its sounds" },
        { "index file unreadable",
            [&f, this] { f.ReadIndexFile(folder.file("gone.idx"), "", "", f.m_lb_similar_vwords); }, " Error",
            "\n\nErrors in opening " },
        { "skin changed", [&f] { f.OnSkinChangeClick(); }, " Recommendation",
            "\n\nYou may want to change the color settings to suit this new skin setting." },
        { "typed sound folder missing",
            [&f, this] {
                f.m_ed_sec_sound_dir_1->setText(QString::fromStdString(folder.file("nowhere")));
                f.OnSoundSource1Exit(f.m_ed_sec_sound_dir_1);
            },
            " Warning", "\n\nThe path for sound 1 does not exist. Please enter a correct sound path." },
    };
    // The hook is cleared after Make and StartUp, so each message below is shown as a form rather
    // than recorded.
    sonorith::SetMessageHook(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool found = false;
        QString caption, text;
        // `found` is set only for a TFormMessage. A plain QMessageBox or any other dialog is
        // rejected by AnswerModal instead, and then the assertion on `found` fails.
        AnswerModal<TFormMessage>(
            [&](TFormMessage* d) {
                caption = d->windowTitle();
                text = d->m_message->text();
                d->AdvGlowButton1->click();
            },
            &found);
        c.trigger();
        ASSERT_TRUE(found) << "not shown in the message form";
        EXPECT_EQ(caption, c.caption);
        EXPECT_TRUE(text.startsWith(c.textStart)) << text.toStdString();
    }
}

TEST(PopUpWindowRequest, ChoiceIsTheButtonPressedElseSameWindow)
{
    // A dialog built only to check its title and message; each case below opens a fresh one.
    TFormPopUpWindowRequest probe(nullptr);
    EXPECT_EQ(probe.windowTitle(), "Popup Windows Request");
    EXPECT_EQ(probe.m_message->text(),
        "A new pop up window is requested to be opened. You can choose Same Window to open the web page in "
        "Sonorith,  New Window  to open the web page in the your default browser, or Block to block the page. ");
    struct Case {
        const char* button; // nullptr: closed with the close box
        int choice;
    };
    // Same Window gives 0, New Window 1 and Block 2. Closing with the close box gives 0, the same
    // as Same Window.
    const Case cases[] = { { "m_agb_yes", 0 }, { "m_agb_no", 1 }, { "m_agb_cancel", 2 }, { nullptr, 0 } };
    for (const Case& c : cases) {
        TFormPopUpWindowRequest request(nullptr);
        const char* button = c.button;
        AnswerModal<TFormPopUpWindowRequest>([button](TFormPopUpWindowRequest* d) {
            if (button)
                d->findChild<QPushButton*>(button)->click();
            else
                d->close();
        });
        request.exec();
        EXPECT_EQ(request.m_choice, c.choice) << (button ? button : "close box");
    }
}

TEST_F(MainFormTest, FolderChooserSetsTheSoundFolderOnlyWhenConfirmed)
{
    folder.write("voices/a/DetectX1.wav", "x");
    const QString chosen = QString::fromStdString(folder.file("voices/a"));
    TMainForm& f = Make();
    f.m_ed_sec_sound_dir_1->setText("");
    f.m_cb_sound_1->setChecked(false);

    // Cancelling after picking a folder must leave the edit, the checkbox and the saved folder all
    // as they were.
    AnswerModal<TBrowserDialog>([&chosen](TBrowserDialog* d) {
        d->SetDirectory(chosen);
        d->m_btn_browser_cancel->click();
    });
    f.OnBrowserClick(f.m_btn_browser_1);
    EXPECT_EQ(f.m_ed_sec_sound_dir_1->text(), "");
    EXPECT_FALSE(f.m_cb_sound_1->isChecked());
    EXPECT_EQ(f.m_saved_sound_dir_1, "");

    QString title;
    AnswerModal<TBrowserDialog>([&chosen, &title](TBrowserDialog* d) {
        title = d->windowTitle();
        d->SetDirectory(chosen);
        d->m_btn_browser_ok->click();
    });
    f.OnBrowserClick(f.m_btn_browser_1);
    EXPECT_EQ(title, " Browser");
    EXPECT_EQ(f.m_ed_sec_sound_dir_1->text(), chosen);
    EXPECT_TRUE(f.m_cb_sound_1->isChecked());
    EXPECT_EQ(f.m_saved_sound_dir_1, chosen.toStdString()); // taken as the edit's exit takes it
}

// GetAnswer is false before any exec; AdvGlowButton1 gives true and AdvGlowButton2 gives false.
TEST(OptionDialogs, AnswersAndProxyCopies)
{
    TAddWordDlg add(nullptr);
    EXPECT_FALSE(add.GetAnswer());
    AnswerModal<TAddWordDlg>([](TAddWordDlg* d) { d->findChild<QPushButton*>("AdvGlowButton1")->click(); });
    add.exec();
    EXPECT_TRUE(add.GetAnswer());
    AnswerModal<TAddWordDlg>([](TAddWordDlg* d) { d->findChild<QPushButton*>("AdvGlowButton2")->click(); });
    add.exec();
    EXPECT_FALSE(add.GetAnswer());
    // Esc after an earlier Yes answers No, not that Yes again.
    AnswerModal<TAddWordDlg>([](TAddWordDlg* d) { d->findChild<QPushButton*>("AdvGlowButton1")->click(); });
    add.exec();
    ASSERT_TRUE(add.GetAnswer());
    // Esc must give false even straight after an exec that answered true.
    AnswerModal<TAddWordDlg>([](TAddWordDlg* d) {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(d, &esc);
    });
    add.exec();
    EXPECT_FALSE(add.GetAnswer());

    TFormProxy proxy(nullptr);
    proxy.m_ed_proxy_port->setValue(8080); // as the settings reader sets it
    EXPECT_EQ(proxy.GetProxyPort(), 8080);
    // QSpinBox clamps a value to its range, so 20000 becomes the field's maximum of 10000.
    proxy.m_ed_proxy_port->setValue(20000); // limited by the field
    EXPECT_EQ(proxy.GetProxyPort(), 10000);
    proxy.m_cb_save_password->setChecked(true);
    EXPECT_TRUE(proxy.GetSavePassword());
}

// GIVEN a page made as the program's site makes its pages (sizes in em, the
// web engine's own margins) WHEN a web-page window shows the page's text
// first, then the page THEN the text has the page's sizes and stands where
// the page will: the heading keeps its size and nothing moves when the page
// takes the text's place.
TEST_F(MainFormTest, TheFirstTextOfAPageWindowStandsWhereItsPageWill)
{
    const QString page = QStringLiteral(
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Bye</title>\n"
        "<style>body{font-family:'DejaVu Sans',sans-serif;margin:1.2em;color:#222;background:#fbfbf8}"
        "h1{font-size:1.4em;color:#245}a{color:#0a58a8}</style></head>\n<body>\n"
        "<h1>Thank you for using Sonorith</h1>\n"
        "<p>Which sound was hardest today? Note it in your notebook, and start with it next time.</p>\n"
        "<p>If you learn with a teacher, tell your teacher what helped and what did not.</p>\n"
        "</body></html>");
    folder.write("site/Links/bye.php", page.toStdString());
    TMainForm& f = Make();
    sonorith::WebBrowser::SetSiteFolder(folder.file("site"));
    TDownloadingSoundForm window(&f);
    window.resize(790, 654);
    // The text is set before the window is shown, so the page-text view is what appears first and
    // is measured below.
    window.ShowTextUntilPageLoads(page, QStringLiteral("sonorith://site/Links/bye.php"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 30000));
    QTextBrowser* text = window.m_page_text;
    ASSERT_NE(text, nullptr);

    // The text as shown: each block's first line top in the view, and the
    // heading's size.
    struct Line {
        double top;
        double fontPx;
        double left;
    };
    std::vector<Line> shown;
    // Blank blocks and blocks with no laid-out line are skipped, which leaves the heading and the
    // two paragraphs, three blocks.
    for (QTextBlock block = text->document()->begin(); block.isValid(); block = block.next()) {
        if (block.text().trimmed().isEmpty() || !block.layout() || block.layout()->lineCount() == 0)
            continue;
        const QTextLine line = block.layout()->lineAt(0);
        // The size the text is drawn in: its own, over the view's.
        const QFont drawn = block.begin().fragment().charFormat().font().resolve(text->document()->defaultFont());
        // The top is the block's layout position plus its first line's offset, in the text view's
        // document coordinates, to match getBoundingClientRect on the page.
        shown.push_back({ block.layout()->position().y() + line.y(), QFontInfo(drawn).pixelSize() * 1.0,
            block.layout()->position().x() + line.x() });
    }
    ASSERT_EQ(shown.size(), 3u);

    // The page as the web engine lays it out, once it has come.
    sonorith::WebBrowser* browser = window.m_browser_sound_center;
    browser->show();
    // The spy is attached before Navigate, so a load that finishes quickly is not missed.
    QSignalSpy loaded(browser->View()->page(), &QWebEnginePage::loadFinished);
    browser->Navigate(QStringLiteral("sonorith://site/Links/bye.php"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !loaded.isEmpty(); }, 120000));
    ASSERT_TRUE(loaded.last().at(0).toBool());
    // Shared ownership keeps the result slot alive even if the script's callback runs after this
    // test has returned.
    const auto value = std::make_shared<std::optional<QString>>();
    browser->View()->page()->runJavaScript(
        QStringLiteral("Array.from(document.querySelectorAll('h1,p')).map(function(e){"
                       "var r = e.getBoundingClientRect();"
                       "return r.top + ' ' + getComputedStyle(e).fontSize + ' ' + r.left;}).join(';')"),
        [value](const QVariant& result) { *value = result.toString(); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return value->has_value(); }, 60000));
    // Each item reads "top fontSize left", for example "19.2 22.4px 19.2"; the "px" suffix is
    // removed before the size is converted.
    const QStringList onPage = value->value().split(QLatin1Char(';'));
    ASSERT_EQ(onPage.size(), 3) << value->value().toStdString();
    const char* names[] = { "heading", "first paragraph", "second paragraph" };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        const QStringList parts = onPage[i].split(QLatin1Char(' '));
        const double top = parts.value(0).toDouble();
        const double fontPx = QString(parts.value(1)).remove(QStringLiteral("px")).toDouble();
        // Sizes may differ by up to 1 pixel, positions by up to 3, which allows for rounding
        // between the two layout engines.
        EXPECT_NEAR(shown[std::size_t(i)].fontPx, fontPx, 1.0);
        EXPECT_NEAR(shown[std::size_t(i)].top, top, 3.0) << "the text at " << shown[std::size_t(i)].top
                                                         << ", the page at " << top;
        EXPECT_NEAR(shown[std::size_t(i)].left, parts.value(2).toDouble(), 3.0);
    }
}

// GIVEN the listening quiz open (modal, kept on top) WHEN a box opens over
// the main window (a media file that cannot be played; a notice that waits
// for nothing) THEN the box stands over the quiz and is kept on top with it,
// so the learner sees the box that holds her; the quiz's OK closes the quiz
// once the error is answered, and a notice outlives the quiz until its own OK.
TEST_F(MainFormTest, ABoxOpenedWhileTheQuizShowsStandsAboveIt)
{
    TMainForm& f = Make();
    TFormPronunciationTesting* quiz = f.m_pronunciation_testing;
    ASSERT_NE(quiz, nullptr);
    // Boxes must really show, so the hook is cleared.
    sonorith::SetMessageHook(nullptr);
    const struct {
        const char* name;
        std::function<void()> open;
    } cases[] = {
        { "media error (waits for its OK)", [&f] { f.MediaLoadFailed(QStringLiteral("no decoder")); } },
        { "notice (waits for nothing)",
            [&f] { sonorith::ShowInformationWindow(&f, QStringLiteral("\n\nThe teacher has left.")); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        quiz->show();
        // The quiz must be the active modal widget before the box opens, so that the box comes up
        // while the quiz holds the learner.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeModalWidget() == quiz; }, 30000));
        QPointer<QMessageBox> seen;
        bool over = false;
        bool onTop = false;
        // Takes the first visible QMessageBox with a native window and notes whether the quiz's
        // window is its transient parent and whether it has the stays-on-top flag. A modal box is
        // answered at once, so the call that opened it can return; a non-modal notice is left
        // open.
        const auto look = [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(w);
                if (!box || !box->isVisible() || !box->windowHandle())
                    continue;
                seen = box;
                over = box->windowHandle()->transientParent() == quiz->windowHandle();
                onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
                // The error holds everything until answered.
                if (box->isModal())
                    box->button(QMessageBox::Ok)->click();
                return;
            }
        };
        // The error box holds the call: it is looked at from the event loop
        // it runs.
        QTimer::singleShot(0, look);
        // For the media error this call blocks in the box's loop until `look` presses OK; the
        // notice returns at once and is found by the timer afterwards.
        c.open();
        ASSERT_TRUE(QTest::qWaitFor([&] { return over || onTop || !seen.isNull(); }, 30000));
        EXPECT_TRUE(over);
        EXPECT_TRUE(onTop);
        EXPECT_TRUE(quiz->isVisible());
        // Pressing the quiz's OK must hide it now that no modal box is in the way.
        quiz->BitBtn1->click();
        EXPECT_FALSE(quiz->isVisible());
        // QPointer becomes null once the box is deleted, so only a box still alive is checked
        // here. The notice must stay visible after the quiz has closed, and must be deleted once
        // its own OK is pressed.
        if (seen) {
            EXPECT_TRUE(seen->isVisible());
            seen->button(QMessageBox::Ok)->click();
            EXPECT_TRUE(QTest::qWaitFor([&] { return seen.isNull(); }, 30000));
        }
    }
}
