#include "core/platform/ThreadWeight.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

using namespace sonorith;

namespace {

// A lowered worker gives way to the window's thread; the thread that made
// it, and the process's other threads, keep their weight.
TEST(ThreadWeight, LowersTheCallingThreadAlone)
{
    const int callerNice = test::ThisThreadsNice();
    const bool callerIdle = test::ThisThreadIsIdleClass();
    struct Case {
        ThreadWeight weight;
        bool idle;
    };
    for (const Case c : { Case { ThreadWeight::Low, false }, Case { ThreadWeight::Idle, true } }) {
        SCOPED_TRACE(c.idle ? "idle" : "low");
        bool lowered = false;
        int nice = 0;
        bool idle = false;
        std::thread worker([&] {
            lowered = LowerThisThreadsWeight(c.weight);
            nice = test::ThisThreadsNice();
            idle = test::ThisThreadIsIdleClass();
        });
        worker.join();
        ASSERT_TRUE(lowered);
        EXPECT_EQ(idle, c.idle || callerIdle);
        if (!c.idle)
            EXPECT_GE(nice, std::max(10, callerNice));
        // A thread made after the worker was lowered is not.
        int laterNice = 0;
        bool laterIdle = false;
        std::thread([&] {
            laterNice = test::ThisThreadsNice();
            laterIdle = test::ThisThreadIsIdleClass();
        }).join();
        EXPECT_EQ(laterNice, callerNice);
        EXPECT_EQ(laterIdle, callerIdle);
    }
    EXPECT_EQ(test::ThisThreadsNice(), callerNice);
    EXPECT_EQ(test::ThisThreadIsIdleClass(), callerIdle);
}

} // namespace
