#include "core/project.h"
#include "core/search/mrizka.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <iterator>

using namespace korvalin;

namespace {

// A map with every kind of price: graded terrain and environment, a river, overlapping
// political zones and cities whose forbidden centres block the way.
void addMixedCriteria(Project& p) {
    p.stack("Teren").SETRECORD({20, 10}, {70, 140}, 5, 0, "");
    p.stack("Teren").SETRECORD({60, 40}, {120, 60}, 3, 0, "");
    p.stack("Enviro").SETRECORD({110, 0}, {140, 100}, 1, 0, "");
    p.stack("Reky").SETRECORD({0, 90}, {199, 96}, 6, "");
    p.stack("Politika").SETRECORD({130, 30}, {180, 120}, 0, "");
    p.stack("Politika").SETRECORD({150, 70}, {199, 149}, 0, "");
    p.stack("City").SETRECORD({90, 110}, 3, 2, false, "");
    p.stack("City").SETRECORD({160, 20}, 2, 1, false, "");
}

struct Pair {
    TPoint a, b;
};

// The whole grid between a pair's ends, the fields from its start and to its target with
// the zones given as paid, and the least cost between them.
struct BothFields {
    TMrizka m;
    TPole tam, zpet;
    uint32_t units = 0;

    BothFields(const Project& p, const Pair& c, const TZaplacene* zaplacene)
        : m(vytvorMrizku(*p.state.CENOVAMAPA, *p.state.MPROF, {c.a, c.b})) {
        EXPECT_TRUE(spocitejPole(m, c.a, false, tam, {}, zaplacene));
        EXPECT_TRUE(spocitejPole(m, c.b, true, zpet, {}, zaplacene));
        units = tam.vzdalenost(m.index(c.b.X, c.b.Y));
    }
};

// Every cell of a cheapest route lies where the field from its start and the field to its
// target add up to the route's cost, and each step is one of the sixteen.
void expectCheapestRoute(const TMrizka& m, const std::vector<TPoint>& path, const TPole& from,
                         const TPole& to, uint32_t units) {
    for (size_t i = 0; i < path.size(); ++i) {
        const size_t c = m.index(path[i].X, path[i].Y);
        ASSERT_EQ(uint64_t(from.vzdalenost(c)) + to.vzdalenost(c), units) << "cell " << i;
        if (i == 0) continue;
        const int dx = path[i].X - path[i - 1].X, dy = path[i].Y - path[i - 1].Y;
        ASSERT_TRUE(std::any_of(std::begin(KROKY), std::end(KROKY),
                                [&](const TKrok& k) { return k.dx == dx && k.dy == dy; }))
            << "step " << i;
    }
}

}  // namespace

// The A* stops as soon as its cheapest bucket reaches the target's cost and may take a cell
// up again when it gets cheaper; the search from both ends stops when its two sides' lowest
// keys meet the cheapest sum seen, with the sides on two threads. Both must still find the
// least cost, which the full cost fields give, also with the estimate sharpened by other
// fields, and a route of that cost. With a scale the buckets are used, without one the
// radix heap.
TEST(SearchGrid, AStarCostEqualsTheCostField) {
    for (const bool scale : {true, false}) {
        Project p;
        p.state.MPROF->MERITKO = scale ? 100000 : 0;
        p.state.MPROF->DPI = 254;
        addMixedCriteria(p);
        const Pair pairs[] = {{{0, 0}, {200, 150}}, {{5, 140}, {195, 10}},
                              {{100, 75}, {101, 75}}, {{150, 100}, {10, 20}}, {{60, 50}, {60, 50}}};
        for (const Pair& c : pairs) {
            SCOPED_TRACE(testing::Message() << "scale " << scale << ", " << c.a.X << "," << c.a.Y
                                            << " -> " << c.b.X << "," << c.b.Y);
            const TMrizka m = vytvorMrizku(*p.state.CENOVAMAPA, *p.state.MPROF, {c.a, c.b});
            TPole pole;
            ASSERT_TRUE(spocitejPole(m, c.a, false, pole, {}));
            uint32_t units = 0;
            const auto path = hledejCestu(m, c.a, c.b, {0, 0}, {m.sirka - 1, m.vyska - 1}, {}, &units);
            ASSERT_FALSE(path.empty());
            EXPECT_EQ(units, pole.vzdalenost(m.index(c.b.X, c.b.Y)));
            EXPECT_EQ(path.front(), c.a);
            EXPECT_EQ(path.back(), c.b);
            TPole zpet;
            ASSERT_TRUE(spocitejPole(m, c.b, true, zpet, {}));
            expectCheapestRoute(m, path, pole, zpet, units);

            // Which side sees the meeting first varies from run to run; working memory kept
            // from the run before must not leak into the next.
            TPraceObousmerne prace;
            for (int run = 0; run < 20; ++run) {
                uint32_t obe = 0;
                const auto oboje = hledejObousmerne(m, c.a, c.b, {0, 0}, {m.sirka - 1, m.vyska - 1}, {},
                                                    &obe, run % 2 ? &prace : nullptr);
                ASSERT_EQ(obe, units) << "run " << run;
                ASSERT_EQ(oboje.front(), c.a);
                ASSERT_EQ(oboje.back(), c.b);
                expectCheapestRoute(m, oboje, pole, zpet, units);
            }

            // Sharpened by the fields of a route from one corner to the other, and in a box.
            TPole zRohu, doRohu;
            ASSERT_TRUE(spocitejPole(m, {0, 0}, false, zRohu, {}));
            ASSERT_TRUE(spocitejPole(m, {200, 150}, true, doRohu, {}));
            const TMeze meze{&zRohu, &doRohu};
            uint32_t sMezemi = 0;
            const auto ostreji = hledejCestu(m, c.a, c.b, {0, 0}, {m.sirka - 1, m.vyska - 1}, {},
                                             &sMezemi, nullptr, &meze);
            EXPECT_EQ(sMezemi, units);
            expectCheapestRoute(m, ostreji, pole, zpet, units);

            // The field to the target prices the same route, but for the fee of a zone the
            // start lies in: a route pays that at its start.
            const uint32_t zonaStartu = m.zona(m.index(c.a.X, c.a.Y)) ? m.poplatek : 0;
            EXPECT_EQ(zpet.vzdalenost(m.index(c.a.X, c.a.Y)) + zonaStartu, units);
        }
    }
}

