// The PDF report of the largest project: a 4000 x 4000 map with 400 records of every kind
// and a route of 400 segments, and the class overview of 30 such routes. The reference is
// the PNG save of the same map picture, which "Uložit projekt" does on every save.
#include "benchmap.h"
#include "doubles/recording.h"
#include "core/report/porovnani.h"
#include "print/prehled.h"
#include "print/zprava.h"

#include <QBuffer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace korvalin {
namespace {

// Prepares a map with criteria and a given number of long routes, prices the routes, and then
// times only the writing of the PDF. The input structures hold plain pointers to the state and
// routes, so the Project must outlive them. Each round writes to the same path, and the size
// counter reads the file left at the end. The PNG benchmark needs no Project and writes to memory,
// so its time includes no disk.
struct Project {
    RecordingNotifier notifier;
    TState state{notifier};
    QImage map = bench::mapPicture();
    std::vector<std::unique_ptr<TTrasa>> routes;

    explicit Project(int count) {
        state.CENOVAMAPA = std::make_unique<TCenovaMapa>(bench::SIZE, bench::SIZE, state.MESTA);
        state.createStacks();
        state.MPROF->MERITKO = 50000;
        state.MPROF->DPI = 100;
        bench::addCriteria(state, true);
        for (int k = 0; k < count; ++k) {
            auto r = std::make_unique<TTrasa>(state);
            r->SETSTARTPOINT("10, 10");
            // Each route zigzags between top and bottom, x running from 19 to 3610. Route 0 starts
            // with y = 3990, then 10; route 1 with 30, then 3970. The 20 pixel shift per route
            // keeps the turning points of different routes apart.
            for (int i = 1; i <= MAXT; ++i) r->SETCESTA({10 + i * 9, (i + k) % 2 ? 3990 - k * 20 : 10 + k * 20}, "");
            routes.push_back(std::move(r));
        }
    }
};

void reportFull(benchmark::State& s) {
    Project p(1);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zprava.pdf"));
    TZpravaVstup v{&p.state, p.map, QStringLiteral("mapa.png"), {}, ","};
    // The total is computed here, outside the timed loop.
    v.trasy.push_back({"A", "", barvaTrasy(0), p.routes[0].get(), OCENTRASU(*p.routes[0], *p.state.MPROF).celkem});
    for (auto _ : s) {
        // An empty string means success; any other text is the error to report.
        const QString error = zapisZpravu(v, path);
        if (!error.isEmpty()) s.SkipWithError(error.toStdString().c_str());
    }
    s.counters["MB"] = double(QFileInfo(path).size()) / 1e6;
}
// A fixed count spares the library's trial runs, each of which would build the Project again.
BENCHMARK(reportFull)->Unit(benchmark::kMillisecond)->Iterations(3);

void overview30(benchmark::State& s) {
    Project p(30);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prehled.pdf"));
    TPrehledVstup v{&p.state, p.map, QStringLiteral("mapa.png"), {}, ",", {}};
    for (size_t i = 0; i < p.routes.size(); ++i)
        v.trasy.push_back({QStringLiteral("student%1.mpt").arg(i), p.routes[i].get(),
                           OCENTRASU(*p.routes[i], *p.state.MPROF).celkem});
    for (auto _ : s) {
        const QString error = zapisPrehled(v, path);
        if (!error.isEmpty()) s.SkipWithError(error.toStdString().c_str());
    }
    s.counters["MB"] = double(QFileInfo(path).size()) / 1e6;
}
BENCHMARK(overview30)->Unit(benchmark::kMillisecond)->Iterations(3);

// Reference: the map picture as the save command writes it.
void referencePngSave(benchmark::State& s) {
    const QImage map = bench::mapPicture();
    QByteArray png;
    for (auto _ : s) {
        // Emptied each round, so the size reported at the end is that of one picture.
        png.clear();
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // PNG is lossless: 60 sets how hard the data is compressed, not how good the picture
        // looks.
        map.save(&buffer, "PNG", 60);
    }
    s.counters["MB"] = double(png.size()) / 1e6;
}
BENCHMARK(referencePngSave)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace korvalin

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Painting text needs a QGuiApplication; no widgets are created here, so QApplication is not
    // required.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
