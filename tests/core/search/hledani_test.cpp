/*
 * Checks the search for the cheapest route against routes worked out by hand and against a sample
 * project. A test puts criteria into the project, runs find, and compares the result's cost items
 * and total with byHand, which prices the expected points with the same costing. That way the
 * choice of route is tested and not the price formula. Later tests cover refusal, cancelling,
 * taking the result over as the current route, and the corridor around it. In a result the start
 * is kept apart from body, which ends with the target.
 */
#include "core/files/kriteria.h"
#include "core/files/trasasoubor.h"
#include "core/report/souhrn.h"
#include "core/search/hledani.h"
#include "core/project.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace korvalin;

namespace {

// 200 x 150 pixels of 10 m each (1 : 100000 at 254 DPI): a straight pixel costs 0.005.
struct SearchMap : ::testing::Test {
    // The framework builds a new fixture for each test, so criteria and calibration changed in one
    // do not reach the next.
    Project p{200, 150};
    void SetUp() override {
        p.state.MPROF->MERITKO = 100000;
        p.state.MPROF->DPI = 254;
    }
    // The default ends are 180 pixels apart on a level line, so the plain route costs 180 × 0.005
    // = 0.9. The tests below measure their detours against that.
    TVysledekHledani find(TPoint s = {10, 75}, TPoint t = {190, 75}) {
        THledani h(p.state);
        return h.najdi(s, t, {});
    }
    // The total of a route worked out by hand, priced by the same costing.
    double byHand(TPoint s, const std::vector<TPoint>& points) {
        THledani h(p.state);
        return POLOZKY(h.cenaTrasy(s, points), *p.state.MPROF).celkem;
    }
};

// The hand-made routes are close to the best but not exactly it, so the total may differ by one
// percent either way. The margin uses the absolute value because a city's reward can make the
// total negative, and the small constant keeps it above zero when the total is 0.
void expectNear(double found, double hand) {
    EXPECT_LE(found, hand + std::abs(hand) * 0.01 + 1e-9);
    EXPECT_GE(found, hand - std::abs(hand) * 0.01 - 1e-9);
}

}  // namespace

TEST_F(SearchMap, EmptyMapGivesTheStraightLine) {
    const TVysledekHledani r = find({10, 10}, {150, 120});
    ASSERT_EQ(r.stav, TStavHledani::Nalezeno) << r.chyba;
    EXPECT_EQ(r.body, (std::vector<TPoint>{{150, 120}}));
    EXPECT_DOUBLE_EQ(r.celkem, byHand({10, 10}, {{150, 120}}));
    // back() on an empty vector is undefined, so the test has to stop here if there are no notes.
    ASSERT_FALSE(r.poznamky.empty());
    EXPECT_NE(r.poznamky.back().find("žádná kritéria"), std::string::npos);
}

TEST_F(SearchMap, DetoursAroundAnObstacleOnlyWhenCheaper) {
    // A tall grade-5 block costs 1.0 more to cross than the 0.18 of going round its end.
    p.stack("Teren").SETRECORD({90, 20}, {110, 130}, 5, 0, "");
    // The corners lie one pixel outside the block. The way is about 96.8 + 21 + 97.7 = 215.5
    // pixels, or 1.08 against about 1.9 straight through. Passing below the block is just as long,
    // so the total is compared and not the points.
    const double round = byHand({10, 75}, {{89, 19}, {110, 19}, {190, 75}});
    const TVysledekHledani r = find();
    ASSERT_EQ(r.stav, TStavHledani::Nalezeno);
    EXPECT_LT(round, byHand({10, 75}, {{190, 75}}));
    expectNear(r.celkem, round);
    EXPECT_EQ(r.cena.FTP5, 0);
}

// Crossing adds 0.04 to the plain 0.9. Going round the end at y = 19 takes about 213 pixels, or
// 1.06, so the straight line wins.
TEST_F(SearchMap, CrossesAThinObstacleWhenGoingRoundCostsMore) {
    p.stack("Teren").SETRECORD({98, 20}, {102, 130}, 1, 0, "");
    const double straight = byHand({10, 75}, {{190, 75}});
    EXPECT_DOUBLE_EQ(straight, 0.94);
    expectNear(find().celkem, straight);
}

