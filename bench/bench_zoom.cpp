// The zoomed map on a 4000 x 4000 picture with 2,400 criteria, driven through the real
// window offscreen: a zoom step, a scroll step at several levels, one pointer move of a
// route drag at 25 %; each with the repaint it causes. References in the same run: the
// same drag move at 100 %, and scaling the whole picture once (what every paint would
// cost without the reduced copies).
#include "ui/widgets/controls.h"
#include "doubles/scripteddialogs.h"
#include "ui/window/form1.h"
#include "doubles/recording.h"
#include "core/model/state.h"
#include "core/session/session.h"
#include "core/session/sessionaccess.h"
#include "ui/route/routeeditor.h"
#include "ui/workspace/mapview.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTemporaryDir>

#include "benchmap.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace korvalin {
namespace {

using bench::SIZE;

struct Window {
    Window() {
        const QString path = dir.filePath(QStringLiteral("mapa.bmp"));
        bench::mapPicture().save(path);
        dialogs.paths.push_back(path);
        TControls& c = form.controls();
        c.miLoMap->trigger();
        c.EMer->setText(QStringLiteral("50000"));
        c.EDpi->setText(QStringLiteral("100"));
        bench::addCriteria(state, true);
        form.resize(1100, 700);
        form.show();
        c.PageControl1->setCurrentIndex(1);  // the route view: every layer drawn
        QApplication::processEvents();
        notifier.messages.clear();
        if (!state.CENOVAMAPA || state.CENOVAMAPA->HROZMER != SIZE) std::abort();
    }
    TMapView& view() { return *form.controls().ScrollBox1; }
    void paint() { view().viewport()->repaint(); }
    void send(QEvent::Type type, QPoint mapPoint) {
        QWidget* overlay = view().overlay();
        const QPoint p = overlay->mapFrom(view().viewport(), view().toViewport(mapPoint));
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

Window* theWindow = nullptr;
Window& window() { return *theWindow; }

// Ctrl+wheel steps about the middle of the view, out to the fit level and in to 800 %.
void zoomStep(benchmark::State& s) {
    Window& w = window();
    bool in = true;
    for (auto _ : s) {
        const double before = w.view().zoom();
        if (in) w.view().zoomIn(); else w.view().zoomOut();
        if (w.view().zoom() == before) {
            in = !in;
            if (in) w.view().zoomIn(); else w.view().zoomOut();
        }
        w.paint();
    }
    s.counters["cache_MB"] = double(w.view().zoomCacheBytes()) / (1 << 20);
}

// The same after the map changed (a redraw drops every reduced tile): the fit level builds
// the reduced copies of the whole map.
void zoomStepAfterRedraw(benchmark::State& s) {
    Window& w = window();
    for (auto _ : s) {
        s.PauseTiming();
        w.view().setZoom(1.0);
        w.paint();
        w.view().mapChanged();
        s.ResumeTiming();
        w.view().zoomFit();
        w.paint();
    }
    s.counters["zoom_percent"] = w.view().zoom() * 100;
}

void scrollStep(benchmark::State& s) {
    Window& w = window();
    // 0: the fit level, where the whole map is built into the reduced copies.
    if (s.range(0) == 0)
        w.view().zoomFit();
    else
        w.view().setZoom(double(s.range(0)) / 100);
    w.paint();
    QScrollBar* bar = w.view().verticalScrollBar();
    const int step = bar->singleStep() * 3;  // one wheel notch
    bar->setValue(bar->maximum() / 2);
    int dir = 1;
    for (auto _ : s) {
        if (bar->value() + dir * step > bar->maximum() || bar->value() + dir * step < 0) dir = -dir;
        bar->setValue(bar->value() + dir * step);
        w.paint();
    }
}

// One pointer move of a route drag from the middle of the map, at `range(0)` percent.
void dragMove(benchmark::State& s) {
    Window& w = window();
    w.view().setZoom(double(s.range(0)) / 100);
    TRouteEditor& editor = w.form.routeEditor();
    editor.setStartText(QStringLiteral("2000, 2000"));
    editor.setTargetText(QStringLiteral("3990, 10"));
    w.paint();
    w.send(QEvent::MouseButtonPress, QPoint(2000, 2000));
    if (!w.form.controls().ScrollBox1->drawing().ISDRAWING) s.SkipWithError("no drag started");
    const QPoint ends[] = {QPoint(2400, 1800), QPoint(2392, 1796)};
    int k = 0;
    for (auto _ : s) {
        w.send(QEvent::MouseMove, ends[k ^= 1]);
        QApplication::processEvents();
    }
    const QString km = w.form.controls().StBUsek->text(11);
    if (km.isEmpty() || km == QStringLiteral("0")) s.SkipWithError("no preview was shown");
    w.view().overlayCanvas().moveTo(w.form.controls().ScrollBox1->drawing().OP);
    w.view().KRESLIBEV(w.form.controls().ScrollBox1->drawing().EP);
    w.form.controls().ScrollBox1->drawing().POINTSTART();
    w.view().clearOverlay();
    if (!w.notifier.messages.empty()) s.SkipWithError("a message was shown");
}

void scaleWholeMap(benchmark::State& s) {
    const QImage& map = window().view().picture();
    for (auto _ : s) {
        QImage small = map.scaled(map.size() / 4, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        benchmark::DoNotOptimize(small.constBits());
    }
}

}  // namespace
}  // namespace korvalin

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    auto window = std::make_unique<korvalin::Window>();
    korvalin::theWindow = window.get();
    using benchmark::RegisterBenchmark;
    RegisterBenchmark("ZoomStep", korvalin::zoomStep)->Unit(benchmark::kMillisecond);
    RegisterBenchmark("ZoomStep/fitAfterRedraw", korvalin::zoomStepAfterRedraw)->Unit(benchmark::kMillisecond);
    RegisterBenchmark("ScrollStep", korvalin::scrollStep)->Arg(0)->Arg(25)->Arg(100)->Arg(800)
        ->Unit(benchmark::kMillisecond);
    RegisterBenchmark("RouteDragMove", korvalin::dragMove)->Arg(25)->Arg(100)->Unit(benchmark::kMillisecond);
    RegisterBenchmark("Reference/ScaleWholeMapOnce", korvalin::scaleWholeMap)->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    window.reset();
    return 0;
}
