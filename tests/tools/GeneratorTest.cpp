// The generator and the checker as programs, on the small set they make for tests.
#include <algorithm>
#include <functional>
#include "DataChecker.h"
#include "Loudness.h"
#include "ToolRun.h"
#include "WaveFile.h"

#include "core/platform/ProgramFolderFill.h"
#include "core/platform/TextFile.h"

#include <QTemporaryDir>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace sonorith::test;

namespace {

// One small set for the suite: generating it takes about a second.
class SmallDataSet : public testing::Test {
protected:
    // The generator runs once for the whole suite, and every test reads its output. Each test
    // starts by asserting the exit code, so a failed generation shows its error output instead of
    // a cascade of missing files.
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir();
        s_run = new ToolRun(RunSmallGenerator(Folder()));
    }
    static void TearDownTestSuite()
    {
        // The run goes before the directory it was made in, the reverse of the order they were
        // made.
        delete s_run;
        delete s_dir;
    }
    // The set lives in a subfolder, leaving the temporary directory free for the sibling folders
    // that the upgrade test makes.
    static std::string Folder() { return s_dir->path().toStdString() + "/program"; }
    static std::string File(const std::string& relative) { return Folder() + "/" + relative; }

    static QTemporaryDir* s_dir;
    static ToolRun* s_run;
};

QTemporaryDir* SmallDataSet::s_dir = nullptr;
ToolRun* SmallDataSet::s_run = nullptr;

TEST_F(SmallDataSet, IsGeneratedWholeAndPassesTheChecker)
{
    ASSERT_EQ(s_run->exitCode, 0) << s_run->err;
    EXPECT_TRUE(fs::exists(File(".sonorith-data")));
    // A leftover .new folder would mean the generator did not move its finished work into place.
    EXPECT_FALSE(fs::exists(File(".sonorith-data.new"))) << "the temporary folder is left behind";
    const ToolRun check = RunCheckData(Folder());
    EXPECT_EQ(check.exitCode, 0) << check.out;
    // Each of the three exercise folders must hold a version file whose first line reads 1.0.
    for (const char* exercise : { "Defaults", "MouthExercise", "Teacher" })
        EXPECT_EQ(LineStartingWith(File(std::string(exercise) + "/version"), ""), "1.0") << exercise;
}

// GIVEN the set made again from sources that change one page's text (to
// text of the same length), drop a page and add one, so that every count
// stays as it was WHEN it replaces the installed set THEN its stamp differs
// and a program folder filled from the first set is filled again: the
// dropped page's link goes, the new page arrives, the changed page reads
// the new text.
TEST_F(SmallDataSet, AnUpgradeWithTheSameCountsFillsProgramFoldersAgain)
{
    ASSERT_EQ(s_run->exitCode, 0) << s_run->err;
    // All work folders are siblings of the suite's set inside the same temporary directory, so
    // they are removed with it.
    const std::string base = s_dir->path().toStdString();
    const std::string source = base + "/upgraded-source";
    fs::copy(SONORITH_DATA_SOURCE, source, fs::copy_options::recursive);
    std::string page;
    ASSERT_TRUE(sonorith::ReadFileBytes(source + "/site/index.php", page));
    // The search for 'a' starts at the first line feed, so the first line is left alone; a page
    // with no line feed or no later 'a' fails the assertion. Swapping one letter for its capital
    // keeps the page's length.
    const std::size_t letter = page.find('a', page.find('\n'));
    ASSERT_NE(letter, std::string::npos);
    page[letter] = 'A';
    ASSERT_TRUE(sonorith::WriteFileAtomic(source + "/site/index.php", page));
    // A rename drops one page and adds another, so the number of pages stays the same.
    fs::rename(source + "/site/community/word_of_the_day.php", source + "/site/community/word_of_the_week.php");
    const std::string upgraded = base + "/upgraded";
    const ToolRun run = RunSmallGenerator(upgraded, { "--data", source });
    ASSERT_EQ(run.exitCode, 0) << run.err;

    // Lines starting with "content " are removed, so two stamps compare equal when only those
    // lines differ. rfind with position 0 tests whether a line starts with the prefix.
    const auto stamp = [](const std::string& folder) {
        std::vector<std::string> lines = FileLines(folder + "/.sonorith-data");
        lines.erase(std::remove_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("content ", 0) == 0; }),
            lines.end());
        return lines;
    };
    ASSERT_EQ(stamp(upgraded), stamp(Folder())) << "the counts are the same";
    // Equal without the content lines but unequal as whole files, the two stamps differ only in
    // their content lines.
    EXPECT_NE(FileLines(upgraded + "/.sonorith-data"), FileLines(File(".sonorith-data")));

    // The first set installed, a learner's folder filled from it, and the
    // upgrade installed in its place.
    const std::string installed = base + "/installed";
    const std::string learner = base + "/learner";
    // Filling from a copy lets the installed set be replaced later without touching the generated
    // folder.
    fs::copy(Folder(), installed, fs::copy_options::recursive);
    fs::create_directories(learner);
    std::string error;
    ASSERT_TRUE(sonorith::FillProgramFolder(learner, installed, &error)) << error;
    // The fill links pages rather than copying them, and the old page's link is checked here so
    // its removal can be checked later.
    ASSERT_TRUE(fs::is_symlink(learner + "/site/community/word_of_the_day.php"));
    fs::remove_all(installed);
    fs::copy(upgraded, installed, fs::copy_options::recursive);

    // The installed stamp no longer matches the one the learner's folder was filled from, so the
    // folder must count as not filled.
    EXPECT_FALSE(sonorith::ProgramFolderFilled(learner, installed));
    ASSERT_TRUE(sonorith::FillProgramFolder(learner, installed, &error)) << error;
    // is_symlink is also false when the path is gone; either way the dropped page no longer links
    // into the set.
    EXPECT_FALSE(fs::is_symlink(learner + "/site/community/word_of_the_day.php"));
    std::string read;
    EXPECT_TRUE(sonorith::ReadFileBytes(learner + "/site/community/word_of_the_week.php", read));
    // The same buffer is reused: this read replaces the word_of_the_week bytes, and the comparison
    // below sees only index.php.
    EXPECT_TRUE(sonorith::ReadFileBytes(learner + "/site/index.php", read));
    std::string upgradedPage;
    ASSERT_TRUE(sonorith::ReadFileBytes(upgraded + "/site/index.php", upgradedPage));
    EXPECT_EQ(read, upgradedPage);
}

