#include "core/wordlist/Markup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace std::string_literals;
using sonorith::kPatternNotFound;

namespace {

TEST(Markup, RemoveSymbolsAndLetterMask)
{
    struct Case {
        std::string word;
        std::string bare; // RemoveSymbols
        std::string mask; // KeepBasicLetters
    };
    const Case cases[] = {
        {"|ch[ai]r+s.wav", "chair+s.wav", "ch*r"},
        {"c[a]t.wav", "cat.wav", "c*t"},
        {"k{n}ow.wav", "know.wav", "kow"},
        {"b$e%d.wav", "bed.wav", "bed"},
        {"h[ea](d)+s.wav", "head+s.wav", "h**"},
        {"w[a]#t{@e}r.wav", "water.wav", "w*tr"},
        // No "." and no "+": the whole text counts; letters keep their case.
        {"C[A]t", "CAt", "C*t"},
        // A group left open at the end loses its letters.
        {"ca[tch", "catch", "ca"},
        // Lone closing marks: "]" still stands for a group, "}" does not.
        {"a]b}c", "abc", "a*bc"},
        {"", "", ""},
        {"a\0[b]c.wav"s, "a\0bc.wav"s, "a\0*c"s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        std::string bare = c.word;
        sonorith::RemoveSymbols(bare);
        EXPECT_EQ(bare, c.bare);
        std::string mask = c.word;
        sonorith::KeepBasicLetters(mask);
        EXPECT_EQ(mask, c.mask);
    }
}

TEST(Markup, CharacterClasses)
{
    EXPECT_TRUE(sonorith::IsSimpleExpression(""));
    EXPECT_TRUE(sonorith::IsSimpleExpression("*gh*"));
    EXPECT_TRUE(sonorith::IsSimpleExpression("a+b?_-.*\0"s));
    EXPECT_FALSE(sonorith::IsSimpleExpression("*[a]*.wav"));
    EXPECT_FALSE(sonorith::IsSimpleExpression("|x"));
    EXPECT_FALSE(sonorith::IsSimpleExpression("x@"));

    EXPECT_TRUE(sonorith::MatchBrackets('[', ']'));
    EXPECT_TRUE(sonorith::MatchBrackets('(', ')'));
    EXPECT_TRUE(sonorith::MatchBrackets('{', '}'));
    EXPECT_FALSE(sonorith::MatchBrackets('[', ')'));
    EXPECT_FALSE(sonorith::MatchBrackets(']', '['));
    EXPECT_FALSE(sonorith::MatchBrackets('$', '%'));

    // Exactly the 20 consonant letters in both cases, whatever the byte.
    std::string consonants;
    for (int b = 0; b < 256; ++b) {
        if (sonorith::IsConsonant(static_cast<char>(b)))
            consonants.push_back(static_cast<char>(b));
    }
    EXPECT_EQ(consonants, "BCDFGHJKLMNPQRSTVWXZbcdfghjklmnpqrstvwxz");
}

TEST(Markup, FindPattern)
{
    struct Case {
        std::string text;
        std::string key;
        std::size_t expected;
    };
    const Case cases[] = {
        {"scrap.wav", "??r", 0},
        {"art.wav", "r?", 1},
        {"arm.wav", "?r", kPatternNotFound},
        // Only the first occurrence is tried, though "cat" follows.
        {"oatcat.wav", "?at", kPatternNotFound},
        {"cat.wav", "?at", 0},
        {"Cat.wav", "?at", 0},
        {"Cat.wav", "c", kPatternNotFound},
        {"cat.wav", "at", 1},
        // The consonants behind the letters must lie inside the text.
        {"ar", "r?", kPatternNotFound},
        {"at", "??at", kPatternNotFound},
        {"", "?a", kPatternNotFound},
        {"cat", "??", kPatternNotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " / " + c.key);
        EXPECT_EQ(sonorith::FindPattern(c.text, c.key), c.expected);
    }
}

TEST(Markup, MatchFormat)
{
    struct Case {
        std::string word;
        std::string format;
        bool expected;
    };
    const Case cases[] = {
        // One group: the word is lower-cased, "{@...}" ignored, other groups refuse.
        {"c[a]t.wav", "*[a]*.wav", true},
        {"C[A]t.wav", "*[a]*.wav", true},
        {"c[a]t.wav", "*[A]*.wav", false},
        {"c[a]t{e}.wav", "*[a]*.wav", false},
        {"t{@h}[o]m.wav", "*[o]*.wav", true},
        {"k{n}ow.wav", "*{n}*.wav", true},
        {"k{n}[o]w.wav", "*{n}*.wav", false},
        {"b$e%d.wav", "*{e}*.wav", false},
        {"b$e%d.wav", "*[e]*.wav", false},
        {"s(ai)[d].wav", "*(ai)*.wav", false},
        {"s(ai)d.wav", "*(ai)*.wav", true},
        {"ch[ai]r.wav", "*[ai]*.wav12", true}, // a menu caption with its count
        {"b[a]n[a]n[a].wav", "*[a]*[a]*[a]*.wav", false},
        // A "{@" without "}" takes the rest of the word with it.
        {"t{@h[o]m.wav", "*[o]*.wav", false},
        // Cutting "{@x}" joins "{" and "@y}" into a new group to cut.
        {"{{@x}@y}[a].wav", "*[a]*.wav", true},
        // Several groups: segments in order; a silent group may not follow one.
        {"c[a]t{e}.wav", "*[a]*{e}*.wav", true},
        {"c[a]{e}.wav", "*[a]*{e}*.wav", false},
        {"h[ea](d).wav", "*[ea]*(d)*.wav", true},
        {"h[ea]d.wav", "*[ea]*(d)*.wav", false},
        {"(d)h[ea].wav", "*[ea]*(d)*.wav", false},
        // Plain formats work on the bare word, case-sensitive.
        {"cat.wav", "c*.wav", true},
        {"cat.wav", "*at.wav", true},
        {"cat.wav", "*a*.wav", true},
        {"cat.wav", "at.wav", true},
        {"cat.wav", "*?at.wav", true},
        {"c[a]t.wav", "*at.wav", true},
        {"cat.wav", "*c*.wav", false},
        {"cat.wav", "*t*.wav", false},
        {"cat.wav", "*wa*.wav", false}, // one before the end is no "inside" either
        {"Cat.wav", "c*.wav", false},
        {"atat.wav", "*at.wav", false},
        {"oat.wav", "*?at.wav", false},
        {"cat+s.wav", "*at.wav", false},
        {"cat", "*at.wav", false},
        {"cat.wav", "ox.wav", false},
        {"anything", "*.WAV", true},
        {"c[a]t.wav", "group_words", true},
        {"c[a]t.wav", "", true},
        {"", "*", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word + " / " + c.format);
        EXPECT_EQ(sonorith::MatchFormat(c.word, c.format), c.expected);
    }
}

TEST(Markup, AddPatternBuildsEachKindOfFormat)
{
    enum Kind { Bracket, Parenthesis, Brace, None };
    struct Case {
        std::string word;
        Kind kind;
        std::string entry;
    };
    const Case cases[] = {
        {"ch[ai]r.wav", Bracket, "ai-*[ai]*.wav"},
        {"Ch[AI]r.wav", Bracket, "ai-*[ai]*.wav"},
        {"[a]pple.wav", Bracket, "a-*[a]*.wav"},
        {"c[a]t{e}.wav", Bracket, "a-*[a]*{e}*.wav"},
        {"h[ea](d)+s.wav", Bracket, "ea-*[ea](d)*.wav"},
        {"t{@h}[o]m.wav", Bracket, "o-*[o]*.wav"},
        {"b[a]n[a]n[a].wav", Bracket, "a-*[a]*[a]*[a]*.wav"},
        {"w[a]#t{@e}r.wav", Bracket, "a-*[a]*.wav"},
        // A "{@...}" group parts the groups around it only where a letter follows.
        {"[a]{@b}[e]t.wav", Bracket, "a-*[a][e]*.wav"},
        {"[a]{@b}t[e].wav", Bracket, "a-*[a]*[e]*.wav"},
        // Hint letters are copied into the format but never give the key.
        {"b$e%[a]d.wav", Bracket, "a-*$e%[a]*.wav"},
        {"w[a]$t%.wav", Bracket, "a-*[a]$t%*.wav"},
        // A schwa mark behind a group keeps the next group joined to it.
        {"[a]#b[e].wav", Bracket, "a-*[a][e]*.wav"},
        {"s(ai)d.wav", Parenthesis, "ai-*(ai)*.wav"},
        {"k{n}ow.wav", Brace, "n-*{n}*.wav"},
        {"k{\0}ow.wav"s, Brace, "\0-*{\0}*.wav"s},
        {"b$e%d.wav", None, ""},
        {"plain.wav", None, ""},
        {"k{@n}ow.wav", None, ""},
        {"cat+[a].wav", None, ""},
        {"", None, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        std::vector<std::string> lists[3];
        sonorith::AddPattern(c.word, lists[Bracket], lists[Parenthesis], lists[Brace]);
        for (int kind = Bracket; kind <= Brace; ++kind) {
            const std::vector<std::string> expected
                = kind == c.kind ? std::vector<std::string> {c.entry} : std::vector<std::string> {};
            EXPECT_EQ(lists[kind], expected) << "list " << kind;
        }
    }
}

TEST(Markup, AddPatternAppendsEachEntryOnce)
{
    std::vector<std::string> bracket, parenthesis, brace;
    for (const char* word : {"ch[ai]r.wav", "p[ai]r.wav", "c[a]t.wav", "Ch[AI]r.wav", "p[ai]nt.wav"})
        sonorith::AddPattern(word, bracket, parenthesis, brace);
    EXPECT_EQ(bracket, (std::vector<std::string> {"ai-*[ai]*.wav", "a-*[a]*.wav"}));
    EXPECT_TRUE(parenthesis.empty());
    EXPECT_TRUE(brace.empty());
}

// Bad items from hand-made files: every routine gives an answer, never
// reading past the text, and long items take linear time.
TEST(Markup, BadItemsAreHandledSafely)
{
    const std::string longWord = "c[a]" + std::string(100 * 1024, 't') + ".wav";
    const std::string inputs[] = {
        "", "+", "|", "[", "]", "{", "{@", "$", "#", "?", "[[a]]", "[a(b]c)", "{@{@{@", "(a", "c[a",
        "a\0]\0{"s, longWord, std::string(100 * 1024, '['), std::string(100 * 1024, '{') + "@",
        std::string(30000, '{') + std::string(30000, '@'),
    };
    const std::string formats[] = {"", "*", "*.wav", "[", "*[", "]*", "]*[", "*[*", "**", "*a*", "a*", "*?.wav",
                                   "?", "*{@x}*.wav", "*[a]*.wav", "*[a]*(b)*.wav"};
    for (const std::string& input : inputs) {
        SCOPED_TRACE(input.substr(0, 20));
        std::string text = input;
        sonorith::RemoveSymbols(text);
        text = input;
        sonorith::KeepBasicLetters(text);
        sonorith::IsSimpleExpression(input);
        for (const std::string& format : formats) {
            sonorith::MatchFormat(input, format);
            sonorith::FindPattern(input, format);
        }
        std::vector<std::string> bracket, parenthesis, brace;
        sonorith::AddPattern(input, bracket, parenthesis, brace);
        EXPECT_LE(bracket.size() + parenthesis.size() + brace.size(), 1u);
    }

    EXPECT_TRUE(sonorith::MatchFormat(longWord, "*[a]*.wav"));
    std::vector<std::string> bracket, parenthesis, brace;
    sonorith::AddPattern(longWord, bracket, parenthesis, brace);
    EXPECT_EQ(bracket, std::vector<std::string> {"a-*[a]*.wav"});

    // Unbalanced marks still give defined results.
    EXPECT_FALSE(sonorith::MatchFormat("c[a.wav", "*[a]*.wav"));
    EXPECT_TRUE(sonorith::MatchFormat("]*[", "]*["));
    bracket.clear();
    sonorith::AddPattern("c[a.wav", bracket, parenthesis, brace);
    EXPECT_EQ(bracket, std::vector<std::string> {"a.wav*.wav-*[a.wav*.wav"});
}

} // namespace
