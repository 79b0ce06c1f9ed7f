#pragma once

namespace sonorith {

// SDL's audio subsystem, started and stopped for the whole process in one
// place. SDL counts starts and stops without a lock, and its stop closes
// every device still open; the players, the recorder and the recognizer's
// microphone come and go on several threads (a player may be let go by a
// speaking or auto-play thread). Each of them holds the subsystem from its
// first device until it has closed its last; the last holder to let go
// stops it, so that a later start picks up a driver chosen meanwhile.
class AudioSubsystem {
public:
    // Starts the subsystem if no one holds it; false (SDL's error says why)
    // when it does not start, and then nothing is held.
    static bool Acquire();
    // Lets go of one hold taken by Acquire.
    static void Release();
    // How many holds there are now.
    static int Holders();
};

} // namespace sonorith
