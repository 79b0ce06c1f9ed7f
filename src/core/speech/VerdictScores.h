#pragma once

#include <limits>

namespace sonorith {

// The decoder's scores behind one verdict.
struct VerdictScores {
    // The heard words' fit under a free phone loop over the same frames (log
    // units a frame; small when the sound fits the words, large when it was
    // forced onto them).
    double margin = 0;
    // How far the practised word, decoded alone, leads its best rival
    // decoded alone, both from the utterance's own means (log units a
    // frame of one sound); NaN when it was not held against one.
    double lead = 0;
    bool practised = false; // the verdict is the practised word
    bool secondLook = false; // ... taken only when the sound was decoded again
    bool forced = false; // the practised word given up for the nearest other word
    // Heard at first as another word: how far the practised word, decoded
    // alone, leads the grammar's choice when the sound is decoded again
    // from the means the decoder has learnt (log units a frame); NaN when
    // the sound was not decoded again.
    double secondLead = std::numeric_limits<double>::quiet_NaN();
};

} // namespace sonorith
