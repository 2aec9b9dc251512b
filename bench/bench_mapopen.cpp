// Opening a full-size map (a 4000 x 4000 PNG with a criteria file of 2,400 records) as
// "Otevřít mapu" does after its dialog, against decoding the same picture alone: the
// floor of any open. Wall time: the open decodes on another thread. Peak memory of the
// process is reported with the open.
#include "doubles/recording.h"
#include "doubles/scripteddialogs.h"
#include "core/files/kriteria.h"
#include "core/files/textsoubor.h"
#include "core/model/state.h"
#include "core/session/session.h"
#include "ui/window/form1.h"
#include "ui/workspace/mapworkspace.h"

#include <QApplication>
#include <QFile>
#include <QImageReader>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "benchmap.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <memory>

namespace korvalin {
namespace {

using bench::SIZE;

// Smooth areas with fine grain, as a scanned map: neither trivially compressible nor noise.
QImage scannedMap() {
    QImage img(SIZE, SIZE, QImage::Format_RGB32);
    uint32_t seed = 12345;
    for (int y = 0; y < SIZE; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(img.scanLine(y));
        for (int x = 0; x < SIZE; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const uint32_t grain = (seed >> 28) & 0x7;
            row[x] = 0xff000000u | uint32_t(((x / 40) * 13 + grain) & 0xff) << 16 |
                     uint32_t(((y / 40) * 7 + grain) & 0xff) << 8 | (0xa0 + grain);
        }
    }
    return img;
}

// The picture and its criteria file, written once for both benchmarks.
struct MapFiles {
    QTemporaryDir dir;
    QString picture = dir.filePath(QStringLiteral("mapa.png"));
    int records = 0;

    MapFiles() {
        scannedMap().save(picture, "PNG");
        RecordingNotifier notifier;
        TState state{notifier};
        state.CENOVAMAPA = std::make_unique<TCenovaMapa>(SIZE, SIZE, state.MESTA);
        state.createStacks();
        state.DBCESTA = std::make_unique<TTrasa>(state);
        bench::addCriteria(state, true);
        state.EMerText = "50000";
        state.EDpiText = "100";
        QFile mpo(dir.filePath(QStringLiteral("mapa.mpo")));
        mpo.open(QIODevice::WriteOnly);
        mpo.write(QByteArray::fromStdString(joinLines(criteriaFileLines(state))));
        for (const TZasobnik* z : {state.DBREKY.get(), state.DBCITY.get(), state.DBTEREN.get(),
                                   state.DBENVIRO.get(), state.DBEKONOM.get(), state.DBPOLITIKA.get()})
            records += z->GETSIZE();
    }
};

MapFiles& files() {
    static MapFiles f;
    return f;
}

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void decodeOnly(benchmark::State& s) {
    const QString path = files().picture;
    for (auto _ : s) {
        QImage picture = QImageReader(path).read();
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(decodeOnly)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime()->MeasureProcessCPUTime();

void openMap(benchmark::State& s) {
    RecordingNotifier notifier;  // answers No to the save question of the map before
    TSession session{notifier};
    TScriptedFileDialogs dialogs;
    TForm1 form{session, notifier, dialogs};
    const QString path = files().picture;
    for (auto _ : s) {
        if (!form.workspace().openMap(path)) s.SkipWithError("the map did not open");
    }
    if (!notifier.messages.empty()) s.SkipWithError(notifier.messages.front().c_str());
    s.counters["records"] = files().records;
    s.counters["peakMB"] = peakMegabytes();
}
BENCHMARK(openMap)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime()->MeasureProcessCPUTime();

}  // namespace
}  // namespace korvalin

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);  // the list of recent maps goes there
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
