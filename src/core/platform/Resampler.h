#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace sonorith {

// A band-limited sample-rate converter for a stream of 16-bit mono sound:
// what lies above the new rate's half is filtered out instead of folding
// back into the speech band, and the stream keeps its pace (a word lasts as
// long after conversion as before).
class Resampler {
public:
    Resampler(int fromRate, int toRate);
    ~Resampler();
    Resampler(const Resampler&) = delete;
    Resampler& operator=(const Resampler&) = delete;

    // Converts the next piece of the stream; the result is appended to `out`.
    // The filter holds a few milliseconds back until the next piece.
    void Push(const std::int16_t* samples, std::size_t count, std::vector<std::int16_t>& out);

private:
    struct State;
    std::unique_ptr<State> m;
};

} // namespace sonorith
