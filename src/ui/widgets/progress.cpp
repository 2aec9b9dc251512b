#include "ui/widgets/progress.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>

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
    worker.join();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace korvalin
