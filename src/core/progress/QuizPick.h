#pragma once

#include <functional>
#include <string>
#include <vector>

// The listening quiz over the similar words: which item the program says,
// and which word an item stands for. Plain logic.
namespace sonorith {

// A uniform integer from 0 to n - 1 (n > 0); tests give their own.
using UniformBelow = std::function<int(int)>;
UniformBelow SystemUniformBelow();

// The item to say: one of the items before the first hidden one (an item
// beginning with "|"); 0 when the first item is hidden; -1 for no items.
int PickAnswerIndex(const std::vector<std::string>& items, const UniformBelow& uniformBelow);

// The word an item stands for: with a ".", the part from its first "_" (from
// its start without one) up to the first ".", markup removed; else the item.
std::string QuizItemWord(const std::string& item);

} // namespace sonorith
