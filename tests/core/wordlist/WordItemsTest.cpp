/*
 * Tests WordItems, which turns list entries into row texts, keeps hidden words in a separate store
 * and writes every entry back as save lines. Each test builds a fresh WordItems, sets it up
 * (hidden words shown or not, sorting, the learner's words, sound keys), adds entries through
 * AddWord or PlaceWord and checks Rows(), HiddenStore(), SaveLines() or the item index. The Texts
 * helper reduces rows to their text so that whole lists compare at once.
 */
#include "core/wordlist/WordItems.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using sonorith::WordItems;

namespace {

// Keeps only the text of each row, so the checks ignore every other row field.
std::vector<std::string> Texts(const std::vector<sonorith::WordRow>& rows)
{
    std::vector<std::string> texts;
    for (const auto& row : rows)
        texts.push_back(row.text);
    return texts;
}

// In the expected texts a grouped row is the group letters found in the entry, the bare word, "_",
// the entry, "-" and the note, e.g. "c[a]t.wav" with note "Sounds" gives
// "[a]cat_c[a]t.wav-Sounds"; an ungrouped row puts "^" where the group letters stand. A leading
// "|" hides the word: it goes to HiddenStore unless hidden words are shown.
TEST(WordItems, AddWordBuildsItemTextsAndPlacesThem)
{
    struct Case {
        const char* word;
        const char* note;
        bool grouped;
        bool showHidden;
        bool result;
        std::vector<std::string> rows;
        std::vector<std::string> hidden;
    };
    // A false result means AddWord refused the entry, and then neither the rows nor the hidden
    // store get it.
    const Case cases[] = {
        { "[a]pple.wav", "", true, false, true, { "[a]apple_[a]pple.wav-" }, {} },
        { "[a]pple.wav", "", false, false, true, { "^apple_[a]pple.wav-" }, {} },
        { "|[a]pple.wav", "", true, true, true, { "|[a]apple_|[a]pple.wav-" }, {} },
        { "|[a]pple.wav", "", true, false, true, {}, { "|[a]apple_|[a]pple.wav-" } },
        { "k{n}ow.wav", "", true, false, true, { "n}know_k{n}ow.wav-" }, {} },
        { "b$e%d.wav", "", true, false, true, { "$e%bed_b$e%d.wav-" }, {} },
        { "t{@h}[o]m.wav", "", true, false, true, { "[o]thom_t{@h}[o]m.wav-" }, {} },
        { "c[a]t.wav", "Sounds", true, false, true, { "[a]cat_c[a]t.wav-Sounds" }, {} },
        { "h[ea](d)+s.wav", "", true, false, true, { "[ea](d)head+s_h[ea](d)+s.wav-" }, {} },
        // "~" is consumed and leaves no mark.
        { "~c[a]t.wav", "", false, false, true, { "^cat_c[a]t.wav-" }, {} },
        // No group letters: the word itself, without the "_" ... "-" frame.
        { "{@h}our.wav", "", true, false, true, { "{@h}our.wav" }, {} },
        { "plain.wav", "n", true, false, true, { "plain.wav" }, {} },
        { "|plain.wav", "", true, true, true, { "|plain.wav" }, {} },
        // "#" counts as an opening: it needs a closing mark, and adds no group
        // letters.
        { "#a%go.wav", "", true, false, true, { "#a%go.wav" }, {} },
        { "#ago.wav", "", true, false, false, {}, {} },
        { "[a.wav", "", true, false, false, {}, {} },
        { "c[a]]t.wav", "", true, false, false, {}, {} },
        // Only the counts must agree: nested and reversed marks are taken.
        { "]a[.wav", "", true, false, true, { "[a_]a[.wav-" }, {} },
        // Bad input gives a row, never a crash.
        { "", "", true, false, true, { "" }, {} },
        { "+", "", true, false, true, { "+" }, {} },
        { "|", "", true, false, true, {}, { "|" } },
    };
    // A new WordItems per case keeps the settings and rows of one case out of the next, and the
    // trace names the entry that failed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        WordItems items;
        items.SetDisplayHiddenWords(c.showHidden);
        // The fourth argument is false throughout; no learner list is set here, so it has no
        // effect.
        EXPECT_EQ(items.AddWord(c.word, c.note, c.grouped, false), c.result);
        EXPECT_EQ(Texts(items.Rows()), c.rows);
        EXPECT_EQ(Texts(items.HiddenStore()), c.hidden);
    }
}

