#pragma once

namespace sonorith {

// How much of a processor a worker thread asks for while other threads want
// one too. Work that runs beside the window (reading files while the learner
// logs in, tidying the folder) must not take the processor from the window's
// thread on a machine with few processors: the window would paint and answer
// late while the work, which no one is waiting for yet, ran on.
enum class ThreadWeight {
    // A small share beside busy threads (nice 10): for work whose result
    // the window takes soon, and waits for if it is not there yet.
    Low,
    // Only a processor no other thread wants (the idle class): for work no
    // one waits for.
    Idle,
};

// Lowers the calling thread only (not the process, not threads it made
// before). A thread cannot be raised again without privileges: call it on a
// thread of its own, never on a pooled one that later runs other work.
// False where the system refused (the thread runs on as it was).
bool LowerThisThreadsWeight(ThreadWeight weight);

} // namespace sonorith
