// The "Transcript" page of the real main window, shown and painted, with
// typed texts of 500, 2,000 and 8,000 words, each word found in maps of
// 134,000 transcriptions:
//  - a keystroke in the middle of the text (a letter typed, then taken back
//    with Backspace), sent to the text box as the keyboard sends it;
//  - the whole text pasted into the emptied box, and the first keystroke
//    after it (in the middle, as soon as the paste is all written);
//  - the alphabet switched between IPA and APA;
// and the steps of a whole rendering one by one: the text taken from the
// box, its runs rendered, and the runs written into a document no view shows.
// Each is timed from the event to both boxes painted (what the learner sees);
// for paste and switch also to the whole transcript written, the event loop
// running meanwhile (the window answers events while the lower part of a
// long transcript is written), with the longest turn of the loop meanwhile. The floor, in the same
// run: the same keystroke and the same paste into a plain text box of the
// same size, painted. Prints min/median/max of --rounds rounds (7 by
// default) for each size. Beside each longest turn, the processor time the
// window's thread spent in it and how often it was preempted: a long turn
// with little of its own processor time waited for the processor (other
// programs on the same cores) rather than doing the window's work. The first
// text comes 2 s after the page is opened, as a learner's would; the longest
// turn of those 2 s is printed first.
//
//   bench_transcript [--rounds N] [--words N ...] [--one-line]
// With --one-line the text is one line of all its words.
#include "Rounds.h"

#include "gui/mainform/MainForm.h"
#include "gui/widgets/TranscriptDocument.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QKeyEvent>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <random>
#include <utility>

namespace {

using bench::Clock;

constexpr int kEntries = 134000;

struct Maps {
    sonorith::TranscriptionMap ipa, apa;
    std::vector<std::string> keys;

    Maps()
    {
        std::mt19937 random(7);
        const std::vector<const char*> ipaCodes = { "eI", "A", "B:", "i:", "e", "eE", "aI", "I", "IE", "EJ",
            "B", "C:", "ju:", "Q", "Y:", "u", "J", "aJ", "CI", "E", "dV", "tF", "W", "T", "N", "F", "V", "b",
            "d", "f", "g", "h", "k", "l", "m", "n", "p", "r", "s", "t", "v", "w", "y", "z", "\"" };
        const std::vector<const char*> apaCodes = { "?@|", "/|", "6|", "y5", "U|", "ou", "oi", "ch", "sh",
            "th", "dh", "ng", "zh", "(", ")", "-", ",", ".", "1", "4", "8", "G", "9", "7", "5", "J", "E", "b",
            "d", "f", "g", "h", "j", "k", "l", "m", "n", "p", "r", "s", "t", "v", "w", "y", "z", "\"" };
        std::uniform_int_distribution<int> ipaCode(0, int(ipaCodes.size()) - 1),
            apaCode(0, int(apaCodes.size()) - 1), length(2, 7);
        keys.reserve(kEntries);
        for (int i = 0; i < kEntries; ++i) {
            // Distinct words of letters only, 3 to 7 letters long.
            std::string word;
            for (int n = i; word.size() < 3 || n > 0; n /= 26)
                word.push_back(char('a' + n % 26));
            std::string t, a;
            for (int n = length(random); n > 0; --n) {
                t += ipaCodes[std::size_t(ipaCode(random))];
                a += apaCodes[std::size_t(apaCode(random))];
            }
            ipa.emplace(word, t);
            apa.emplace(word, a);
            keys.push_back(word);
        }
    }

    // A typed text of `words` words, 12 to a line (or all on one), now and
    // then a comma.
    QString Text(int words, bool oneLine) const
    {
        std::mt19937 random(11);
        std::uniform_int_distribution<int> pick(0, kEntries - 1), punctuation(0, 9);
        QString text;
        for (int i = 0; i < words; ++i) {
            text += QString::fromStdString(keys[std::size_t(pick(random))]);
            text += punctuation(random) == 0 ? QStringLiteral(", ") : QStringLiteral(" ");
            if (i % 12 == 11 && !oneLine)
                text += QLatin1Char('\n');
        }
        return text;
    }
};

void Key(QWidget* to, int key, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(to, &press);
    QApplication::sendEvent(to, &release);
}

void Paint(std::initializer_list<QAbstractScrollArea*> boxes)
{
    for (QAbstractScrollArea* box : boxes)
        box->viewport()->repaint();
}

// Types a letter in the middle of the box's text, or takes it back, and
// paints `boxes`; returns the milliseconds. Round 0 first puts the cursor in
// the middle.
double Keystroke(QTextEdit* box, int round, std::initializer_list<QAbstractScrollArea*> boxes)
{
    if (round == 0) {
        QTextCursor middle = box->textCursor();
        middle.setPosition(box->document()->characterCount() / 2);
        box->setTextCursor(middle);
    }
    const auto start = Clock::now();
    if (round % 2 == 0)
        Key(box, Qt::Key_X, QStringLiteral("x"));
    else
        Key(box, Qt::Key_Backspace, QString());
    Paint(boxes);
    return bench::Milliseconds(Clock::now() - start);
}

// Turns of the event loop: the longest by the clock on the wall, with the
// processor time the thread spent in it, and the most processor time and
// page faults any one turn took.
struct Turns {
    double wall = 0, cpu = 0, mostCpu = 0;
    long preempted = 0, faults = 0, mostFaults = 0;

