/*
 * Keeps the window painting during long work, either by handing events to Qt between steps or by
 * moving the work to another thread while a local event loop runs here. Both threaded functions
 * wait for the worker to end before they return, so the work may use the caller's locals by
 * reference.
 */
#include "ui/widgets/progress.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <thread>

namespace korvalin {

TProgress::TProgress(QProgressBar* bar) : bar_(bar) {
    if (!bar_) return;
    bar_->setRange(0, 100);
    bar_->setValue(0);
    bar_->show();
    step(0);
}

TProgress::~TProgress() {
    if (bar_) bar_->hide();
}

void TProgress::step(int percent) {
    if (!bar_) return;
    bar_->setValue(percent);
    bar_->repaint();
    // User input stays in the queue, so no click can start another command in the middle of a
    // step.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TProgress::offThread(const std::function<void()>& work) {
    std::exception_ptr failure;
    QEventLoop loop;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        // Queued: the loop may not be running yet; it ends as soon as it is.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Joined before failure is read: that makes the worker's write visible here and ends its use
    // of the locals.
    worker.join();
    if (failure) std::rethrow_exception(failure);
}

bool withProgressDialog(QWidget* parent, const QString& title, const QString& text, bool cancellable,
                        const std::function<void(const std::function<bool(int)>& progress)>& work) {
    QProgressDialog dialog(text, cancellable ? QStringLiteral("Zrušit") : QString(), 0, 100, parent);
    dialog.setWindowTitle(title);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setMinimumDuration(0);
    dialog.setValue(0);
    dialog.show();
    std::atomic<bool> cancel{false};
    std::atomic<int> done{0};
    QObject::connect(&dialog, &QProgressDialog::canceled, &dialog, [&cancel] { cancel = true; });
    QThread* worker = QThread::create([&] {
        work([&](int pct) {
            done = pct;
            return !cancel.load();
        });
    });
    QEventLoop loop;
    QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    auto* tick = new QTimer(&loop);
    // The worker stores its percentage and this timer carries it to the dialog every 50 ms, as
    // widgets belong to this thread. It stops at 99 because reaching the maximum makes
    // QProgressDialog reset and hide itself while the work still runs.
    QObject::connect(tick, &QTimer::timeout, &dialog, [&] { dialog.setValue(std::min(99, done.load())); });
    tick->start(50);
    worker->start();
    loop.exec();
    worker->wait();
    delete worker;
    dialog.reset();
    return !cancel;
}

}  // namespace korvalin
