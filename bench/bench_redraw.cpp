// The route view of a full-size map with 400 records of every drawn kind, next to a
// plain copy of the clean picture (the floor of any redraw).
#include "model/recording.h"
#include "model/state.h"
#include "workspace/mapview.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace korvalin {
namespace {

constexpr int SIZE = 4000;
constexpr int CELL = 200;  // 20 x 20 records per kind, 150 x 150 pixels each

QImage mapPicture() {
    QImage img(SIZE, SIZE, QImage::Format_RGB32);
    for (int y = 0; y < SIZE; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(img.scanLine(y));
        for (int x = 0; x < SIZE; ++x) row[x] = 0xff000000u | uint32_t((x * 3) & 0xff) << 16 | uint32_t(y & 0xff) << 8 | 0xc0;
    }
    return img;
}

struct Project {
    Project() {
        state.CENOVAMAPA = std::make_unique<TCenovaMapa>(SIZE, SIZE, state.MESTA);
        state.createStacks();
        state.DBCESTA = std::make_unique<TTrasa>(state);
        view.setMap(mapPicture());
        const int grades[] = {1, 3, 5};
        for (int i = 0; i < SIZE / CELL; ++i)
            for (int j = 0; j < SIZE / CELL; ++j) {
                const TPoint a{i * CELL + 25, j * CELL + 25}, b{a.X + 150, a.Y + 150};
                const int grade = grades[(i + j) % 3];
                state.DBTEREN->SETRECORD(a, b, grade, 0, "");
                state.DBENVIRO->SETRECORD(b, a, grade, 0, "");
                state.DBEKONOM->SETRECORD(a, b, 0, "");
                state.DBPOLITIKA->SETRECORD(a, b, 0, "");
                state.DBCITY->SETRECORD({i * CELL + 100, j * CELL + 100}, 5, 7, (i + j) % 4 == 0, "");
            }
        state.DBCESTA->SETSTARTPOINT("10, 10");
        state.DBCESTA->SETFINISHPOINT("3990, 3990");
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
    const uchar* bits = p.view.picture().constBits();
    for (auto _ : s) {
        p.view.KRESLINAVIEWER(true, true, true, true, true);
        benchmark::DoNotOptimize(p.view.picture().constBits());
    }
    if (p.view.picture().constBits() != bits) s.SkipWithError("the redraw allocated a new picture");
    s.counters["records"] = p.state.DBCITY->GETSIZE() + p.state.DBTEREN->GETSIZE() + p.state.DBENVIRO->GETSIZE() +
                            p.state.DBEKONOM->GETSIZE() + p.state.DBPOLITIKA->GETSIZE();
}

}  // namespace
}  // namespace korvalin

int main(int argc, char** argv) {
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
