// Transcripts: symbols, word linking, brackets and word links, selection,
// escaping, and the symbols of one word.
#include "core/catalogue/Transcript.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace sonorith;

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

TranscriptionMap IpaMap()
{
    return { { "say", "seI" }, { "it", "It" }, { "much", "mQtF" }, { "shorter", "FC:tE" }, { "the", "TE" },
        { "cat", "kAt" }, { "a", "E" }, { "top", "tBp" }, { "car", "kB:" }, { "go", "gEJ" },
        { "about", "E\"baJt" } };
}

TranscriptionMap ApaMap()
{
    return { { "cat", "k)t" }, { "top", "tGp" }, { "use", "y5z" }, { "it", "4t" }, { "say", "s(" } };
}

// The transcript reduced to what it says: "[" and "]", symbol links by sound
// ("k" for a consonant's key, "short_a" for a vowel's), "say(words)" for a
// word link, other text as it stands.
QString Outline(QString html)
{
    html.replace(QRegularExpression(QStringLiteral("<a href=\"play_word/([^\"]*)/\">\u25B6</a>")),
        QStringLiteral(" say(\\1) "));
    html.replace(QRegularExpression(QStringLiteral("<a href=\"consonant_([a-z]+)_sound\">.*?</a>")),
        QStringLiteral(" \\1 "));
    html.replace(
        QRegularExpression(QStringLiteral("<a href=\"([a-z_]+)_sound\">.*?</a>")), QStringLiteral(" \\1 "));
    html.replace(QRegularExpression(QStringLiteral("<[^>]*>")), QStringLiteral(" "));
    return html.simplified();
}

QString Render(
    const QStringList& lines, const TranscriptionMap& map, PhoneticAlphabet alphabet = PhoneticAlphabet::Ipa)
{
    TranscriptOptions o;
    o.alphabet = alphabet;
    return RenderTranscriptHtml(lines, map, o);
}

} // namespace

TEST(Transcript, LinkingRules)
{
    struct Case {
        const char* name;
        QStringList lines;
        PhoneticAlphabet alphabet;
        const char* outline;
    };
    const std::vector<Case> cases = {
        // The shared code is said once: the second word leaves out exactly its first code.
        { "shared sound", { "cat top" }, PhoneticAlphabet::Ipa, "[ k short_a t short_o p ]" },
        // Codes that merely end and begin with the same character are different sounds.
        { "say it", { "say it" }, PhoneticAlphabet::Ipa, "[ s long_a short_i t ]" },
        { "much shorter", { "much shorter" }, PhoneticAlphabet::Ipa,
            "[ m short_u ch ] say(much) [ sh or t schwa ]" },
        // A schwa or a short "i" at the start joins without leaving anything out.
        { "schwa joins", { "the cat a the" }, PhoneticAlphabet::Ipa,
            "[ dh schwa ] say(the) [ k short_a t schwa ] say(cat%20a) [ dh schwa ]" },
        { "short i joins (APA)", { "cat it" }, PhoneticAlphabet::Apa, "[ k short_a t short_i t ]" },
        // Words without symbols stand outside the brackets and are said by the next link.
        { "missing word", { "cat zzz top", "the cat" }, PhoneticAlphabet::Ipa,
            "[ k short_a t ] say(cat) zzz [ t short_o p ] [ dh schwa ] say(zzz%20top%20the) [ k short_a t "
            "]" },
        { "only missing words", { "zzz yyy" }, PhoneticAlphabet::Ipa, "zzz yyy" },
        // Punctuation ends a group; in IPA the punctuation is shown.
        { "punctuation IPA", { "cat, top." }, PhoneticAlphabet::Ipa,
            "[ k short_a t ] say(cat) , [ t short_o p ]." },
        { "punctuation APA", { "cat, top" }, PhoneticAlphabet::Apa,
            "[ k short_a t ] say(cat) [ t short_o p ]" },
        // No "]" closes a group that was never opened.
        { "punctuation after a missing word", { "zzz, cat" }, PhoneticAlphabet::Ipa,
            "zzz , [ k short_a t ]" },
        { "longest code first (APA)", { "use" }, PhoneticAlphabet::Apa, "[ long_u z ]" },
        { "longest code first (IPA)", { "car go" }, PhoneticAlphabet::Ipa, "[ k ar ] say(car) [ g long_o ]" },
        { "marks carry no link", { "about" }, PhoneticAlphabet::Ipa, "[ schwa ˈ b ow t ]" },
        { "case of the word", { "CAT" }, PhoneticAlphabet::Ipa, "[ k short_a t ]" },
        { "empty line", { "" }, PhoneticAlphabet::Ipa, "" },
    };
    for (const Case& c : cases) {
        const TranscriptionMap map = c.alphabet == PhoneticAlphabet::Ipa ? IpaMap() : ApaMap();
        EXPECT_EQ(Outline(Render(c.lines, map, c.alphabet)), QString::fromUtf8(c.outline)) << c.name;
    }
    EXPECT_EQ(Render({}, IpaMap()), QString()) << "an empty edit gives an empty transcript";
}

