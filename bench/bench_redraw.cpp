// The route view of a full-size map with 400 records of every drawn kind, next to a
// plain copy of the clean picture (the floor of any redraw).
#include "doubles/recording.h"
#include "core/model/state.h"
#include "ui/workspace/mapview.h"

#include <QApplication>

#include "benchmap.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace korvalin {
namespace {

using bench::SIZE;
using bench::mapPicture;


// Builds one map view with criteria and a route, which both benchmarks then redraw. One only
// restores the clean picture, the other draws the whole route view, so the difference is the price
// of drawing the records and the route. The view refers to the state and the state to the
// notifier, so the members must keep their order.
struct Project {
    Project() {
        state.CENOVAMAPA = std::make_unique<TCenovaMapa>(SIZE, SIZE, state.MESTA);
        state.createStacks();
        state.DBCESTA = std::make_unique<TTrasa>(state);
        view.setMap(mapPicture());
        bench::addCriteria(state, false);
        state.DBCESTA->SETSTARTPOINT("10, 10");
        state.DBCESTA->SETFINISHPOINT("3990, 3990");
        // Odd points lie at y = 3400 and even ones at y = 400, so the segments between them cross
        // most of the map's height.
        for (int k = 1; k <= 8; ++k) state.DBCESTA->SETCESTA({k * 480, (k % 2) * 3000 + 400}, "");
    }

    RecordingNotifier notifier;
    TState state{notifier};
    TMapView view{state};
};

void copyClean(benchmark::State& s, Project& p) {
    for (auto _ : s) {
        p.view.restoreClean();
        benchmark::DoNotOptimize(p.view.picture().constBits());
    }
}

void routeView(benchmark::State& s, Project& p) {
    // constBits() does not detach the image, so taking the address causes no copy itself. An
    // unchanged address after the loop shows that the redraws ended in the same pixel buffer.
    const uchar* bits = p.view.picture().constBits();
    for (auto _ : s) {
        p.view.KRESLINAVIEWER(true, true, true, true, true);
        benchmark::DoNotOptimize(p.view.picture().constBits());
    }
    if (p.view.picture().constBits() != bits) s.SkipWithError("the redraw allocated a new picture");
    // Sums five stacks, 2000 records at 400 each; DBREKY is not counted.
    s.counters["records"] = p.state.DBCITY->GETSIZE() + p.state.DBTEREN->GETSIZE() + p.state.DBENVIRO->GETSIZE() +
                            p.state.DBEKONOM->GETSIZE() + p.state.DBPOLITIKA->GETSIZE();
}

}  // namespace
}  // namespace korvalin

int main(int argc, char** argv) {
    // Qt picks its platform when the application object is constructed, so this must come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    korvalin::Project project;
    benchmark::RegisterBenchmark("CopyCleanPicture", korvalin::copyClean, std::ref(project))->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("RouteViewRedraw", korvalin::routeView, std::ref(project))->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
