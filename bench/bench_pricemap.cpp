// Writing criteria into a 4000 x 4000 price map through their stacks, and deleting them
// again (each deletion restores what the remaining criteria of its kind wrote under it).
#include "core/model/notifier.h"
#include "core/model/state.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

using namespace korvalin;

namespace {

class QuietNotifier : public TNotifier {
public:
    void message(const std::string&) override { ++messages; }
    TButton question(const std::string&, const std::string&, const std::vector<TButton>&) override {
        return TButton::No;
    }
    int messages = 0;
};

constexpr int SIDE = MAXI;

struct Criterion {
    TPoint a, b;
    int value, stred;
    bool pol;
};

// 400 criteria of a kind, always the same: terrain rectangles on a 20 x 20 grid of
// 200-pixel fields (stacks refuse crossing rectangles), rivers up to 800 pixels long
// and 2 to 32 wide, cities of every size anywhere.
std::vector<Criterion> criteria(const std::string& kind) {
    std::mt19937 rng(2024);
    auto u = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    std::vector<Criterion> out;
    for (int i = 0; i < MAXT; ++i) {
        if (kind == "Teren") {
            const int x = i % 20 * 200, y = i / 20 * 200;
            const TPoint a{x + u(0, 50), y + u(0, 50)};
            out.push_back({a, {a.X + u(100, 150), a.Y + u(100, 150)}, 1 + 2 * u(0, 2), 0, false});
        } else if (kind == "Reky") {
            const TPoint a{u(0, SIDE), u(0, SIDE)};
            const TPoint b{std::clamp(a.X + u(-800, 800), 0, SIDE), std::clamp(a.Y + u(-800, 800), 0, SIDE)};
            out.push_back({a, b, 2 * u(1, 16), 0, false});
        } else {
            out.push_back({{u(0, SIDE), u(0, SIDE)}, {}, u(0, 14), u(1, 10), u(0, 3) == 0});
        }
    }
    return out;
}

void store(TZasobnik& z, const Criterion& c) {
    if (z.MTYPE == "Teren") z.SETRECORD(c.a, c.b, c.value, 0, "");
    else if (z.MTYPE == "Reky") z.SETRECORD(c.a, c.b, c.value, "");
    else z.SETRECORD(c.a, c.stred, c.value, c.pol, "");
}

const char* const KINDS[] = {"Teren", "Reky", "City"};

struct Bench {
    explicit Bench(const char* kind) : state(notifier), items(criteria(kind)), kind(kind) {
        state.CENOVAMAPA = std::make_unique<TCenovaMapa>(SIDE, SIDE, state.MESTA);
        state.createStacks();
        writeAll();  // first touch of the map's pages, outside the measurement
        deleteAll();
    }
    void writeAll() {
        for (const auto& c : items) store(*state.stack(kind), c);
    }
    void deleteAll() {
        TZasobnik& z = *state.stack(kind);
        while (z.GETSIZE() > 0) z.DELRECORD(1);
        state.MESTA.CLEAR();
    }
    QuietNotifier notifier;
    TState state;
    std::vector<Criterion> items;
    std::string kind;
};

void BM_Write(benchmark::State& st) {
    Bench b(KINDS[st.range(0)]);
    for (auto _ : st) {
        b.writeAll();
        st.PauseTiming();
        b.deleteAll();
        st.ResumeTiming();
    }
    st.SetLabel(b.kind);
    st.SetItemsProcessed(st.iterations() * MAXT);
    st.counters["bytes_per_cell"] = TCenovaMapa::CELL_BYTES;
    st.counters["map_MB"] = double(b.state.CENOVAMAPA->bytes()) / 1e6;
}

void BM_WriteDelete(benchmark::State& st) {
    Bench b(KINDS[st.range(0)]);
    for (auto _ : st) {
        b.writeAll();
        b.deleteAll();
    }
    st.SetLabel(b.kind);
    st.SetItemsProcessed(st.iterations() * MAXT);
}

}  // namespace

BENCHMARK(BM_Write)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteDelete)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
