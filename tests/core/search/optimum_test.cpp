// The route found against the optimum: hand-made maps of the kinds a grid search misses,
// and small random maps against an exact search over (pixel, objects met).
#include "core/project.h"
#include "core/report/souhrn.h"
#include "core/search/hledani.h"
#include "core/search/presne.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>

using namespace korvalin;

namespace {

// A pixel is 0.1 km (1 : 1000000 at 254 DPI): a straight pixel costs 0.05, a grade-5
// obstacle pixel 0.5 more, an industrial zone pays 5 and a political zone's fee is 3.
struct Optimum : ::testing::Test {
    Project p{200, 150};
    void SetUp() override { scale(p); }
    static void scale(Project& q) {
        q.state.MPROF->MERITKO = 1000000;
        q.state.MPROF->DPI = 254;
    }
    TVysledekHledani find(TPoint s, TPoint t, int threads = 2) {
        THledani h(p.state);
        h.vlakna(threads);
        return h.najdi(s, t, {});
    }
    TCESTAREC priced(TPoint s, const std::vector<TPoint>& points) {
        THledani h(p.state);
        return h.cenaTrasy(s, points);
    }
    double byHand(TPoint s, const std::vector<TPoint>& points) {
        return POLOZKY(priced(s, points), *p.state.MPROF).celkem;
    }
    // A wall no route crosses cheaply: grade 5 of terrain and of environment.
    void wall(TPoint a, TPoint b) {
        p.stack("Teren").SETRECORD(a, b, 5, 0, "");
        p.stack("Enviro").SETRECORD(a, b, 5, 0, "");
    }
};

TEST_F(Optimum, FeeZoneWorthLeavingAndReenteringIsPaidOnce) {
    // Start and target inside one zone; a wall across it reaches the top edge and ends
    // below the zone, so the way round leaves the zone and comes back.
    p.stack("Politika").SETRECORD({0, 0}, {200, 110}, 0, "");
    wall({90, 0}, {110, 130});
    const TPoint s{10, 75}, t{190, 75};
    const std::vector<TPoint> round{{89, 130}, {110, 130}, {190, 75}};
    const TCESTAREC hand = priced(s, round);
    ASSERT_EQ(hand.PLPM, 3);  // one fee
    ASSERT_EQ(hand.FTP5, 0);
    ASSERT_LT(byHand(s, round), byHand(s, {t}));
    const TVysledekHledani r = find(s, t);
    ASSERT_EQ(r.stav, TStavHledani::Nalezeno) << r.chyba;
    EXPECT_EQ(r.cena.PLPM, 3);
    EXPECT_EQ(r.cena.FTP5, 0);
    EXPECT_LE(r.celkem, byHand(s, round) + 0.0015);
}

TEST_F(Optimum, FeeZoneLeftThroughAGapJustOutsideItIsPaidOnce) {
    // The block spans the zone's whole height; the way round leaves the zone through a gap
    // just below its edge, between the block and another one, and comes back in. Crossing
    // the block costs less than the way round with a second fee, which the route never pays.
    p.stack("Politika").SETRECORD({0, 40}, {200, 110}, 0, "");
    wall({97, 0}, {100, 110});
    wall({97, 114}, {100, 150});
    const TPoint s{10, 75}, t{190, 50};
    const std::vector<TPoint> round{{96, 112}, {101, 112}, t};
    const TCESTAREC hand = priced(s, round);
    ASSERT_EQ(hand.PLPM, 3);
    ASSERT_EQ(hand.FTP5, 0);
    ASSERT_LT(byHand(s, round) + 1, byHand(s, {t}));
    for (int threads : {1, 2}) {
        const TVysledekHledani r = find(s, t, threads);
        ASSERT_EQ(r.stav, TStavHledani::Nalezeno) << r.chyba;
        EXPECT_EQ(r.cena.PLPM, 3);
        EXPECT_EQ(r.cena.FTP5, 0);
        EXPECT_LE(r.celkem, byHand(s, round) + 0.0015);
    }
}

TEST_F(Optimum, TwoRewardsThatPayOnlyTogetherAreBothTaken) {
    // Either zone alone is worth 5 but costs 6.9 of detour; both cost 7.8 together.
    p.stack("Ekonom").SETRECORD({60, 0}, {80, 10}, 0, "");
    p.stack("Ekonom").SETRECORD({120, 0}, {140, 10}, 0, "");
    const TPoint s{10, 140}, t{190, 140};
    const std::vector<TPoint> both{{79, 9}, {120, 9}, t};
    ASSERT_EQ(priced(s, both).EKPM, 10);
    for (const std::vector<TPoint>& one : {std::vector<TPoint>{{79, 9}, t}, std::vector<TPoint>{{120, 9}, t}})
        ASSERT_GT(byHand(s, one), byHand(s, {t}));
    ASSERT_LT(byHand(s, both), byHand(s, {t}));
    const TVysledekHledani r = find(s, t);
    EXPECT_EQ(r.cena.EKPM, 10);
    EXPECT_LE(r.celkem, byHand(s, both) + 0.0015);
}

TEST_F(Optimum, LegBetweenWaypointsGoesRoundAWallFarOutsideTheirBox) {
    // A wall between two rewarding zones at the top; its only gap is 150 px below them.
    Project big{300, 200};
    scale(big);
    std::swap(p.state.CENOVAMAPA, big.state.CENOVAMAPA);
    p.state.createStacks();
    wall({140, 0}, {160, 170});
    p.stack("Ekonom").SETRECORD({115, 0}, {135, 10}, 0, "");
    p.stack("Ekonom").SETRECORD({165, 0}, {185, 10}, 0, "");
    const TPoint s{10, 10}, t{290, 10};
    const std::vector<TPoint> both{{134, 9}, {139, 170}, {160, 170}, {165, 9}, t};
    const std::vector<TPoint> neither{{139, 170}, {160, 170}, t};
    ASSERT_EQ(priced(s, both).EKPM, 10);
    ASSERT_EQ(priced(s, both).FTP5, 0);
    ASSERT_LT(byHand(s, both), byHand(s, neither));
    const TVysledekHledani r = find(s, t);
    EXPECT_EQ(r.cena.EKPM, 10);
    EXPECT_EQ(r.cena.FTP5, 0);
    EXPECT_LE(r.celkem, byHand(s, both) + 0.0015);
}

TEST_F(Optimum, CornersOfADiagonalPassageAreExact) {
    // Two walls leave a steep diagonal passage between their corners; the optimum bends
    // exactly at those corners, where a grid path's turns rarely fall.
    wall({50, 40}, {90, 150});
    wall({110, 0}, {150, 110});
    const TPoint s{10, 140}, t{190, 10};
    const std::vector<TPoint> hand{{49, 39}, {90, 39}, {109, 110}, {150, 110}, t};
    ASSERT_EQ(priced(s, hand).FTP5, 0);
    const TVysledekHledani r = find(s, t);
    EXPECT_EQ(r.cena.FTP5, 0);
    EXPECT_LE(r.celkem, byHand(s, hand) + 0.0015);
}

TEST_F(Optimum, RouteIsTheSameWithOneThreadAndWithTwo) {
    wall({90, 0}, {110, 130});
    p.stack("Politika").SETRECORD({0, 0}, {200, 110}, 0, "");
    p.stack("Ekonom").SETRECORD({60, 120}, {80, 150}, 0, "");
    p.stack("City").SETRECORD({150, 30}, 1, 10, true, "");
    const TVysledekHledani one = find({10, 75}, {190, 75}, 1);
    for (int run = 0; run < 3; ++run) {
        const TVysledekHledani two = find({10, 75}, {190, 75}, 2);
        EXPECT_EQ(two.body, one.body);
        EXPECT_EQ(two.celkem, one.celkem);
    }
}

TEST_F(Optimum, ProofIsClaimedOnlyWhereNoRouteCanBeCheaper) {
    const TVysledekHledani empty = find({10, 10}, {150, 120});
    EXPECT_TRUE(empty.overeno);
    EXPECT_EQ(POPISVYSLEDKU(empty, ",").nazev, "nejlevnější trasa (ověřeno)");
    EXPECT_EQ(POPISVYSLEDKU(empty, ",").odchylka, "");
    // A thin obstacle across the way: the bound is close, and said.
    p.stack("Teren").SETRECORD({98, 20}, {102, 130}, 1, 0, "");
    const TVysledekHledani thin = find({10, 75}, {190, 75});
    EXPECT_FALSE(thin.overeno);
    EXPECT_LE(thin.dolniMez, thin.celkem);
    EXPECT_EQ(POPISVYSLEDKU(thin, ",").nazev, "nejlevnější nalezená trasa");
    EXPECT_EQ(POPISVYSLEDKU(thin, ",").odchylka, "nejvýš o 0,401 mil. Kč dražší než nejlevnější možná");
    // Behind a wall the bound is far off: nothing worth saying.
    wall({90, 0}, {110, 130});
    const TVysledekHledani walled = find({10, 75}, {190, 75});
    EXPECT_FALSE(walled.overeno);
    EXPECT_EQ(POPISVYSLEDKU(walled, ",").odchylka, "");
}

TEST(OptimumRandom, FoundRouteMatchesTheExactSearchOnSmallMaps) {
    std::mt19937 rng(21);
    double worst = 0, sum = 0;
    constexpr int kMaps = 12;
    for (int i = 0; i < kMaps; ++i) {
        Project p(40, 30);
        Optimum::scale(p);
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        auto rect = [&](const char* kind, int grade) {
            const TPoint a{pick(0, 34), pick(0, 24)};
            const TPoint b{a.X + pick(3, 14), a.Y + pick(3, 12)};
            p.stack(kind).SETRECORD(a, b, grade, 0, "");
        };
        for (int k = 0; k < 3; ++k) rect("Teren", (1 + 2 * pick(0, 2)));
        rect("Enviro", 5);
        rect("Politika", 0);
        rect("Ekonom", 0);
        rect("Ekonom", 0);
        const TPoint s{pick(0, 5), pick(0, 30)}, t{pick(35, 40), pick(0, 30)};
        THledani h(p.state);
        const TVysledekHledani r = h.najdi(s, t, {});
        ASSERT_EQ(r.stav, TStavHledani::Nalezeno) << r.chyba;
        const double exact = presnaTrasa(p.state, s, t).celkem;
        const double gap = r.celkem - exact;
        std::printf("map %d: found %.3f, exact %.3f, gap %.3f\n", i, r.celkem, exact, gap);
        worst = std::max(worst, gap);
        sum += gap;
        EXPECT_LE(gap, 0.05 + 0.01 * std::abs(exact)) << "map " << i;
    }
    std::printf("gaps: worst %.3f, mean %.4f mil. Kč\n", worst, sum / kMaps);
}

}  // namespace