// A plain entry added twice gives one row, while "~" entries and hidden "|" entries each give two.
TEST(WordItems, DuplicatesHiddenWordsAndTildeWords)
{
    WordItems items;
    items.SetDisplayHiddenWords(true);
    for (const char* word : { "c[a]t.wav", "c[a]t.wav", "~d[o]g.wav", "~d[o]g.wav", "|b[e]d.wav", "|b[e]d.wav" })
        items.AddWord(word, "", true, false);
    // The "~" is gone from the texts, so the two dog rows are equal but both stay.
    EXPECT_EQ(Texts(items.Rows()),
              (std::vector<std::string> { "[a]cat_c[a]t.wav-", "[o]dog_d[o]g.wav-", "[o]dog_d[o]g.wav-",
                                          "|[e]bed_|b[e]d.wav-", "|[e]bed_|b[e]d.wav-" }));
    // A word deleted can be added again.
    items.Clear();
    // Clear also forgets the entries seen, so the same entry is accepted again instead of being
    // taken as a duplicate.
    EXPECT_TRUE(items.AddWord("c[a]t.wav", "", true, false));
    EXPECT_EQ(items.Count(), 1u);
}

// Learner words are matched against the bare word without regard to case: "C[A]T.wav" passes
// through "Cat", and "h[ea]d+s.wav" passes through "head".
TEST(WordItems, LearnerWordListFiltersWithoutRegardToCase)
{
    WordItems items;
    items.SetWords({ "apple", "Cat", "head" });
    EXPECT_EQ(items.PlaceWord("C[A]T.wav", "", true, false), WordItems::Added::Row);
    EXPECT_EQ(items.PlaceWord("h[ea]d+s.wav", "", true, false), WordItems::Added::Row);
    EXPECT_EQ(items.PlaceWord("d[o]g.wav", "", true, false), WordItems::Added::NotLearnerWord);
    // A word the learner list keeps out is reported by PlaceWord as NotLearnerWord, while AddWord
    // still returns true for it.
    EXPECT_TRUE(items.AddWord("d[o]g.wav", "", true, false)); // skipped, not a failure
    // With the fourth argument true the learner list no longer keeps the word out; the count of 3
    // is cat, head+s and dog.
    EXPECT_EQ(items.PlaceWord("d[o]g.wav", "", true, true), WordItems::Added::Row);
    EXPECT_EQ(items.Count(), 3u);
}

// The text after "=" is the value of the word, keyed by the bare file name with its marks removed
// ("chair.wav"). A later "~" entry naming the same word with "other.wav" does not replace it, and
// the row keeps "=chair_2.wav" inside its entry part.
TEST(WordItems, WordValuesKeepTheFirstValue)
{
    WordItems items;
    items.AddWord("ch[ai]r.wav=chair_2.wav", "", true, false);
    items.AddWord("~ch[ai]r.wav=other.wav", "", true, false);
    EXPECT_EQ(items.WordValues().at("chair.wav"), "chair_2.wav");
    EXPECT_EQ(items.Rows().front().text, "[ai]chair_ch[ai]r.wav=chair_2.wav-");
}

// The save lines come in this order: rows, hidden words, other words, kept lines. Each is the
// entry as read, without prefixes, with the "|" kept and with no mark added, even for
// "|plain.wav", which has no group letters.
TEST(WordItems, SaveLinesKeepEveryWord)
{
    // GIVEN rows, a hidden word with and one without group letters, other
    // words and lines set aside by a listing
    WordItems items;
    items.AddWord("c[a]t.wav", "", true, false);
    items.AddWord("x-r[ay].wav", "", true, false);
    items.AddWord("|[a]pple.wav", "", true, false);
    items.AddWord("|plain.wav", "", true, false);
    items.AddOtherWord("d[o]g.wav");
    items.AddKeptLine("it.wav");
    // THEN saving writes them all, rows first, each as it was read
    EXPECT_EQ(items.SaveLines(), (std::vector<std::string> { "c[a]t.wav", "x-r[ay].wav", "|[a]pple.wav",
                                                             "|plain.wav", "d[o]g.wav", "it.wav" }));
}

