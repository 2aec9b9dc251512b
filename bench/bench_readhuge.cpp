// Reading 400 cities or rivers into a 4000 x 4000 price map: records of the usual size
// against records larger than the map (hand-edited values), which must read as fast.
#include "core/files/kriteria.h"
#include "core/model/notifier.h"
#include "core/model/state.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace korvalin;

namespace {

// Formats 400 criteria lines in memory, then builds a new state and map in each round and reads
// the lines into it, so records never pile up between rounds. The notifier drops messages and
// answers No, so the reading never waits for an answer. Building and freeing the state is part of
// the measured time, equally in all four benchmarks.
class QuietNotifier : public TNotifier {
public:
    void message(const std::string&) override {}
    TButton question(const std::string&, const std::string&, const std::vector<TButton>&) override {
        return TButton::No;
    }
};

std::vector<std::string> lines(const char* format) {
    std::vector<std::string> out;
    char buf[128];
    for (int i = 0; i < MAXT; ++i) {
        // The format must take exactly two ints, x and y. On a 4000 pixel map record 1 lands at
        // (37, 91) and record 399 at (2763, 309).
        std::snprintf(buf, sizeof buf, format, (i * 37) % MAXI, (i * 91) % MAXI);
        out.emplace_back(buf);
    }
    return out;
}

void read(benchmark::State& bench, const char* format) {
    const std::vector<std::string> file = lines(format);
    for (auto _ : bench) {
        QuietNotifier notifier;
        TState state(notifier);
        state.CENOVAMAPA = std::make_unique<TCenovaMapa>(MAXI, MAXI, state.MESTA);
        state.createStacks();
        state.DBCESTA = std::make_unique<TTrasa>(state);
        readCriteriaLines(state, file, "mapa.mpo");
        benchmark::DoNotOptimize(state.CENOVAMAPA->GET(MAXI / 2, MAXI / 2));
    }
}

void BM_ReadCities(benchmark::State& s) { read(s, "C, %d, %d, 8, 20, 0, mesto"); }
// 2147483647 is the largest 32-bit int, so adding a coordinate to it in int arithmetic would
// overflow.
void BM_ReadCitiesLargerThanTheMap(benchmark::State& s) { read(s, "C, %d, %d, 1, 2147483647, 0, mesto"); }
void BM_ReadRivers(benchmark::State& s) { read(s, "R, %d, %d, 10, 10, 32, reka"); }
// Same positions and end point (10, 10) as the rivers above; only the width differs.
void BM_ReadRiversWiderThanTheMap(benchmark::State& s) { read(s, "R, %d, %d, 10, 10, 2147483647, reka"); }

}  // namespace

BENCHMARK(BM_ReadCities)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadCitiesLargerThanTheMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadRivers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadRiversWiderThanTheMap)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
