#pragma once

#include <string>

namespace sonorith {

// The movie player's nine speeds are steps from -4 (slowest) to +4
// (fastest); a step is a tempo change of ten percent.
constexpr int kFastestSpeedStep = 4;

// The tempo of a step, the step clamped to the nine.
int SpeedStepTempo(int step);
// The step one faster (+1) or slower (-1) than a tempo; the fastest and the
// slowest stay where they are.
int NextSpeedStep(int tempo, int direction);
// The step whose tempo is exactly `tempo`; any other value is Normal (0).
int SpeedStepOfTempo(int tempo);
// The caption of a step's action ("Super Fast" .. "Super Slow").
std::string SpeedStepCaption(int step);

// The play range of media just loaded: the range slider's and the position
// indicator's maximum, the range's ends and where playing starts, in whole
// seconds. A sound's range ends one second after its length, so it plays out
// before the range end pauses it, and starts at 0; a video's ends at its
// length (at least one second) and starts where playing does.
struct MediaRange {
    int max = 0;
    int start = 0;
    int end = 0;
    int seek = 0;
};
MediaRange RangeAfterLoad(bool video, double durationSeconds, int startSeconds);

// The range slider's hint for a position in seconds: "h:mm:ss" from an hour
// on, "mm:ss" from a minute on, "ss" below.
std::string RangeHintText(int seconds);

} // namespace sonorith
