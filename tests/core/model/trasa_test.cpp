/*
 * Tests how a route is walked, priced, marked, limited and drawn. USEKCESTYSOUCET walks the map
 * cells under a segment and adds them up, USEKCESTYCENA turns the sums into prices by the profile,
 * and GETUSEKCENA gives the price of a segment. SETCESTA appends a segment and marks the objects
 * it reached with its number, so that later segments do not pay for them again. The marks live in
 * the registries of the state and not in the route, which is why deleting a segment, DESTROY and
 * plain release are tested apart.
 */
#include "doubles/recording.h"
#include "core/model/state.h"
#include "core/model/trasa.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

using namespace korvalin;

namespace {

// The run of spaces belongs to the text, as the test compares the whole string.
const char* const kLengthQuestion =
    "Nelze vypočítat délku cesty, chybné vstupní parametry (DPI, Měřítko mapy).      "
    "Tuto informaci již nezobrazovat?";

// A 500 x 500 map at 1:50000 and 100 DPI, with an empty route.
struct RouteFixture : ::testing::Test {
    // Declared before the state because members are built in this order and the state receives it
    // in its constructor.
    RecordingNotifier notifier;
    TState state{notifier};
    // Borrowed from state.DBCESTA. It is stale once a test puts another route there.
    TTrasa* route = nullptr;

    void SetUp() override {
        state.CENOVAMAPA = std::make_unique<TCenovaMapa>(500, 500, state.MESTA);
        state.createStacks();
        state.MPROF->MERITKO = 50000;
        state.MPROF->DPI = 100;
        state.DBCESTA = std::make_unique<TTrasa>(state);
        route = state.DBCESTA.get();
    }

    // Packs a cell and writes it straight into the map, bypassing the stacks. The whole cell is
    // replaced, so fields not given become 0. Each value must fit its field, since nothing masks
    // it and spare bits would run into a neighbour. The casts widen before shifting.
    void cell(int x, int y, const TCENREC& c) {
        uint64_t v = uint64_t(c.CITY) << TCenovaMapa::SH_CITY | uint64_t(c.PLPM) << TCenovaMapa::SH_PLPM |
                     uint64_t(c.EKPM) << TCenovaMapa::SH_EKPM | uint64_t(c.ENP) << TCenovaMapa::SH_ENP |
                     uint64_t(c.FTP) << TCenovaMapa::SH_FTP | uint64_t(c.REKA) << TCenovaMapa::SH_REKA |
                     uint64_t(c.ZKZC) << TCenovaMapa::SH_ZKZC;
        state.CENOVAMAPA->setRaw(state.CENOVAMAPA->index(x, y), v);
    }
    // A horizontal strip of cells x0..x1-1 on row y.
    void strip(int x0, int x1, int y, const TCENREC& c) {
        for (int x = x0; x < x1; ++x) cell(x, y, c);
    }
    // Founds an object from a blank record and sets its totals by hand. Nothing is burnt into the
    // map, so the test has to write the returned number into cells itself.
    int city(int persons, int polcity) {
        TRecord r;
        const int n = state.MESTA.SETOBJ(r, 0);
        state.MESTA.OBJ(n).PERSONS = persons;
        state.MESTA.OBJ(n).POLCITY = polcity;
        return n;
    }
    void start(int x, int y) { route->SETSTARTPOINT(std::to_string(x) + ", " + std::to_string(y)); }
};

using Cells = std::set<std::pair<int, int>>;

}  // namespace

