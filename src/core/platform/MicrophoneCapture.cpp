#include "core/platform/MicrophoneCapture.h"

namespace sonorith {

SDL_AudioDeviceID OpenMicrophone(int rate, Uint16 period, SDL_AudioCallback callback, void* userdata)
{
    SDL_AudioSpec want {};
    want.freq = rate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = period;
    want.callback = callback;
    want.userdata = userdata;
    SDL_AudioSpec have {};
    return SDL_OpenAudioDevice(nullptr, 1, &want, &have, 0);
}

} // namespace sonorith
