#include "core/progress/SoundAdvice.h"

#include <gtest/gtest.h>

using namespace sonorith;

TEST(Feedback, SentenceByCountAndTarget)
{
    const std::string enable
        = " Please click <a href=\"enable_recognition\">here</a> to enable our speech recognition solution.";
    const std::string speak = " Please speak the word to check your pronunciation.";
    const struct {
        int count, target;
        bool active;
        std::string expected;
    } cases[] = {
        { 0, 10, true, "You have not used our speech recognition to check your pronunciation." + speak },
        { 0, 10, false, "You have not used our speech recognition to check your pronunciation." + enable },
        { 4, 10, true, "Good job, but you need to keep working on this word." + speak },
        { 5, 10, false, "Great job, please keep working on this word." + enable },
        { 9, 10, true, "Great job, please keep working on this word." + speak },
        { 10, 10, false, "Excellent job, you have completed this word." },
        { 1, 1, true, "Excellent job, you have completed this word." },
        { 1, 3, true, "Great job, please keep working on this word." + speak }, // H = 1: no "Good job"
        { 2, 7, true, "Good job, but you need to keep working on this word." + speak }, // H = 3
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetFeedbackMessage(c.count, c.target, c.active), c.expected) << c.count << "/" << c.target;
}

TEST(SoundAdvice, NormalisationFoldsTwoLetterSymbolsAndDropsMarks)
{
    EXPECT_EQ(NormalizeApa("`sh\"ip"), "Sip");
    // a syllable break is no sound the learner could miss
    EXPECT_EQ(NormalizeApa("hous+h8ld"), "hush8ld");
    EXPECT_EQ(NormalizeApa("/|6|y5U|ouoichthdhngshzh"), "/62UuiCTDNSZ");
}

TEST(SoundAdvice, ListsTheWordsSoundsTheTextLacksAsVideoLinks)
{
    const TranscriptionMap apa { { "ship", "S4p" }, { "sheep", "S-p" }, { "tattoo", "t)t5" }, { "too", "t5" },
        { "marked", "`m)rkt" }, { "mat", "m)t" } };
    const std::string intro = " vs.  Please use our video to help you improve the following sounds: ";
    // The shown text is the row's codes, drawn as the program draws codes.
    auto link = [](const char* key, const char* codes, PhoneticAlphabet alphabet = PhoneticAlphabet::Apa) {
        return QStringLiteral(
            "<a href=\"play_sound_video/%1/\"><font face=\"IPA 2\" style=\"font-size:10pt\" "
            "color=\"#ff0000\">%2</font></a>, ")
            .arg(QLatin1String(key), QString::fromStdString(CodesToHtml(codes, alphabet)));
    };
    const TranscriptionMap none;
    // One vowel differs: only that vowel of the word is listed.
    EXPECT_EQ(BuildSoundAdviceHtml("ship", "sheep", none, PhoneticAlphabet::Apa, apa),
        QString::fromStdString(intro) + link("short_i_sound", "4"));
    // A sound missing twice is listed twice; one present anywhere is not.
    EXPECT_EQ(BuildSoundAdviceHtml("tattoo", "too", none, PhoneticAlphabet::Apa, apa),
        QString::fromStdString(intro) + link("short_a_sound", ")"));
    EXPECT_EQ(BuildSoundAdviceHtml("marked", "mat", none, PhoneticAlphabet::Ipa, apa),
        QString::fromStdString(intro) + link("Consonant_r_sound", "r", PhoneticAlphabet::Ipa)
            + link("Consonant_k_sound", "k", PhoneticAlphabet::Ipa));
    // A text without transcription lacks every sound; a word without one gets no list.
    EXPECT_EQ(BuildSoundAdviceHtml("too", "zzz", none, PhoneticAlphabet::Apa, apa),
        QString::fromStdString(intro) + link("Consonant_t_sound", "t") + link("long_oo_sound", "5"));
    EXPECT_EQ(
        BuildSoundAdviceHtml("zzz", "too", none, PhoneticAlphabet::Apa, apa), QString::fromStdString(intro));
    EXPECT_EQ(apa.size(), 6u);
}

TEST(SoundAdvice, CharacterOutsideTheTableAddsOnlyASeparator)
{
    const TranscriptionMap apa { { "odd", "'G" }, { "x", "" } };
    const QString advice = BuildSoundAdviceHtml("odd", "x", {}, PhoneticAlphabet::Apa, apa);
    EXPECT_TRUE(advice.contains(QStringLiteral("sounds: , <a href=\"play_sound_video/short_o_sound/\">")))
        << advice.toStdString();
    EXPECT_TRUE(advice.endsWith(QStringLiteral("</a>, ")));
}

TEST(SoundAdvice, AnchorArgument)
{
    EXPECT_EQ(AnchorArgument("play_word/ship/"), "ship");
    EXPECT_EQ(AnchorArgument("play_word/ship"), "ship");
    EXPECT_EQ(AnchorArgument("play_sound_video/long_a_sound/x/"), "long_a_sound");
    EXPECT_EQ(AnchorArgument("play_word"), "");
}
