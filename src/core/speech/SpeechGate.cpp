#include "core/speech/SpeechGate.h"

#include <algorithm>
#include <cmath>

namespace sonorith {

namespace {

constexpr double kPi = 3.14159265358979323846;

// How far above the utterance's floor a voice must be: a voice close to a
// microphone is 25 dB or more above the room; a vowel's own tail and the
// quiet consonants around it are not needed.
constexpr double kAboveFloor = 12.0;
// Below this nothing is speech however quiet the room (about -57 dBFS):
// the faint hiss of a microphone with nobody near it.
constexpr double kQuietest = 30.0;
// How loud after the floor the sound must be to count as the learner
// speaking, for the end of an utterance.
constexpr double kLoud = 15.0;

// A voice's pitch: 60 Hz (a low man's voice) to 400 Hz (a child's).
constexpr int kLongestPeriod = SpeechGate::kRate / 60;
constexpr int kShortestPeriod = SpeechGate::kRate / 400;
// The sound compared with itself one period later: 24 ms, more than a
// period of the lowest voice.
constexpr int kPitchWindow = 384;
// The pitch period is the first lag at which the sound, compared with
// itself, differs by less than this share of its mean difference (the
// first dip: a multiple of the period dips as deep).
constexpr double kFirstDip = 0.2;
// ... or less than this above the lowest point.
constexpr double kDipSlack = 0.15;
// A look may be a voice's when the sound correlates with itself a period
// later by at least 1 - this. A vowel gliding into the next sound falls to
// about 0.5; white noise, a breath or a cough stay near 0.2. Low noise (a
// thump) correlates as well as a vowel: its harmonics tell it apart.
constexpr double kAperiodic = 0.5;
// A harmonic stands out when it holds this many times the power found
// half-way to the harmonics on either side (9 dB). At 6 dB the random
// peaks of a door's low rumble lined up with a ring's multiples for 30 ms
// now and then; a voice's harmonics stand 15 to 30 dB above their valleys.
constexpr double kStandsOut = 8.0;
// ... and holds at least this share of the strongest harmonic's power
// (-50 dB): a lone tone spills faintly at its multiples.
constexpr double kFaintest = 1e-5;
// Harmonics are counted up to here: the band where the vowels' formants lie.
constexpr double kHarmonicsTo = 4000.0;
// A voice has several harmonics standing out; a ringing body one.
constexpr int kHarmonics = 3;
// From one look to the next (5 ms) a voice's pitch glides by a few per cent
// at most; a jump further is another sound or a pitch found wrongly.
constexpr double kPitchGlide = 0.1;
// A voice's looks may miss this many in a row where it turns from one
// sound to the next.
constexpr int kGap = 2;
// A voice holding for this long makes a word: the vowel of the shortest
// word said fast lasts 60 ms or more, though its harmonics stand clear for
// less; a click lasts a few ms. Chosen on half the words of eight
// espeak-ng voices at 120 and 260 words a minute, two festival voices slow
// and fast, and words of real people, each at 8 offsets of the pieces,
// against the sounds without speech of the tests (silence, noise, clicks,
// breaths, claps, coughs, thumps, struck shelves): with harmonics standing
// out by 6 dB, 40 ms refused 14 of 823 espeak-ng takes and 30 ms let door
// slams through; at 9 dB, 30 ms lets none through.
constexpr int kVoicedMs = 30;

} // namespace

double SpeechGate::Level(const std::int16_t* samples, std::size_t count)
{
    double energy = 0;
    for (std::size_t i = 0; i < count; ++i)
        energy += double(samples[i]) * samples[i];
    return 10.0 * std::log10(energy / double(std::max<std::size_t>(1, count)) + 1.0);
}

namespace {

// The power of `x` (n samples, Hann-windowed by `window`) at `frequency` Hz.
double PowerAt(const float* x, const std::vector<double>& window, double frequency)
{
    const double coefficient = 2.0 * std::cos(2.0 * kPi * frequency / SpeechGate::kRate);
    double s1 = 0, s2 = 0;
    for (std::size_t i = 0; i < window.size(); ++i) {
        const double s = x[i] * window[i] + coefficient * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    return s1 * s1 + s2 * s2 - coefficient * s1 * s2;
}

} // namespace

SpeechGate::Look SpeechGate::LookAt(const float* end, std::size_t count)
{
    Look look;
    if (count < kHistory)
        return look;
    const float* x = end - (kPitchWindow + kLongestPeriod + 1);
    double energy = 0;
    for (const float* p = x; p < end; ++p)
        energy += double(*p) * *p;
    look.level = 10.0 * std::log10(energy / double(end - x) + 1.0);

    // The pitch: how much the sound differs from itself a lag later, each
    // lag's difference set against the mean of those of shorter lags, so
    // that a sound's slow swings do not pass for a period.
    double normalised[kLongestPeriod + 2];
    double sum = 0;
    normalised[0] = 1;
    for (int lag = 1; lag <= kLongestPeriod + 1; ++lag) {
        double d = 0;
        for (int j = 0; j < kPitchWindow; ++j) {
            const double e = double(x[j]) - x[j + lag];
            d += e * e;
        }
        sum += d;
        normalised[lag] = sum > 0 ? d * lag / sum : 1.0;
    }
    // The lowest point, and the shortest lag that dips nearly as low: a
    // multiple of the period repeats as well as the period itself.
    int lowest = kShortestPeriod;
    for (int k = kShortestPeriod; k <= kLongestPeriod; ++k)
        if (normalised[k] < normalised[lowest])
            lowest = k;
    const double dip = std::max(kFirstDip, normalised[lowest] + kDipSlack);
    int lag = lowest;
    for (int k = kShortestPeriod; k < lowest; ++k) {
        if (normalised[k] < dip) {
            while (k < lowest && normalised[k + 1] < normalised[k])
                ++k;
            lag = k;
            break;
        }
    }
    // How well it repeats there: the sound's correlation with itself a
    // period later, whatever its level does meanwhile (a vowel swells and
    // fades within a few periods).
    double cross = 0, head = 0, tail = 0;
    for (int j = 0; j < kPitchWindow; ++j) {
        cross += double(x[j]) * x[j + lag];
        head += double(x[j]) * x[j];
        tail += double(x[j + lag]) * x[j + lag];
    }
    look.aperiodicity = head > 0 && tail > 0 ? 1.0 - cross / std::sqrt(head * tail) : 1.0;
    if (look.aperiodicity > kAperiodic)
        return look;
    // Between samples: the lowest point of a parabola through the three.
    double period = lag;
    if (lag > kShortestPeriod && lag < kLongestPeriod) {
        const double a = normalised[lag - 1], b = normalised[lag], c = normalised[lag + 1];
        const double bend = a - 2 * b + c;
        if (bend > 0)
            period += std::clamp(0.5 * (a - c) / bend, -0.5, 0.5);
    }
    look.period = period;

    // Its harmonics, over four periods: then each harmonic stands clear of
    // the next, and half-way between them lies the noise.
    const std::size_t n = std::size_t(std::lround(4 * period));
    std::vector<double> window(n);
    for (std::size_t i = 0; i < n; ++i)
        window[i] = 0.5 - 0.5 * std::cos(2.0 * kPi * (double(i) + 0.5) / double(n));
    const float* y = end - n;
    const double pitch = kRate / period;
    std::vector<double> power; // at the half harmonics 0.5, 1, 1.5, 2 ...
    for (int half = 1; half * 0.5 * pitch <= kHarmonicsTo; ++half)
        power.push_back(PowerAt(y, window, half * 0.5 * pitch));
    double strongest = 0;
    for (std::size_t k = 1; k < power.size(); k += 2)
        strongest = std::max(strongest, power[k]);
    bool before = false, pair = false;
    for (std::size_t k = 1; k + 1 < power.size(); k += 2) {
        // Standing out of the noise on either side, and not the faint
        // spill of a stronger one.
        const bool stands = power[k] > kStandsOut * std::max(power[k - 1], power[k + 1])
            && power[k] > strongest * kFaintest;
        look.harmonics += stands;
        pair = pair || (stands && before);
        before = stands;
    }
    // A voice's harmonics come side by side; a clipped ring has only the
    // odd ones.
    if (!pair)
        look.harmonics = 0;
    return look;
}

void SpeechGate::StartUtterance()
{
    m_pieceLevels.clear();
    m_looks.clear();
    m_loudHeard = false;
    m_quietMs = 0;
}

void SpeechGate::Hear(const std::int16_t* samples, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        m_history.push_back(samples[i]);
        if (++m_sinceStep == kStep) {
            m_sinceStep = 0;
            HearStep();
        }
    }
    if (m_history.size() > 4 * kHistory)
        m_history.erase(m_history.begin(), m_history.end() - long(kHistory));
    // The level in whole pieces of 20 ms however the sound arrives: a
    // capture device's callbacks, resampled, come in odd sizes.
    m_pending.insert(m_pending.end(), samples, samples + count);
    std::size_t at = 0;
    for (; at + kPiece <= m_pending.size(); at += kPiece)
        HearPiece(m_pending.data() + at);
    m_pending.erase(m_pending.begin(), m_pending.begin() + long(at));
}

void SpeechGate::HearStep()
{
    Look look;
    if (m_history.size() >= kHistory) {
        const float* end = m_history.data() + m_history.size();
        // Only where the sound could be speech: the quiet costs nothing.
        double energy = 0;
        for (const float* p = end - kPiece; p < end; ++p)
            energy += double(*p) * *p;
        if (10.0 * std::log10(energy / kPiece + 1.0) > kQuietest)
            look = LookAt(end, m_history.size());
    }
    m_looks.push_back(look);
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
    m_pieceLevels.push_back(level);
}

int SpeechGate::VoicedMs() const
{
    if (m_pieceLevels.empty())
        return 0;
    // The utterance's own floor: the level its quietest tenth stays under.
    // An utterance holds the quiet before and after a word; one that is
    // all steady noise has that noise as its floor, wherever the floor
    // heard before it was.
    std::vector<double> levels = m_pieceLevels;
    const std::size_t tenth = levels.size() / 10;
    std::nth_element(levels.begin(), levels.begin() + long(tenth), levels.end());
    const double bar = std::max(levels[tenth] + kAboveFloor, kQuietest);
    // The longest stretch of looks at a voice whose pitch glides smoothly,
    // over gaps of a look or two where a vowel turns into the next sound.
    int first = -1, last = -1, longest = 0;
    double before = 0;
    for (int k = 0; k < int(m_looks.size()); ++k) {
        const Look& look = m_looks[std::size_t(k)];
        if (look.period <= 0 || look.harmonics < kHarmonics || look.level < bar) {
            if (k - last > kGap)
                first = -1;
            continue;
        }
        if (first < 0 || std::abs(std::log(look.period / before)) > kPitchGlide * (k - last))
            first = k;
        last = k;
        before = look.period;
        longest = std::max(longest, last - first + 1);
    }
    return longest * int(kStep * 1000 / kRate);
}

bool SpeechGate::HoldsSpeech() const
{
    return VoicedMs() >= kVoicedMs;
}

} // namespace sonorith
