#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace sonorith {

// One row of a word list (or one entry set aside in a store).
struct WordRow {
    // The item text the list shows and sorts by: the mark ("|" for a hidden
    // word), the sort key, "_", the display word, "-", the note. A word
    // without group letters is only its mark and word.
    std::string text;
    // The word as it goes back into a list file: the marked word as given,
    // with a hidden word's "|" and without a "~".
    std::string word;
    // Whether the text was built with the "_" ... "-" frame around the word.
    bool framed = false;
    bool selected = false;
};

// The rows of a word list and the stores beside them: what AddWord builds
// from marked words, the hidden words set aside, the lines of the listed file
// that the current pattern did not admit, the words' "=" values, and the
// operations that hide, show, delete and save words. No widget: the
// word-list control shows these rows.
class WordItems {
public:
    // How AddWord placed a word.
    enum class Added { Row, Hidden, Duplicate, NotLearnerWord, Unbalanced };

    static const std::string HIDDEN_SYM_STR;

    // Builds the item text of `word` with `note` and places it: a hidden word
    // among the rows only while hidden words are shown, else in the hidden
    // store; a word marked "~" always; any other word unless a row holds the
    // same text. False only when the word's groups do not balance.
    bool AddWord(const std::string& word, const std::string& note, bool grouped, bool allWords);
    Added PlaceWord(const std::string& word, const std::string& note, bool grouped, bool allWords);

    // The item text AddWord would build (the "~" mark removed), and whether
    // it carries the "_" ... "-" frame.
    static std::string ItemText(const std::string& word, const std::string& note, bool grouped,
                                bool* framed = nullptr);

    // Reduces an item text (or a marked word) to its bare word: markup
    // removed, then the part between the first "_" and the first ".".
    static void GetOriginalWord(std::string& text);

    // The bare words of all rows, sorted, without repeats.
    std::vector<std::string> GetWords() const;

    // The lines SaveData writes: every row's word, then the hidden store,
    // then the other-words store, then the lines kept aside by the listing.
    std::vector<std::string> SaveLines() const;

    // Rows. Clear remembers the item index before it removes them.
    std::size_t Count() const { return m_rows.size(); }
    bool IsRowsEmpty() const { return m_rows.empty(); }
    const WordRow& Row(std::size_t row) const { return m_rows[row]; }
    const std::vector<WordRow>& Rows() const { return m_rows; }
    std::string ItemTextAt(int row) const;
    void Clear();
    void AppendRow(WordRow row);
    bool DeleteRow(int row);
    // Moves a row to another place, with its selection; the focus stays on
    // the row it was on. False for an index outside the rows.
    bool MoveRow(int from, int to);
    int GetSavedIndex() const { return m_saved_index; }

    // The item index (the focused row, -1 for none) and the selection.
    // Setting the item index selects that row (alone, unless several rows
    // may be selected); -1 clears the selection.
    int GetItemIndex() const { return m_item_index; }
    void SetItemIndex(int row);
    void SetSelected(int row, bool selected);
    // Moves the focus without changing the selection (the view's own
    // selection is copied in by SetSelected).
    void SetCurrentRow(int row);
    bool IsSelected(int row) const;
    void SetMultiSelect(bool multi) { m_multi_select = multi; }
    bool GetMultiSelect() const { return m_multi_select; }

    // Rows kept in the order of their item texts, without regard to case.
    void SetSorted(bool sorted);
    bool GetSorted() const { return m_sorted; }

    // While a batch lives, words added to a sorted list are put in their
    // place once, when it ends, instead of moving the rows behind them at
    // each word (thousands of recordings listed at once). The rows, their
    // order and the item are those adding them one by one gives; the rows
    // are not read in between.
    class Batch {
    public:
        explicit Batch(WordItems& items);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        WordItems& m_items;
        bool m_outer;
    };

    // Hidden words are listed (on the hidden background) instead of being
    // set aside.
    void SetDisplayHiddenWords(bool show) { m_show_hidden_words = show; }
    bool GetDisplayHiddenWords() const { return m_show_hidden_words; }

    // The learner's word list (sorted without regard to case by the caller);
    // empty means every word.
    void SetWords(const std::vector<std::string>& words) { m_words = words; }
    const std::vector<std::string>& GetLearnerWords() const { return m_words; }
    bool IsLearnerWord(const std::string& bareWord) const;

    // Sound keys: one for the list, or one per row in lists that keep keys
    // per word.
    void SetVowelConsonantSound(const std::string& keys);
    std::vector<std::string> GetVowelConsonantSound() const { return m_sound_keys; }
    std::string GetVowelConsonantSoundString() const;
    void SetSoundKeys(const std::vector<std::string>& keys) { m_sound_keys = keys; }

    // Removes one row with its sound key; only in lists that keep a sound
    // key per word (two or more keys).
    void DeleteWordByIndex(int row);

    // Toggle the hidden mark of the selected rows, clear it on every row, or
    // set it on every row; the words go back through AddWord. Saving is the
    // caller's part.
    void ToggleSelectedHidden(bool grouped);
    void ShowAllWords(bool grouped);
    void HideAllWords(bool grouped);

    // Stores beside the rows.
    const std::vector<WordRow>& HiddenStore() const { return m_hidden; }
    const std::vector<std::string>& OtherWords() const { return m_other_words; }
    const std::vector<std::string>& KeptLines() const { return m_kept_lines; }
    void AddOtherWord(std::string line) { m_other_words.push_back(std::move(line)); }
    void ReserveOtherWords(std::size_t n) { m_other_words.reserve(n); }
    void AddKeptLine(std::string line) { m_kept_lines.push_back(std::move(line)); }
    void ClearStores();

    // The text after "=" of words listed as "name=value", by sound-file name.
    const std::map<std::string, std::string>& WordValues() const { return m_word_values; }

private:
    void InsertRow(WordRow row);
    void EraseRow(std::size_t row);
    void ReAdd(const std::vector<std::string>& words, bool grouped);
    // The framed rows' words (changed by `change`), the other rows kept.
    void RebuildAll(bool grouped, char mode);

    std::vector<WordRow> m_rows;
    // How many rows hold each item text: the duplicate test of AddWord
    // without a scan of every row.
    std::unordered_map<std::string, int> m_row_texts;
    std::vector<WordRow> m_hidden;
    std::vector<std::string> m_other_words;
    // Lines of the listed file that are neither rows nor other words (outside
    // the length bounds, not the learner's, unbalanced): kept so that saving
    // the list writes them back.
    std::vector<std::string> m_kept_lines;
    std::map<std::string, std::string> m_word_values;
    std::vector<std::string> m_words;
    std::vector<std::string> m_sound_keys;
    int m_saved_index = 0;
    int m_item_index = -1;
    bool m_multi_select = false;
    bool m_sorted = false;
    bool m_show_hidden_words = false;
    bool m_batch = false; // a Batch is adding rows: their places come at its end
    std::size_t m_batch_from = 0; // the first row the batch added
};

} // namespace sonorith
