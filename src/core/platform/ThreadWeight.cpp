#include "core/platform/ThreadWeight.h"

#include <cerrno>

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace sonorith {

namespace {
constexpr int kLowNice = 10;
}

bool LowerThisThreadsWeight(ThreadWeight weight)
{
    if (weight == ThreadWeight::Idle) {
        const sched_param param {};
        return ::pthread_setschedparam(::pthread_self(), SCHED_IDLE, &param) == 0;
    }
    // On Linux a nice value belongs to a thread: given the thread's own id it
    // lowers this thread alone. A thread already nicer stays as it is.
    const auto thread = static_cast<id_t>(::syscall(SYS_gettid));
    errno = 0;
    const int now = ::getpriority(PRIO_PROCESS, thread);
    if (errno != 0)
        return false;
    return now >= kLowNice || ::setpriority(PRIO_PROCESS, thread, kLowNice) == 0;
}

} // namespace sonorith
