/*
 * Keeps the rows of a word list together with the words it holds back (hidden words, other words
 * and kept lines), which SaveLines writes after the rows. AddWord runs each word through Parse and
 * BuildText, and PlaceWord then decides whether the word becomes a row, is held as hidden, or is
 * refused. InsertRow and EraseRow keep m_row_texts (a count of rows for each shown text, used to
 * spot duplicates) and m_item_index in step with m_rows whenever a single row is added or removed.
 * While a Batch is alive, rows are appended unsorted and are sorted once when the outermost Batch
 * ends. When there are two or more sound keys, they pair with the rows by index.
 */
#include "core/wordlist/WordItems.h"

#include "core/wordlist/Markup.h"

#include <algorithm>
#include <set>

namespace sonorith {

const std::string WordItems::HIDDEN_SYM_STR = "|";

namespace {

constexpr std::size_t npos = std::string::npos;

char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool LessNoCase(const std::string& a, const std::string& b)
{
    // Only A to Z are lowered and bytes are compared as unsigned, so non-ASCII bytes sort after
    // every ASCII letter. m_words must be sorted in this same order for the binary search in
    // IsLearnerWord.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(LowerAscii(x)) < static_cast<unsigned char>(LowerAscii(y));
    });
}

// What AddWord learns from a word before it places it.
struct ParsedWord {
    char mark = '\0';         // '|', '~' or none
    std::string groupLetters; // the sort key's head when grouped
    std::string bare;         // the word before its ".", marks removed
    std::string copy;         // the word as it is shown and saved ("~" removed)
    bool balanced = true;
};

ParsedWord Parse(const std::string& word)
{
    ParsedWord p;
    const std::size_t dot = word.find('.');
    // Only the head before the first "." is scanned, so ".wav" and anything after it never count
    // as markup.
    const std::size_t headEnd = dot == npos ? word.size() : dot;
    std::size_t i = 0;
    if (headEnd > 0 && (word[0] == '~' || word[0] == '|')) {
        p.mark = word[0];
        i = 1;
    }
    int openings = 0, closings = 0;
    bool inGroup = false;
    p.bare.reserve(headEnd);
    for (; i < headEnd; ++i) {
        const char c = word[i];
        // This push, made before the switch, adds every character inside a group to groupLetters,
        // including the closer: "kn[i]fe" gives the group letters "[i]" and the bare word "knife".
        if (inGroup)
            p.groupLetters.push_back(c);
        switch (c) {
        case '[':
        case '(':
        case '$':
            ++openings;
            inGroup = true;
            p.groupLetters.push_back(c);
            break;
        case '#':
            ++openings;
            break;
        case '{':
            ++openings;
            inGroup = true;
            // "{@" counts as an opening but starts no group, and its "@" is skipped, so it reaches
            // neither the bare word nor the group letters.
            if (i + 1 < headEnd && word[i + 1] == '@') {
                inGroup = false;
                ++i;
            }
            break;
        case ']':
        case ')':
        case '}':
        case '%':
            ++closings;
            inGroup = false;
            break;
        default:
            p.bare.push_back(c);
        }
    }
    // Only the counts are compared, not the kinds or their order, so "]a[" passes as balanced.
    p.balanced = openings == closings;
    // A "~" is dropped from the copy but a "|" stays, so a hidden word keeps its mark when it is
    // saved and read back.
    p.copy = p.mark == '~' ? word.substr(1) : word;
    return p;
}

std::string BuildText(const ParsedWord& p, const std::string& note, bool grouped, bool* framed)
{
    const bool hasGroups = !p.groupLetters.empty();
    if (framed)
        *framed = hasGroups;
    // A word without groups is shown as it stands; a hidden one keeps its
    // own "|" (one mark, not two, so that saving and reading it back gives the
    // same word).
    if (!hasGroups)
        return p.copy;
    std::string text;
    text.reserve(p.groupLetters.size() + p.bare.size() + p.copy.size() + note.size() + 4);
    if (p.mark == '|')
        text.push_back('|');
    // Grouped texts start with their group letters, so sorting by text brings together rows that
    // share a group. For "kn[i]fe.wav" with the note "n", the text is "[i]knife_kn[i]fe.wav-n"
    // when grouped and "^knife_kn[i]fe.wav-n" when not.
    if (grouped)
        text += p.groupLetters;
    else
        text.push_back('^');
    text += p.bare;
    text.push_back('_');
    text += p.copy;
    text.push_back('-');
    text += note;
    return text;
}

} // namespace

