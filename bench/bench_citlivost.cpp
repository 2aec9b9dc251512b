// The sensitivity to one price on the full-size map (4000 x 4000, 2,400 criteria), start and
// target in opposite corners, beside one whole search of the cheapest route in the same run:
// the envelope costs a search at both ends and one where two routes' lines cross.
#include "benchmap.h"
#include "core/search/citlivost.h"
#include "doubles/recording.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace korvalin;

namespace {

constexpr TPoint kStart{0, 0};
constexpr TPoint kCil{bench::SIZE, bench::SIZE};

struct Project {
    RecordingNotifier notifier;
    TState state{notifier};
    Project() {
        state.CENOVAMAPA = std::make_unique<TCenovaMapa>(bench::SIZE, bench::SIZE, state.MESTA);
        state.createStacks();
        bench::addCriteria(state, true);
        state.MPROF->MERITKO = 50000;
        state.MPROF->DPI = 100;
    }
};

Project& project() {
    static Project p;
    return p;
}

// The reference: one search as the command runs it, without the corridor.
void BM_OneSearch(benchmark::State& st) {
    THledani h(project().state);
    h.sKoridorem(false);
    for (auto _ : st) {
        const TVysledekHledani v = h.najdi(kStart, kCil, {});
        benchmark::DoNotOptimize(v.celkem);
    }
}

// The river price from 0 to four times its value.
void BM_SensitivityToRiverPrice(benchmark::State& st) {
    THledani h(project().state);
    const TCenik cenik = cenikProfilu(*project().state.MPROF);
    const size_t cena = size_t(cenaJmenem("CENAREKY") - CENY().data());
    const auto [od, doCeny] = ROZSAHCITLIVOSTI(CENY()[cena], cenik[cena]);
    int hledani = 0;
    size_t useky = 0;
    for (auto _ : st) {
        const TCitlivost c = CITLIVOST(h, cenik, cena, od, doCeny, kStart, kCil, {}, {});
        hledani = c.hledani;
        useky = c.useky.size();
        benchmark::DoNotOptimize(c.useky.data());
    }
    st.counters["searches"] = hledani;
    st.counters["pieces"] = double(useky);
}

}  // namespace

BENCHMARK(BM_OneSearch)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_SensitivityToRiverPrice)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

BENCHMARK_MAIN();