TEST_F(SmallDataSet, HandCheckedWordsHaveTheirTranscriptionsMarkupAndRecordings)
{
    ASSERT_EQ(s_run->exitCode, 0) << s_run->err;
    struct Expected {
        const char* word;
        const char* ipa;
        const char* apa;
        std::vector<std::pair<const char*, const char*>> lines; // index file, marked line
    };
    // The transcription strings are compared exactly and are not parsed here. Each marked line
    // must appear in that index file in all three exercise folders.
    const Expected words[] = {
        { "ship", "FIp", "sh4p",
            { { "Vowels/short_i_sound.idx", "sh[i]p.wav" }, { "Consonants/Consonant_sh_sound.idx", "[sh]ip.wav" } } },
        { "sheep", "Fi:p", "sh-p",
            { { "Vowels/long_e_sound.idx", "sh[ee]p.wav" }, { "TwoVowels/EE_sound.idx", "sh[ee]p.wav" } } },
        { "laugh", "lAf", "l)f",
            { { "Vowels/short_a_sound.idx", "l[au]gh.wav" }, { "Consonants/Consonant_f_sound.idx", "lau[gh].wav" } } },
        { "knight", "naIt", "n1t",
            { { "Vowels/long_i_sound.idx", "{@k}n[igh]t.wav" }, { "Silents/SilentK.idx", "{k}night.wav" },
                { "Silents/SilentGH.idx", "kni{gh}t.wav" } } },
        { "jumped", "dVQmpt", "j7mpt",
            { { "Ends/End_T.idx", "jump[ed].wav" }, { "Vowels/short_u_sound.idx", "j[u]mped.wav" } } },
        { "boxes", "bBksEz", "bGksEz",
            { { "Ends/End_Z.idx", "box[es].wav" }, { "Ends/End_En.idx", "box[es].wav" },
                { "Vowels/short_o_sound.idx", "b[o]xes.wav" } } },
        // the vowel of "thought" without an r is no or sound: General American says the short o
        { "thought", "WBt", "thGt", { { "Silents/SilentGH.idx", "thou{gh}t.wav" } } },
    };
    for (const auto& w : words) {
        EXPECT_EQ(LineStartingWith(File("IPA.data"), std::string(w.word) + "~"), std::string(w.word) + "~" + w.ipa);
        EXPECT_EQ(LineStartingWith(File("APA.data"), std::string(w.word) + "~"), std::string(w.word) + "~" + w.apa);
        for (const auto& [index, line] : w.lines)
            for (const char* exercise : { "Defaults", "MouthExercise", "Teacher" }) {
                const auto lines = FileLines(File(std::string(exercise) + "/" + index));
                EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << exercise << "/" << index
                                                                                   << " lacks " << line;
            }
        const std::string wav = std::string(w.word) + ".wav";
        const bool basic = fs::exists(File("BasicWords/" + wav)), advanced = fs::exists(File("AdvancedWords/" + wav));
        // The word must have a recording in exactly one of the two word folders: neither or both
        // fails.
        EXPECT_TRUE(basic != advanced) << w.word << " needs exactly one recording in the sound sources";
        // The size floor matches the checker's rule that a recording holds more than 1,000 bytes.
        EXPECT_GT(fs::file_size(File((basic ? "BasicWords/" : "AdvancedWords/") + wav)), 1000u);
        EXPECT_TRUE(fs::exists(File("site/WordAudio/" + wav)));
    }
}