bool WordItems::AddWord(const std::string& word, const std::string& note, bool grouped, bool allWords)
{
    // Only Unbalanced counts as a failure; hidden, duplicate and non-learner words still report
    // true.
    return PlaceWord(word, note, grouped, allWords) != Added::Unbalanced;
}

WordItems::Added WordItems::PlaceWord(const std::string& word, const std::string& note, bool grouped,
                                      bool allWords)
{
    const ParsedWord p = Parse(word);
    // With an empty learner list, or with allWords, every word passes. This check comes before the
    // balance check, so an unbalanced word that is not a learner word reports NotLearnerWord.
    if (!m_words.empty() && !allWords) {
        const std::size_t plus = p.bare.find('+');
        if (!IsLearnerWord(plus == npos ? p.bare : p.bare.substr(0, plus)))
            return Added::NotLearnerWord;
    }
    if (!p.balanced)
        return Added::Unbalanced;
    if (const std::size_t eq = p.copy.find('='); eq != npos) {
        std::string name = p.copy.substr(0, eq);
        RemoveSymbols(name);
        // emplace keeps the first value stored for a name. The value is stored even when the word
        // then turns out hidden or a duplicate.
        m_word_values.emplace(std::move(name), p.copy.substr(eq + 1));
    }
    WordRow row;
    row.text = BuildText(p, note, grouped, &row.framed);
    row.word = p.copy;
    if (p.mark == '|' && !m_show_hidden_words) {
        m_hidden.push_back(std::move(row));
        return Added::Hidden;
    }
    // Only unmarked words are refused as duplicates; a "~" word whose text is already shown still
    // gets a row.
    if (p.mark == '\0' && m_row_texts.count(row.text))
        return Added::Duplicate;
    InsertRow(std::move(row));
    return Added::Row;
}

std::string WordItems::ItemText(const std::string& word, const std::string& note, bool grouped, bool* framed)
{
    return BuildText(Parse(word), note, grouped, framed);
}

void WordItems::GetOriginalWord(std::string& text)
{
    RemoveSymbols(text);
    const std::size_t dot = text.find('.');
    if (dot == npos)
        return;
    const std::size_t underscore = text.find('_');
    // An underscore after the dot does not frame the word, so the text is kept from its start up
    // to the dot; with no dot, the text stays whole after RemoveSymbols.
    const std::size_t from = underscore == npos || underscore > dot ? 0 : underscore + 1;
    text = text.substr(from, dot - from);
}

std::vector<std::string> WordItems::GetWords() const
{
    // The set drops repeats and orders the words by byte value; the hidden words are not included.
    std::set<std::string> words;
    for (const WordRow& row : m_rows) {
        std::string w = row.word.substr(0, row.word.find('.'));
        RemoveSymbols(w);
        words.insert(std::move(w));
    }
    return { words.begin(), words.end() };
}

std::vector<std::string> WordItems::SaveLines() const
{
    std::vector<std::string> lines;
    lines.reserve(m_rows.size() + m_hidden.size() + m_other_words.size() + m_kept_lines.size());
    for (const WordRow& row : m_rows)
        lines.push_back(row.word);
    for (const WordRow& row : m_hidden)
        lines.push_back(row.word);
    lines.insert(lines.end(), m_other_words.begin(), m_other_words.end());
    lines.insert(lines.end(), m_kept_lines.begin(), m_kept_lines.end());
    return lines;
}

std::string WordItems::ItemTextAt(int row) const
{
    if (row < 0 || std::size_t(row) >= m_rows.size())
        return {};
    return m_rows[std::size_t(row)].text;
}

void WordItems::Clear()
{
    // The current item is saved in m_saved_index before it is reset; the hidden and other stores
    // are kept, and only ClearStores empties them.
    m_saved_index = m_item_index;
    m_rows.clear();
    m_row_texts.clear();
    m_item_index = -1;
}

void WordItems::AppendRow(WordRow row)
{
    InsertRow(std::move(row));
}

bool WordItems::DeleteRow(int row)
{
    if (row < 0 || std::size_t(row) >= m_rows.size())
        return false;
    EraseRow(std::size_t(row));
    return true;
}