// The whole grid's fields keep no steps: the way back follows the steps whose price makes up
// the difference. From either end, with no zone paid and with every one paid, it is a
// cheapest route from start to target.
TEST(SearchGrid, FieldsLeadBackAlongACheapestRoute) {
    Project p;
    p.state.MPROF->MERITKO = 100000;
    p.state.MPROF->DPI = 254;
    addMixedCriteria(p);
    const TZaplacene zadna, vsechny(TBunkaPole::ZONA + 1, true);
    for (const TZaplacene* zaplacene : {&zadna, &vsechny})
        for (const Pair& c : {Pair{{0, 0}, {200, 150}}, Pair{{150, 100}, {10, 20}}, Pair{{5, 140}, {195, 10}}}) {
            SCOPED_TRACE(testing::Message() << "paid " << zaplacene->size() << ", " << c.a.X << "," << c.a.Y
                                            << " -> " << c.b.X << "," << c.b.Y);
            const BothFields f(p, c, zaplacene);
            const auto& [m, tam, zpet, units] = f;
            std::vector<TPoint> odCile = cestaPole(m, tam, c.b);
            std::reverse(odCile.begin(), odCile.end());
            for (const auto& path : {odCile, cestaPole(m, zpet, c.a)}) {
                ASSERT_FALSE(path.empty());
                EXPECT_EQ(path.front(), c.a);
                EXPECT_EQ(path.back(), c.b);
                expectCheapestRoute(m, path, tam, zpet, units);
            }
        }
}

// A leg's search fills its box from the grid only where it goes, in working memory kept from
// one leg to the next, and grows the box (stopping early in a box that will grow) until no
// way round can be cheaper. Each leg costs what the whole grid's field says, with no zone
// paid and with every one, and takes the same way as a search in memory of its own.
TEST(SearchGrid, LegsCostWhatTheFieldsSay) {
    Project p;
    p.state.MPROF->MERITKO = 100000;
    p.state.MPROF->DPI = 254;
    addMixedCriteria(p);
    const TZaplacene zadna, vsechny(TBunkaPole::ZONA + 1, true);
    // Large boxes and small in turn; across the river and round a forbidden centre; into a
    // zone from outside it, whose fee the estimate counts (unless paid), where the way that
    // enters the zone late is the cheaper.
    const Pair pairs[] = {{{0, 0}, {200, 150}},   {{60, 80}, {62, 105}},   {{100, 75}, {101, 75}},
                          {{5, 140}, {195, 10}},  {{86, 110}, {94, 110}},  {{150, 100}, {10, 20}},
                          {{10, 20}, {150, 100}}, {{125, 45}, {137, 66}},  {{72, 51}, {149, 56}},
                          {{185, 60}, {170, 110}}};
    TPracePole prace;
    for (const TZaplacene* zaplacene : {&zadna, &vsechny})
        for (const Pair& c : pairs) {
            SCOPED_TRACE(testing::Message() << "paid " << zaplacene->size() << ", " << c.a.X << "," << c.a.Y
                                            << " -> " << c.b.X << "," << c.b.Y);
            const BothFields f(p, c, zaplacene);
            const auto& [m, tam, zpet, units] = f;
            uint32_t u = 0, vlastni = 0;
            const auto path = hledejUsek(m, c.a, c.b, {}, &u, &prace, nullptr, zaplacene);
            ASSERT_FALSE(path.empty());
            EXPECT_EQ(u, units);
            EXPECT_EQ(path.front(), c.a);
            EXPECT_EQ(path.back(), c.b);
            expectCheapestRoute(m, path, tam, zpet, units);
            EXPECT_EQ(hledejUsek(m, c.a, c.b, {}, &vlastni, nullptr, nullptr, zaplacene), path);
            EXPECT_EQ(vlastni, units);
        }
}

