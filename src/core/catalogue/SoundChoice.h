#pragma once

#include "core/catalogue/Catalogue.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

// What choosing a sound decides before any control is touched: which of the
// page's two word-list slots the sound goes to, which word a tip's link
// plays, and the sound chart's progress figures.
namespace sonorith {

// The two slots of the vowel (or consonant) page. A slot holds the panel of
// the sound whose words its list shows; `last` is the panel assigned most
// recently. Panels are compared by identity only.
struct SoundSlots {
    const void* slot1 = nullptr;
    const void* slot2 = nullptr;
    const void* last = nullptr;
};

struct SlotChoice {
    // 1 or 2 when the sound filled an empty slot (its quick menu is enabled).
    int new_slot = 0;
    // The panel that is about to lose its slot: its caption loses the
    // selected colour. Null when no slot is replaced.
    const void* unselect = nullptr;
    // The slot whose list is filled with the sound's words; 0 when the sound
    // already stood in a slot (its list is kept).
    int refill = 0;
    // The slot the sound stands in afterwards (1 or 2).
    int slot = 0;
};

// Puts `sound` into a slot: the first empty slot, or, when both are taken,
// the one not assigned most recently, so that a third, fourth, ... sound
// alternates between them. A sound already in a slot stays where it is.
SlotChoice ChooseSoundSlot(SoundSlots& state, const void* sound);

// The word a click on link `n` of a tip plays: entry n of the words row of
// the letter (its index 0..25), the vowel (its row 0..20) or the consonant
// (its name, such as "b" or "sh"). Empty for a link outside the row or a
// letter, vowel or name the tables do not have.
enum class TipTable { None, Letter, Vowel, Consonant };
std::string TipLinkWord(
    const Catalogue& c, TipTable table, int letterOrVowel, const std::string& consonantName, long n);

// The tip of a consonant by its name: one letter selects cell [c][0], two
// letters [c1][c2]. Empty for any other name.
std::string ConsonantTip(const Catalogue& c, const std::string& name);

// The progress of the learner with the words of one sound: reviewed are the
// sound's words that have been a current word (they stand in `seen`),
// mastered those whose score reached the completion target. Percentages of
// all the sound's words, truncated; 0 when the sound has no words.
struct SoundChartStatistics {
    std::vector<std::string> reviewed;
    std::vector<std::string> mastered;
    int reviewed_percent = 0;
    int mastered_percent = 0;
};
SoundChartStatistics ChartStatistics(const std::set<std::string>& seen,
    const std::vector<std::string>& shortWords, const std::vector<std::string>& longWords,
    const std::function<bool(const std::string&)>& completed);

// Whether a score record ("R W S date") has reached the completion target.
bool IsScoreCompleted(const std::string& record, int target);

} // namespace sonorith