    void Run()
    {
        const long preemptions = bench::InvoluntarySwitches(), faultsBefore = bench::PageFaults();
        const double cpuStart = bench::ThreadCpuMs();
        const auto start = Clock::now();
        QApplication::processEvents();
        const double w = bench::Milliseconds(Clock::now() - start), c = bench::ThreadCpuMs() - cpuStart;
        const long f = bench::PageFaults() - faultsBefore;
        if (w > wall) {
            wall = w;
            cpu = c;
            preempted = bench::InvoluntarySwitches() - preemptions;
            faults = f;
        }
        mostCpu = std::max(mostCpu, c);
        mostFaults = std::max(mostFaults, f);
    }
    void Add(const Turns& other)
    {
        if (other.wall > wall) {
            wall = other.wall;
            cpu = other.cpu;
            preempted = other.preempted;
            faults = other.faults;
        }
        mostCpu = std::max(mostCpu, other.mostCpu);
        mostFaults = std::max(mostFaults, other.mostFaults);
    }
    std::string Format() const
    {
        char text[128];
        std::snprintf(text, sizeof text, "%.1f ms (on the processor %.1f ms, preempted %ld times, %ld page faults)",
            wall, cpu, preempted, faults);
        return text;
    }
};

// The longest turn of the event loop while a transcript was written whole:
// how long the window may keep a key press waiting meanwhile.
Turns g_longest_turn;

// Runs the event loop until the transcript is written whole.
void Written(TranscriptDocument* writer)
{
    while (writer && writer->Filling())
        g_longest_turn.Run();
}

// The longest turn of the event loop over `span`.
Turns LongestTurnFor(std::chrono::milliseconds span)
{
    Turns turns;
    for (const auto end = Clock::now() + span; Clock::now() < end;)
        turns.Run();
    return turns;
}

// Pastes into the emptied box: milliseconds to both boxes painted, and to the
// whole transcript written.
std::pair<double, double> Paste(
    QTextEdit* box, std::initializer_list<QAbstractScrollArea*> boxes, TranscriptDocument* writer = nullptr)
{
    box->clear();
    Paint(boxes);
    QApplication::processEvents();
    Written(writer);
    const auto start = Clock::now();
    box->paste();
    Paint(boxes);
    const double shown = bench::Milliseconds(Clock::now() - start);
    Written(writer);
    return { shown, bench::Milliseconds(Clock::now() - start) };
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER"))
        qputenv("SDL_AUDIODRIVER", "dummy");
    QTemporaryDir home;
    qputenv("SONORITH_HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/xdg-config").toLocal8Bit());
    QApplication app(argc, argv);
    QFont::insertSubstitutions(
        QStringLiteral("IPA 2"), { QStringLiteral("Doulos SIL"), QStringLiteral("DejaVu Sans") });