TEST(Transcript, BracketsBalanceAndHtmlStaysWellFormed)
{
    const QStringList lines = { "zzz, cat <b>&\"x\" it's the", "naïve 日本 cat\\top", "&&&", "\"<script>\"" };
    const QString html = Render(lines, IpaMap());
    EXPECT_FALSE(html.contains(QStringLiteral("<b>")));
    EXPECT_FALSE(html.contains(QStringLiteral("<script>")));
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;b&gt;")));
    EXPECT_TRUE(html.contains(QStringLiteral("日本")));
    // Every line: opened groups are closed, nothing closes what was not opened.
    for (const QString& p : html.split(QStringLiteral("</p>"), Qt::SkipEmptyParts)) {
        int depth = 0;
        for (const QString& t : Outline(p).split(QLatin1Char(' '))) {
            if (t == QLatin1String("["))
                ++depth;
            if (t == QLatin1String("]"))
                --depth;
            ASSERT_GE(depth, 0) << p.toStdString();
            ASSERT_LE(depth, 1) << p.toStdString();
        }
        EXPECT_EQ(depth, 0) << p.toStdString();
        EXPECT_EQ(p.count(QLatin1Char('<')), p.count(QLatin1Char('>'))) << p.toStdString();
    }
    // A word link holds its words percent-encoded.
    const QString linked = Render({ "zzz<b> cat the" }, IpaMap());
    EXPECT_TRUE(linked.contains(QStringLiteral("play_word/zzz%3Cb%3E%20cat/"))) << linked.toStdString();
}

TEST(Transcript, SelectionAndSizes)
{
    TranscriptOptions o;
    o.size_text = QStringLiteral("20");
    o.selection_start = 4; // "top" and "zzz" of "cat top zzz"
    o.selection_end = 11;
    const QString html = RenderTranscriptHtml({ "cat top zzz" }, IpaMap(), o);
    EXPECT_EQ(html.count(QStringLiteral("color=\"#ff0000\"")), 2) << "the two symbols shown for \"top\"";
    EXPECT_EQ(html.count(QStringLiteral("color=\"#FF0000\">zzz")), 1);
    EXPECT_EQ(html.count(QStringLiteral("color=\"#0080FF\"")), 3) << "cat's symbols";
    EXPECT_TRUE(html.contains(QStringLiteral("font-size:20pt")));
    EXPECT_FALSE(html.contains(QStringLiteral("size=\"")));

    // Selection offsets run on over lines, one position per line break.
    o.selection_start = 4; // "top" on the second line
    o.selection_end = 7;
    const QString second = RenderTranscriptHtml({ "cat", "top" }, IpaMap(), o);
    EXPECT_EQ(second.count(QStringLiteral("color=\"#ff0000\"")), 3);

    for (const char* bad : { "", "abc", "0", "1000", "-5", "12<b>" }) {
        o.size_text = QString::fromLatin1(bad);
        EXPECT_TRUE(RenderTranscriptHtml({ "cat" }, IpaMap(), o).contains(QStringLiteral("font-size:12pt")))
            << bad;
    }
}

TEST(Transcript, WordToHtml)
{
    const TranscriptionMap ipa = IpaMap();
    EXPECT_EQ(WordToHtml("zzz", ipa, PhoneticAlphabet::Ipa), QString());
    const QString cat = WordToHtml("Cat", ipa, PhoneticAlphabet::Ipa);
    EXPECT_EQ(cat,
        QStringLiteral(
            "<a href=\"play_sound/consonant_k_sound/\"><font face=\"IPA 2\" style=\"font-size:10pt\" "
            "color=\"#0080FF\">k</font></a>"
            "<a href=\"play_sound/short_a_sound/\"><font face=\"IPA 2\" style=\"font-size:10pt\" "
            "color=\"#0080FF\">æ</font></a>"
            "<a href=\"play_sound/consonant_t_sound/\"><font face=\"IPA 2\" style=\"font-size:10pt\" "
            "color=\"#0080FF\">t</font></a>"));
    // The stress mark has an empty link; "EJ" is shown as its symbol.
    EXPECT_TRUE(WordToHtml("about", ipa, PhoneticAlphabet::Ipa).contains(QStringLiteral("<a href=\"\">")));
    EXPECT_TRUE(WordToHtml("go", ipa, PhoneticAlphabet::Ipa).contains(QStringLiteral(">oʊ</font>")));
    const TranscriptionMap apa = { { "her", "h/|" } };
    EXPECT_TRUE(
        WordToHtml("her", apa, PhoneticAlphabet::Apa).contains(QStringLiteral("play_sound/er_sound/")));
}

