#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sonorith {

// Whether an utterance holds speech, decided from its sound alone: a
// decoder under a small grammar always finds one of its words, in digital
// silence, in a fan's hiss, in a click, a breath or a thump, and a learner
// who said nothing must not be judged. Speech is voiced sound well above
// the noise floor measured while listening, for longer than a click lasts:
// a voice's pitch repeating, with its harmonics reaching up into the band
// where the vowels' formants lie. A thump (a door, a desk, a footstep, a
// knocked microphone) can repeat as well as a vowel -- a low ring, or noise
// with nothing above a few hundred hertz -- but it has next to no sound
// there.
//
// The sound goes in as captured, 16 kHz mono, before anything is added to it.
class SpeechGate {
public:
    static constexpr int kRate = 16000;
    static constexpr std::size_t kPiece = kRate / 50;

    // A new utterance begins; the noise floor heard so far is kept.
    void StartUtterance();
    // Hears the sound that follows, in pieces of any size.
    void Hear(const std::int16_t* samples, std::size_t count);

    // Whether the utterance heard since StartUtterance holds speech.
    bool HoldsSpeech() const;
    // Voiced pieces well above the floor heard in this utterance.
    int VoicedPieces() const;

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
    // Whether a stretch of sound repeats with a voice's pitch (50-500 Hz).
    static bool Voiced(const std::int16_t* samples, std::size_t count);

private:
    struct Piece {
        double level;
        bool voiced;
    };
    // A second-order high-pass, run over the sound as it comes.
    struct HighPass {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        double Next(double x);
    };
    void HearPiece(const std::int16_t* samples); // kPiece of them
    HighPass m_high[2]; // two in a row: a steep edge at 1 kHz
    double m_previousEnergy = 0, m_previousHighEnergy = 0; // of the piece before
    std::vector<Piece> m_pieces; // this utterance's
    std::vector<std::int16_t> m_pending; // less than a piece, heard last
    std::vector<std::int16_t> m_previous; // the piece before, for the pitch's window
    double m_floor = 200.0;
    bool m_loudHeard = false;
    int m_quietMs = 0;
};

} // namespace sonorith
