// The segment walk of the live preview against the scratch-raster method it replaces, and
// reading a full criteria file into the largest map.
#include "core/files/kriteria.h"
#include "core/files/textsoubor.h"
#include "doubles/recording.h"
#include "core/model/state.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <vector>

using namespace korvalin;

namespace {

constexpr int kSize = MAXI;

// One criterion of every kind in each 200-pixel square of the map: 400 records per kind.
std::vector<std::string> fullCriteria() {
    std::vector<std::string> lines;
    HEADERLIST(lines);
    lines.push_back("m, 50000");
    lines.push_back("d, 100");
    // Calls fields with the top left corner of each square, 400 lines per call; the largest offset
    // used below is 190, so coordinates end at 3990.
    auto add = [&lines](const std::string& head, auto fields) {
        for (int gy = 0; gy < 20; ++gy)
            for (int gx = 0; gx < 20; ++gx) lines.push_back(head + fields(gx * 200, gy * 200));
    };
    // Each number brings its own separator, so the name closes the line without one: the first
    // river is "R, 0, 0, 150, 60, 8, řeka".
    auto s = [](int v) { return std::to_string(v) + ", "; };
    add("R, ", [&](int x, int y) { return s(x) + s(y) + s(x + 150) + s(y + 60) + s(8) + "řeka"; });
    add("C, ", [&](int x, int y) { return s(x + 150) + s(y + 40) + s(3) + s(4) + s(0) + "město"; });
    add("T, ", [&](int x, int y) { return s(x + 10) + s(y + 10) + s(x + 110) + s(y + 110) + s(3) + s(0) + "svah"; });
    add("E, ", [&](int x, int y) { return s(x + 100) + s(y + 100) + s(x + 190) + s(y + 190) + s(5) + s(0) + "les"; });
    add("e, ", [&](int x, int y) { return s(x + 20) + s(y + 120) + s(x + 80) + s(y + 180) + s(20) + "zóna"; });
    add("P, ", [&](int x, int y) { return s(x + 120) + s(y + 20) + s(x + 180) + s(y + 80) + s(20) + "hranice"; });
    return lines;
}

struct Project {
    RecordingNotifier notifier;
    TState state{notifier};
    Project() {
        state.CENOVAMAPA = std::make_unique<TCenovaMapa>(kSize, kSize, state.MESTA);
        state.createStacks();
        // The records go into the map and the stacks, so both are created before the lines are
        // read.
        readCriteriaLines(state, fullCriteria(), "bench.mpo");
        state.MPROF->MERITKO = 50000;
        state.MPROF->DPI = 100;
        state.DBCESTA = std::make_unique<TTrasa>(state);
    }
};

// Built on the first call, which both walk benchmarks make before their timed loops, and then
// shared by them.
Project& project() {
    static Project p;
    return p;
}

// The method the walk replaces: a black scratch raster of the bounding box, the line drawn
// into it, then every pixel of the box scanned for the line's colour.
TRecCesta referenceWalk(TTrasa& route, TState& state, TPoint S, TPoint E) {
    TRecCesta result;
    // Per registry each object's mark, -1 once this walk has met it.
    std::array<std::array<int, MAXT + 1>, 3> marks{};
    // The marks are copied, so the walk leaves USETRASA in the registries as it was. Objects count
    // from 1, hence the extra slot; one whose mark is already nonzero is not added again.
    const TObjects* registry[3] = {&state.MESTA, &state.POLZONY, &state.EKNZONY};
    for (size_t r = 0; r < 3; ++r)
        for (int i = 1; i <= registry[r]->count(); ++i) marks[r][size_t(i)] = registry[r]->OBJ(i).USETRASA;
    auto add = [&](const TCENREC& cell, TCESTAREC& v) {
        v.ZKZC += cell.ZKZC;
        v.REKA += cell.REKA;
        v.FTP1 += cell.FTP == 1;
        v.FTP3 += cell.FTP == 3;
        v.FTP5 += cell.FTP == 5;
        v.ENP1 += cell.ENP == 1;
        v.ENP3 += cell.ENP == 3;
        v.ENP5 += cell.ENP == 5;
        // Same order as registry, because r picks the object number, its registry and its marks
        // alike.
        const int k[3] = {cell.CITY, cell.PLPM, cell.EKPM};
        for (uint8_t r = 0; r < 3; ++r)
            if (k[r] >= 1 && k[r] <= registry[r]->count() && marks[r][size_t(k[r])] == 0) {
                marks[r][size_t(k[r])] = -1;
                route.PRICTIOBJEKT(r, k[r], v);
            }
    };
    const TPoint c{std::min(S.X, E.X), std::min(S.Y, E.Y)};
    // Positions are shifted by 1, leaving an empty edge: from (0, 0) to (100, 40) the box is 102 x
    // 42 and the start lies at (1, 1).
    const int w = std::abs(E.X - S.X) + 2;
    const int h = std::abs(E.Y - S.Y) + 2;
    std::vector<uint32_t> raster(size_t(w) * size_t(h), 0);
    const int dx = E.X - S.X, dy = E.Y - S.Y;
    const int ax = std::abs(dx), ay = std::abs(dy);
    const bool xMajor = ax >= ay;
    const int n = xMajor ? ax : ay, minor = xMajor ? ay : ax;
    // The longer axis moves every step, the other when acc reaches n. With n = 4 and minor = 2,
    // acc starts at 2 and the line marks (1, 1), (2, 2), (3, 2), (4, 3). The end point is not
    // marked, and equal points mark nothing.
    int x = S.X - c.X + 1, y = S.Y - c.Y + 1, acc = n / 2;
    for (int i = 0; i < n; ++i) {
        raster[size_t(y) * size_t(w) + size_t(x)] = 255;
        acc += minor;
        if (xMajor) {
            x += dx < 0 ? -1 : 1;
            if (acc >= n) { acc -= n; y += dy < 0 ? -1 : 1; }
        } else {
            y += dy < 0 ? -1 : 1;
            if (acc >= n) { acc -= n; x += dx < 0 ? -1 : 1; }
        }
    }
    int count = 0;
    // The whole box is read whatever the line's length: a diagonal of 4000 cells costs 4002 x
    // 4002, about 16 million reads.
    for (int col = 0; col < w; ++col)
        for (int row = 0; row < h; ++row)
            if (raster[size_t(row) * size_t(w) + size_t(col)] == 255) {
                // Takes the shift of 1 back off to get map coordinates.
                add(state.CENOVAMAPA->GET(col + c.X - 1, row + c.Y - 1), result.RPOCELT);
                ++count;
            }
    // The length comes from the two end points, not from the number of cells.
    result.RPOCELT.DELKA = route.SDELKA(S.X, S.Y, E.X, E.Y);
    // Length per marked cell; the test avoids dividing by zero when S equals E.
    if (count > 0) result.RKOFLINE = result.RPOCELT.DELKA / count;
    return result;
}

void BM_PreviewWalk(benchmark::State& st) {
    Project& p = project();
    TTrasa preview(p.state);
    const int d = int(st.range(0));
    // Checked once, outside the timing, so the two benchmarks compare methods with equal sums.
    // Only RPOCELT is compared, not RKOFLINE.
    if (preview.USEKCESTYSOUCET({0, 0}, {d, d}).RPOCELT !=
        referenceWalk(preview, p.state, {0, 0}, {d, d}).RPOCELT) {
        st.SkipWithError("the walks disagree");
        return;
    }
    for (auto _ : st) benchmark::DoNotOptimize(preview.GETUSEKCENA({0, 0}, {d, d}));
    // A diagonal from (0, 0) to (d, d) marks d cells, as its end is left out.
    st.counters["cells"] = d;
}

void BM_ReferenceWalk(benchmark::State& st) {
    Project& p = project();
    TTrasa preview(p.state);
    const int d = int(st.range(0));
    // The walk's result is priced as well, to match GETUSEKCENA, which returns a segment's price.
    for (auto _ : st)
        benchmark::DoNotOptimize(preview.USEKCESTYCENA(referenceWalk(preview, p.state, {0, 0}, {d, d})));
    st.counters["cells"] = d;
}

void BM_ReadCriteriaFile(benchmark::State& st) {
    // The random suffix keeps runs at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("korvalin-bench-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // first read. No picture is written; only its name is passed on.
    std::ofstream(dir / "mapa.mpo", std::ios::binary) << joinLines(fullCriteria());
    const std::string picture = (dir / "mapa.png").string();
    for (auto _ : st) {
        // Allocating the price map stays out of the measured time.
        st.PauseTiming();
        auto p = std::make_unique<RecordingNotifier>();
        auto state = std::make_unique<TState>(*p);
        state->CENOVAMAPA = std::make_unique<TCenovaMapa>(kSize, kSize, state->MESTA);
        st.ResumeTiming();
        LOADCENMAP(*state, picture);
        st.PauseTiming();
        // 400 cities and 400 political records make 800; the other four kinds are checked only
        // through the absence of messages.
        if (state->DBCITY->GETSIZE() + state->DBPOLITIKA->GETSIZE() != 800 || !p->messages.empty())
            st.SkipWithError("records refused");
        // Freed while the clock is stopped, and before the notifier that the state was given.
        state.reset();
        // The next round begins by pausing, which needs a running timer.
        st.ResumeTiming();
    }
    std::filesystem::remove_all(dir);
}

}  // namespace

// The walk grows with the length, the reference with its square, so the gap widens along these
// sizes.
BENCHMARK(BM_PreviewWalk)->Arg(100)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReferenceWalk)->Arg(100)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadCriteriaFile)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