TEST_F(SearchMap, CityRewardWorthADetourIsTaken) {
    // A political city of potential 10 pays 3.15; its ring reaches to y = 50.
    p.stack("City").SETRECORD({100, 15}, 1, 10, true, "");
    const TVysledekHledani r = find();
    ASSERT_EQ(r.stav, TStavHledani::Nalezeno);
    EXPECT_EQ(r.cena.CITY, 1);
    EXPECT_EQ(r.cena.ZKZC, 0);
    // Two legs of about 93.4 pixels cost 0.93, only 0.03 more than the straight line, and the
    // reward of 3.15 brings the total to about -2.22.
    expectNear(r.celkem, byHand({10, 75}, {{100, 50}, {190, 75}}));
}

TEST_F(SearchMap, CityRewardNotWorthTheDetourIsLeft) {
    // Potential 2 pays 0.03; reaching the ring costs about 0.1 more.
    p.stack("City").SETRECORD({100, 130}, 1, 2, false, "");
    const TVysledekHledani r = find();
    EXPECT_EQ(r.cena.CITY, 0);
    // Exactly the straight line's 180 × 0.005: even a slight bend towards the city would fail
    // here.
    EXPECT_DOUBLE_EQ(r.celkem, 0.9);
}

TEST_F(SearchMap, PoliticalZoneIsAvoided) {
    p.stack("Politika").SETRECORD({80, 40}, {120, 110}, 0, "");
    const TVysledekHledani r = find();
    EXPECT_EQ(r.cena.PLPM, 0);
    // y = 39 is one pixel above the zone. Passing below at y = 111 is also 36 pixels off the line
    // and costs the same, so either side satisfies the test.
    expectNear(r.celkem, byHand({10, 75}, {{80, 39}, {120, 39}, {190, 75}}));
}

TEST_F(SearchMap, ForbiddenCentreIsNeverEntered) {
    p.stack("City").SETRECORD({100, 75}, 4, 0, false, "");  // a centre of radius 20
    const TVysledekHledani r = find();
    ASSERT_EQ(r.stav, TStavHledani::Nalezeno);
    EXPECT_EQ(r.cena.ZKZC, 0);
    // The bend is at 22 pixels from the centre and not 20, because the legs pass closer than the
    // bend itself: 22 × 90 / 92.6 is about 21.4, still outside the radius. A bend at 20 pixels
    // would cut the circle at about 19.5.
    expectNear(r.celkem, byHand({10, 75}, {{100, 53}, {190, 75}}));
}

// The ban on centres gives way for the one the start lies in, as no route could begin otherwise.
// The entry is still counted in ZKZC, and the first note tells the user.
TEST_F(SearchMap, StartInsideACentreMayLeaveIt) {
    p.stack("City").SETRECORD({30, 75}, 4, 0, false, "");
    const TVysledekHledani r = find({30, 75}, {190, 75});
    ASSERT_EQ(r.stav, TStavHledani::Nalezeno) << r.chyba;
    EXPECT_GT(r.cena.ZKZC, 0);
    EXPECT_NE(r.poznamky.front().find("Start leží v zakázaném centru"), std::string::npos);
}

TEST_F(SearchMap, BadInputIsRefusedInCzech) {
    // A ring of centres around (150, 75).
    for (int a = 0; a < 16; ++a)
        p.stack("City").SETRECORD({150 + int(std::lround(30 * std::cos(a * M_PI / 8))),
                                   75 + int(std::lround(30 * std::sin(a * M_PI / 8)))},
                                  3, 0, false, "");
    // The first five cases are refused for their ends alone; 201 and 151 are one past the map's
    // size. Only the last needs the ring: its 16 centres stand about 11.7 pixels apart (2 × 30 ×
    // sin 11.25°) and close off the target.
    const struct {
        TPoint s, t;
        const char* message;
    } cases[] = {
        {UNSET_POINT, {190, 75}, "Nejdřív zadejte start i cíl trasy."},
        {{10, 75}, UNSET_POINT, "Nejdřív zadejte start i cíl trasy."},
        {{201, 75}, {190, 75}, "Start leží mimo mapu."},
        {{10, 75}, {10, 151}, "Cíl leží mimo mapu."},
        {{10, 75}, {10, 75}, "Start a cíl jsou totožné: není co hledat."},
        {{10, 75}, {150, 75}, "Trasu nelze najít: start nebo cíl je obklopen zakázanými centry měst."},
    };
    for (const auto& c : cases) {
        const TVysledekHledani r = find(c.s, c.t);
        EXPECT_EQ(r.stav, TStavHledani::Chyba);
        EXPECT_EQ(r.chyba, c.message);
        EXPECT_TRUE(r.body.empty());
    }
}

