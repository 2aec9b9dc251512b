// The cheapest route on the full-size map (4000 x 4000, 2,400 criteria), start and target
// in opposite corners: the search alone (from both ends, and from one end for reference)
// against the whole command (both cost fields, waypoints, segments), and a search object
// run again with other prices against fresh ones. With --export DIR it writes the map's
// project and its additive prices per pixel for bench/skimage_reference.py instead.
#include "benchmap.h"
#include "core/files/kriteria.h"
#include "core/files/textsoubor.h"
#include "core/model/cenovamapa.h"
#include "core/model/trasa.h"
#include "core/report/souhrn.h"
#include "core/search/hledani.h"
#include "doubles/recording.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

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
        state.EMerText = "50000";
        state.EDpiText = "100";
    }
};

Project& project() {
    static Project p;
    return p;
}

// Times one search from start to target over the map's grid; hledej(grid, units) runs it.
template <class F>
void timeSearch(benchmark::State& st, F&& hledej) {
    TState& s = project().state;
    const TMrizka m = vytvorMrizku(*s.CENOVAMAPA, *s.MPROF, {kStart, kCil});
    uint32_t units = 0;
    for (auto _ : st) {
        const auto path = hledej(m, units);
        benchmark::DoNotOptimize(path.data());
    }
    st.counters["mil_Kc_additive"] = double(units) / m.jednotek;
}

// From both ends at once, one side per core, with its working memory kept from one search
// to the next as the program keeps its picture-sized buffers (the first search in a process
// also pays for first touching them).
void BM_SearchAlone(benchmark::State& st) {
    TPraceObousmerne prace;
    timeSearch(st, [&](const TMrizka& m, uint32_t& units) {
        return hledejObousmerne(m, kStart, kCil, kStart, kCil, {}, &units, &prace);
    });
}

// The reference in the same run: A* from the start alone, on one core.
void BM_SearchFromOneEnd(benchmark::State& st) {
    TPracePole prace;
    timeSearch(st, [&](const TMrizka& m, uint32_t& units) {
        return hledejCestu(m, kStart, kCil, kStart, kCil, {}, &units, &prace);
    });
}

// One of the two cost fields the whole command computes (one per core).
// One whole-map cost field on the given threads; one thread is the reference.
void BM_CostField(benchmark::State& st) {
    TState& s = project().state;
    const TMrizka m = vytvorMrizku(*s.CENOVAMAPA, *s.MPROF, {kStart, kCil});
    TPole pole;
    for (auto _ : st) {
        spocitejPole(m, kStart, false, pole, {}, nullptr, unsigned(st.range(0)));
        benchmark::DoNotOptimize(pole.vzdalenosti.data());
    }
}

void BM_WholeCommand(benchmark::State& st) {
    TState& s = project().state;
    double total = 0, segments = 0;
    for (auto _ : st) {
        THledani h(s);
        const TVysledekHledani r = h.najdi(kStart, kCil, {});
        total = r.celkem;
        segments = double(r.body.size());
    }
    st.counters["total_mil_Kc"] = total;
    st.counters["segments"] = segments;
}

// Many searches on one project (a teacher trying other unit prices): a fresh search object
// each time, as the command runs it, against one object run again and again with the
// prices changing every time; kept, its grid is priced anew in its own buffers and its
// fields reuse theirs.
TCenyHledani otherPrices(const TState& s, int run) {
    TCenyHledani c = TCenyHledani::zProfilu(*s.MPROF);
    if (run % 2) {
        c.CENATEREN *= 1.5;
        c.CENAPOLITIKA += 1;
        c.CENACITYEKONOM *= 2;
    }
    return c;
}

void BM_SearchFreshObject(benchmark::State& st) {
    TState& s = project().state;
    int run = 0;
    for (auto _ : st) {
        THledani h(s);
        h.sKoridorem(false);
        h.ceny(otherPrices(s, run++));
        benchmark::DoNotOptimize(h.najdi(kStart, kCil, {}).celkem);
    }
}

void BM_SearchAgainOtherPrices(benchmark::State& st) {
    TState& s = project().state;
    THledani h(s);
    h.sKoridorem(false);
    int run = 0;
    h.najdi(kStart, kCil, {});  // the first run, with its first touch of the buffers
    for (auto _ : st) {
        h.ceny(otherPrices(s, ++run));
        benchmark::DoNotOptimize(h.najdi(kStart, kCil, {}).celkem);
    }
}

