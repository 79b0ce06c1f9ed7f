#pragma once

#include <SDL.h>

namespace sonorith {

// Opens the default microphone as 16-bit mono samples at `rate`, with
// `period` frames a callback. No changes are allowed: SDL converts whatever
// the device gives, so callers never convert. 0 when none opens (SDL's
// error says why). The audio subsystem must be up.
SDL_AudioDeviceID OpenMicrophone(int rate, Uint16 period, SDL_AudioCallback callback, void* userdata);
// The same, but the device may keep a rate of its own: `obtained` is the rate
// the samples come at, which the caller converts.
SDL_AudioDeviceID OpenMicrophone(
    int rate, Uint16 period, SDL_AudioCallback callback, void* userdata, int* obtained);

} // namespace sonorith
