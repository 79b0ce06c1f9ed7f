// Choosing a sound without a window: the slots a sequence of sounds goes to,
// the word a tip link plays, and the sound chart's progress figures.
#include "core/catalogue/SoundChoice.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace sonorith;

namespace {

// Sounds A..E stand for panels; only their addresses matter.
const char A = 'A', B = 'B', C = 'C', D = 'D', E = 'E';

char Name(const void* p)
{
    return p ? *static_cast<const char*>(p) : '-';
}

} // namespace

TEST(SoundChoiceTest, SlotTableForSequencesOfSounds)
{
    // Each step: the sound clicked, then what the choice says and the slots after it.
    struct Step {
        char sound;
        int new_slot;
        char unselect;
        int refill;
        int slot;
        char slot1, slot2, last;
    };
    const std::map<std::string, std::vector<Step>> table = {
        // A into slot 1, B into slot 2, then the slot not assigned last gives way, in turn.
        { "alternating",
            { { 'A', 1, '-', 1, 1, 'A', '-', 'A' }, { 'B', 2, '-', 2, 2, 'A', 'B', 'B' },
                { 'C', 0, 'A', 1, 1, 'C', 'B', 'C' }, { 'D', 0, 'B', 2, 2, 'C', 'D', 'D' },
                { 'E', 0, 'C', 1, 1, 'E', 'D', 'E' } } },
        // A sound already in a slot keeps its list and changes nothing.
        { "again",
            { { 'A', 1, '-', 1, 1, 'A', '-', 'A' }, { 'A', 0, '-', 0, 1, 'A', '-', 'A' },
                { 'B', 2, '-', 2, 2, 'A', 'B', 'B' }, { 'A', 0, '-', 0, 1, 'A', 'B', 'B' },
                { 'B', 0, '-', 0, 2, 'A', 'B', 'B' }, { 'C', 0, 'A', 1, 1, 'C', 'B', 'C' },
                { 'B', 0, '-', 0, 2, 'C', 'B', 'C' }, { 'D', 0, 'B', 2, 2, 'C', 'D', 'D' } } },
    };
    const std::map<char, const char*> sounds
        = { { 'A', &A }, { 'B', &B }, { 'C', &C }, { 'D', &D }, { 'E', &E } };
    for (const auto& [name, steps] : table) {
        SoundSlots state;
        int n = 0;
        for (const Step& s : steps) {
            SCOPED_TRACE(name + " step " + std::to_string(n++) + " (" + s.sound + ")");
            const SlotChoice c = ChooseSoundSlot(state, sounds.at(s.sound));
            EXPECT_EQ(c.new_slot, s.new_slot);
            EXPECT_EQ(Name(c.unselect), s.unselect);
            EXPECT_EQ(c.refill, s.refill);
            EXPECT_EQ(c.slot, s.slot);
            EXPECT_EQ(Name(state.slot1), s.slot1);
            EXPECT_EQ(Name(state.slot2), s.slot2);
            EXPECT_EQ(Name(state.last), s.last);
        }
    }
}

TEST(SoundChoiceTest, SlotsFilledElsewhereStillTakeTheSound)
{
    // Both slots set by someone else, none assigned here: the sound takes slot 1.
    SoundSlots state { &A, &B, nullptr };
    const SlotChoice c = ChooseSoundSlot(state, &C);
    EXPECT_EQ(c.refill, 1);
    EXPECT_EQ(c.slot, 1);
    EXPECT_EQ(Name(c.unselect), 'A');
    EXPECT_EQ(Name(state.slot1), 'C');
    EXPECT_EQ(Name(state.last), 'C');
}

