#include "core/speech/SpeechGate.h"

#include <algorithm>
#include <cmath>

namespace sonorith {

namespace {

// How far above the floor voiced sound must be: a voice close to a
// microphone is 25 dB or more above the room; a vowel's own tail and the
// quiet consonants around it are not needed.
constexpr double kAboveFloor = 12.0;
// Below this nothing is speech however quiet the room (about -57 dBFS):
// the faint hiss of a microphone with nobody near it.
constexpr double kQuietest = 30.0;
// Voiced sound that makes a word: the vowel of the shortest word said fast
// lasts 60 ms or more; a click lasts one piece and a breath is not voiced.
constexpr int kVoicedPieces = 3;
// How loud after the floor the sound must be to count as the learner
// speaking, for the end of an utterance.
constexpr double kLoud = 15.0;
// Voiced: the sound's best repetition within a voice's pitch period
// correlates this well with itself. Measured on espeak-ng's words and on
// made noise: the vowels of "ship", "sheep" and "book" reach 0.5 to 0.8,
// white and pink noise and a breath stay under 0.3 once their low tones
// are mostly taken out.
constexpr double kPeriodicity = 0.35;
// ... and at least this share of its energy (dB) lies above 1 kHz. Measured
// on 898 takes of 49 words (eight espeak-ng voices at 130, 190 and 260
// words a minute and three pitches) and 37 thumps (a door slam, a desk
// bump, footsteps, knocks, a knocked microphone, noise bursts low-passed
// at 200 to 800 Hz), each heard at 16 offsets of the 20 ms pieces: with a
// periodicity of 0.35 and three pieces, a bar of -15 dB let four noise
// bursts low-passed at 600 and 800 Hz through, -12 dB lost 15 takes of
// "put", "book" and "it"; between them no thump and no other sound
// without speech holds speech and 3 takes of "eat" (260 words a minute,
// breathy voices) do not. Without the band, at 0.45 and four pieces as
// before, 8 thumps held speech and 24 takes did not.
constexpr double kSpeechBand = -13.5;
constexpr double kSpeechBandFrom = 1000.0;
// How much of each sample before is taken from it: lifts the high tones
// enough that pink noise's slow swings do not look like a pitch, and not
// so much that a vowel's own repetition drowns in its noisy upper tones.
constexpr double kEmphasis = 0.8;

} // namespace

double SpeechGate::Level(const std::int16_t* samples, std::size_t count)
{
    double energy = 0;
    for (std::size_t i = 0; i < count; ++i)
        energy += double(samples[i]) * samples[i];
    return 10.0 * std::log10(energy / double(std::max<std::size_t>(1, count)) + 1.0);
}

bool SpeechGate::Voiced(const std::int16_t* samples, std::size_t count)
{
    const std::size_t shortest = kRate / 500, longest = kRate / 50;
    if (count < longest + shortest)
        return false;
    std::vector<double> x(count);
    x[0] = 0;
    for (std::size_t i = 1; i < count; ++i)
        x[i] = double(samples[i]) - kEmphasis * samples[i - 1];
    double best = 0;
    const std::size_t last = std::min(longest, count / 2);
    for (std::size_t lag = shortest; lag <= last; ++lag) {
        double cross = 0, head = 0, tail = 0;
        for (std::size_t i = 0; i + lag < count; ++i) {
            cross += x[i] * x[i + lag];
            head += x[i] * x[i];
            tail += x[i + lag] * x[i + lag];
        }
        if (head > 0 && tail > 0)
            best = std::max(best, cross / std::sqrt(head * tail));
    }
    return best >= kPeriodicity;
}

double SpeechGate::HighPass::Next(double x)
{
    static const double w = 2.0 * 3.14159265358979 * kSpeechBandFrom / kRate;
    static const double alpha = std::sin(w) / std::sqrt(2.0), a0 = 1 + alpha;
    static const double b0 = (1 + std::cos(w)) / 2 / a0, b1 = -(1 + std::cos(w)) / a0,
                        a1 = -2 * std::cos(w) / a0, a2 = (1 - alpha) / a0;
    const double y = b0 * x + b1 * x1 + b0 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
}

void SpeechGate::StartUtterance()
{
    m_pieces.clear();
    m_loudHeard = false;
    m_quietMs = 0;
}

void SpeechGate::Hear(const std::int16_t* samples, std::size_t count)
{
    // Judged in whole pieces of 20 ms however the sound arrives: a capture
    // device's callbacks, resampled, come in odd sizes.
    m_pending.insert(m_pending.end(), samples, samples + count);
    std::size_t at = 0;
    for (; at + kPiece <= m_pending.size(); at += kPiece)
        HearPiece(m_pending.data() + at);
    m_pending.erase(m_pending.begin(), m_pending.begin() + long(at));
}

void SpeechGate::HearPiece(const std::int16_t* samples)
{
    const double level = Level(samples, kPiece);
    // The floor follows the sound down at once and up slowly: a steady
    // noise becomes the floor within seconds, speech never does.
    m_floor = std::min(level, m_floor + 0.05);
    if (level > std::max(m_floor + kLoud, kQuietest)) {
        m_quietMs = 0;
        m_loudHeard = true;
    } else {
        m_quietMs += int(kPiece * 1000 / kRate);
    }
    double energy = 0, high = 0;
    for (std::size_t i = 0; i < kPiece; ++i) {
        const double x = samples[i], h = m_high[1].Next(m_high[0].Next(x));
        energy += x * x;
        high += h * h;
    }
    // The pitch is looked for over this piece and the one before (40 ms:
    // two periods of the lowest voice); only where the sound could be
    // speech, and reaches the vowels' band.
    bool voiced = false;
    const double band = 10.0 * std::log10((high + m_previousHighEnergy + 1.0) / (energy + m_previousEnergy + 1.0));
    if (level > kQuietest && m_previous.size() == kPiece && band >= kSpeechBand) {
        std::vector<std::int16_t> window = m_previous;
        window.insert(window.end(), samples, samples + kPiece);
        voiced = Voiced(window.data(), window.size());
    }
    m_previous.assign(samples, samples + kPiece);
    m_previousEnergy = energy;
    m_previousHighEnergy = high;
    m_pieces.push_back({ level, voiced });
}

int SpeechGate::VoicedPieces() const
{
    if (m_pieces.empty())
        return 0;
    // The utterance's own floor: the level its quietest tenth stays under.
    // An utterance holds the quiet before and after a word; one that is
    // all steady noise has that noise as its floor, wherever the floor
    // heard before it was.
    std::vector<double> levels;
    levels.reserve(m_pieces.size());
    for (const Piece& p : m_pieces)
        levels.push_back(p.level);
    const std::size_t tenth = levels.size() / 10;
    std::nth_element(levels.begin(), levels.begin() + long(tenth), levels.end());
    const double bar = std::max(levels[tenth] + kAboveFloor, kQuietest);
    return int(std::count_if(
        m_pieces.begin(), m_pieces.end(), [bar](const Piece& p) { return p.voiced && p.level >= bar; }));
}

bool SpeechGate::HoldsSpeech() const
{
    return VoicedPieces() >= kVoicedPieces;
}

} // namespace sonorith