// One sound key is set so that the check after hiding shows that the key survives.
TEST(WordItems, HidingAndShowingWords)
{
    WordItems items;
    items.SetSoundKeys({ "long_a_sound" });
    items.AddWord("[a]pple.wav", "", true, false);
    items.AddWord("c[a]t.wav", "", true, false);
    items.AddWord("plain.wav", "", true, false);

    // Nothing focused: nothing changes.
    items.ToggleSelectedHidden(true);
    // The item index starts with nothing focused, so the toggle has no row to act on.
    EXPECT_EQ(items.Count(), 3u);

    // Hiding one selected word while hidden words are not shown sets it aside.
    items.SetItemIndex(1);
    // Hiding the focused row moves it out of the rows. The save lines then write it last, with a
    // "|" put in front of the entry.
    items.ToggleSelectedHidden(true);
    EXPECT_EQ(Texts(items.Rows()), (std::vector<std::string> { "[a]apple_[a]pple.wav-", "plain.wav" }));
    EXPECT_EQ(items.SaveLines(), (std::vector<std::string> { "[a]pple.wav", "plain.wav", "|c[a]t.wav" }));
    // Hiding a word leaves the sound keys as they were, unlike deleting a word.
    EXPECT_EQ(items.GetVowelConsonantSound().size(), 1u);

    // Shown hidden words: hide all, then show all again.
    items.SetDisplayHiddenWords(true);
    // With hidden words shown, hiding all rewrites the texts with "|"; "plain.wav", which has no
    // group letters, now stands before the apple row.
    items.HideAllWords(true);
    EXPECT_EQ(Texts(items.Rows()), (std::vector<std::string> { "plain.wav", "|[a]apple_|[a]pple.wav-" }));
    // Showing all removes the "|" from the rows but keeps the order that hiding gave.
    items.ShowAllWords(true);
    EXPECT_EQ(Texts(items.Rows()), (std::vector<std::string> { "plain.wav", "[a]apple_[a]pple.wav-" }));
    // The word hidden while hidden words were not shown stays in its store.
    EXPECT_EQ(Texts(items.HiddenStore()), (std::vector<std::string> { "|[a]cat_|c[a]t.wav-" }));
}

// DeleteWordByIndex acts only when there are as many sound keys as rows: one key for two rows
// deletes nothing. Two keys (the list ending in ",") let index 0 remove both the cat row and its
// key "short_a_sound".
TEST(WordItems, DeleteWordByIndexOnlyWithAKeyPerWord)
{
    WordItems items;
    items.AddWord("c[a]t.wav", "", true, false);
    items.AddWord("d[o]g.wav", "", true, false);
    items.SetVowelConsonantSound("short_a_sound");
    items.DeleteWordByIndex(0);
    EXPECT_EQ(items.Count(), 2u);
    items.SetVowelConsonantSound("short_a_sound,short_o_sound,");
    // The index is past the two rows, so neither the rows nor the keys change.
    items.DeleteWordByIndex(7); // out of range: nothing
    items.DeleteWordByIndex(0);
    EXPECT_EQ(Texts(items.Rows()), (std::vector<std::string> { "[o]dog_d[o]g.wav-" }));
    EXPECT_EQ(items.GetVowelConsonantSound(), (std::vector<std::string> { "short_o_sound" }));
}