// With DPI 0 lengths cost nothing, so any detour is free. The zone touches the top edge, which
// leaves the way below y = 110, and the total is exactly 0 once the fee is avoided.
TEST_F(SearchMap, WithoutScaleOnlyFeesAndRewardsCount) {
    p.state.MPROF->DPI = 0;
    p.stack("Politika").SETRECORD({80, 0}, {120, 110}, 0, "");
    const TVysledekHledani r = find();
    ASSERT_EQ(r.stav, TStavHledani::Nalezeno);
    EXPECT_EQ(r.cena.PLPM, 0);
    EXPECT_EQ(r.celkem, 0);
    EXPECT_NE(r.poznamky.front().find("Měřítko nebo DPI je 0"), std::string::npos);
}

TEST_F(SearchMap, CancelledRunReportsIt) {
    // Set before the search begins. The control structure holds only its address, so the flag has
    // to outlive the call to najdi.
    std::atomic<bool> stop{true};
    THledani h(p.state);
    const TVysledekHledani r = h.najdi({10, 75}, {190, 75}, TRizeni{&stop, {}});
    // A small map may finish before the first check; a run that stops says so.
    if (r.stav != TStavHledani::Nalezeno) {
        EXPECT_EQ(r.stav, TStavHledani::Zruseno);
        EXPECT_EQ(r.chyba, "Hledání nejlevnější trasy bylo zrušeno.");
    }
}

// The old route has already marked the city as reached. If that mark survived the takeover, the
// new route would not earn the reward again and its cost would fall short of the one the search
// reported.
TEST_F(SearchMap, TakingOverReplacesTheRouteAndItsMarks) {
    p.stack("City").SETRECORD({100, 15}, 1, 10, true, "");
    p.state.DBCESTA = std::make_unique<TTrasa>(p.state);
    p.state.DBCESTA->SETSTARTPOINT("10, 75");
    p.state.DBCESTA->SETFINISHPOINT("190, 75");
    p.state.DBCESTA->SETCESTA({100, 50}, "");  // marks the city as reached
    const TVysledekHledani r = find();
    PREVEZMITRASU(p.state, r);
    // Taken after the takeover, so that it refers to the route DBCESTA holds then, even if the
    // object was exchanged.
    const TTrasa& route = *p.state.DBCESTA;
    ASSERT_EQ(route.GETSIZE(), int(r.body.size()));
    EXPECT_EQ(route.GETSTARTPOINT(), (TPoint{10, 75}));
    // Segments are numbered from 1, so GETSIZE() is the last one.
    EXPECT_EQ(route.GETUSEK(route.GETSIZE()).RCESTA, route.GETFINISHPOINT());
    EXPECT_EQ(p.state.EStartText, "10, 75");
    // The city counts once again, for the new route.
    EXPECT_EQ(route.GETCELATRASACENA(), r.cena);
}

TEST_F(SearchMap, CorridorHoldsTheRouteAndWidensWithTheMargin) {
    p.stack("Teren").SETRECORD({90, 20}, {110, 130}, 5, 0, "");
    const TVysledekHledani r = find();
    EXPECT_TRUE(r.vKoridoru(10, 75, 0));
    EXPECT_TRUE(r.vKoridoru(100, 19, 1));
    EXPECT_FALSE(r.vKoridoru(100, 75, 5));
    size_t narrow = 0, wide = 0;
    for (int y = 0; y <= 150; ++y)
        for (int x = 0; x <= 200; ++x) {
            // The bool adds 0 or 1, so the sums count the points inside. Both edges are included,
            // 201 × 151 points in all.
            narrow += r.vKoridoru(x, y, 1);
            wide += r.vKoridoru(x, y, 10);
        }
    EXPECT_LT(narrow, wide);
}

