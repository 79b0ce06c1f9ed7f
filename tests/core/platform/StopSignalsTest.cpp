#include "core/platform/StopSignals.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <vector>

using sonorith::StopSignals;

namespace {

// Runs the event loop until `done` or about five seconds have passed.
template <class Done> void ProcessUntil(Done done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

} // namespace

TEST(StopSignals, EachEndingSignalArrivesInTheEventLoopAndNoneEndsTheProcess)
{
    StopSignals watcher;
    ASSERT_TRUE(watcher.IsWatching());
    std::vector<int> received;
    QObject::connect(&watcher, &StopSignals::stopRequested, [&](int number) { received.push_back(number); });

    // Without the watcher each of these would end the test process.
    for (const int number : { SIGTERM, SIGHUP, SIGINT })
        ASSERT_EQ(::raise(number), 0);
    ProcessUntil([&] { return received.size() == 3; });
    EXPECT_EQ(received, (std::vector<int> { SIGTERM, SIGHUP, SIGINT }));

    // A second watcher in the same process leaves the first in charge.
    StopSignals second;
    EXPECT_FALSE(second.IsWatching());
    ::raise(SIGTERM);
    ProcessUntil([&] { return received.size() == 4; });
    EXPECT_EQ(received.size(), 4u);
}

TEST(StopSignals, AFreshWatcherWorksAfterTheFirstIsGone)
{
    {
        StopSignals first;
        EXPECT_TRUE(first.IsWatching());
    }
    StopSignals again;
    ASSERT_TRUE(again.IsWatching());
    int count = 0;
    QObject::connect(&again, &StopSignals::stopRequested, [&](int) { ++count; });
    ::raise(SIGTERM);
    ProcessUntil([&] { return count == 1; });
    EXPECT_EQ(count, 1);
}