TEST(Transcript, AnchorClicks)
{
    struct Case {
        std::string anchor;
        TranscriptAnchor::Kind kind;
        std::string value;
    };
    const std::vector<Case> cases = {
        { "play_word/cat%20a/", TranscriptAnchor::SayWord, "cat a" },
        { "play_word/zzz%3Cb%3E/", TranscriptAnchor::SayWord, "zzz<b>" },
        { "play_word/x", TranscriptAnchor::SayWord, "x" },
        { "play_sound/long_a_sound/", TranscriptAnchor::PlaySound, "long_a_sound" },
        { "play_sound", TranscriptAnchor::PlaySound, "" },
        { "schwa_sound", TranscriptAnchor::PlayFile, "schwa_sound" },
        { "", TranscriptAnchor::PlayFile, "" },
    };
    for (const Case& c : cases) {
        const TranscriptAnchor a = ParseTranscriptAnchor(c.anchor);
        EXPECT_EQ(a.kind, c.kind) << c.anchor;
        EXPECT_EQ(a.value, c.value) << c.anchor;
    }
}

namespace {

// The sounds (and marks) a transcript shows, in order, without brackets,
// word links or plain text.
QStringList Sounds(const QString& html)
{
    QStringList sounds;
    static const QRegularExpression symbol(
        QStringLiteral("<a href=\"([a-z_]+)\"><font face=\"IPA 2\"[^>]*>[^<]*</font></a>|<font face=\"IPA "
                       "2\"[^>]*>([^<]*)</font>"));
    for (auto it = symbol.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        sounds << (m.captured(1).isEmpty() ? m.captured(2) : m.captured(1));
    }
    return sounds;
}

} // namespace

TEST(Transcript, LinkedWordsLoseOnlyTheCodeTheyShare)
{
    // Words chosen so that codes of one character end one word and begin
    // codes of two or three characters ("E"/"EJ", "I"/"IE", "d"/"dh", "s"/"sh",
    // "t"/"th", "t"/"tF"), beside words that truly share a code.
    const TranscriptionMap ipa = { { "the", "TE" }, { "only", "EJnli:" }, { "say", "seI" }, { "ear", "IE" },
        { "it", "It" }, { "cat", "kAt" }, { "top", "tBp" }, { "much", "mQtF" }, { "shorter", "FC:tE" },
        { "go", "gEJ" }, { "about", "E\"baJt" }, { "is", "Iz" }, { "see", "si:" }, { "eat", "i:t" },
        { "church", "tFY:tF" }, { "chin", "tFIn" }, { "bus", "bQs" }, { "ship", "FIp" }, { "up", "Qp" },
        { "her", "heE" }, { "air", "eE" }, { "us", "Qs" }, { "song", "sBN" }, { "judge", "dVQdV" },
        { "day", "deI" }, { "an", "An" } };
    const TranscriptionMap apa = { { "and", ")nd" }, { "the", "dhE" }, { "this", "dh4s" }, { "show", "sh8" },
        { "at", ")t" }, { "three", "thr-" }, { "it", "4t" }, { "sat", "s)t" }, { "tea", "t-" },
        { "use", "y5z" }, { "you", "y5" }, { "yes", "y.s" }, { "say", "s(" }, { "sing", "s4ng" },
        { "go", "g8" }, { "dog", "dGg" }, { "cats", "k)ts" }, { "she", "sh-" }, { "church", "ch/|ch" },
        { "her", "h/|" }, { "red", "r.d" }, { "ago", "Eg8" }, { "now", "nou" }, { "out", "out" } };

    // The brief's own cases, written out.
    struct Case {
        const char* text;
        PhoneticAlphabet alphabet;
        const char* sounds;
    };
    const std::vector<Case> cases = {
        { "the only", PhoneticAlphabet::Ipa,
            "consonant_dh_sound schwa_sound long_o_sound consonant_n_sound "
            "consonant_l_sound long_e_sound" },
        { "say ear", PhoneticAlphabet::Ipa, "consonant_s_sound long_a_sound ir_sound" },
        { "and the", PhoneticAlphabet::Apa,
            "short_a_sound consonant_n_sound consonant_d_sound consonant_dh_sound schwa_sound" },
        { "this show", PhoneticAlphabet::Apa,
            "consonant_dh_sound short_i_sound consonant_s_sound consonant_sh_sound long_o_sound" },
        { "at three", PhoneticAlphabet::Apa,
            "short_a_sound consonant_t_sound consonant_th_sound consonant_r_sound long_e_sound" },
        { "cat top", PhoneticAlphabet::Ipa,
            "consonant_k_sound short_a_sound consonant_t_sound short_o_sound consonant_p_sound" },
    };
    for (const Case& c : cases) {
        const TranscriptionMap& map = c.alphabet == PhoneticAlphabet::Ipa ? ipa : apa;
        EXPECT_EQ(Sounds(Render({ QString::fromLatin1(c.text) }, map, c.alphabet)).join(QLatin1Char(' ')),
            QString::fromLatin1(c.sounds))
            << c.text;
    }

    // Every pair of words: the pair shows the sounds of both words alone, less
    // the first sound of the second word exactly when it is the last sound of
    // the first word (the same whole code).
    for (const PhoneticAlphabet alphabet : { PhoneticAlphabet::Ipa, PhoneticAlphabet::Apa }) {
        const TranscriptionMap& map = alphabet == PhoneticAlphabet::Ipa ? ipa : apa;
        int shared = 0;
        for (const auto& [a, ta] : map) {
            const QStringList first = Sounds(Render({ QString::fromStdString(a) }, map, alphabet));
            for (const auto& [b, tb] : map) {
                const QStringList second = Sounds(Render({ QString::fromStdString(b) }, map, alphabet));
                QStringList expected = first;
                const bool same = first.last() == second.first();
                shared += same;
                expected += same ? second.mid(1) : second;
                const QString pair = QString::fromStdString(a + " " + b);
                ASSERT_EQ(Sounds(Render({ pair }, map, alphabet)).join(QLatin1Char(' ')),
                    expected.join(QLatin1Char(' ')))
                    << pair.toStdString() << " (" << ta << " " << tb << ")";
            }
        }
        EXPECT_GT(shared, 0) << "some pairs truly share a code";
    }
}