// The sample project: its map's criteria, the calibration it is drawn for, its route.
static void openSample(Project& p) {
    const std::string dir = KORVALIN_EXAMPLES;
    // A fatal assertion leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop the test as well.
    ASSERT_TRUE(LOADCENMAP(p.state, dir + "/mapa.png"));
    // Set after the criteria are loaded, so these values hold whatever the load has put there.
    p.state.MPROF->MERITKO = 50000;
    p.state.MPROF->DPI = 100;
    ASSERT_TRUE(loadRouteFile(p.state, dir + "/trasa.mpt"));
}

TEST(SearchSample, FoundRouteIsCheaperThanTheSampleRoute) {
    Project p(1600, 1200);
    ASSERT_NO_FATAL_FAILURE(openSample(p));
    const TTrasa& route = *p.state.DBCESTA;
    // Priced before the search, to be compared again at the end: the search works on the same
    // project state and must leave the current route and its marks alone.
    const double student = POLOZKY(route.GETCELATRASACENA(), *p.state.MPROF).celkem;

    THledani h(p.state);
    const TVysledekHledani r = h.najdi(route.GETSTARTPOINT(), route.GETFINISHPOINT(), {});
    ASSERT_EQ(r.stav, TStavHledani::Nalezeno) << r.chyba;
    EXPECT_LT(r.celkem, student);
    EXPECT_LE(r.body.size(), size_t(MAXT));
    EXPECT_EQ(r.body.back(), route.GETFINISHPOINT());
    EXPECT_EQ(r.cena.ZKZC, 0);
    // The student's route and its marks are as they were.
    EXPECT_EQ(POLOZKY(route.GETCELATRASACENA(), *p.state.MPROF).celkem, student);
}

TEST_F(SearchMap, CorridorFollowsTheRewardDetourNotTheStraightLine) {
    p.stack("City").SETRECORD({100, 15}, 1, 10, true, "");
    const TVysledekHledani r = find();
    ASSERT_EQ(r.cena.CITY, 1);
    // body lacks the start, so the first segment has to begin from r.start. The check takes the
    // middle of each segment, where a corridor drawn elsewhere would show.
    TPoint a = r.start;
    for (TPoint b : r.body) {
        EXPECT_TRUE(r.vKoridoru((a.X + b.X) / 2, (a.Y + b.Y) / 2, 1)) << b.X << ", " << b.Y;
        a = b;
    }
    // The middle of the straight line is cheapest of all additively, but far off the route.
    EXPECT_FALSE(r.vKoridoru(100, 75, 5));
}

TEST(SearchSample, SampleRouteFoundLiesInItsOwnCorridor) {
    Project p(1600, 1200);
    ASSERT_NO_FATAL_FAILURE(openSample(p));
    THledani h(p.state);
    const TVysledekHledani r = h.najdi(p.state.DBCESTA->GETSTARTPOINT(), p.state.DBCESTA->GETFINISHPOINT(), {});
    ASSERT_EQ(r.stav, TStavHledani::Nalezeno) << r.chyba;
    // Every tenth of each segment, at the narrowest corridor.
    TPoint a = r.start;
    for (TPoint b : r.body) {
        for (int k = 0; k <= 10; ++k) {
            // k = 0 and k = 10 give the exact ends. In between, integer division drops the
            // fraction, so a point can be up to a pixel off the line, which the corridor has to
            // bear.
            const int x = a.X + (b.X - a.X) * k / 10, y = a.Y + (b.Y - a.Y) * k / 10;
            EXPECT_TRUE(r.vKoridoru(x, y, 5)) << x << ", " << y;
        }
        a = b;
    }
    size_t inside = 0;
    for (int y = 0; y <= 1200; y += 4)
        for (int x = 0; x <= 1600; x += 4) inside += r.vKoridoru(x, y, 5);
    // Every fourth pixel gives 401 × 301 = 120701 samples, and fewer than a quarter may lie
    // inside. Without this limit a corridor covering the whole map would pass the checks above.
    EXPECT_LT(inside, size_t(401 * 301 / 4));
}
