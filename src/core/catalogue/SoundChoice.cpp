/*
 * Decides, before any control is touched, which of a page's two word-list slots a chosen sound
 * takes, which word a tip link plays, and a sound chart's progress figures. ChooseSoundSlot keeps
 * its whole memory in the caller's SoundSlots, so the same struct must be passed for every choice
 * on that page; the other functions only read their arguments and the Catalogue.
 */
#include "core/catalogue/SoundChoice.h"

#include "core/app/StartupFiles.h"

#include <algorithm>

namespace sonorith {

SlotChoice ChooseSoundSlot(SoundSlots& state, const void* sound)
{
    SlotChoice choice;
    const bool alreadyInSlot = sound == state.slot1 || sound == state.slot2;
    if (!state.slot1 && !state.slot2) {
        state.slot1 = sound;
        choice.new_slot = 1;
    } else if (!state.slot2 && state.slot1 != sound) {
        state.slot2 = sound;
        choice.new_slot = 2;
    }
    // Trace with slot1 X, slot2 Y and last Y: a new sound Z unselects X here, refill 1 puts Z in
    // slot 1 and last becomes Z; the next new sound W then unselects Y and takes slot 2.
    if (sound != state.slot1 && sound != state.slot2) {
        // The slot that was not assigned last gives way.
        if (state.last == state.slot1 && state.slot2)
            choice.unselect = state.slot2;
        else if (state.last == state.slot2 && state.slot1)
            choice.unselect = state.slot1;
    }
    if (!alreadyInSlot) {
        if ((state.slot1 && state.last == state.slot2) || choice.new_slot == 1)
            choice.refill = 1;
        else if ((state.slot2 && state.last == state.slot1) || choice.new_slot == 2)
            choice.refill = 2;
        else
            choice.refill = 1; // state filled from elsewhere, none assigned here yet: the first gives way
        // When the block above set no unselect, as in the fallback where last matched neither
        // slot, the slot1 panel being replaced is unselected here.
        if (choice.refill == 1) {
            if (!choice.unselect && state.slot1 != sound)
                choice.unselect = state.slot1;
            state.slot1 = sound;
        } else {
            state.slot2 = sound;
        }
        state.last = sound;
    }
    choice.slot = sound == state.slot1 ? 1 : 2;
    return choice;
}

std::string TipLinkWord(
    const Catalogue& c, TipTable table, int letterOrVowel, const std::string& consonantName, long n)
{
    switch (table) {
    case TipTable::Letter:
        // Bounds are checked before indexing, so a negative or too large letter or vowel gives an
        // empty word; entry n itself is left to RowEntry.
        if (letterOrVowel < 0 || letterOrVowel >= int(c.m_letter_words.size()))
            return {};
        return RowEntry(c.m_letter_words[std::size_t(letterOrVowel)], n);
    case TipTable::Vowel:
        if (letterOrVowel < 0 || letterOrVowel >= int(c.m_vowel_words.size()))
            return {};
        return RowEntry(c.m_vowel_words[std::size_t(letterOrVowel)], n);
    case TipTable::Consonant: {
        int first = 0;
        int second = 0;
        if (!ConsonantCell(consonantName, first, second))
            return {};
        return RowEntry(c.m_consonant_words[std::size_t(first)][std::size_t(second)], n);
    }
    case TipTable::None:
        break;
    }
    return {};
}

std::string ConsonantTip(const Catalogue& c, const std::string& name)
{
    int first = 0;
    int second = 0;
    if (!ConsonantCell(name, first, second))
        return {};
    return c.m_consonant_tips[std::size_t(first)][std::size_t(second)];
}

SoundChartStatistics ChartStatistics(const std::set<std::string>& seen,
    const std::vector<std::string>& shortWords, const std::vector<std::string>& longWords,
    const std::function<bool(const std::string&)>& completed)
{
    // Each list becomes a set, so a word repeated within one list counts once.
    const std::set<std::string> a(shortWords.begin(), shortWords.end());
    const std::set<std::string> b(longWords.begin(), longWords.end());
    SoundChartStatistics s;
    for (const std::string& w : seen) {
        if (a.count(w) || b.count(w))
            s.reviewed.push_back(w);
    }
    for (const std::set<std::string>* words : { &a, &b }) {
        for (const std::string& w : *words) {
            if (completed && completed(w))
                s.mastered.push_back(w);
        }
    }
    const long total = long(a.size() + b.size());
    if (total > 0) {
        // Integer division truncates: 2 words of 3 give 66.
        s.reviewed_percent = int(long(s.reviewed.size()) * 100 / total);
        s.mastered_percent = int(long(s.mastered.size()) * 100 / total);
    }
    return s;
}

bool IsScoreCompleted(const std::string& record, int target)
{
    return ParseScoreRecord(record).right >= target;
}

} // namespace sonorith