TEST_F(RouteFixture, DiagonalOf500PixelsIsPricedPerKilometre) {
    // The map has cells 0 to 500 on both axes, 501 each way.
    for (int y = 0; y <= 500; ++y) strip(0, 501, y, TCENREC{.REKA = 1});
    const TRecCesta walk = route->USEKCESTYSOUCET({0, 0}, {300, 400});
    EXPECT_EQ(walk.RPOCELT.REKA, 400);  // one cell per step of the longer axis
    // 500 pixels at 100 DPI are 5 inches or 12.7 cm, and at 1:50000 that is 6.35 km. Spread over
    // 400 steps it makes 0.015875 km per cell.
    EXPECT_DOUBLE_EQ(walk.RPOCELT.DELKA, 6.35);
    EXPECT_DOUBLE_EQ(walk.RKOFLINE, 0.015875);

    TRecCesta sums;
    sums.RKOFLINE = 0.015875;
    sums.RPOCELT.REKA = 100;
    sums.RPOCELT.FTP5 = 40;
    sums.RPOCELT.DELKA = 6.35;
    const TCESTAREC priced = route->USEKCESTYCENA(sums);
    // 100 cells x 0.015875 km x price 2.
    EXPECT_DOUBLE_EQ(priced.REKA, 3.175);
    // 40 cells x 0.015875 km x grade 5 x price 1. The length in the next check is passed on
    // without a price.
    EXPECT_DOUBLE_EQ(priced.FTP5, 3.175);
    EXPECT_DOUBLE_EQ(priced.DELKA, 6.35);
    EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(RouteFixture, PricesEveryFieldByTheProfile) {
    TRecCesta s;
    // Cells of rivers, ENP and FTP are multiplied by this length: ENP3 is 2 x 0.5 x 3 = 3. Zones
    // and cities are priced by count, so PLPM is 2 x 3 = 6 whatever the length. CITY, ZKZC and
    // DELKA pass through as they are.
    s.RKOFLINE = 0.5;
    s.RPOCELT = {.REKA = 2, .PLPM = 2, .EKPM = 1, .ENP1 = 1, .ENP3 = 2, .ENP5 = 3, .FTP1 = 4,
                 .FTP3 = 5, .FTP5 = 6, .CITY = 2, .PLPC = 1, .EKPC = 120, .ZKZC = 7, .DELKA = 9};
    const TCESTAREC want{.REKA = 2, .PLPM = 6, .EKPM = 5, .ENP1 = 0.5, .ENP3 = 3, .ENP5 = 7.5,
                         .FTP1 = 2, .FTP3 = 7.5, .FTP5 = 15, .CITY = 2, .PLPC = 3, .EKPC = 1.8,
                         .ZKZC = 7, .DELKA = 9};
    EXPECT_EQ(route->USEKCESTYCENA(s), want);
}

TEST_F(RouteFixture, CityIsPaidOnceWithItsPopulationAndPolitics) {
    const int k = city(120, 1);
    // The city fills 20 cells but counts as one object, with 120 x 0.015 = 1.8 for its persons.
    // ZKZC is summed by cell and so reaches 20.
    strip(20, 40, 10, TCENREC{.CITY = uint16_t(k), .ZKZC = 1});
    const TCESTAREC u = route->GETUSEKCENA({10, 10}, {60, 10});
    EXPECT_EQ(u.CITY, 1);
    EXPECT_DOUBLE_EQ(u.EKPC, 1.8);
    EXPECT_DOUBLE_EQ(u.PLPC, 3);
    EXPECT_EQ(u.ZKZC, 20);
}

// Leaving out the end cell matters when segments are joined: the next one starts there, so the
// shared cell is counted once.
TEST_F(RouteFixture, WalkReadsStartCellsButNotTheEnd) {
    struct Case { TPoint s, e; Cells want; } cases[] = {
        {{10, 10}, {20, 10}, {{10,10},{11,10},{12,10},{13,10},{14,10},{15,10},{16,10},{17,10},{18,10},{19,10}}},
        {{20, 10}, {10, 10}, {{20,10},{19,10},{18,10},{17,10},{16,10},{15,10},{14,10},{13,10},{12,10},{11,10}}},
        {{5, 2}, {5, 6}, {{5,2},{5,3},{5,4},{5,5}}},
        {{3, 3}, {0, 0}, {{3,3},{2,2},{1,1}}},
        {{4, 4}, {4, 4}, {}},
    };
    for (const auto& c : cases) {
        Cells seen;
        // Finds the cells a walk reads by marking one at a time and seeing whether the sum notices
        // it. Each cell is blanked again before the next, so a sum of 1 can come only from (x, y).
        for (int y = 0; y <= 21; ++y)
            for (int x = 0; x <= 21; ++x) {
                cell(x, y, TCENREC{.FTP = 1});
                if (route->USEKCESTYSOUCET(c.s, c.e).RPOCELT.FTP1 == 1) seen.insert({x, y});
                cell(x, y, TCENREC{});
            }
        EXPECT_EQ(seen, c.want) << c.s.X << "," << c.s.Y << " -> " << c.e.X << "," << c.e.Y;
    }
}

TEST_F(RouteFixture, SlantedWalkTakesOneCellPerStepAlongTheLongerAxis) {
    // The count is the larger of the two distances: from (2, 9) to (5, 0) it is 9, not 3, and the
    // direction does not matter.
    struct Case { TPoint s, e; int n; } cases[] = {
        {{0, 0}, {7, 3}, 7}, {{7, 3}, {0, 0}, 7}, {{2, 9}, {5, 0}, 9}, {{0, 0}, {1, 20}, 20},
    };
    for (const auto& c : cases) {
        for (int y = 0; y <= 21; ++y) strip(0, 22, y, TCENREC{.FTP = 3});
        const TRecCesta walk = route->USEKCESTYSOUCET(c.s, c.e);
        EXPECT_EQ(walk.RPOCELT.FTP3, c.n) << c.e.X << "," << c.e.Y;
        // The end cell alone is never read; the start cell always is.
        for (int y = 0; y <= 21; ++y) strip(0, 22, y, TCENREC{});
        cell(c.e.X, c.e.Y, TCENREC{.FTP = 3});
        EXPECT_EQ(route->USEKCESTYSOUCET(c.s, c.e).RPOCELT.FTP3, 0);
        cell(c.e.X, c.e.Y, TCENREC{});
        cell(c.s.X, c.s.Y, TCENREC{.FTP = 3});
        EXPECT_EQ(route->USEKCESTYSOUCET(c.s, c.e).RPOCELT.FTP3, 1);
        cell(c.s.X, c.s.Y, TCENREC{});
    }
}

TEST_F(RouteFixture, ZeroLengthSegmentCostsNothing) {
    cell(4, 4, TCENREC{.REKA = 1, .FTP = 5});
    const TRecCesta walk = route->USEKCESTYSOUCET({4, 4}, {4, 4});
    EXPECT_EQ(walk.RPOCELT, TCESTAREC{});
    // With no steps, length divided by steps would be 0 / 0, so the length per cell has to be a
    // plain 0.
    EXPECT_EQ(walk.RKOFLINE, 0);
    EXPECT_EQ(route->USEKCESTYCENA(walk), TCESTAREC{});
}

TEST_F(RouteFixture, MissingCalibrationKeepsZonesAndAsksUntilYes) {
    // Without DPI no length can be worked out, so prices that depend on it drop to 0 while the
    // zone still costs its fixed 3.
    state.MPROF->DPI = 0;
    const int z = state.POLZONY.SETOBJ({0, 0}, {10, 10});
    strip(0, 30, 5, TCENREC{.REKA = 1, .PLPM = uint16_t(z)});
    // One answer for each question expected. The third pass must not ask, as Yes was given in the
    // second.
    notifier.answers = {TButton::No, TButton::Yes};
    for (int i = 0; i < 3; ++i) {
        const TCESTAREC u = route->GETUSEKCENA({0, 5}, {30, 5});
        EXPECT_EQ(u.DELKA, 0);
        EXPECT_EQ(u.REKA, 0);
        EXPECT_EQ(u.PLPM, 3);
    }
    ASSERT_EQ(notifier.questions.size(), 2u);  // No asks again, Yes silences it
    EXPECT_EQ(notifier.questions[0].caption, "Chyba parametrů");
    EXPECT_EQ(notifier.questions[0].text, kLengthQuestion);
    EXPECT_EQ(notifier.questions[0].buttons, (std::vector<TButton>{TButton::Yes, TButton::No}));
    // The Yes is remembered in the state, not in the route.
    EXPECT_EQ(state.SMPAR, 1);
}

TEST_F(RouteFixture, ObjectsCountOncePerRouteUntilTheirSegmentGoes) {
    const int k = city(10, 0);
    const int zone = state.EKNZONY.SETOBJ({0, 0}, {1, 1});
    // City and zone share a band at x = 10 to 19 over rows 0 to 30. Segment 1 ends at x = 5, short
    // of it.
    for (int y = 0; y <= 30; ++y) strip(10, 20, y, TCENREC{.EKPM = uint16_t(zone), .CITY = uint16_t(k)});
    start(0, 5);
    route->SETCESTA({5, 5}, "");
    route->SETCESTA({30, 5}, "");   // segment 2 reaches city and zone
    route->SETCESTA({0, 20}, "");   // segment 3 crosses them again
    EXPECT_EQ(route->GETUSEKCENA(2).CITY, 1);
    EXPECT_EQ(route->GETUSEKCENA(2).EKPM, 5);
    EXPECT_EQ(route->GETUSEKCENA(3).CITY, 0);
    EXPECT_EQ(route->GETUSEKCENA(3).EKPM, 0);
    // The mark stays 2 after segment 3 crosses the band, because the first segment to reach an
    // object keeps it.
    EXPECT_EQ(state.MESTA.OBJ(k).USETRASA, 2);
    EXPECT_EQ(state.EKNZONY.OBJ(zone).USETRASA, 2);

    // The preview neither marks nor depends on being repeated.
    const TCESTAREC preview = route->GETUSEKCENA({0, 25}, {30, 25});
    EXPECT_EQ(route->GETUSEKCENA({0, 25}, {30, 25}), preview);
    // The preview sees the marks of the stored route, so a city already paid for is free in it.
    EXPECT_EQ(preview.CITY, 0);
    EXPECT_EQ(state.MESTA.OBJ(k).USETRASA, 2);

    route->DELUSEK(3);
    // Segment 3 marked nothing, so deleting it must leave the marks of segment 2 alone.
    EXPECT_EQ(state.MESTA.OBJ(k).USETRASA, 2);
    route->DELUSEK(2);
    EXPECT_EQ(state.MESTA.OBJ(k).USETRASA, 0);
    EXPECT_EQ(state.EKNZONY.OBJ(zone).USETRASA, 0);
    EXPECT_EQ(route->GETSIZE(), 1);
    // The freed slot is reset, not merely left beyond the size.
    EXPECT_EQ(route->GETUSEK(2).RCESTA, UNSET_POINT);
    EXPECT_EQ(route->GETUSEK(2).RPOCELT, TCESTAREC{});
    // The route now ends where segment 1 ends, and the next segment would start from there.
    EXPECT_EQ(route->GETENDTRASPOINT(), (TPoint{5, 5}));
}

TEST_F(RouteFixture, OnlyDestroyClearsTheMarks) {
    const int k = city(10, 0);
    strip(0, 10, 0, TCENREC{.CITY = uint16_t(k)});
    start(0, 0);
    route->SETCESTA({10, 0}, "");
    // Marks outlive the route that set them. From here on the fixture's route pointer must not be
    // used.
    state.DBCESTA = std::make_unique<TTrasa>(state);  // released without DESTROY
    EXPECT_EQ(state.MESTA.OBJ(k).USETRASA, 1);
    // The new route has no segments, yet DESTROY still clears the mark left by the old one.
    state.DBCESTA->DESTROY();
    EXPECT_EQ(state.MESTA.OBJ(k).USETRASA, 0);
}

TEST_F(RouteFixture, DeletingFromAnEmptyRouteOnlyTells) {
    route->DELUSEK(1);
    // The size must stay at 0 and not fall below it.
    EXPECT_EQ(route->GETSIZE(), 0);
    EXPECT_EQ(notifier.messages, std::vector<std::string>{"Všechny objekty smazány"});
}

TEST_F(RouteFixture, HoldsFourHundredSegments) {
    start(0, 0);
    // The target alternates between (1, 0) and (0, 0), so each segment is one pixel long and the
    // route stays on the map.
    for (int i = 1; i <= MAXT; ++i) route->SETCESTA({i % 2, 0}, "");
    EXPECT_EQ(route->GETSIZE(), 400);
    // A percentage: 400 of 400.
    EXPECT_EQ(route->GETOBSAZENOST(), 100);
    EXPECT_TRUE(notifier.messages.empty());
    route->SETCESTA({5, 5}, "");
    EXPECT_EQ(route->GETSIZE(), 400);
    EXPECT_EQ(notifier.messages,
              std::vector<std::string>{"Nelze objekt přidat, překročen maximální počet objektů. setPoint"});
}

TEST_F(RouteFixture, RoutePointsOffTheMapAreRefused) {
    // The limits are inclusive: on a 500 x 500 map 500 is the last valid coordinate and 501 the
    // first one refused.
    struct Case { TPoint p; bool accepted; } cases[] = {
        {{500, 500}, true}, {{0, 0}, true}, {{501, 0}, false}, {{0, 501}, false},
        {{-1, 5}, false},   {{5, -1}, false}, {{-1, -1}, false},
    };
    start(0, 0);
    for (const auto& c : cases) {
        notifier.messages.clear();
        const int before = route->GETSIZE();
        route->SETCESTA(c.p, "x");
        // Accepted points stay in the route from case to case, so the size is compared with the
        // one just before the call.
        EXPECT_EQ(route->GETSIZE(), before + (c.accepted ? 1 : 0)) << c.p.X << "," << c.p.Y;
        const std::string offMap = "Bod trasy " + std::to_string(c.p.X) + ", " + std::to_string(c.p.Y) +
                                   " leží mimo mapu 500 × 500. Chyba vkládaných dat (chTTSetCesta).";
        EXPECT_EQ(notifier.messages, c.accepted ? std::vector<std::string>{} : std::vector<std::string>{offMap})
            << c.p.X << "," << c.p.Y;
    }
}

TEST_F(RouteFixture, StartAndTargetOffTheMapAreUnset) {
    const std::string fmt = "Chybný formát souřadnic vkládaného bodu. Př. x, y";
    // A null message means that nothing may be reported. (-1, -1) is unset silently, while (5, -3)
    // and (-2, 7) are unset with a message.
    struct Case { const char* text; TPoint want; const char* startMsg; const char* finishMsg; } cases[] = {
        {"35, 402", {35, 402}, nullptr, nullptr},
        {"500,500", {500, 500}, nullptr, nullptr},
        {"-1, -1", UNSET_POINT, nullptr, nullptr},  // the unset marker of a route file
        {"501, 0", UNSET_POINT, "Počáteční bod 501, 0 leží mimo mapu 500 × 500. Chyba vkládaných dat (chTTSetsPoint).",
         "Cílový bod 501, 0 leží mimo mapu 500 × 500. Chyba vkládaných dat (chTTSetfPoint)."},
        {"0, 501", UNSET_POINT, "Počáteční bod 0, 501 leží mimo mapu 500 × 500. Chyba vkládaných dat (chTTSetsPoint).",
         "Cílový bod 0, 501 leží mimo mapu 500 × 500. Chyba vkládaných dat (chTTSetfPoint)."},
        {"5, -3", UNSET_POINT, "Počáteční bod 5, -3 leží mimo mapu 500 × 500. Chyba vkládaných dat (chTTSetsPoint).",
         "Cílový bod 5, -3 leží mimo mapu 500 × 500. Chyba vkládaných dat (chTTSetfPoint)."},
        {"-2, 7", UNSET_POINT, "Počáteční bod -2, 7 leží mimo mapu 500 × 500. Chyba vkládaných dat (chTTSetsPoint).",
         "Cílový bod -2, 7 leží mimo mapu 500 × 500. Chyba vkládaných dat (chTTSetfPoint)."},
        {"12", UNSET_POINT, fmt.c_str(), fmt.c_str()},
    };
    for (const auto& c : cases) {
        notifier.messages.clear();
        // Both ends start as a valid point, so an unset result must have been written by the call.
        route->SPOINT = route->FPOINT = {1, 1};
        route->SETSTARTPOINT(c.text);
        route->SETFINISHPOINT(c.text);
        EXPECT_EQ(route->GETSTARTPOINT(), c.want) << c.text;
        EXPECT_EQ(route->GETFINISHPOINT(), c.want) << c.text;
        std::vector<std::string> want;
        // The start is set first, so its message comes first.
        if (c.startMsg) want = {c.startMsg, c.finishMsg};
        EXPECT_EQ(notifier.messages, want) << c.text;
    }
}

TEST_F(RouteFixture, EndPointsAndSetState) {
    EXPECT_FALSE(route->ZADANEES());
    EXPECT_EQ(route->GETENDTRASPOINT(), UNSET_POINT);
    // Written straight into the field, because SETSTARTPOINT would refuse this point and unset it.
    route->SPOINT = {5, -3};  // only the x coordinates decide
    route->SETFINISHPOINT("9, 9");
    EXPECT_TRUE(route->ZADANEES());
    start(3, 4);
    EXPECT_EQ(route->GETENDTRASPOINT(), (TPoint{3, 4}));
    for (int i = 0; i < 3; ++i) route->SETCESTA({7, 7}, "");
    // 3 of 400 segments are 0.75 percent. The expected 0 shows that the fraction is cut off, as
    // rounding would give 1.
    EXPECT_EQ(route->GETOBSAZENOST(), 0);
}

TEST_F(RouteFixture, SdelkaFromScaleAndDpi) {
    EXPECT_DOUBLE_EQ(route->SDELKA(0, 0, 300, 400), 6.35);
    EXPECT_DOUBLE_EQ(route->SDELKA(300, 400, 0, 0), 6.35);
    EXPECT_EQ(route->SDELKA(7, 7, 7, 7), 0);
    EXPECT_TRUE(notifier.questions.empty());
}

TEST_F(RouteFixture, WholeRouteIsTheSumOfItsSegments) {
    EXPECT_EQ(route->GETCELATRASACENA(), TCESTAREC{});
    // River everywhere, so each of the two segments counts 400 river cells and is 6.35 km long.
    // Together that is 12.7 km and a river price of 25.4.
    for (int y = 0; y <= 500; ++y) strip(0, 501, y, TCENREC{.REKA = 1});
    start(0, 0);
    route->SETCESTA({300, 400}, "a");
    route->SETCESTA({0, 0}, "b");
    const TCESTAREC total = route->GETCELATRASACENA();
    EXPECT_DOUBLE_EQ(total.DELKA, 12.7);
    EXPECT_DOUBLE_EQ(total.REKA, 2 * 0.015875 * 2 * 400);
    EXPECT_EQ(route->GETUSEK(1).MPOPIS, "a");
}

TEST_F(RouteFixture, DrawsItsPolylineInTheRouteColour) {
    start(1, 2);
    route->SETCESTA({10, 2}, "");
    route->SETCESTA({10, 20}, "");
    RecordingCanvas canvas;
    // The pen starts out different in width, mode and style, so the drawing has to set all three
    // itself.
    canvas.pen.width = 5;
    canvas.pen.mode = TPenMode::NotXor;
    canvas.pen.style = TPenStyle::Dash;
    route->KRESLIALL(canvas);
    // Two segments give two lines, the first from the start point and the second from where the
    // first one ended.
    ASSERT_EQ(canvas.figures.size(), 2u);
    const TPen want{TPenStyle::Solid, 1, TPenMode::Copy, TColor::fromValue(10370)};
    EXPECT_EQ(canvas.figures[0].pen, want);
    EXPECT_EQ(canvas.figures[0].a, (TPoint{1, 2}));
    EXPECT_EQ(canvas.figures[0].b, (TPoint{10, 2}));
    EXPECT_EQ(canvas.figures[1].a, (TPoint{10, 2}));
    EXPECT_EQ(canvas.figures[1].b, (TPoint{10, 20}));
}
