// The quick word menu's captions for the word in the word box.
#include "core/catalogue/TypedWordCaptions.h"

#include <gtest/gtest.h>

using namespace sonorith;

namespace {
std::vector<std::pair<std::string, QString>> Table(const QString& typed)
{
    std::vector<std::pair<std::string, QString>> rows;
    for (const MenuCaption& c : TypedWordCaptions(typed))
        rows.emplace_back(c.item, c.caption);
    return rows;
}
} // namespace

TEST(TypedWordCaptionsTest, SayCaptionsKeepTheBlanksDefineCaptionsLoseThem)
{
    const std::vector<std::pair<std::string, QString>> expected = {
        { "m_mi_say", "Say  Apple " },
        { "m_mi_say_and_add", "Say  Apple  and Add to Learning List" },
        { "m_mi_define_in_Chinese", "Define Apple in Chinese" },
        { "m_mi_define_in_English", "Define Apple in English" },
        { "m_mi_define_in_Japanese", "Define Apple in Japanese" },
        { "m_mi_define_in_Korean", "Define Apple in Korean" },
        { "m_mi_define_in_Spanish", "Define Apple in Spanish" },
        { "m_mi_define_in_French", "Define Apple in French" },
        { "m_mi_define_in_German", "Define Apple in German" },
        { "m_mi_define_in_Polish", "Define Apple in Polish" },
        { "m_mi_search_web", "Search Web for selected text" },
    };
    EXPECT_EQ(Table(QStringLiteral(" Apple ")), expected);
}

TEST(TypedWordCaptionsTest, EdgeWords)
{
    struct Case {
        QString typed;
        QString say, sayAndAdd, define;
    };
    const Case cases[] = {
        { "", "Say ", "Say  and Add to Learning List", "Define  in Chinese" },
        { "   ", "Say    ", "Say     and Add to Learning List", "Define  in Chinese" },
        { "\tice cream\n", "Say \tice cream\n", "Say \tice cream\n and Add to Learning List",
            "Define ice cream in Chinese" },
        { "R&B", "Say R&B", "Say R&B and Add to Learning List", "Define R&B in Chinese" },
        { QString::fromUtf8("caf\xc3\xa9"), QString::fromUtf8("Say caf\xc3\xa9"),
            QString::fromUtf8("Say caf\xc3\xa9 and Add to Learning List"),
            QString::fromUtf8("Define caf\xc3\xa9 in Chinese") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const auto rows = Table(c.typed);
        ASSERT_EQ(rows.size(), 11u);
        EXPECT_EQ(rows[0].second, c.say);
        EXPECT_EQ(rows[1].second, c.sayAndAdd);
        EXPECT_EQ(rows[2].second, c.define);
        EXPECT_EQ(rows[10].second, "Search Web for selected text");
    }
}

TEST(TypedWordCaptionsTest, TrimBlanksCutsOnlyTheEnds)
{
    const std::pair<QString, QString> cases[]
        = { { "", "" }, { " ", "" }, { " a b ", "a b" }, { "\r\nword\t", "word" }, { "x", "x" },
              { QString::fromUtf8("\xc2\xa0word"), QString::fromUtf8("\xc2\xa0word") } };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(TrimBlanks(in), out) << in.toStdString();
}
