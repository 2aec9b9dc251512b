// Saving the map picture of a full-size map as PNG, written whole through a temporary
// file: what the user waits for after choosing the picture's name.
#include "doubles/scripteddialogs.h"
#include "ui/window/form1.h"
#include "ui/commands/filecommands.h"
#include "doubles/recording.h"
#include "core/model/state.h"
#include "core/session/session.h"
#include "ui/workspace/mapview.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace korvalin {
namespace {

constexpr int SIZE = 4000;

// Smooth areas with fine detail, as a scanned map: neither trivially compressible nor noise.
QImage mapPicture() {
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

void savePicture(benchmark::State& s) {
    RecordingNotifier notifier;
    notifier.defaultAnswer = TButton::Yes;  // replace the file of the previous round
    TSession session{notifier};
    TScriptedFileDialogs dialogs;
    TForm1 form{session, notifier, dialogs};
    form.controls().ScrollBox1->setMap(mapPicture());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("obraz.png"));
    for (auto _ : s) {
        dialogs.paths.push_back(path);
        form.files().SAVEOBR();
    }
    if (!notifier.messages.empty()) s.SkipWithError(notifier.messages.front().c_str());
    s.counters["bytes"] = double(QFileInfo(path).size());
}
BENCHMARK(savePicture)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace korvalin

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
