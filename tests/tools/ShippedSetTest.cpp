// The full set that the build generated into the build tree's program folder.
#include "ToolRun.h"

#include "CmuDictionary.h"
#include "EspeakVoice.h"
#include "Loudness.h"
#include "PhoneticCodes.h"
#include "WaveFile.h"
#include "core/catalogue/Catalogue.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>

namespace fs = std::filesystem;
using namespace sonorith::test;

TEST(ShippedSet, PassesTheChecker)
{
    const std::string folder = SONORITH_BUILT_PROGRAM_FOLDER;
    ASSERT_TRUE(fs::exists(folder + "/.sonorith-data")) << "the build did not generate the data set";
    const ToolRun check = RunCheckData(folder);
    EXPECT_EQ(check.exitCode, 0) << check.out;
}

namespace {

// How far two recordings lie apart: the difference of their loudness
// envelopes (the mean level of each 10 ms), the shorter one padded with
// silence. The synthesizer's rounding differs a little from run to run, so
// the samples themselves drift apart.
double Distance(const std::vector<short>& a, const std::vector<short>& b, int rate)
{
    const std::size_t frame = std::size_t(rate / 100);
    const auto envelope = [&](const std::vector<short>& s) {
        std::vector<double> levels;
        for (std::size_t at = 0; at < s.size(); at += frame) {
            double sum = 0;
            for (std::size_t i = at; i < std::min(s.size(), at + frame); ++i)
                sum += std::abs(double(s[i]));
            levels.push_back(sum / double(frame));
        }
        return levels;
    };
    const auto x = envelope(a), y = envelope(b);
    double sum = 0;
    for (std::size_t i = 0; i < std::max(x.size(), y.size()); ++i)
        sum += std::abs((i < x.size() ? x[i] : 0) - (i < y.size() ? y[i] : 0));
    return sum;
}

} // namespace

// A word the tips play by one reading of a heteronym ("live+v") is said
// from that reading's transcription: its recording is what the synthesizer
// makes of the reading's sounds (lɪv), not of the spelling, which it reads
// as the other reading (laɪv).
TEST(ShippedSet, ARecordingOfAReadingSaysThatReading)
{
    const std::string folder = SONORITH_BUILT_PROGRAM_FOLDER;
    const sonorith::CmuDictionary dictionary(sonorith::CmuDictionary::DefaultPath());
    const sonorith::StressLexicon lexicon(sonorith::StressLexicon::DefaultPath());
    sonorith::EspeakVoice voice { std::string() };
    const auto said = [&](const std::string& text) {
        auto samples = voice.Speak(text);
        sonorith::Loudness::Normalize(samples, voice.sampleRate());
        return samples;
    };
    int readings = 0;
    for (const auto& name : sonorith::CatalogueSampleWords()) {
        const auto plus = name.find('+');
        if (plus == std::string::npos)
            continue;
        ++readings;
        const std::string word = name.substr(0, plus);
        const auto reading = lexicon.Reading(word, name.substr(plus + 1));
        ASSERT_FALSE(reading.empty()) << name;
        const auto codes = sonorith::PhoneticCodes::FromPhonemes(reading,
            sonorith::PhoneticCodes::OpenAFlags(voice.Mnemonics(word)), dictionary.PartBreaks(word, reading));
        std::string file = folder + "/BasicWords/" + name + ".wav";
        if (!fs::exists(file))
            file = folder + "/AdvancedWords/" + name + ".wav";
        std::vector<short> recorded;
        int rate = 0;
        ASSERT_TRUE(sonorith::WaveFile::Read(file, recorded, rate)) << file;
        const double toReading
            = Distance(recorded, said(sonorith::PhoneticCodes::SpeechText(codes.ipa, codes.apa)), rate);
        const double toSpelling = Distance(recorded, said(word), rate);
        EXPECT_LT(toReading * 4, toSpelling) << name << " says the reading espeak-ng gives the spelling";
    }
    EXPECT_GT(readings, 0);
}