// A target walled in by closed cells two deep (no knight's move jumps that), and a search
// cancelled before it starts: no route, from one end or from both.
TEST(SearchGrid, WalledInTargetOrCancelledSearchGivesNoRoute) {
    TMrizka m;
    m.sirka = 60;
    m.vyska = 40;
    m.bunky.assign(size_t(m.sirka) * size_t(m.vyska), TMrizka::slovo(10, 0));
    m.minCena = m.maxCena = 10;
    const TPoint a{2, 2}, b{45, 20};
    for (int y = b.Y - 4; y <= b.Y + 4; ++y)
        for (int x = b.X - 4; x <= b.X + 4; ++x)
            if (std::max(std::abs(x - b.X), std::abs(y - b.Y)) >= 3) m.nastavCenu(m.index(x, y), 0);
    const TPoint lh{0, 0}, pd{m.sirka - 1, m.vyska - 1};
    EXPECT_TRUE(hledejCestu(m, a, b, lh, pd, {}).empty());
    EXPECT_TRUE(hledejObousmerne(m, a, b, lh, pd, {}).empty());

    const TPoint c{30, 30};
    ASSERT_FALSE(hledejObousmerne(m, a, c, lh, pd, {}).empty());
    const std::atomic<bool> zrusit{true};
    const TRizeni zruseno{&zrusit, {}};
    EXPECT_TRUE(hledejCestu(m, a, c, lh, pd, zruseno).empty());
    EXPECT_TRUE(hledejObousmerne(m, a, c, lh, pd, zruseno).empty());
}

// A large grid's field is shared out among threads by stripes of rows, with the rows at a
// stripe's edge lowered by two threads at once: every distance must be the one a single
// thread finds, for any count (three leaves stripes over), from either end and with a zone
// paid. A cancel stops every thread, and the field computed next is whole.
TEST(SearchGrid, FieldIsTheSameOnAnyNumberOfThreads) {
    Project p{1100, 1000};
    p.state.MPROF->MERITKO = 100000;
    p.state.MPROF->DPI = 254;
    p.stack("Teren").SETRECORD({100, 50}, {350, 700}, 5, 0, "");
    p.stack("Teren").SETRECORD({300, 200}, {600, 300}, 3, 0, "");
    p.stack("Enviro").SETRECORD({550, 0}, {700, 500}, 1, 0, "");
    p.stack("Reky").SETRECORD({0, 450}, {1099, 470}, 6, "");
    p.stack("Politika").SETRECORD({650, 150}, {900, 600}, 0, "");
    p.stack("Politika").SETRECORD({750, 350}, {1099, 999}, 0, "");
    p.stack("City").SETRECORD({450, 550}, 3, 2, false, "");
    p.stack("City").SETRECORD({800, 100}, 2, 1, false, "");
    const TPoint a{10, 990}, b{1090, 5};
    const TMrizka m = vytvorMrizku(*p.state.CENOVAMAPA, *p.state.MPROF, {a, b});
    ASSERT_GE(size_t(m.sirka) * size_t(m.vyska), kPoleProVlakna);
    TZaplacene jedna(m.zona(m.index(800, 400)) + 1, false);
    jedna.back() = true;
    auto field = [&](TPoint z, bool cili, const TZaplacene* zaplacene, unsigned threads) {
        TPole pole;
        EXPECT_TRUE(spocitejPole(m, z, cili, pole, {}, zaplacene, threads));
        return std::vector<uint32_t>(pole.vzdalenosti.data(), pole.vzdalenosti.data() + pole.vzdalenosti.size());
    };
    for (const bool cili : {false, true})
        for (const TZaplacene* zaplacene : {static_cast<const TZaplacene*>(nullptr), static_cast<const TZaplacene*>(&jedna)}) {
            const TPoint z = cili ? b : a;
            const std::vector<uint32_t> one = field(z, cili, zaplacene, 1);
            for (const unsigned threads : {2u, 3u, 8u}) {
                SCOPED_TRACE(testing::Message() << "towards " << cili << ", paid " << bool(zaplacene) << ", threads "
                                                << threads);
                EXPECT_TRUE(field(z, cili, zaplacene, threads) == one);
            }
        }

    // Set from the progress report of the first thread, while the others work on.
    std::atomic<bool> stop{false};
    int afterStop = 0;
    const TRizeni zProgresu{&stop, [&](double) {
                                if (stop) ++afterStop;
                                stop = true;
                            }};
    TPole pole;
    EXPECT_FALSE(spocitejPole(m, a, false, pole, zProgresu, nullptr, 4));
    EXPECT_EQ(afterStop, 0);
    EXPECT_TRUE(field(a, false, nullptr, 4) == field(a, false, nullptr, 1));
}
