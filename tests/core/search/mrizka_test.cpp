#include "core/model/project.h"
#include "core/search/mrizka.h"

#include <gtest/gtest.h>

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

}  // namespace

// The A* stops as soon as its cheapest bucket reaches the target's cost and may take a cell
// up again when it gets cheaper: its cost must still be the least one, which the full cost
// field gives, also with the estimate sharpened by other fields. With a scale the buckets
// are used, without one the radix heap.
TEST(SearchGrid, AStarCostEqualsTheCostField) {
    for (const bool scale : {true, false}) {
        Project p;
        p.state.MPROF->MERITKO = scale ? 100000 : 0;
        p.state.MPROF->DPI = 254;
        addMixedCriteria(p);
        const Pair pairs[] = {{{0, 0}, {200, 150}}, {{5, 140}, {195, 10}},
                              {{100, 75}, {101, 75}}, {{150, 100}, {10, 20}}};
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

            // Sharpened by the fields of a route from one corner to the other, and in a box.
            TPole zRohu, doRohu;
            ASSERT_TRUE(spocitejPole(m, {0, 0}, false, zRohu, {}));
            ASSERT_TRUE(spocitejPole(m, {200, 150}, true, doRohu, {}));
            const TMeze meze{&zRohu, &doRohu};
            uint32_t sMezemi = 0;
            EXPECT_FALSE(hledejCestu(m, c.a, c.b, {0, 0}, {m.sirka - 1, m.vyska - 1}, {}, &sMezemi,
                                     nullptr, &meze).empty());
            EXPECT_EQ(sMezemi, units);

            // The field to the target prices the same route, but for the fee of a zone the
            // start lies in: a route pays that at its start.
            TPole zpet;
            ASSERT_TRUE(spocitejPole(m, c.b, true, zpet, {}));
            const uint32_t zonaStartu = m.zona[m.index(c.a.X, c.a.Y)] ? m.poplatek : 0;
            EXPECT_EQ(zpet.vzdalenost(m.index(c.a.X, c.a.Y)) + zonaStartu, units);
        }
    }
}
