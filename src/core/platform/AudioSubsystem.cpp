#include "core/platform/AudioSubsystem.h"

#include <SDL.h>

#include <mutex>

namespace sonorith {

namespace {

// Never destroyed: a player let go while the process ends still finds it.
std::mutex& Lock()
{
    static auto* lock = new std::mutex;
    return *lock;
}

int g_holders = 0; // guarded by Lock()

} // namespace

bool AudioSubsystem::Acquire()
{
    std::lock_guard<std::mutex> lock(Lock());
    if (g_holders == 0) {
        // The name the sound server shows for the program's streams.
        SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Sonorith");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return false;
    }
    ++g_holders;
    return true;
}

void AudioSubsystem::Release()
{
    std::lock_guard<std::mutex> lock(Lock());
    if (g_holders > 0 && --g_holders == 0)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int AudioSubsystem::Holders()
{
    std::lock_guard<std::mutex> lock(Lock());
    return g_holders;
}

} // namespace sonorith