TEST(Transcript, ContractionsAndAbbreviationsAreLookedUpWhole)
{
    // The letters alone are in the maps too, so a word cut at its apostrophe
    // or dot would show letter names.
    const TranscriptionMap ipa = { { "don't", "dEJnt" }, { "it's", "Its" }, { "I'm", "aIm" },
        { "won't", "wEJnt" }, { "o'clock", "E\"klBk" }, { "U.S.", "ju:\"es" }, { "don", "dBn" },
        { "t", "ti:" }, { "it", "It" }, { "s", "es" }, { "i", "aI" }, { "m", "em" }, { "won", "wQn" },
        { "o", "EJ" }, { "clock", "klBk" }, { "u", "ju:" }, { "cat", "kAt" }, { "ten", "ten" } };
    struct Case {
        const char* name;
        const char* text;
        const char* outline;
    };
    const std::vector<Case> cases = {
        { "don't", "don't", "[ d long_o n t ]" },
        { "it's", "it's", "[ short_i t s ]" },
        { "I'm, first word of the line", "I'm", "[ long_i m ]" },
        { "won't", "won't cat", "[ w long_o n t ] say(won%27t) [ k short_a t ]" },
        { "o'clock before a full stop", "ten o'clock.", "[ t short_e n schwa ˈ k l short_o k ]." },
        { "U.S. with its dots", "the U.S.", "the [ long_u ˈ short_e s ]" },
        { "U.S. before a comma", "U.S., cat", "[ long_u ˈ short_e s ] say(U.S.) , [ k short_a t ]" },
        { "typed apostrophe", "don\u2019t", "[ d long_o n t ]" },
        // A word with an apostrophe that the maps lack is still cut there.
        { "unknown whole word", "cat's", "[ k short_a t ] say(cat) ' [ short_e s ]" },
        { "dots that join no word", "cat.ten", "[ k short_a t ] say(cat) . [ t short_e n ]" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Outline(Render({ QString::fromUtf8(c.text) }, ipa)), QString::fromUtf8(c.outline))
            << c.name;
}

TEST(Transcript, EmptyTranscriptionsInASymbolFile)
{
    // "the~" and "it~" carry no symbols: such words stand as typed, like
    // words the file lacks, and never break the words around them.
    TranscriptionMap map;
    ASSERT_TRUE(LoadSymbolFile(test::Fixture("transcript/empty-transcriptions.data"), map));
    ASSERT_EQ(map.at("the"), "");
    EXPECT_EQ(Outline(Render({ "the cat", "say it the", "it" }, map)),
        QStringLiteral("the [ k short_a t ] [ s long_a ] say(the%20cat%20say) it the it"));
    EXPECT_EQ(WordToHtml("the", map, PhoneticAlphabet::Ipa), QString());
    EXPECT_EQ(WordToHtml("", map, PhoneticAlphabet::Ipa), QString());
}
