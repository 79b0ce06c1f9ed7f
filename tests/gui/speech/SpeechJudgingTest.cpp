// Words said into the window's microphone right after recognition is
// switched on, judged against the word in the word box.
#include "core/app/StartupFiles.h"
#include "core/platform/SpeechRecognizer.h"

#include "support/MainFormFixture.h"

#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using namespace sonorith;

namespace {

QByteArray Fixture(const char* name)
{
    QFile file(QStringLiteral(SONORITH_SPEECH_FIXTURES "/%1.raw").arg(QLatin1String(name)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

TEST_F(MainFormTest, TheFirstWordAfterSwitchingOnCountsOnceAndARightWordIsSaidToBeRight)
{
    // GIVEN a microphone that says "banana" and then the voice command
    // "Next Group" (which counts for nothing and shows that everything said
    // before it has been heard), and "banana" in the word box.
    folder.write("sr_words.txt", "banana\nsheep\nship\nshop\nyellow\n");
    folder.write("microphone.raw", (Fixture("banana") + Fixture("next-group")).toStdString());
    struct DiskDriver {
        DiskDriver(const std::string& in, const std::string& out)
        {
            qputenv("SDL_AUDIODRIVER", "disk");
            qputenv("SDL_DISKAUDIOFILEIN", in.c_str());
            qputenv("SDL_DISKAUDIOFILE", out.c_str());
        }
        ~DiskDriver() { qputenv("SDL_AUDIODRIVER", "dummy"); }
    } driver(folder.file("microphone.raw"), folder.file("speaker.raw"));
    TMainForm& f = Make();
    ASSERT_EQ(f.ChantSR1->GetResourceCount(), 1);
    f.m_word_scores.clear();
    f.m_ed_word->setText("banana");
    f.ChantSR1->SetCaptureSource(SpeechRecognizer::Microphone(16000));
    f.DefineVoiceCommands();

    // WHEN recognition is switched on and everything has been heard
    f.EnableRecognition();
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.Memo1->toPlainText().contains("next group"); }, 60000))
        << f.Memo1->toPlainText().toStdString();
    f.m_mi_disable_srClick();

    // THEN the word was one attempt, right, and the learner was told
    // plainly that it was heard.
    EXPECT_EQ(f.m_word_scores["banana"], "1 0 0 " + FormatShortDate(QDate::currentDate()).toStdString());
    const QStringList lines = f.Memo1->toPlainText().split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines,
        QStringList({ "You said the word: banana. If this is not what you said, you will need to work on the "
                      "word you tried to say.",
            "You said: next group" }));
}

} // namespace