    int rounds = 7;
    std::vector<int> sizes;
    const QStringList args = QCoreApplication::arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == "--rounds")
            rounds = std::max(1, args[++i].toInt());
        else if (args[i] == "--words")
            sizes.push_back(args[++i].toInt());
    }
    const bool oneLine = args.contains(QStringLiteral("--one-line"));
    if (sizes.empty())
        sizes = { 500, 2000, 8000 };

    const Maps maps;
    TMainForm form;
    form.m_first_activation = false; // the window as after the log-in
    form.m_ipa_transcriptions = maps.ipa;
    form.m_apa_transcriptions = maps.apa;
    form.resize(1366, 768);
    form.show();
    form.MainPageControl->setCurrentWidget(form.m_ts_transcript);
    QApplication::processEvents();
    QTextEdit* box = form.m_rich_edit_text;
    QTextBrowser* panel = form.m_apl_transcript;
    // The learner's first text comes a moment after the page is opened; the
    // window keeps answering meanwhile.
    const Turns opening = LongestTurnFor(std::chrono::seconds(2));
    std::printf("longest turn of the event loop in the 2 s after the page opened: %s\n", opening.Format().c_str());

    // The floor: a plain text box of the same size as the window's.
    QTextEdit plain;
    plain.setAcceptRichText(false);
    plain.resize(box->size());
    plain.show();

    for (const int words : sizes) {
        const QString text = maps.Text(words, oneLine);
        std::printf("%d words:\n", words);
        QApplication::clipboard()->setText(text);
        std::vector<double> plainKey, plainPaste, key, paste, pasteWhole, change, changeWhole;
        std::vector<double> plainFirstKey, firstKey;
        g_longest_turn = {};
        plain.setPlainText(text);
        box->setPlainText(text);
        QApplication::processEvents();
        Written(form.m_transcript_document);
        for (int r = 0; r < rounds * 2; ++r) {
            plainKey.push_back(Keystroke(&plain, r, { &plain }));
            key.push_back(Keystroke(box, r, { box, panel }));
        }
        Turns plainTurn;
        for (int r = 0; r < rounds; ++r) {
            plainPaste.push_back(Paste(&plain, { &plain }).first);
            plainTurn.Add(LongestTurnFor(std::chrono::seconds(1)));
            plainFirstKey.push_back(Keystroke(&plain, 0, { &plain }));
            Keystroke(&plain, 1, { &plain });
            const auto [shown, whole] = Paste(box, { box, panel }, form.m_transcript_document);
            paste.push_back(shown);
            pasteWhole.push_back(whole);
            firstKey.push_back(Keystroke(box, 0, { box, panel }));
            Keystroke(box, 1, { box, panel });
            Written(form.m_transcript_document);
        }
        for (int r = 0; r < rounds * 2; ++r) {
            const auto start = Clock::now();
            form.choose_phonetic(r % 2 == 0 ? form.m_act_use_APA : form.m_act_use_IPA);
            Paint({ box, panel });
            change.push_back(bench::Milliseconds(Clock::now() - start));
            Written(form.m_transcript_document);
            changeWhole.push_back(bench::Milliseconds(Clock::now() - start));
        }
        // On a loaded machine a turn may also wait for the processor: an
        // event loop with nothing to do, as long as the longest writing.
        const Turns idleTurn = LongestTurnFor(std::chrono::milliseconds(
            qint64(std::max(*std::max_element(pasteWhole.begin(), pasteWhole.end()),
                *std::max_element(changeWhole.begin(), changeWhole.end())))));
        // The steps of a whole rendering, one by one.
        std::vector<double> split, render, write;
        for (int r = 0; r < rounds; ++r) {
            auto start = Clock::now();
            const QStringList lines = box->toPlainText().split(QLatin1Char('\n'));
            split.push_back(bench::Milliseconds(Clock::now() - start));
            start = Clock::now();
            const sonorith::Transcript t = sonorith::RenderTranscriptRuns(lines, maps.ipa, {});
            render.push_back(bench::Milliseconds(Clock::now() - start));
            QTextDocument doc;
            TranscriptDocument writer(&doc);
            start = Clock::now();
            writer.Show(t);
            write.push_back(bench::Milliseconds(Clock::now() - start));
        }
        std::printf("  steps: text %s, runs %s, into a document no view shows %s\n",
            bench::Format(bench::SpreadOf(split)).c_str(), bench::Format(bench::SpreadOf(render)).c_str(),
            bench::Format(bench::SpreadOf(write)).c_str());
        const bench::Spread fk = bench::SpreadOf(plainKey), fp = bench::SpreadOf(plainPaste);
        const bench::Spread k = bench::SpreadOf(key), p = bench::SpreadOf(paste), c = bench::SpreadOf(change);
        std::printf("  keystroke   %s   floor (plain box) %s   %s\n", bench::Format(k).c_str(),
            bench::Format(fk).c_str(), bench::Ratio(k, fk).c_str());
        std::printf("  paste       %s   floor (plain box) %s   %s   all written %s\n", bench::Format(p).c_str(),
            bench::Format(fp).c_str(), bench::Ratio(p, fp).c_str(),
            bench::Format(bench::SpreadOf(pasteWhole)).c_str());
        const bench::Spread ffk = bench::SpreadOf(plainFirstKey), pk = bench::SpreadOf(firstKey);
        std::printf("  first keystroke after a paste %s   floor (plain box) %s   %s\n",
            bench::Format(pk).c_str(), bench::Format(ffk).c_str(), bench::Ratio(pk, ffk).c_str());
        std::printf("  IPA/APA     %s   all written %s\n", bench::Format(c).c_str(),
            bench::Format(bench::SpreadOf(changeWhole)).c_str());
        std::printf("  longest turn of the event loop while the rest was written: %s; floors: the second "
                    "after a paste into the plain box (which lays its text out a part at a time) %s, an idle "
                    "loop as long as the longest writing %s\n",
            g_longest_turn.Format().c_str(), plainTurn.Format().c_str(), idleTurn.Format().c_str());
        std::printf("  most processor time of one turn: while the rest was written %.1f ms; the plain box %.1f ms; "
                    "idle %.1f ms\n",
            g_longest_turn.mostCpu, plainTurn.mostCpu, idleTurn.mostCpu);
        std::printf("  most page faults of one turn: while the rest was written %ld; the plain box %ld; idle %ld\n",
            g_longest_turn.mostFaults, plainTurn.mostFaults, idleTurn.mostFaults);
        std::fflush(stdout);
    }
    return 0;
}
