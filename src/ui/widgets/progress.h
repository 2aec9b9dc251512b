// Long work on the interface's behalf: the status bar's progress bar shows while it runs,
// and the window keeps painting while a step runs on a thread of its own.
#pragma once

#include <QProgressBar>
#include <QString>

#include <exception>
#include <functional>

namespace korvalin {

class TProgress {
public:
    // Shows `bar` (may be null: then nothing shows) at 0 %.
    explicit TProgress(QProgressBar* bar);
    ~TProgress();
    TProgress(const TProgress&) = delete;
    TProgress& operator=(const TProgress&) = delete;

    // Sets the bar and lets it paint.
    void step(int percent);
    // Runs `work` on another thread until it ends, the interface painting meanwhile; the
    // user's input waits until then. An exception of `work` is thrown here. `work` must
    // not touch widgets.
    void offThread(const std::function<void()>& work);

private:
    QProgressBar* bar_;
};

// Runs `work` on a thread of its own behind a progress dialog (title, text, a cancel button
// when cancellable) that is modal and shown at once: nothing changes the project while the
// worker reads it, and the window keeps painting. `work` reports 0..100 to the callback it
// gets, which answers false once the user cancelled. True unless cancelled. `work` must
// not touch widgets.
bool withProgressDialog(QWidget* parent, const QString& title, const QString& text, bool cancellable,
                        const std::function<void(const std::function<bool(int)>& progress)>& work);

// Pictures from this many pixels on are worth a progress bar.
constexpr long long LongWorkPixels = 2'000'000;

}  // namespace korvalin
