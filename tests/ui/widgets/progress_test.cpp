// Long work: the progress bar shows while it runs, the interface thread keeps serving
// events meanwhile, and a failure of the work reaches the caller.
#include "ui/widgets/progress.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

using namespace korvalin;

TEST(Progress, WorkRunsOffThreadWhileEventsAreServed) {
    QProgressBar bar;
    std::atomic<bool> served{false};
    std::thread::id worker;
    {
        TProgress progress(&bar);
        EXPECT_FALSE(bar.isHidden());
        // Posted before the work starts: it can only run while the work waits for it.
        QTimer::singleShot(0, [&] { served = true; });
        progress.offThread([&] {
            worker = std::this_thread::get_id();
            for (int i = 0; i < 500 && !served; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        });
        progress.step(70);
        EXPECT_EQ(bar.value(), 70);
    }
    EXPECT_TRUE(served);
    EXPECT_NE(worker, std::this_thread::get_id());
    EXPECT_TRUE(bar.isHidden());
}

TEST(Progress, FailureOfTheWorkIsThrownToTheCaller) {
    TProgress progress(nullptr);  // no bar: the work still runs
    EXPECT_THROW(progress.offThread([] { throw std::runtime_error("disk"); }), std::runtime_error);
    int done = 0;
    progress.offThread([&] { done = 1; });
    EXPECT_EQ(done, 1);
}