// The levels in dB, around their mean, of 250 Hz bands from 250 Hz to 4 kHz,
// averaged over the recording's 20 ms frames: the shape that tells vowels apart.
std::vector<double> SpectrumShape(const std::string& file)
{
    std::vector<short> samples;
    int rate = 0;
    if (!sonorith::WaveFile::Read(file, samples, rate))
        return {};
    // A frame is a fiftieth of a second, and frames step by half a frame. At 16000 Hz that is 320
    // samples with a 160-sample step.
    const std::size_t frame = std::size_t(rate / 50);
    std::vector<double> bands(15, 0.0);
    for (std::size_t start = 0; start + frame <= samples.size(); start += frame / 2)
        for (int f = 250; f < 4000; f += 25) {
            double re = 0, im = 0;
            for (std::size_t i = 0; i < frame; ++i) {
                // A Hann window, zero at both ends of the frame, makes each probe a
                // single-frequency DFT bin with little leakage.
                const double w = 0.5 - 0.5 * std::cos(2 * M_PI * double(i) / double(frame));
                re += w * samples[start + i] * std::cos(2 * M_PI * f * double(i) / rate);
                im += w * samples[start + i] * std::sin(2 * M_PI * f * double(i) / rate);
            }
            bands[std::size_t((f - 250) / 250)] += re * re + im * im;
        }
    double mean = 0;
    for (auto& b : bands)
        mean += (b = 10 * std::log10(b + 1)) / double(bands.size());
    for (auto& b : bands)
        b -= mean;
    return bands;
}

TEST_F(SmallDataSet, ModelSoundsShareOneLoudnessAndIrIsTheVowelOfNear)
{
    ASSERT_EQ(s_run->exitCode, 0) << s_run->err;
    // Each model sound must sit within 3 dB of the loudness target, and its peak must not pass the
    // ceiling.
    for (const char* key : { "long_e_sound", "consonant_f_sound", "consonant_th_sound", "consonant_v_sound",
             "consonant_s_sound", "consonant_b_sound", "ir_sound" }) {
        std::vector<short> samples;
        int rate = 0;
        ASSERT_TRUE(sonorith::WaveFile::Read(File(std::string("Sounds/") + key + ".wav"), samples, rate))
            << key;
        const auto level = sonorith::Loudness::Measure(samples, rate);
        EXPECT_NEAR(level.rmsDbfs, sonorith::Loudness::kTargetDbfs, 3.0) << key;
        EXPECT_LE(level.peakDbfs, sonorith::Loudness::kPeakCeilingDbfs) << key;
    }
    // The ir sound is the vowel of "near" with its r, as its tip and its list
    // teach it, not the vowel of "bird" (the ur sound).
    const auto ir = SpectrumShape(File("Sounds/ir_sound.wav"));
    const auto ur = SpectrumShape(File("Sounds/ur_sound.wav"));
    // A recording that fails to read gives an empty shape. Two empty shapes pass this size check,
    // but they then fail the difference test.
    ASSERT_EQ(ir.size(), ur.size());
    double difference = 0;
    for (std::size_t i = 0; i < ir.size(); ++i)
        difference += std::abs(ir[i] - ur[i]) / double(ir.size());
    EXPECT_GT(difference, 4.0) << "mean difference in dB of the bands of ir_sound and ur_sound";
}

