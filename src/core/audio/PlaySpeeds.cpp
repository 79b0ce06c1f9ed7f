/*
 * Converts between the player's nine speed steps and tempo percentages, names the steps, and works
 * out the play range and slider hint text for newly loaded media.
 */
#include "core/audio/PlaySpeeds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace sonorith {

int SpeedStepTempo(int step)
{
    // Out-of-range steps are clamped first: a step of 7 gives 40.
    return std::clamp(step, -kFastestSpeedStep, kFastestSpeedStep) * 10;
}

int NextSpeedStep(int tempo, int direction)
{
    const int t = tempo + (direction > 0 ? 10 : direction < 0 ? -10 : 0);
    // Between two steps the lower one is taken, as a tempo counts down.
    const int step = t >= 0 ? t / 10 : -((-t + 9) / 10);
    return std::clamp(step, -kFastestSpeedStep, kFastestSpeedStep);
}

int SpeedStepOfTempo(int tempo)
{
    // Only exact multiples of ten within plus or minus 40 count; 25 gives 0.
    if (tempo % 10 != 0 || tempo < -40 || tempo > 40)
        return 0;
    return tempo / 10;
}

std::string SpeedStepCaption(int step)
{
    static const char* const kCaptions[] = { "Super Slow", "Very Slow", "Slower", "Little Slower", "Normal",
        "Little Faster", "Faster", "Very Fast", "Super Fast" };
    // The shift by 4 makes step -4 index 0 ("Super Slow") and step 0 index 4 ("Normal").
    return kCaptions[std::clamp(step, -kFastestSpeedStep, kFastestSpeedStep) + kFastestSpeedStep];
}

MediaRange RangeAfterLoad(bool video, double durationSeconds, int startSeconds)
{
    MediaRange range;
    // NaN, infinity and negative lengths become 0; the 1e9 cap keeps the int conversion in range.
    const double duration = std::isfinite(durationSeconds) ? std::max(0.0, durationSeconds) : 0.0;
    const int whole = static_cast<int>(std::min(duration, 1e9));
    if (video) {
        // A 59.7 s video gets max 59, a 0.4 s video gets 1, and a 59.7 s sound gets 60.
        range.max = duration < 1.0 ? 1 : whole;
    } else {
        range.max = whole + 1;
    }
    range.end = range.max;
    // Seek is kept inside 0..max, and only a video's range starts there.
    range.seek = std::clamp(startSeconds, 0, range.max);
    range.start = video ? range.seek : 0;
    return range;
}

std::string RangeHintText(int seconds)
{
    // Negative positions show as "00". Examples: 3725 gives "1:02:05", 75 gives "01:15" and 7
    // gives "07".
    seconds = std::max(0, seconds);
    const int h = seconds / 3600;
    const int m = seconds % 3600 / 60;
    const int s = seconds % 60;
    char text[32];
    if (h >= 1)
        std::snprintf(text, sizeof text, "%d:%02d:%02d", h, m, s);
    else if (m >= 1)
        std::snprintf(text, sizeof text, "%02d:%02d", m, s);
    else
        std::snprintf(text, sizeof text, "%02d", s);
    return text;
}

} // namespace sonorith
