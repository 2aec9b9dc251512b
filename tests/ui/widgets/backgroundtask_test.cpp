// Long work off the interface thread: progress arrives on the interface thread, a cancel
// reaches the work, what the work throws comes back as its end (never ending the program),
// and the interface thread keeps serving events meanwhile.
#include "ui/widgets/backgroundtask.h"

#include <QApplication>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <new>
#include <stdexcept>
#include <thread>

using namespace korvalin;

namespace {

// Waits on the worker until `flag` is set from elsewhere, at most ten seconds.
bool waitFor(const std::atomic<bool>& flag) {
    for (int i = 0; i < 1000 && !flag; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return flag;
}

}  // namespace

TEST(BackgroundTask, ProgressArrivesOnTheInterfaceThreadOncePerValue) {
    TBackgroundTask task;
    QList<int> seen;
    bool elsewhere = false;
    QObject::connect(&task, &TBackgroundTask::progressed, [&](int percent) {
        seen << percent;
        elsewhere = elsewhere || QThread::currentThread() != QApplication::instance()->thread();
    });
    std::thread::id worker;
    const TWorkEnd end = task.run([&](TWorkControl& control) {
        worker = std::this_thread::get_id();
        for (int percent : {0, 0, 10, 10, 10, 55, 100}) EXPECT_TRUE(control.progress(percent));
    });
    EXPECT_TRUE(end.completed());
    EXPECT_NE(worker, std::this_thread::get_id());
    EXPECT_FALSE(elsewhere);
    EXPECT_EQ(seen, (QList<int>{0, 10, 55, 100}));
    EXPECT_FALSE(task.running());
}

TEST(BackgroundTask, CancelStopsTheWork) {
    TBackgroundTask task;
    std::atomic<bool> started{false};
    bool sawCancel = false;
    QObject::connect(&task, &TBackgroundTask::progressed, &task, &TBackgroundTask::cancel);
    const TWorkEnd end = task.run([&](TWorkControl& control) {
        control.progress(1);  // the interface answers it with a cancel
        started = true;
        for (int i = 0; i < 1000 && control.progress(1 + i % 2); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        sawCancel = control.cancelled() && control.cancelFlag()->load();
    });
    EXPECT_TRUE(started);
    EXPECT_TRUE(sawCancel);
    EXPECT_TRUE(end.cancelled);
    EXPECT_FALSE(end.failure);
    EXPECT_FALSE(end.completed());
}

// Whatever the work throws, on its thread or here, comes back as its end, told in Czech.
TEST(BackgroundTask, FailureComesBackAsTheEndInWords) {
    struct Case {
        std::function<void()> fail;
        const char* text;
    };
    const Case cases[] = {
        {[] { throw std::bad_alloc(); }, "Na hledání nejlevnější trasy nestačí paměť."},
        {[] { throw std::runtime_error("disk"); }, "Hledání nejlevnější trasy se nezdařilo."},
        {[] { throw 42; }, "Hledání nejlevnější trasy se nezdařilo."},
    };
    for (const Case& c : cases) {
        TBackgroundTask task;
        QSignalSpy ended(&task, &TBackgroundTask::finished);
        for (const TWorkEnd& end : {task.run([&](TWorkControl&) { c.fail(); }),
                                    TBackgroundTask::runHere([&](TWorkControl&) { c.fail(); })}) {
            ASSERT_TRUE(end.failure) << c.text;
            EXPECT_FALSE(end.cancelled);
            EXPECT_EQ(end.failureText(QStringLiteral("hledání nejlevnější trasy")), QString::fromUtf8(c.text));
        }
        EXPECT_EQ(ended.count(), 1);
        // The task serves again after a failure.
        int done = 0;
        EXPECT_TRUE(task.run([&](TWorkControl&) { done = 1; }).completed());
        EXPECT_EQ(done, 1);
    }
}

TEST(BackgroundTask, StartedWorkEndsLaterAndADestroyedTaskStopsIt) {
    std::atomic<bool> release{false};
    {
        TBackgroundTask task;
        QSignalSpy ended(&task, &TBackgroundTask::finished);
        ASSERT_TRUE(task.start([&](TWorkControl&) { waitFor(release); }));
        EXPECT_TRUE(task.running());
        EXPECT_FALSE(task.start([](TWorkControl&) {}));  // one at a time
        EXPECT_TRUE(task.run([](TWorkControl&) {}).cancelled);
        release = true;
        EXPECT_TRUE(ended.wait(10000));
        EXPECT_FALSE(task.running());
    }
    std::atomic<bool> stopped{false};
    {
        TBackgroundTask task;
        task.start([&](TWorkControl& control) {
            while (!control.cancelled()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            stopped = true;
        });
    }
    EXPECT_TRUE(stopped);
}

TEST(BackgroundTask, DialogShowsWhileTheWorkRunsAndItsCancelReachesIt) {
    QWidget parent;
    bool shown = false;
    QTimer press;  // the user's click on "Zrušit" once the dialog is up
    QObject::connect(&press, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QProgressDialog*>(w); d && d->isVisible()) {
                shown = true;
                d->findChild<QPushButton*>()->click();
            }
    });
    press.start(10);
    const TWorkEnd end =
        runWithDialog(&parent, QStringLiteral("Zpráva"), QStringLiteral("Vytváří se…"), true, [](TWorkControl& c) {
            for (int i = 0; i < 1000 && c.progress(5); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        });
    EXPECT_TRUE(shown);
    EXPECT_TRUE(end.cancelled);
}

TEST(Progress, WorkRunsOffThreadWhileEventsAreServed) {
    QProgressBar bar;
    std::atomic<bool> served{false};
    std::thread::id worker;
    {
        TProgress progress(&bar);
        EXPECT_FALSE(bar.isHidden());
        // Posted before the work starts: it can only run while the work waits for it.
        QTimer::singleShot(0, [&] { served = true; });
        EXPECT_TRUE(progress
                        .offThread([&](TWorkControl&) {
                            worker = std::this_thread::get_id();
                            waitFor(served);
                        })
                        .completed());
        progress.step(70);
        EXPECT_EQ(bar.value(), 70);
    }
    EXPECT_TRUE(served);
    EXPECT_NE(worker, std::this_thread::get_id());
    EXPECT_TRUE(bar.isHidden());
}

TEST(Progress, FailureOfTheWorkComesBackToTheCaller) {
    TProgress progress(nullptr);  // no bar: the work still runs
    EXPECT_TRUE(progress.offThread([](TWorkControl&) { throw std::runtime_error("disk"); }).failure);
    int done = 0;
    EXPECT_TRUE(progress.offThread([&](TWorkControl&) { done = 1; }).completed());
    EXPECT_EQ(done, 1);
}
