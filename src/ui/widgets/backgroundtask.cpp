/*
 * Runs work on a thread of its own and brings its progress, end and exception back to the task's
 * thread through queued calls. start() creates a Run shared with the worker, and end() joins the
 * thread and emits finished(). run() wraps the two in a local event loop, and the dialog and
 * progress bar helpers are built on run(). Cancelling only raises a flag, so the work has to look
 * at its control to stop early.
 */
#include "ui/widgets/backgroundtask.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QProgressBar>
#include <QProgressDialog>
#include <QThread>

#include <algorithm>
#include <new>

namespace korvalin {

// Called on the worker's thread; the queued call makes the signal go out on the task's. Since
// last_ begins at -1, a first 0 is sent, and reports of 10, 10, 11 send 10 and 11.
bool TWorkControl::progress(int percent) {
    // Only changes travel: the search reports far more often than the bar can move.
    if (task_ && last_.exchange(percent) != percent)
        QMetaObject::invokeMethod(task_, [task = task_, percent] { emit task->progressed(percent); },
                                  Qt::QueuedConnection);
    return !cancelled();
}

QString TWorkEnd::failureText(const QString& what) const {
    if (!failure) return {};
    try {
        // Rethrowing is how the type inside an exception_ptr is found out. Anything but bad_alloc
        // falls through to the general text: "hledání" gives "Hledání se nezdařilo."
        std::rethrow_exception(failure);
    } catch (const std::bad_alloc&) {
        return QStringLiteral("Na %1 nestačí paměť.").arg(what);
    } catch (...) {
    }
    QString text = what;
    if (!text.isEmpty()) text[0] = text[0].toUpper();
    return text + QStringLiteral(" se nezdařilo.");
}

// What the task and its thread share while the work runs.
struct TBackgroundTask::Run {
    TWorkControl control;
    std::exception_ptr failure;
};

TBackgroundTask::TBackgroundTask(QObject* parent) : QObject(parent) {}

TBackgroundTask::~TBackgroundTask() {
    if (!thread_) return;
    // The flag is raised before the wait, or the wait would last for the whole work. The thread
    // must have ended before the delete, because destroying a running QThread aborts the program.
    cancel();
    thread_->wait();
    delete thread_;
}

bool TBackgroundTask::start(Work work) {
    if (thread_) return false;
    run_ = std::make_shared<Run>();
    run_->control.task_ = this;
    // The lambda holds its own share of Run, so the control stays valid for as long as the work
    // uses it. An exception leaving the thread's function would end the program, so it is stored
    // for end() to read after the join.
    thread_ = QThread::create([run = run_, work = std::move(work)] {
        try {
            work(run->control);
        } catch (...) {
            run->failure = std::current_exception();
        }
    });
    // Emitted on the worker's thread, so queued: the end is told on this one.
    connect(thread_, &QThread::finished, this, &TBackgroundTask::end);
    thread_->start();
    return true;
}

void TBackgroundTask::end() {
    // finished is emitted just before the thread really stops, so it is joined before it is
    // deleted.
    thread_->wait();
    delete thread_;
    thread_ = nullptr;
    // The result is copied out and both members are cleared before the signal, so a slot may call
    // start() again at once.
    TWorkEnd result{run_->control.cancelled(), run_->failure};
    run_.reset();
    emit finished(result);
}

TWorkEnd TBackgroundTask::run(Work work, QEventLoop::ProcessEventsFlags flags) {
    TWorkEnd result;
    QEventLoop loop;
    // Connected before the start. A very short work is not missed either: its end is queued and
    // arrives only once the loop runs.
    const auto done = connect(this, &TBackgroundTask::finished, &loop, [&](const TWorkEnd& e) {
        result = e;
        loop.quit();
    });
    if (start(std::move(work)))
        loop.exec(flags);
    else
        result.cancelled = true;  // never started: as good as cancelled before it began
    disconnect(done);
    return result;
}

TWorkEnd TBackgroundTask::runHere(const Work& work) {
    // This control has no task, so progress() sends nothing, and its cancel flag stays false.
    TWorkControl control;
    TWorkEnd result;
    try {
        work(control);
    } catch (...) {
        result.failure = std::current_exception();
    }
    return result;
}

void TBackgroundTask::cancel() {
    // Without a run there is nothing to stop, so a late cancel does nothing.
    if (run_) run_->control.cancel_.store(true);
}

TWorkEnd runWithDialog(QWidget* parent, const QString& title, const QString& text, bool cancellable,
                       const TBackgroundTask::Work& work) {
    // A null button text gives the dialog no cancel button.
    QProgressDialog dialog(text, cancellable ? QStringLiteral("Zrušit") : QString(), 0, 100, parent);
    dialog.setWindowTitle(title);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setMinimumDuration(0);
    dialog.setValue(0);
    dialog.show();
    TBackgroundTask task;
    // Below the maximum: reaching it would close the dialog before the work has ended.
    QObject::connect(&task, &TBackgroundTask::progressed, &dialog,
                     [&dialog](int percent) { dialog.setValue(std::min(99, percent)); });
    QObject::connect(&dialog, &QProgressDialog::canceled, &task, &TBackgroundTask::cancel);
    const TWorkEnd result = task.run(work);
    dialog.reset();
    return result;
}

TProgress::TProgress(QProgressBar* bar) : bar_(bar) {
    // A null bar is allowed and turns the bar's display into nothing; offThread() still runs its
    // work.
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
    // User input is held back, so a click cannot start another action in the middle of the work.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

TWorkEnd TProgress::offThread(const TBackgroundTask::Work& work) {
    TBackgroundTask task;
    return task.run(work, QEventLoop::ExcludeUserInputEvents);
}

}  // namespace korvalin
