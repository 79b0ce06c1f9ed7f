/*
 * Chooses which quiz item to say and extracts the word an item names; the random source is passed
 * in as a UniformBelow so PickAnswerIndex can be driven by a fixed sequence.
 */
#include "core/progress/QuizPick.h"

#include "core/wordlist/Markup.h"

#include <memory>
#include <random>

namespace sonorith {

UniformBelow SystemUniformBelow()
{
    // One engine, seeded once from random_device, is shared by every copy of the returned
    // function.
    auto engine = std::make_shared<std::mt19937>(std::random_device {}());
    return [engine](int n) { return std::uniform_int_distribution<int>(0, n - 1)(*engine); };
}

int PickAnswerIndex(const std::vector<std::string>& items, const UniformBelow& uniformBelow)
{
    if (items.empty())
        return -1;
    int visible = 0;
    // Counts the leading items before the first one starting with '|'; {"a", "b", "|c", "d"} gives
    // 2, so only 0 or 1 can be picked.
    while (visible < int(items.size()) && !(!items[visible].empty() && items[visible][0] == '|'))
        ++visible;
    if (visible == 0)
        return 0;
    const int pick = uniformBelow(visible);
    // A source that strays out of range never reaches a hidden word.
    return pick >= 0 && pick < visible ? pick : 0;
}

std::string QuizItemWord(const std::string& item)
{
    const std::size_t dot = item.find('.');
    if (dot == std::string::npos)
        return item;
    const std::size_t underscore = item.find('_');
    // An underscore only counts before the dot: "x_cat.wav" gives "cat", while "cat.x_y" gives
    // "cat" from the start.
    const std::size_t from = underscore == std::string::npos || underscore > dot ? 0 : underscore + 1;
    std::string word = item.substr(from, dot - from);
    RemoveSymbols(word);
    return word;
}

} // namespace sonorith
