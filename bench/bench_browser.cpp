// Stepping the event browser through a full terrain stack (400 rectangles) on a
// full-size map, showing all records or only the selected one, and one step of the
// route browser, which redraws the whole route view.
#include "doubles/scripteddialogs.h"
#include "ui/window/form1.h"
#include "doubles/recording.h"
#include "core/model/state.h"
#include "core/session/session.h"
#include "core/session/sessionaccess.h"
#include "ui/workspace/eventbrowser.h"
#include "ui/workspace/mapview.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace korvalin {
namespace {

constexpr int SIZE = 4000;
// SIZE / CELL gives 20 steps per axis and so 400 records; stackStep repeats that 400 as a literal,
// so the two must change together.
constexpr int CELL = 200;  // 20 x 20 rectangles of 150 x 150 pixels

struct Window {
    Window() {
        QImage map(SIZE, SIZE, QImage::Format_RGB32);
        map.fill(QColor(200, 230, 180));
        state.CENOVAMAPA = std::make_unique<TCenovaMapa>(SIZE, SIZE, state.MESTA);
        state.createStacks();
        state.DBCESTA = std::make_unique<TTrasa>(state);
        form.controls().ScrollBox1->setMap(map);
        for (int i = 0; i < SIZE / CELL; ++i)
            for (int j = 0; j < SIZE / CELL; ++j) {
                // The 25-pixel inset keeps neighbours 50 pixels apart: one ends at 175, the next
                // starts at 225, and the last ends at 3975, inside the map.
                const TPoint a{i * CELL + 25, j * CELL + 25};
                state.DBTEREN->SETRECORD(a, {a.X + 150, a.Y + 150}, 3, 0, "");
            }
        state.DBCESTA->SETSTARTPOINT("10, 10");
        state.DBCESTA->SETFINISHPOINT("3990, 3990");
        // The points zigzag between y = 3400 for odd k and 400 for even k, from (480, 3400) to
        // (3840, 400); routeStep wraps at these eight.
        for (int k = 1; k <= 8; ++k) state.DBCESTA->SETCESTA({k * 480, (k % 2) * 3000 + 400}, "");
    }

    // Declaration order matters: state refers into session, and form takes session, notifier and
    // dialogs, so each is built after what it uses and destroyed before it.
    RecordingNotifier notifier;
    TSession session{notifier};
    TState& state = TSessionAccess::state(session);
    TScriptedFileDialogs dialogs;
    TForm1 form{session, notifier, dialogs};
};

void stackStep(benchmark::State& s, Window& w, bool showAll) {
    TControls& c = w.form.controls();
    c.PageControl1->setCurrentIndex(0);
    c.RBTeren->setChecked(true);
    c.BUdalostShow->setChecked(showAll);
    w.form.browser().NASTAVUDALOSTI(*w.state.DBTEREN, true);
    int position = 0;
    for (auto _ : s) {
        // Positions count from 1: 0 gives 1, 399 gives 400, and 400 wraps to 1. Successive values
        // differ, which a Qt scroll bar needs to signal a change.
        c.ScrollBar1->setValue(position % 400 + 1);
        ++position;
    }
    // The window is shared, so a message left by an earlier run fails this one too.
    if (!w.notifier.messages.empty()) s.SkipWithError("the browser reported a message");
}

void routeStep(benchmark::State& s, Window& w) {
    TControls& c = w.form.controls();
    c.PageControl1->setCurrentIndex(1);
    int position = 0;
    for (auto _ : s) {
        c.ScrollBar1->setValue(position % 8 + 1);
        ++position;
    }
}

}  // namespace
}  // namespace korvalin

int main(int argc, char** argv) {
    // Qt picks its platform when the application object is built, so this has to come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    korvalin::Window window;
    benchmark::RegisterBenchmark("StackStepShowAll", korvalin::stackStep, std::ref(window), true)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("StackStepSelectedOnly", korvalin::stackStep, std::ref(window), false)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("RouteStep", korvalin::routeStep, std::ref(window))->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
