// The one way long work leaves the interface thread: the search, the report, the class
// overview, the map's decoding and the PNG save. The work runs on a thread of its own and
// must not touch widgets; it reports progress and learns of a cancel through the control it
// is given. Whatever it throws is caught on its thread and handed back with its end on the
// interface thread, where the caller tells it in words: no failure ends the program.
#pragma once

#include <QEventLoop>
#include <QObject>
#include <QString>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>

class QProgressBar;
class QThread;
class QWidget;

namespace korvalin {

class TBackgroundTask;

// The work's side of a task.
class TWorkControl {
public:
    // Reports percent (0..100) to the interface; false once the work was asked to stop.
    bool progress(int percent);
    bool cancelled() const { return cancel_.load(std::memory_order_relaxed); }
    // The flag the core's long work polls (TRizeni::zrusit).
    const std::atomic<bool>* cancelFlag() const { return &cancel_; }

private:
    friend class TBackgroundTask;
    TBackgroundTask* task_ = nullptr;  // none while the work runs on the interface thread
    std::atomic<bool> cancel_{false};
    std::atomic<int> last_{-1};
};

// How the work ended.
struct TWorkEnd {
    bool cancelled = false;      // a cancel was asked for while it ran
    std::exception_ptr failure;  // what it threw
    bool completed() const { return !cancelled && !failure; }
    // The failure in the user's words, `what` naming the work as a neuter noun phrase
    // ("hledání nejlevnější trasy"): memory that ran out, or that it failed.
    QString failureText(const QString& what) const;
};

class TBackgroundTask : public QObject {
    Q_OBJECT
public:
    using Work = std::function<void(TWorkControl&)>;

    explicit TBackgroundTask(QObject* parent = nullptr);
    // Work still running is asked to stop and waited for; its end is not told.
    ~TBackgroundTask() override;

    // Starts the work unless some runs already (then false); finished() tells its end.
    bool start(Work work);
    // Runs the work and waits for its end, serving the events `flags` allow meanwhile.
    // While other work runs this does not start: its end says cancelled.
    TWorkEnd run(Work work, QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents);
    // Runs work too small for a thread here, its failure caught all the same.
    static TWorkEnd runHere(const Work& work);
    void cancel();
    bool running() const { return thread_ != nullptr; }

signals:
    void progressed(int percent);           // each new value, on the interface thread
    void finished(const korvalin::TWorkEnd& end);  // running() is false by then

private:
    struct Run;
    void end();

    QThread* thread_ = nullptr;
    std::shared_ptr<Run> run_;
};

// Runs the work behind a modal progress dialog (title, text, a cancel button when
// cancellable) shown at once: nothing changes the project while the work reads it, and the
// window keeps painting.
TWorkEnd runWithDialog(QWidget* parent, const QString& title, const QString& text, bool cancellable,
                       const TBackgroundTask::Work& work);

// The status bar's progress bar through one long open or save: shown (when there is one)
// at 0 % and hidden again at the end.
class TProgress {
public:
    explicit TProgress(QProgressBar* bar);
    ~TProgress();
    TProgress(const TProgress&) = delete;
    TProgress& operator=(const TProgress&) = delete;

    // Sets the bar between pieces of work done here, and lets it paint.
    void step(int percent);
    // Runs the work off this thread, the window painting meanwhile; the user's input
    // waits until it ends.
    TWorkEnd offThread(const TBackgroundTask::Work& work);

private:
    QProgressBar* bar_;
};

// Pictures from this many pixels on are worth a thread and a progress bar.
constexpr long long LongWorkPixels = 2'000'000;

}  // namespace korvalin
