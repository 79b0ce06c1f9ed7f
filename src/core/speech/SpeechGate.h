#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sonorith {

// Whether an utterance holds speech, decided from its sound alone: a
// decoder under a small grammar always finds one of its words, in digital
// silence, in a fan's hiss, in a click, a breath, a cough or a thump, and a
// learner who said nothing must not be judged.
//
// Speech is a voice: a periodic source whose pitch (60-400 Hz) holds and
// moves smoothly from one moment to the next, with several harmonics --
// whole multiples of that pitch -- standing out of the noise between them,
// well above the room's own level, for longer than a click lasts. A cough,
// a breath, a clap or the hiss of a room has no pitch; a thump (a door, a
// desk, a footstep, a knocked microphone) may ring at one low tone, but a
// ring is a single partial with nothing at its multiples. What share of
// the sound lies in which band is left out on purpose: voices differ in
// it by more than speech differs from a thump.
//
// The sound is looked at every 5 ms over windows of a few pitch periods, so
// that where a sound starts against the pieces it arrives in does not
// change the answer. It goes in as captured, 16 kHz mono, before anything
// is added to it.
class SpeechGate {
public:
    static constexpr int kRate = 16000;
    static constexpr std::size_t kPiece = kRate / 50;

    // A new utterance begins; the noise floor and the sound heard so far are kept.
    void StartUtterance();
    // Hears the sound that follows, in pieces of any size.
    void Hear(const std::int16_t* samples, std::size_t count);

    // Whether the utterance heard since StartUtterance holds speech.
    bool HoldsSpeech() const;
    // How long (ms) the longest stretch of voice in this utterance lasted:
    // a pitch holding, with its harmonics, well above the utterance's floor.
    int VoicedMs() const;

    // The level of the quietest sound lately heard (dB of the 16-bit
    // samples' power, 0 for digital silence); very high before any sound.
    double Floor() const { return m_floor; }
    // Whether this utterance has been loud, and for how long it has been
    // quiet since (ms): the end of a word shows in the level sooner than
    // in the decoder's own speech detection.
    bool LoudHeard() const { return m_loudHeard; }
    int QuietMs() const { return m_quietMs; }

    // The level of a piece of sound (dB of the samples' mean power).
    static double Level(const std::int16_t* samples, std::size_t count);

    // What one look at the sound found: the pitch period (samples, 0: no
    // pitch), how far the sound is from repeating at it (0: exactly, 1:
    // not at all), and how many of its harmonics stand out.
    struct Look {
        double period = 0;
        double aperiodicity = 1;
        int harmonics = 0;
        double level = 0; // dB, over the window the pitch was looked for in
    };
    // Looks at the `count` samples that end at `end` (count >= kHistory).
    static Look LookAt(const float* end, std::size_t count);
    // As many samples as one look needs before the moment it looks at.
    static constexpr std::size_t kHistory = 1152;

private:
    void HearPiece(const std::int16_t* samples); // kPiece of them
    void HearStep(); // kStep more samples are in m_history
    static constexpr std::size_t kStep = kRate / 200;

    std::vector<double> m_pieceLevels; // this utterance's, 20 ms each
    std::vector<Look> m_looks; // this utterance's, every kStep samples
    std::vector<float> m_history; // the latest kHistory samples and more
    std::size_t m_sinceStep = 0;
    std::vector<std::int16_t> m_pending; // less than a piece, heard last
    double m_floor = 200.0;
    bool m_loudHeard = false;
    int m_quietMs = 0;
};

} // namespace sonorith