// Pricing the grid on one core into kept buffers, against one plain pass reading every
// cell of the price map: the least any pricing of it must do.
void BM_PriceGrid(benchmark::State& st) {
    TState& s = project().state;
    TMrizka m = vytvorMrizku(*s.CENOVAMAPA, *s.MPROF, {kStart, kCil});
    for (auto _ : st) {
        vytvorMrizku(m, *s.CENOVAMAPA, *s.MPROF, {kStart, kCil});
        benchmark::DoNotOptimize(m.bunky.data());
    }
}

void BM_ReadPriceMap(benchmark::State& st) {
    const TCenovaMapa& mapa = *project().state.CENOVAMAPA;
    const size_t n = size_t(mapa.HROZMER + 1) * size_t(mapa.VROZMER + 1);
    for (auto _ : st) {
        uint64_t sum = 0;
        for (size_t i = 0; i < n; ++i) sum += mapa.raw(i);
        benchmark::DoNotOptimize(sum);
    }
}

// The exact total of the route found with one vertex moved, as the search costs its
// corners hundreds of times: by the search object, which walks only the segments it has
// not walked, against the route built point by point each time.
const std::vector<TPoint>& foundRoute() {
    static const std::vector<TPoint> body = [] {
        THledani h(project().state);
        h.sKoridorem(false);
        return h.najdi(kStart, kCil, {}).body;
    }();
    return body;
}

// Each run moves another vertex, or the same one farther: two segments never walked before.
std::vector<TPoint> movedVertex(std::vector<TPoint> body, size_t run) {
    if (body.size() < 2) return body;
    TPoint& p = body[run % (body.size() - 1)];
    p.Y = std::min(bench::SIZE, p.Y + 1 + int(run / (body.size() - 1)));
    return body;
}

void BM_PriceRouteKept(benchmark::State& st) {
    const std::vector<TPoint>& body = foundRoute();
    THledani h(project().state);
    size_t run = 0;
    for (auto _ : st) benchmark::DoNotOptimize(h.cenaTrasy(kStart, movedVertex(body, run++)).DELKA);
    st.counters["segments"] = double(body.size());
}

void BM_PriceRoutePointByPoint(benchmark::State& st) {
    const std::vector<TPoint>& body = foundRoute();
    TState& s = project().state;
    size_t run = 0;
    for (auto _ : st) {
        TTrasa trasa(s);
        trasa.DESTROY();
        trasa.SPOINT = kStart;
        for (TPoint p : movedVertex(body, run++)) trasa.SETCESTA(p, "");
        benchmark::DoNotOptimize(trasa.GETCELATRASACENA().DELKA);
        trasa.DESTROY();
    }
    st.counters["segments"] = double(body.size());
}

BENCHMARK(BM_SearchAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_SearchFromOneEnd)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_CostField)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_WholeCommand)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_SearchFreshObject)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(4);
BENCHMARK(BM_PriceGrid)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_ReadPriceMap)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_PriceRouteKept)->Unit(benchmark::kMicrosecond)->Iterations(400);
BENCHMARK(BM_PriceRoutePointByPoint)->Unit(benchmark::kMicrosecond)->Iterations(400);
BENCHMARK(BM_SearchAgainOtherPrices)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(4);

// The project files and the raster of additive prices (mil. Kč per straight pixel step,
// float32 row by row, -1 for forbidden centres) with its size in info.txt.
int exportMap(const std::string& dir) {
    TState& s = project().state;
    QImage(bench::SIZE, bench::SIZE, QImage::Format_Mono).save(QString::fromStdString(dir + "/mapa.png"));
    std::ofstream(dir + "/mapa.mpo", std::ios::binary) << joinLines(criteriaFileLines(s));
    const TMrizka m = vytvorMrizku(*s.CENOVAMAPA, *s.MPROF, {});
    std::vector<float> ceny(m.bunky.size());
    for (size_t i = 0; i < ceny.size(); ++i)
        ceny[i] = m.cena(i) ? float(double(m.cena(i)) / m.jednotek) : -1.0f;
    std::ofstream(dir + "/ceny.f32", std::ios::binary)
        .write(reinterpret_cast<const char*>(ceny.data()), std::streamsize(ceny.size() * sizeof(float)));
    std::ofstream(dir + "/info.txt") << m.sirka << ' ' << m.vyska << ' ' << kStart.X << ' ' << kStart.Y
                                     << ' ' << kCil.X << ' ' << kCil.Y << ' '
                                     << m.poplatek / m.jednotek << '\n';
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--export") == 0) return exportMap(argv[i + 1]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
