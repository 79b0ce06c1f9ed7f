/*
 * Drives one auto-play run on the run's own thread. Run takes a snapshot of the sound keys and
 * picks a loop by play type. Every loop polls Playing, which needs both the list's flag and no
 * stop request on the shared PlayWordsPause, and all playing goes through the PlayWordsList
 * interface. PlayWordsPause's mutex and condition variable let another thread end a wait at once
 * through RequestStop. A round that neither played nor waited sleeps kIdlePause, so a loop never
 * spins.
 */
#include "core/audio/PlayWordsWalk.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <random>
#include <utility>

namespace sonorith {

bool PlayWordsPause::Wait(std::chrono::milliseconds time)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // The predicate makes the wait return at once when a stop came earlier and keeps spurious
    // wakeups from ending it early.
    m_wake.wait_for(lock, time, [this] { return m_stop; });
    return !m_stop;
}

void PlayWordsPause::RequestStop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The flag is set under the lock so a waiter that is checking its predicate cannot miss it
        // before the notify.
        m_stop = true;
    }
    m_wake.notify_all();
}

bool PlayWordsPause::StopRequested() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_stop;
}

namespace {

bool SameFormat(const std::string& a, const std::string& b)
{
    // Compares byte by byte without regard to case; the four-iterator form also requires equal
    // lengths.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

PlayWordsWalk::PlayWordsWalk(PlayWordsList& list, PlayWordsPause& pause)
    : m_list(list)
    , m_pause(pause)
{
}

std::vector<int> PlayWordsWalk::PlayOrder(int count, bool random, const RandomSource& source)
{
    // A negative count gives an empty order. Without a source the order stays unshuffled even when
    // random is asked for.
    std::vector<int> order(std::size_t(std::max(count, 0)));
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    if (random && source) {
        for (std::size_t i = 0; i + 1 < order.size(); ++i) {
            // Swaps i with a j in [i, size-1]. With a source that always returns 5 and count 3:
            // i=0 gives j=2, so [2,1,0]; i=1 gives j=1+5%2=2, so [2,0,1].
            const std::size_t j = i + source() % (order.size() - i);
            std::swap(order[i], order[j]);
        }
    }
    return order;
}

std::string PlayWordsWalk::SoundKey(const std::vector<std::string>& keys, int index)
{
    if (keys.empty())
        return {};
    if (index >= 0 && std::size_t(index) < keys.size())
        return keys[std::size_t(index)];
    // With keys {a,b}, index 5 or -1 gives "a".
    return keys.front();
}

bool PlayWordsWalk::Playing() const
{
    return m_list.IsPlayingWords() && !m_pause.StopRequested();
}

bool PlayWordsWalk::Play(const std::string& text)
{
    // An empty text or a stopped run returns false without calling the list, so it counts as not
    // having acted.
    if (text.empty() || !Playing())
        return false;
    return m_list.PlayWord(text);
}

bool PlayWordsWalk::WaitInterval()
{
    const int seconds = m_list.GetInterval();
    if (seconds <= 0 || !Playing())
        return false;
    // Returns true even when a stop cut the wait short; only an interval of zero or less returns
    // false, which lets the idle pause apply.
    m_pause.Wait(std::chrono::seconds(seconds));
    return true;
}

void PlayWordsWalk::IdleWhenNothingHappened(bool acted)
{
    if (!acted && Playing())
        m_pause.Wait(kIdlePause);
}

void PlayWordsWalk::Run()
{
    // The keys are read once, so list changes during the run do not change the model sounds.
    m_keys = m_list.GetVowelConsonantSound();
    switch (m_play_type) {
    case 0:
    case 3:
        RunWalk();
        break;
    case 1:
        RunCurrentWord();
        break;
    case 2:
        RunListSound();
        break;
    default:
        break;
    }
}

void PlayWordsWalk::RunWalk()
{
    if (!m_random_source) {
        // Held by shared_ptr so that every call through the copied std::function advances the same
        // generator.
        auto generator = std::make_shared<std::minstd_rand>(unsigned(std::time(nullptr)));
        m_random_source = [generator] { return unsigned((*generator)()); };
    }
    // The order is drawn once from the count at the start. A list that later changes size is
    // caught by the checks inside the loop.
    const std::vector<int> order = PlayOrder(m_list.GetCount(), m_random, m_random_source);
    const int current = m_list.GetItemIndex();
    // The current item's index is used as a position in the order, not as a row; no current item
    // (-1) starts at 0.
    int position = current > 0 ? current : 0;

    while (Playing()) {
        // The list may have been refilled since the order was drawn: a
        // position or an entry outside it ends the run.
        if (position < 0 || std::size_t(position) >= order.size())
            return;
        // The format is taken before the item is played, so a format change during the item sends
        // the walk back to the top.
        const std::string format = m_list.GetCurrentFormat();
        const int row = order[std::size_t(position)];
        if (row >= m_list.GetCount())
            return;
        bool acted = false;
        bool restart = false;
        // In type 3 an unselected row plays nothing, so it costs one kIdlePause.
        if (m_play_type != 3 || m_list.IsSelected(row)) {
            restart
                = !PlayItem(row, position, format, acted) || !SameFormat(m_list.GetCurrentFormat(), format);
        }
        IdleWhenNothingHappened(acted);
        position = restart ? 0 : position + 1;
        // Wraps by the list's current count, not by the order's size. A position the order no
        // longer covers ends the run at the next check.
        if (position >= m_list.GetCount())
            position = 0;
    }
}

bool PlayWordsWalk::PlayItem(int row, int position, const std::string& format, bool& acted)
{
    const std::string text = m_list.GetItemText(row);
    // The row is made current and highlighted before any sound plays.
    m_list.ShowPlayedWord(row, text);
    const std::vector<std::string>& keys = m_keys;
    const int soundRepeats = m_list.GetNumSoundRepeating();
    const int wordRepeats = m_list.GetNumRepeating();
    const auto formatChanged = [&] { return !SameFormat(m_list.GetCurrentFormat(), format); };

    // With both counts 2 this plays sound, word, sound, word. With 3 and 1 the code below plays
    // the sound three times and then the word once.
    if (soundRepeats == wordRepeats) {
        // Interleaved: the model sound before each repetition of the word.
        const std::string sound = SoundKey(keys, row);
        for (int i = 0; i < wordRepeats && Playing(); ++i) {
            if (!sound.empty()) {
                acted |= Play(sound);
                acted |= WaitInterval();
            }
            if (!Playing())
                break;
            m_list.PlayParts(text);
            // Checked after the parts and before the word; false makes RunWalk restart at position
            // 0.
            if (formatChanged())
                return false;
            acted |= Play(text);
            acted |= WaitInterval();
        }
        return true;
    }
    // The model sound first, then the word.
    const std::string sound = SoundKey(keys, position);
    for (int i = 0; i < soundRepeats && !sound.empty() && Playing(); ++i) {
        acted |= Play(sound);
        acted |= WaitInterval();
    }
    for (int i = 0; i < wordRepeats && Playing(); ++i) {
        if (formatChanged())
            return false;
        m_list.PlayParts(text);
        acted |= Play(text);
        acted |= WaitInterval();
    }
    return true;
}

void PlayWordsWalk::RunCurrentWord()
{
    while (Playing()) {
        bool acted = false;
        // The current index is read each round, so the loop follows the learner moving the
        // selection. An index outside the list just idles.
        const int row = m_list.GetItemIndex();
        if (row >= 0 && row < m_list.GetCount()) {
            const std::string text = m_list.GetItemText(row);
            m_list.PlayParts(text);
            acted |= Play(text);
            acted |= WaitInterval();
        }
        IdleWhenNothingHappened(acted);
    }
}

void PlayWordsWalk::RunListSound()
{
    const std::vector<std::string>& keys = m_keys;
    while (Playing()) {
        bool acted = false;
        std::string sound;
        // A single key is always used. With no current item (-1) the sound stays empty, so only
        // the interval can count as acting.
        if (keys.size() == 1)
            sound = keys.front();
        else if (const int row = m_list.GetItemIndex(); row != -1)
            sound = SoundKey(keys, row);
        acted |= Play(sound);
        acted |= WaitInterval();
        IdleWhenNothingHappened(acted);
    }
}

} // namespace sonorith