TEST(SoundChoiceTest, TipLinksPlayTheirRowEntryAndNothingOutsideTheTables)
{
    auto c = std::make_unique<Catalogue>();
    FillCatalogue(*c);
    EXPECT_EQ(TipLinkWord(*c, TipTable::Vowel, 0, "", 4), "hate");
    EXPECT_EQ(TipLinkWord(*c, TipTable::Letter, 1, "", 0), c->m_letter_words[1][0]);
    EXPECT_EQ(
        TipLinkWord(*c, TipTable::Consonant, 0, "sh", 0), c->m_consonant_words['s' - 'a']['h' - 'a'][0]);
    EXPECT_EQ(TipLinkWord(*c, TipTable::Consonant, 0, "b", 0), c->m_consonant_words['b' - 'a'][0][0]);
    EXPECT_FALSE(c->m_consonant_words['b' - 'a'][0].empty());
    // Out of the tables: empty, never a read past a row.
    for (auto [table, index, name, n] :
        { std::tuple { TipTable::None, 0, "", 0L }, std::tuple { TipTable::Vowel, 21, "", 0L },
            std::tuple { TipTable::Vowel, -1, "", 0L }, std::tuple { TipTable::Letter, 26, "", 0L },
            std::tuple { TipTable::Vowel, 0, "", 50L }, std::tuple { TipTable::Vowel, 0, "", -1L },
            std::tuple { TipTable::Consonant, 0, "\xC9\x99", 0L },
            std::tuple { TipTable::Consonant, 0, "", 0L }, std::tuple { TipTable::Consonant, 0, "abc", 0L } })
        EXPECT_EQ(TipLinkWord(*c, table, index, name, n), "") << int(table) << " " << index << " " << n;

    EXPECT_EQ(ConsonantTip(*c, "b"), c->m_consonant_tips['b' - 'a'][0]);
    EXPECT_EQ(ConsonantTip(*c, "ch"), c->m_consonant_tips['c' - 'a']['h' - 'a']);
    EXPECT_FALSE(ConsonantTip(*c, "ch").empty());
    EXPECT_EQ(ConsonantTip(*c, "\xC9\x99"), "");
}

TEST(SoundChoiceTest, ChartStatistics)
{
    const auto completedOf = [](std::set<std::string> done) {
        return [done](const std::string& w) { return done.count(w) > 0; };
    };
    // 8 words, 3 of them seen, 2 mastered: 37 and 25, truncated.
    const std::vector<std::string> a = { "cake", "day", "made", "rain", "late" };
    const std::vector<std::string> b = { "vacation", "radiation", "education" };
    const SoundChartStatistics s = ChartStatistics(
        { "zebra", "rain", "day", "education", "apple" }, a, b, completedOf({ "late", "vacation", "other" }));
    EXPECT_EQ(s.reviewed, (std::vector<std::string> { "day", "education", "rain" }));
    EXPECT_EQ(s.mastered, (std::vector<std::string> { "late", "vacation" }));
    EXPECT_EQ(s.reviewed_percent, 37);
    EXPECT_EQ(s.mastered_percent, 25);

    // A sound without words: empty lists and 0, never a division by zero.
    const SoundChartStatistics none = ChartStatistics({ "rain" }, {}, {}, completedOf({ "rain" }));
    EXPECT_TRUE(none.reviewed.empty());
    EXPECT_TRUE(none.mastered.empty());
    EXPECT_EQ(none.reviewed_percent, 0);
    EXPECT_EQ(none.mastered_percent, 0);

    // Everything seen and mastered: 100.
    const SoundChartStatistics all = ChartStatistics({ "day" }, { "day" }, {}, completedOf({ "day" }));
    EXPECT_EQ(all.reviewed_percent, 100);
    EXPECT_EQ(all.mastered_percent, 100);
}

TEST(SoundChoiceTest, ScoreCompletionTarget)
{
    for (auto [record, target, done] :
        { std::tuple { "10 2 0 2026-01-02", 10, true }, std::tuple { "9 20 3 2026-01-02", 10, false },
            std::tuple { "", 10, false }, std::tuple { "11", 10, true }, std::tuple { "x y", 1, false } })
        EXPECT_EQ(IsScoreCompleted(record, target), done) << record;
}