bool WordItems::MoveRow(int from, int to)
{
    const int count = int(m_rows.size());
    if (from < 0 || from >= count || to < 0 || to >= count)
        return false;
    WordRow moved = std::move(m_rows[std::size_t(from)]);
    m_rows.erase(m_rows.begin() + from);
    m_rows.insert(m_rows.begin() + to, std::move(moved));
    // With the current item at 2, moving row 0 to 3 shifts it to 1, and moving row 4 to 1 shifts
    // it to 3.
    if (m_item_index == from)
        m_item_index = to;
    else if (from < m_item_index && m_item_index <= to)
        --m_item_index;
    else if (to <= m_item_index && m_item_index < from)
        ++m_item_index;
    return true;
}

void WordItems::SetItemIndex(int row)
{
    if (row < 0 || std::size_t(row) >= m_rows.size()) {
        m_item_index = -1;
        for (WordRow& r : m_rows)
            r.selected = false;
        return;
    }
    // In single selection the new current row becomes the only selected row; with multi-selection
    // the earlier selections stay.
    if (!m_multi_select) {
        for (WordRow& r : m_rows)
            r.selected = false;
    }
    m_item_index = row;
    m_rows[std::size_t(row)].selected = true;
}

void WordItems::SetCurrentRow(int row)
{
    // Unlike SetItemIndex, this leaves the selection flags alone.
    m_item_index = row >= 0 && std::size_t(row) < m_rows.size() ? row : -1;
}

void WordItems::SetSelected(int row, bool selected)
{
    if (row >= 0 && std::size_t(row) < m_rows.size())
        m_rows[std::size_t(row)].selected = selected;
}

bool WordItems::IsSelected(int row) const
{
    return row >= 0 && std::size_t(row) < m_rows.size() && m_rows[std::size_t(row)].selected;
}

void WordItems::SetSorted(bool sorted)
{
    m_sorted = sorted;
    // Turning sorting off keeps the current order; turning it on sorts stably, so rows with equal
    // texts keep their relative order.
    if (sorted)
        std::stable_sort(m_rows.begin(), m_rows.end(),
                         [](const WordRow& a, const WordRow& b) { return LessNoCase(a.text, b.text); });
}

bool WordItems::IsLearnerWord(const std::string& bareWord) const
{
    return std::binary_search(m_words.begin(), m_words.end(), bareWord, LessNoCase);
}

void WordItems::SetVowelConsonantSound(const std::string& keys)
{
    m_sound_keys.clear();
    if (keys.find(',') == npos) {
        m_sound_keys.push_back(keys);
        return;
    }
    std::size_t from = 0;
    // Only pieces followed by a comma are taken: "a,b," gives "a" and "b", but "a,b" gives only
    // "a". GetVowelConsonantSoundString writes a comma after each key, so the two match.
    for (std::size_t comma = keys.find(','); comma != npos; comma = keys.find(',', from)) {
        m_sound_keys.push_back(keys.substr(from, comma - from));
        from = comma + 1;
    }
}

std::string WordItems::GetVowelConsonantSoundString() const
{
    if (m_sound_keys.size() == 1)
        return m_sound_keys.front();
    std::string joined;
    for (const std::string& key : m_sound_keys)
        joined += key + ",";
    return joined;
}

void WordItems::DeleteWordByIndex(int row)
{
    // A row is deleted here only when keys pair with rows, that is, with two or more keys; its key
    // is removed with it.
    if (m_sound_keys.size() < 2 || row < 0 || std::size_t(row) >= m_rows.size())
        return;
    EraseRow(std::size_t(row));
    if (std::size_t(row) < m_sound_keys.size())
        m_sound_keys.erase(m_sound_keys.begin() + row);
}

void WordItems::ToggleSelectedHidden(bool grouped)
{
    if (m_item_index < 0)
        return;
    std::vector<std::string> kept;
    // Rows are walked from the end, so erasing row r leaves the indexes of the rows not yet
    // visited unchanged.
    for (std::size_t r = m_rows.size(); r-- > 0;) {
        const WordRow& row = m_rows[r];
        if (!row.selected || !row.framed)
            continue;
        std::string word = row.word;
        if (!word.empty() && word[0] == HIDDEN_SYM_STR[0])
            word.erase(0, 1);
        else
            word.insert(0, HIDDEN_SYM_STR);
        EraseRow(r);
        if (m_sound_keys.size() > 1 && r < m_sound_keys.size())
            m_sound_keys.erase(m_sound_keys.begin() + std::ptrdiff_t(r));
        kept.push_back(std::move(word));
    }
    // The toggled words go back through AddWord. A word that is now marked goes to the hidden
    // store unless hidden words are shown, and the learner-word filter applies again.
    ReAdd(kept, grouped);
}

void WordItems::ShowAllWords(bool grouped)
{
    RebuildAll(grouped, '-');
}

