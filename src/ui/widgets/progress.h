// Long work on the interface's behalf: the status bar's progress bar shows while it runs,
// and the window keeps painting while a step runs on a thread of its own.
#pragma once

#include <QProgressBar>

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

// Pictures from this many pixels on are worth a progress bar.
constexpr long long LongWorkPixels = 2'000'000;

}  // namespace korvalin
