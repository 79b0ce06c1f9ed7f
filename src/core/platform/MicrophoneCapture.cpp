/*
 * Opens the default recording device through SDL as 16-bit mono in native byte order. SDL calls
 * the caller's callback on its audio thread.
 */
#include "core/platform/MicrophoneCapture.h"

namespace sonorith {

SDL_AudioDeviceID OpenMicrophone(int rate, Uint16 period, SDL_AudioCallback callback, void* userdata)
{
    return OpenMicrophone(rate, period, callback, userdata, nullptr);
}

SDL_AudioDeviceID OpenMicrophone(
    int rate, Uint16 period, SDL_AudioCallback callback, void* userdata, int* obtained)
{
    SDL_AudioSpec want {};
    want.freq = rate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = period;
    want.callback = callback;
    want.userdata = userdata;
    SDL_AudioSpec have {};
    const SDL_AudioDeviceID device
        = SDL_OpenAudioDevice(nullptr, 1, &want, &have, obtained ? SDL_AUDIO_ALLOW_FREQUENCY_CHANGE : 0);
    // have.freq is read only when a device opened.
    if (device && obtained)
        *obtained = have.freq;
    return device;
}

} // namespace sonorith