void WordItems::HideAllWords(bool grouped)
{
    RebuildAll(grouped, '+');
}

void WordItems::RebuildAll(bool grouped, char mode)
{
    std::vector<std::string> taken;
    std::vector<WordRow> unframed;
    // Rows without groups are set aside as they are and put back deselected; only framed rows have
    // their mark added or removed.
    for (WordRow& row : m_rows) {
        if (!row.framed) {
            unframed.push_back(std::move(row));
            continue;
        }
        std::string word = std::move(row.word);
        const bool hidden = !word.empty() && word[0] == HIDDEN_SYM_STR[0];
        if (mode == '-' && hidden)
            word.erase(0, 1);
        else if (mode == '+' && !hidden)
            word.insert(0, HIDDEN_SYM_STR);
        taken.push_back(std::move(word));
    }
    // Clear sets the current item to -1 after saving it, so the rebuilt list has no current row.
    Clear();
    for (WordRow& row : unframed) {
        row.selected = false;
        InsertRow(std::move(row));
    }
    ReAdd(taken, grouped);
}

void WordItems::ReAdd(const std::vector<std::string>& words, bool grouped)
{
    for (const std::string& word : words)
        AddWord(word, std::string(), grouped, false);
    if (m_item_index >= int(m_rows.size()))
        m_item_index = -1;
}

void WordItems::ClearStores()
{
    m_hidden.clear();
    m_other_words.clear();
    m_kept_lines.clear();
}

WordItems::Batch::Batch(WordItems& items)
    : m_items(items)
    , m_outer(!items.m_batch)
{
    // A nested Batch finds m_batch already set and does nothing, so only the outermost one sorts.
    if (!m_outer)
        return;
    m_items.m_batch = true;
    m_items.m_batch_from = m_items.m_rows.size();
}

WordItems::Batch::~Batch()
{
    if (!m_outer)
        return;
    m_items.m_batch = false;
    std::vector<WordRow>& rows = m_items.m_rows;
    if (!m_items.m_sorted || m_items.m_batch_from >= rows.size())
        return;
    // The rows before the batch are in order; a stable sort puts each added
    // row after every row of an equal text before it, as inserting each
    // after the last of its equals did.
    std::vector<std::size_t> order(rows.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Sorting indexes instead of rows lets the loop below find where the current item ended up.
    std::stable_sort(order.begin(), order.end(),
        [&rows](std::size_t a, std::size_t b) { return LessNoCase(rows[a].text, rows[b].text); });
    std::vector<WordRow> sorted;
    sorted.reserve(rows.size());
    int item = -1;
    for (std::size_t i = 0; i < order.size(); ++i) {
        // With rows "b" and "d", the added row "a", and the current item at 1 ("d"), the order
        // becomes 2, 0, 1 and the item moves to 2.
        if (int(order[i]) == m_items.m_item_index)
            item = int(i);
        sorted.push_back(std::move(rows[order[i]]));
    }
    rows = std::move(sorted);
    m_items.m_item_index = item;
}

void WordItems::InsertRow(WordRow row)
{
    // The count goes up even when the text is already shown; EraseRow lowers it and removes the
    // entry when it reaches zero.
    ++m_row_texts[row.text];
    // During a batch the row is appended at the end, which shifts no index, and it is sorted when
    // the batch ends.
    if (!m_sorted || m_batch) {
        m_rows.push_back(std::move(row));
        return;
    }
    // upper_bound places the row after every row whose text is equal when case is ignored.
    const auto at = std::upper_bound(m_rows.begin(), m_rows.end(), row,
                                     [](const WordRow& a, const WordRow& b) { return LessNoCase(a.text, b.text); });
    const std::ptrdiff_t index = at - m_rows.begin();
    m_rows.insert(at, std::move(row));
    // A current item at or after the insertion point moves down by one: if a row is inserted at 2
    // while the item is at 3, the item becomes 4.
    if (m_item_index >= index)
        ++m_item_index;
}

void WordItems::EraseRow(std::size_t row)
{
    const auto it = m_row_texts.find(m_rows[row].text);
    if (it != m_row_texts.end() && --it->second == 0)
        m_row_texts.erase(it);
    m_rows.erase(m_rows.begin() + std::ptrdiff_t(row));
    // Erasing the current row leaves no current row; a current row after the erased one moves up
    // by one.
    if (m_item_index == int(row))
        m_item_index = -1;
    else if (m_item_index > int(row))
        --m_item_index;
}

} // namespace sonorith