TEST(ShippedSet, HoldsTheListSizesTheStartUpDialogPromises)
{
    const std::string folder = SONORITH_BUILT_PROGRAM_FOLDER;
    for (const char* exercise : { "Defaults", "MouthExercise", "Teacher" }) {
        const std::string e = folder + "/" + exercise;
        EXPECT_EQ(FileLines(e + "/Beginner.lst").size(), 500u) << exercise;
        EXPECT_EQ(FileLines(e + "/Intermediate.lst").size(), 1000u) << exercise;
        EXPECT_GE(FileLines(e + "/Advanced.lst").size(), 4000u) << exercise;
    }
    // every word of the CMU dictionary, not only the listed ones
    EXPECT_GT(FileLines(folder + "/IPA.data").size(), 120000u);
    EXPECT_EQ(FileLines(folder + "/IPA.data").size(), FileLines(folder + "/APA.data").size());
}

// The words a teacher found listed: each class has its own rule in the
// generator, and these stand for them.
TEST(ShippedSet, ListsNoForeignFragmentBritishSpellingOrBareContraction)
{
    const std::string folder = SONORITH_BUILT_PROGRAM_FOLDER;
    const std::set<std::string> unwanted
        = { "que", "los", "el", "de", "la", "san", "un", "es", "ya", "favourite", "centre", "theatre",
              "labour", "behaviour", "organisation", "grey", "im", "cant", "wont" };
    std::size_t lines = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder + "/Defaults")) {
        const auto ext = entry.path().extension();
        if (ext != ".lst" && ext != ".idx")
            continue;
        for (std::string line : FileLines(entry.path().string())) {
            ++lines;
            line = line.substr(0, line.find('.'));
            line.erase(std::remove_if(line.begin(), line.end(), [](char c) { return !std::islower(c); }),
                line.end());
            EXPECT_FALSE(unwanted.count(line)) << line << " in " << entry.path();
        }
    }
    EXPECT_GT(lines, 4000u);
}

// Fifty listed words drawn with the tests' seed, for a teacher to read
// through (the listing is in this test's output): every one has both
// transcriptions and a marked spelling.
TEST(ShippedSet, SampleForReadingHasEveryTranscription)
{
    constexpr unsigned seed = 20261214;
    const ToolRun sample = RunTool(
        SONORITH_CHECK_DATA, { "--sample", "50", std::to_string(seed), SONORITH_BUILT_PROGRAM_FOLDER });
    ASSERT_EQ(sample.exitCode, 0) << sample.err;
    std::printf("%s", sample.out.c_str());
    std::size_t rows = 0;
    std::size_t from = 0;
    for (std::size_t end; (end = sample.out.find('\n', from)) != std::string::npos; from = end + 1) {
        const std::string row = sample.out.substr(from, end - from);
        if (row.rfind("| word", 0) == 0 || row.rfind("|---", 0) == 0)
            continue;
        ++rows;
        EXPECT_EQ(row.find("|  |"), std::string::npos) << "a field is empty: " << row;
        EXPECT_TRUE(row.find('[') != std::string::npos || row.find('(') != std::string::npos)
            << "no marked group: " << row;
    }
    EXPECT_EQ(rows, 50u);
}

// The vocabulary recognition listens for: common words, the heteronyms once
// per reading, alphabetical whatever the case.
TEST(ShippedSet, HoldsTheRecognitionVocabulary)
{
    const std::vector<std::string> entries = FileLines(std::string(SONORITH_BUILT_PROGRAM_FOLDER) + "/sr_words.txt");
    ASSERT_EQ(entries.size(), 4115u);
    const std::set<std::string> all(entries.begin(), entries.end());
    EXPECT_EQ(all.size(), entries.size());
    for (const char* entry : { "a", "the+con", "the+vow", "bow+n", "bow+v", "read+past", "read+pre", "live+adj",
             "Polish nationality", "don't", "water", "house+n" })
        EXPECT_TRUE(all.count(entry)) << entry;
    for (const char* absent : { "read", "bow", "the", "uh", "que", "colour" })
        EXPECT_FALSE(all.count(absent)) << absent;
    auto lower = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        return s;
    };
    EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end(),
        [&](const std::string& x, const std::string& y) { return lower(x) < lower(y); }));
}