// Sound keys are read as comma-terminated pieces. "" gives one empty key, and in "a,b" the "b" has
// no closing comma and is dropped. A single key is joined without a comma, and two keys are joined
// each with a trailing comma.
TEST(WordItems, SoundKeysFromAndToText)
{
    struct Case {
        const char* text;
        std::vector<std::string> keys;
        const char* joined;
    };
    const Case cases[] = {
        { "", { "" }, "" },
        { "long_a_sound", { "long_a_sound" }, "long_a_sound" },
        { "long_a_sound,short_a_sound,", { "long_a_sound", "short_a_sound" }, "long_a_sound,short_a_sound," },
        { "a,b", { "a" }, "a" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        WordItems items;
        items.SetVowelConsonantSound(c.text);
        EXPECT_EQ(items.GetVowelConsonantSound(), c.keys);
        EXPECT_EQ(items.GetVowelConsonantSoundString(), c.joined);
    }
}

// GetWords gives the bare words of the rows with the marks removed and "+s" kept; three rows give
// two words here.
TEST(WordItems, BareWordsOfRowsAndItemTexts)
{
    WordItems items;
    items.SetDisplayHiddenWords(true);
    items.AddWord("[a]pple.wav", "", true, false);
    items.AddWord("|[a]pple.wav", "", true, false);
    items.AddWord("h[ea]d+s.wav", "", true, false);
    EXPECT_EQ(items.GetWords(), (std::vector<std::string> { "apple", "head+s" }));

    // GetOriginalWord is static and rewrites its argument in place. It drops a group prefix up to
    // "_", a "|", the marks and the extension, and it works on row texts and on raw entries alike.
    for (const auto& [text, bare] : std::vector<std::pair<std::string, std::string>> {
             { "[ai]chair_ch[ai]r.wav-", "chair" }, { "|[a]pple.wav", "apple" }, { "pl[a]in", "plain" } }) {
        std::string word = text;
        WordItems::GetOriginalWord(word);
        EXPECT_EQ(word, bare) << text;
    }
}

// Sorting ignores case, so "[a]Bat…" goes between the apple and cat rows although "B" sorts before
// lowercase letters by byte.
TEST(WordItems, SortedRowsStandInTheOrderOfTheirTextsWithoutRegardToCase)
{
    WordItems items;
    items.SetSorted(true);
    for (const char* word : { "d[o]g.wav", "B[a]t.wav", "c[a]t.wav", "[a]pple.wav" })
        items.AddWord(word, "", true, false);
    EXPECT_EQ(Texts(items.Rows()), (std::vector<std::string> { "[a]apple_[a]pple.wav-", "[a]Bat_B[a]t.wav-",
                                                               "[a]cat_c[a]t.wav-", "[o]dog_d[o]g.wav-" }));
}

// Thousands of recordings are listed in a batch: each list must come out as
// adding the words one at a time makes it, rows (duplicates and texts equal
// but for case kept in the order they came), the hidden ones, and the row
// the item stood on before.
TEST(WordItems, ABatchListsTheRowsAndTheItemAsAddingOneAtATimeDoes)
{
    // The item index set at 238 points into these three rows.
    const std::vector<std::string> before { "m[a]p.wav", "B[a]t.wav", "c[a]t.wav" };
    // The added entries hold a duplicate ("b[a]t.wav" twice), texts that differ only in case
    // ("BAT", "Bat", "bat"), a hidden entry, a word without group letters and the malformed
    // "{a]bad".
    const std::vector<std::string> added { "d[o]g.wav", "b[a]t.wav", "BAT.wav", "|[a]pple.wav", "Bat.wav", "bat.wav",
        "b[a]t.wav", "[a]nt.wav", "zebra.wav", "c[a]t.wav", "{a]bad" };
    struct Case {
        const char* name;
        bool sorted;
        int item; // -1: none
    };
    // An item of -1 means no row is selected; the unsorted case checks that the batch also keeps
    // the order in which the entries came.
    for (const Case c : { Case { "sorted, an item before", true, 1 }, Case { "sorted, no item", true, -1 },
             Case { "unsorted", false, 2 } }) {
        SCOPED_TRACE(c.name);
        WordItems single, batched;
        for (WordItems* items : { &single, &batched }) {
            items->SetSorted(c.sorted);
            for (const std::string& word : before)
                items->AddWord(word, "", true, true);
            items->SetItemIndex(c.item);
        }
        // The text of the selected row is taken before the adds, so the last check shows that the
        // index still points at the same row after rows are placed around it.
        const std::string itemText = single.ItemTextAt(c.item);
        for (const std::string& word : added)
            single.AddWord(word, "", true, true);
        {
            // Batch is a scoped guard on batched. The nested one is released first at the closing
            // brace, and the batch ends only when the outer one goes, before the comparisons
            // below.
            const WordItems::Batch batch(batched);
            const WordItems::Batch inner(batched); // an inner batch ends with the outer
            for (const std::string& word : added)
                batched.AddWord(word, "", true, true);
        }
        EXPECT_EQ(Texts(batched.Rows()), Texts(single.Rows()));
        EXPECT_EQ(Texts(batched.HiddenStore()), Texts(single.HiddenStore()));
        EXPECT_EQ(batched.GetItemIndex(), single.GetItemIndex());
        EXPECT_EQ(batched.ItemTextAt(batched.GetItemIndex()), itemText);
    }
}

} // namespace
