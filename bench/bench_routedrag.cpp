// One pointer move while the route is dragged on a 4000 x 4000 map full of criteria: the
// rubber band toggled on the overlay, the segment walked and priced on a scratch route,
// the status bar written and the window repainted where it changed. Driven through the
// real window, offscreen.
#include "ui/widgets/controls.h"
#include "doubles/scripteddialogs.h"
#include "ui/window/form1.h"
#include "ui/widgets/widgets.h"
#include "doubles/recording.h"
#include "core/model/state.h"
#include "core/session/session.h"
#include "core/session/sessionaccess.h"
#include "ui/route/routeeditor.h"
#include "ui/workspace/mapview.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>

#include "benchmap.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace korvalin {
namespace {

using bench::SIZE;
using bench::mapPicture;


struct Window {
    Window() {
        const QString path = dir.filePath(QStringLiteral("mapa.bmp"));
        mapPicture().save(path);
        dialogs.paths.push_back(path);
        TControls& c = form.controls();
        c.miLoMap->trigger();
        c.EMer->setText(QStringLiteral("50000"));
        c.EDpi->setText(QStringLiteral("100"));
        bench::addCriteria(state, true);
        form.resize(1100, 700);
        form.show();
        c.PageControl1->setCurrentIndex(1);
        QApplication::processEvents();
        notifier.messages.clear();
        if (!state.CENOVAMAPA || state.CENOVAMAPA->HROZMER != SIZE) std::abort();
    }

    void send(QEvent::Type type, QPoint p) {
        QWidget* overlay = form.controls().ScrollBox1->overlay();
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, p, overlay->mapToGlobal(p), button, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(overlay, &e);
    }

    QTemporaryDir dir;
    RecordingNotifier notifier;
    TSession session{notifier};
    TState& state = TSessionAccess::state(session);
    TScriptedFileDialogs dialogs;
    TForm1 form{session, notifier, dialogs};
};

// Built in main() after the application object, gone before it.
Window* theWindow = nullptr;
Window& window() { return *theWindow; }

// The drag starts at `from`; the pointer alternates between two points near `to`, so that
// every move changes the segment.
void drag(benchmark::State& s, TPoint from, TPoint to) {
    Window& w = window();
    TRouteEditor& editor = w.form.routeEditor();
    editor.setStartText(QStringLiteral("%1, %2").arg(from.X).arg(from.Y));
    editor.setTargetText(QStringLiteral("%1, %2").arg(SIZE / 2).arg(1));
    QApplication::processEvents();
    w.send(QEvent::MouseButtonPress, QPoint(from.X, from.Y));
    if (!w.form.controls().ScrollBox1->drawing().ISDRAWING) s.SkipWithError("no drag started");
    const QPoint ends[] = {QPoint(to.X, to.Y), QPoint(to.X - 2, to.Y - 1)};
    int k = 0;
    for (auto _ : s) {
        w.send(QEvent::MouseMove, ends[k ^= 1]);
        QApplication::processEvents();  // the repaint of what changed
    }
    const QString km = w.form.controls().StBUsek->text(11);
    if (km.isEmpty() || km == QStringLiteral("0")) s.SkipWithError("no preview was shown");
    s.counters["segment_px"] = std::max(std::abs(to.X - from.X), std::abs(to.Y - from.Y));
    // End the drag without placing a point.
    w.form.controls().ScrollBox1->overlayCanvas().moveTo(w.form.controls().ScrollBox1->drawing().OP);
    w.form.controls().ScrollBox1->KRESLIBEV(w.form.controls().ScrollBox1->drawing().EP);
    w.form.controls().ScrollBox1->drawing().POINTSTART();
    if (!w.notifier.messages.empty() || !w.notifier.questions.empty()) s.SkipWithError("a message was shown");
}

void shortSegment(benchmark::State& s) { drag(s, {300, 300}, {340, 320}); }
void fullDiagonal(benchmark::State& s) { drag(s, {0, 0}, {SIZE - 1, SIZE - 1}); }

}  // namespace
}  // namespace korvalin

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    auto window = std::make_unique<korvalin::Window>();
    korvalin::theWindow = window.get();
    benchmark::RegisterBenchmark("RouteDragMove/short", korvalin::shortSegment)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("RouteDragMove/fullDiagonal", korvalin::fullDiagonal)->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    window.reset();
    return 0;
}