TEST_F(SmallDataSet, LearnerListsHoldPlainWordsAndTheAdvancedListMarkedOnes)
{
    ASSERT_EQ(s_run->exitCode, 0) << s_run->err;
    // The start-up code reads a learner list as plain words, one a line; a
    // carriage return would stick to the word.
    std::ifstream raw(File("Defaults/Beginner.lst"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(raw)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.find('\r'), std::string::npos);
    const auto beginner = FileLines(File("Defaults/Beginner.lst"));
    ASSERT_FALSE(beginner.empty());
    for (const auto& w : beginner)
        EXPECT_EQ(w.find_first_not_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos) << w;
    const auto advanced = FileLines(File("Defaults/Advanced.lst"));
    // The advanced list keeps marked file names, unlike the plain Beginner words, and it is
    // expected to be longer than the intermediate list.
    EXPECT_NE(std::find(advanced.begin(), advanced.end(), "sh[ee]p.wav"), advanced.end());
    EXPECT_GT(advanced.size(), FileLines(File("Defaults/Intermediate.lst")).size());
}

// A named way of damaging a copied set. apply edits the copy, and complaint is the text that must
// appear somewhere in the checker's report.
struct Breakage {
    const char* name;
    std::function<void(const std::string& folder)> apply;
    const char* complaint;
};

void Append(const std::string& file, const std::string& text)
{
    // The temporary stream appends in binary mode and is closed at the end of the statement. No
    // line feed is added, so callers put their own, and the missing-line-feed case relies on that.
    std::ofstream(file, std::ios::app | std::ios::binary) << text;
}

// Rewrites one line of a text file, as a careless editor would.
void ReplaceLine(const std::string& file, const std::string& from, const std::string& to)
{
    // The whole file is read as lines, one exact match is replaced, and every line is written back
    // with a line feed.
    auto lines = FileLines(file);
    const auto it = std::find(lines.begin(), lines.end(), from);
    // If the line is missing, the assertion returns from this helper before the file is rewritten,
    // so it stays as it was.
    ASSERT_NE(it, lines.end()) << file << " lacks " << from;
    *it = to;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (const auto& line : lines)
        out << line << "\n";
}

// Rewrites a recording louder or quieter by a number of decibels, clipping
// as a careless editor would.
void Rescale(const std::string& file, double db)
{
    std::vector<short> samples;
    int rate = 0;
    ASSERT_TRUE(sonorith::WaveFile::Read(file, samples, rate)) << file;
    for (auto& s : samples)
        s = short(std::clamp(s * std::pow(10.0, db / 20), -32768.0, 32767.0));
    ASSERT_TRUE(sonorith::WaveFile::Write(file, samples, rate)) << file;
}

TEST_F(SmallDataSet, CheckerNamesEveryKindOfFault)
{
    ASSERT_EQ(s_run->exitCode, 0) << s_run->err;
    // Most entries append one line to a list or transcription file, and a few remove, resize,
    // empty or rescale a file. Each complaint is matched as a substring, so it may be only the
    // start of the message.
    const Breakage breakages[] = {
        { "unbalanced markup", [](const std::string& f) { Append(f + "/Teacher/Vowels/long_a_sound.idx", "c[a{k}e.wav\n"); },
            "does not balance" },
        { "short recording",
            [](const std::string& f) { fs::resize_file(f + "/BasicWords/" + FileLines(f + "/Defaults/Beginner.lst")[0] + ".wav", 900); },
            "more than 1,000 bytes" },
        { "unknown code", [](const std::string& f) { Append(f + "/APA.data", "zebra~z-br@\n"); }, "unknown code \"@\"" },
        { "stress mark first", [](const std::string& f) { Append(f + "/IPA.data", "zebra~\"zi:brE\n"); },
            "begins with a stress mark" },
        // any transcription, listed or not
        { "doubled r", [](const std::string& f) { Append(f + "/IPA.data", "during~dJrrIN\n"); },
            "\"during~dJrrIN\" writes one r sound twice" },
        // a listed word measured against the dictionary
        { "r-coloured vowel with no r said",
            [](const std::string& f) {
                // Adding the word to a learner list makes it a listed word, which is what brings
                // the dictionary comparison into play.
                Append(f + "/IPA.data", "idea~aI\"dIE\n");
                Append(f + "/Defaults/Advanced.lst", "idea\n");
            },
            "\"idea~aI\"dIE\" writes 1 r sound(s) where the dictionary says 0" },
        { "r-coloured APA vowel with no r said",
            [](const std::string& f) {
                // APA codes are counted against the dictionary the same way once the word sits in
                // the Beginner list.
                Append(f + "/APA.data", "million~m4l6|n\n");
                Append(f + "/Defaults/Beginner.lst", "million\n");
            },
            "\"million~m4l6|n\" writes 1 r sound(s) where the dictionary says 0" },
        { "r-coloured vowel before an r",
            [](const std::string& f) {
                // Here the list is Teacher's intermediate list, so words listed in any exercise
                // folder are checked.
                Append(f + "/APA.data", "around~Er\"round\n");
                Append(f + "/Teacher/Intermediate.lst", "around\n");
            },
            "\"around~Er\"round\" writes 2 r sound(s) where the dictionary says 1" },
        // the silent-k list marks "{k}now"; the general list must not show that k sounding
        { "silent letter left unmarked",
            [](const std::string& f) {
                // The marked line must already exist in the copy; ReplaceLine fails the test if it
                // does not.
                ReplaceLine(f + "/Teacher/Advanced.lst", "{@k}n[ow].wav", "kn[ow].wav");
            },
            "Teacher/Advanced.lst: \"kn[ow].wav\" shows the \"k\" that Silents/SilentK.idx marks silent" },
        // the short u list takes only words that stress it
        { "unstressed short u",
            [](const std::string& f) {
                Append(f + "/Defaults/Vowels/short_u_sound.idx", "mark(e)ting.wav\n");
            },
            "\"mark(e)ting.wav\" says no stressed short u" },
        { "short u list with another vowel",
            [](const std::string& f) { Append(f + "/Teacher/Vowels/short_u_sound.idx", "[a]nd.wav\n"); },
            "\"[a]nd.wav\" says no stressed short u" },
        // the word lists mark the stressed vowel's letters
        { "unstressed group marked",
            [](const std::string& f) { Append(f + "/Defaults/Advanced.lst", "[e]quipment.wav\n"); },
            "\"[e]quipment.wav\" does not mark the stressed vowel's letters \"i\"" },
        { "secondary stress marked",
            [](const std::string& f) { Append(f + "/MouthExercise/Advanced.lst", "any[o]ne.wav\n"); },
            "\"any[o]ne.wav\" does not mark the stressed vowel's letters \"a\"" },
        { "missing model sound", [](const std::string& f) { fs::remove(f + "/Sounds/ur_sound.wav"); },
            "Sounds/ur_sound.wav" },
        { "empty index file", [](const std::string& f) { std::ofstream(f + "/Defaults/Silents/SilentK.idx"); },
            "Defaults/Silents/SilentK.idx is empty" },
        { "missing index file", [](const std::string& f) { fs::remove(f + "/MouthExercise/Ends/End_ID.idx"); },
            "MouthExercise/Ends/End_ID.idx is missing" },
        { "word without recording", [](const std::string& f) { Append(f + "/Defaults/Doubles/DoubleL.idx", "q[ll]x.wav\n"); },
            "no recording qllx.wav" },
        { "last line without line feed", [](const std::string& f) { Append(f + "/Defaults/Advanced.lst", "c[a]t.wav"); },
            "lacks a line feed" },
        { "missing marker", [](const std::string& f) { fs::remove(f + "/AdvancedWords/DetectX2.wav"); }, "DetectX2.wav" },
        // "live+v", a second reading the catalogue's tips play, stands in no list
        { "catalogue word without recording",
            [](const std::string& f) {
                // The word's recording may be in either folder, so both are removed.
                fs::remove(f + "/BasicWords/live+v.wav");
                fs::remove(f + "/AdvancedWords/live+v.wav");
            },
            "no recording live+v.wav for a word of the catalogue's tips" },
        // words of the classes kept out of the lists, in every kind of list file
        { "foreign fragment", [](const std::string& f) { Append(f + "/Defaults/Beginner.lst", "que\n"); },
            "\"que\" is a fragment of another language" },
        { "British -our",
            [](const std::string& f) { Append(f + "/Teacher/Vowels/ur_sound.idx", "fav[our]ite.wav\n"); },
            "\"favourite\" is a British spelling" },
        { "British -re", [](const std::string& f) { Append(f + "/Defaults/Advanced.lst", "c[e]ntre.wav\n"); },
            "\"centre\" is a British spelling" },
        { "British -isation",
            [](const std::string& f) { Append(f + "/Defaults/Intermediate.lst", "organisation\n"); },
            "\"organisation\" is a British spelling" },
        { "British grey",
            [](const std::string& f) { Append(f + "/MouthExercise/Vowels/long_a_sound.idx", "gr[ey].wav\n"); },
            "\"grey\" is a British spelling" },
        { "contraction n't", [](const std::string& f) { Append(f + "/Defaults/Intermediate.lst", "cant\n"); },
            "\"cant\" is a contraction without its apostrophe" },
        { "contraction 'm", [](const std::string& f) { Append(f + "/Defaults/Beginner.lst", "im\n"); },
            "\"im\" is a contraction without its apostrophe" },
        { "quiet model sound",
            [](const std::string& f) { Rescale(f + "/Sounds/consonant_f_sound.wav", -12); },
            "Sounds/consonant_f_sound.wav is -32" },
        { "clipped model sound", [](const std::string& f) { Rescale(f + "/Sounds/long_e_sound.wav", 18); },
            "Sounds/long_e_sound.wav peaks at" },
        // codes written side by side that the program reads as other codes
        { "ear sound read back", [](const std::string& f) { Append(f + "/IPA.data", "audio~BdIEJ\n"); },
            "\"audio~BdIEJ\" reads back as short_o consonant_d ir short_oo" },
        { "t͟h read back", [](const std::string& f) { Append(f + "/APA.data", "childhood~ch1ldhJd\n"); },
            "\"childhood~ch1ldhJd\" reads back as consonant_ch long_i consonant_l consonant_dh" },
        // a vowel neither the dictionary nor the synthesizer gives
        { "segment of no source", [](const std::string& f) { Append(f + "/IPA.data", "into~In\"tJ\n"); },
            "\"into~In\"tJ\" reads back as" },
        // n and k inside one stressed foot, where both espeak-ng and the ear say ng
        { "n apart from k", [](const std::string& f) { Append(f + "/IPA.data", "syncope~sInkEpi:\n"); },
            "\"syncope~sInkEpi:\" has an n before k or g that its syllables say as ng" },
        { "voiced ending after a voiceless sound",
            [](const std::string& f) { Append(f + "/APA.data", "bobcats~bGbk)tz\n"); },
            "\"bobcats~bGbk)tz\" has a z after a voiceless sound in one syllable" },
        { "flap written as d", [](const std::string& f) { Append(f + "/IPA.data", "thirty~WY:di:\n"); },
            "\"thirty~WY:di:\" has a d where its spelling has a t" },
        // a prefix that keeps its short u, where espeak-ng says it too
        { "prefix written as a schwa", [](const std::string& f) { Append(f + "/IPA.data", "unclear~En\"klIE\n"); },
            "\"unclear~En\"klIE\" has a schwa for the prefix un- or up-" },
        // an -ee noun stressed at the front, as espeak-ng says it
        { "final -ee unstressed", [](const std::string& f) { Append(f + "/IPA.data", "franchisee~frAntFaIzi:\n"); },
            "\"franchisee~frAntFaIzi:\" has the primary stress before its -ee" },
        // a word of the reviewed table, in the dictionaries' wrong form
        { "word forms table", [](const std::string& f) { Append(f + "/APA.data", "kinda~k4ndE\n"); },
            "\"kinda~k4ndE\" is not the reviewed form \"k1ndE\" of the word forms table" },
        // a word and its form stressed on different vowels
        { "form stressed apart",
            [](const std::string& f) { Append(f + "/IPA.data", "retrofit~retrEJfIt\nretrofitted~retrEJ\"fItId\n"); },
            "\"retrofitted\" is stressed on another vowel than \"retrofit\", which it is a form of" },
        { "y after ch", [](const std::string& f) { Append(f + "/IPA.data", "cheung~tFju:N\n"); },
            "\"cheung~tFju:N\" has a y between ch and a vowel" },
        { "h after the last vowel", [](const std::string& f) { Append(f + "/IPA.data", "yeah~yeh\n"); },
            "\"yeah~yeh\" has an h after its last vowel" },
        { "r before the stress mark", [](const std::string& f) { Append(f + "/IPA.data", "erode~IEr\"EJd\n"); },
            "\"erode~IEr\"EJd\" has an r before the stress mark" },
        { "t and l begin a syllable", [](const std::string& f) { Append(f + "/APA.data", "atlantic~E\"tl)nt4k\n"); },
            "\"atlantic~E\"tl)nt4k\" has a stressed syllable begun with t and l" },
        { "word without r in an r list",
            [](const std::string& f) { Append(f + "/Defaults/Vowels/or_sound.idx", "l[aw].wav\n"); },
            "\"l[aw].wav\" is a word without an r in an r sound's list" },
        { "list the transcription contradicts",
            [](const std::string& f) { Append(f + "/Teacher/Vowels/schwa_sound.idx", "sh[i]p.wav\n"); },
            "\"sh[i]p.wav\" is in the list of the schwa_sound but its transcription does not say it" },
        // slips the dictionaries share, each mended by a rule
        { "ng written as n and g", [](const std::string& f) { Append(f + "/IPA.data", "songbook~sBngbJk\n"); },
            "\"songbook~sBngbJk\" has an n and a g where its spelling's ng says one sound" },
        { "-cious with a short i", [](const std::string& f) { Append(f + "/APA.data", "ferocious~fE\"r8sh4s\n"); },
            "\"ferocious~fE\"r8sh4s\" has a short i in the ending -cious or -tious" },
        { "a base's silent b sounded", [](const std::string& f) { Append(f + "/IPA.data", "crumby~krQmbi:\n"); },
            "\"crumby~krQmbi:\" has a b its base word leaves silent" },
        { "a y after a coronal", [](const std::string& f) { Append(f + "/IPA.data", "endure~end\"yJr\n"); },
            "\"endure~end\"yJr\" has a y after t, d, n, s, z, th or l before a stressed short oo" },
        { "an r after a final a", [](const std::string& f) { Append(f + "/IPA.data", "sarcoma~sB:\"kEJmEr\n"); },
            "\"sarcoma~sB:\"kEJmEr\" has an r after a final a the spelling lacks" },
        { "a plural's s after an r-coloured vowel", [](const std::string& f) { Append(f + "/IPA.data", "tubers~tubErs\n"); },
            "\"tubers~tubErs\" has an s for the z of a plural after an r-coloured vowel" },
        { "a t before the ch of tch", [](const std::string& f) { Append(f + "/IPA.data", "blotch~blBttF\n"); },
            "\"blotch~blBttF\" has a t before the ch its spelling's tch says" },
        { "a schwa before -ler", [](const std::string& f) { Append(f + "/IPA.data", "guettler~getElEr\n"); },
            "\"guettler~getElEr\" has a schwa the spelling lacks before the l of a final -ler" },
        { "a silent -ke", [](const std::string& f) { Append(f + "/APA.data", "ziemke~z-mk\n"); },
            "\"ziemke~z-mk\" has a final -ke after a consonant left silent" },
        { "a full vowel in -gren", [](const std::string& f) { Append(f + "/IPA.data", "lundgren~lQndgren\n"); },
            "\"lundgren~lQndgren\" has a full vowel in the unstressed ending" },
        { "an Italian gn said g n", [](const std::string& f) { Append(f + "/IPA.data", "castagno~kB\"stBgnEJ\n"); },
            "\"castagno~kB\"stBgnEJ\" has a g and an n where an Italian name's gn says ny" },
        { "a Romance name stressed first", [](const std::string& f) { Append(f + "/IPA.data", "geraldi~dVerAldi:\n"); },
            "\"geraldi~dVerAldi:\" has a name ending in a vowel stressed on its first syllable" },
        { "a French ending unstressed", [](const std::string& f) { Append(f + "/IPA.data", "morissette~mC:Iset\n"); },
            "\"morissette~mC:Iset\" has a French name's final -ette, -esse, -elle, -eur or -ois without the primary stress" },
        { "a schwa stressed as a short u", [](const std::string& f) { Append(f + "/IPA.data", "samoan~sQmEJEn\n"); },
            "\"samoan~sQmEJEn\" has a first syllable stressed whose vowel, a schwa in the dictionary, is written as a short u" },
        { "a full e in -ness", [](const std::string& f) { Append(f + "/IPA.data", "carefulness~kerfElnes\n"); },
            "\"carefulness~kerfElnes\" has a full e in the unstressed ending -ness or -less" },
        { "a long u in -ul-", [](const std::string& f) { Append(f + "/IPA.data", "dracula~drAkju:lE\n"); },
            "\"dracula~drAkju:lE\" has a long u for the schwa of an unstressed -ul- or -um- after its stress" },
        { "a Spanish qu said kw", [](const std::string& f) { Append(f + "/IPA.data", "quintero~kwi:n\"terEJ\n"); },
            "\"quintero~kwi:n\"terEJ\" has a k and a w where a Spanish name's qu says k" },
        { "a mark across a hyphen", [](const std::string& f) { Append(f + "/IPA.data", "turn-out~tY:\"naJt\n"); },
            "\"turn-out~tY:\"naJt\" has a stress mark before a consonant of an earlier part of the word" },
        { "a mark inside a particle", [](const std::string& f) { Append(f + "/APA.data", "mismanage~m4\"sm)n4j\n"); },
            "\"mismanage~m4\"sm)n4j\" has a stress mark before a consonant of an earlier part of the word" },
        { "an initialism stressed first", [](const std::string& f) { Append(f + "/IPA.data", "epa~i:pi:eI\n"); },
            "\"epa~i:pi:eI\" has an initialism's primary stress before its last letter" },
        { "two primary stresses", [](const std::string& f) { Append(f + "/IPA.data", "ha-ha-ha~hB\"hB\"hB\n"); },
            "\"ha-ha-ha~hB\"hB\"hB\" has more than one primary stress mark" },
        { "dictionary slip of one word", [](const std::string& f) { Append(f + "/APA.data", "walkthrough~wGkthrou\n"); },
            "\"walkthrough~wGkthrou\" is not the reviewed form \"wGkthr5\"" },
        // a compound the lexicon lacks, stressed where espeak-ng put it
        { "compound stressed late", [](const std::string& f) { Append(f + "/IPA.data", "neverland~nevEr\"lAnd\n"); },
            "\"neverland~nevEr\"lAnd\" has the primary stress on the second part of a compound" },
        // a mark that only parts two letters claims a stress the IPA lacks
        { "separator claiming a stress",
            [](const std::string& f) {
                // The word is given in both transcriptions, so the APA stress marks can be
                // compared with those of its IPA line.
                Append(f + "/IPA.data", "household~haJshEJld\n");
                Append(f + "/APA.data", "household~hous`h8ld\n");
            },
            "\"household~hous`h8ld\" has other stress marks than its IPA transcription" },
        { "possessive stressed otherwise than its word",
            [](const std::string& f) {
                // The base word and its possessive both go into IPA, but only the possessive goes
                // into APA, where its marks are compared with the base word's.
                Append(f + "/IPA.data", "amoco~AmEkEJ\namoco's~A\"mQkEJz\n");
                Append(f + "/APA.data", "amoco's~)\"m7k8z\n");
            },
            "\"amoco's~)\"m7k8z\" has other stress marks than the word it is the possessive of" },
        { "short u of a reduced prefix",
            [](const std::string& f) { Append(f + "/MouthExercise/Vowels/short_u_sound.idx", "[u]ntil.wav\n"); },
            "\"[u]ntil.wav\" teaches the short u of a prefix most speakers reduce" },
        { "quiet word",
            [](const std::string& f) {
                // The first Beginner word's recording is turned down 8 dB, enough to fall below
                // the allowed loudness window.
                Rescale(f + "/BasicWords/" + FileLines(f + "/Defaults/Beginner.lst")[0] + ".wav", -8);
            },
            "FS loud, outside -24.0 dBFS to -19.0 dBFS" },
    };
    // One checker goes through every copy, so the dictionaries are read once;
    // the first copy goes through the program too, for its exit code.
    sonorith::DataChecker checker(Folder(), SONORITH_DATA_SOURCE);
    // Each breakage gets its own fresh copy in a temporary directory that is removed at the end of
    // the iteration, so no breakage carries over into the next.
    for (const auto& b : breakages) {
        QTemporaryDir copy;
        const std::string folder = copy.path().toStdString() + "/program";
        fs::copy(Folder(), folder, fs::copy_options::recursive);
        b.apply(folder);
        std::string report;
        for (const auto& problem : checker.Check(folder))
            report += problem + "\n";
        EXPECT_NE(report.find(b.complaint), std::string::npos) << b.name << ":\n" << report;
        // Only the first breakage also runs the checker as a program, to confirm that it exits
        // with 1 and prints the same complaint.
        if (&b == &breakages[0]) {
            const ToolRun check = RunCheckData(folder);
            EXPECT_EQ(check.exitCode, 1) << b.name;
            EXPECT_NE(check.out.find(b.complaint), std::string::npos) << b.name << ":\n" << check.out;
        }
    }
    // Nothing one copy's faults left in the checker is taken for a fault of the next.
    const auto problems = checker.Check(Folder());
    // The failure message is evaluated only when the expectation fails, and then problems is
    // non-empty, so front() has an element to return.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

// A command-line option of the generator, paired with the package name its error message must
// point the user to.
struct MissingInput {
    const char* option;
    const char* package;
};

TEST(DataGenerator, AMissingInputFailsLoudlyAndLeavesTheOldSetAlone)
{
    const MissingInput inputs[]
        = { { "--dictionary", "pocketsphinx-en-us" }, { "--language-model", "pocketsphinx-en-us" },
              { "--lexicon", "festlex-cmu" }, { "--espeak-data", "espeak-ng-data" } };
    // Each option in turn points at a path that does not exist, inside a fresh folder.
    for (const auto& input : inputs) {
        // GIVEN a program folder that already holds a set
        QTemporaryDir dir;
        const std::string folder = dir.path().toStdString();
        // An existing IPA.data stands in for a set that was already installed; it must still hold
        // its one line afterwards.
        std::ofstream(folder + "/IPA.data") << "old~Eld\n";
        // WHEN an input is missing
        const ToolRun run = RunSmallGenerator(folder, { input.option, folder + "/no/such/file" });
        // THEN the generator says which package to install and writes nothing
        EXPECT_EQ(run.exitCode, 1) << input.option;
        EXPECT_NE(run.err.find(input.package), std::string::npos) << run.err;
        EXPECT_EQ(LineStartingWith(folder + "/IPA.data", ""), "old~Eld");
        // No .new folder and no Defaults folder show that the generator stopped before writing any
        // part of a new set.
        EXPECT_FALSE(fs::exists(folder + "/.sonorith-data.new"));
        EXPECT_FALSE(fs::exists(folder + "/Defaults"));
    }
}

TEST(DataGenerator, RegeneratingReplacesTheSetAndKeepsUserFolders)
{
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    ASSERT_EQ(RunSmallGenerator(folder).exitCode, 0);
    // A file added to a generated folder must be gone after regenerating, which shows that the
    // whole folder is replaced.
    std::ofstream(folder + "/AdvancedWords/stale.wav") << "old";
    // The ann folder, which the generator does not make, must be kept. The checker must still pass
    // with it present, even with a carriage return in its list.
    fs::create_directories(folder + "/ann/Sounds");
    std::ofstream(folder + "/ann/swords.lst") << "cat\r\n";
    const ToolRun again = RunSmallGenerator(folder);
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_FALSE(fs::exists(folder + "/AdvancedWords/stale.wav"));
    EXPECT_TRUE(fs::exists(folder + "/ann/swords.lst"));
    EXPECT_EQ(RunCheckData(folder).exitCode, 0);
}

} // namespace
