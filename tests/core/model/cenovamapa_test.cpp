/*
 * Compares a price map cell by cell with small formulas for rectangles, river bands and city
 * discs. MapFixture supplies an empty map, its city registry and a notifier that records messages;
 * tests write figures into the map and read the cells back with GET. SETCITY gets an object number
 * through the registry and writes it into the disc, while ZAPISCITY is handed the number by the
 * caller. The Footprint test needs no map: it checks the rows of a band against plain distances.
 * Cells run from 0 to the width and height inclusive, so a map 200 wide has 201 columns.
 */
#include "core/model/cenovamapa.h"
#include "core/model/footprint.h"
#include "core/model/objects.h"
#include "doubles/recording.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

using namespace korvalin;

namespace {

struct MapFixture {
    // Members are initialised in the order they are declared, and each one here takes the one
    // before it: the registry needs the notifier and the map needs the registry. Reordering the
    // fields would pass an object that is not yet constructed.
    explicit MapFixture(int w = 200, int h = 150) : mesta(n), map(w, h, mesta) {}
    RecordingNotifier n;
    TObjects mesta;
    TCenovaMapa map;
};

// Sets just the fields the city tests vary: the centre point, the two sizes and the political
// flag. With sizes a and b the centre disc has radius 5a and the whole disc 5a + 3b, so sizes 2
// and 4 give 10 and 22.
TRecord city(TPoint at, int stred, int ekonom, bool pol = false) {
    TRecord r;
    r.PBOD = at;
    r.MSTSTRED = stred;
    r.MSTEKONOM = ekonom;
    r.MSTPOL = pol;
    return r;
}

// Every cell of the window x0..x1, y0..y1 against a predicate.
void expectCells(const TCenovaMapa& m, int x0, int y0, int x1, int y1,
                 const std::function<int(const TCENREC&)>& field,
                 const std::function<int(int, int)>& want, const std::string& what) {
    // A failed ASSERT returns from this helper only, so one bad window gives one message and the
    // calling test goes on to its next check.
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            ASSERT_EQ(field(m.GET(x, y)), want(x, y)) << what << " at (" << x << ", " << y << ")";
}

}  // namespace

TEST(CenovaMapa, FreshMapIsZeroOverItsExtent) {
    MapFixture f(800, 600);
    EXPECT_EQ(f.map.HROZMER, 800);
    EXPECT_EQ(f.map.VROZMER, 600);
    // Both ends of the extent are cells, hence 801 columns and 601 rows for 800 by 600, at five
    // bytes a cell.
    EXPECT_EQ(f.map.bytes(), size_t(801) * 601 * 5 + 8);
    for (TPoint p : {TPoint{0, 0}, TPoint{800, 600}, TPoint{400, 300}, TPoint{4000, 4000}})
        EXPECT_EQ(f.map.GET(p.X, p.Y), TCENREC{});
}

TEST(CenovaMapa, SetAreaWritesHalfOpenRectangleOfItsKind) {
    using K = TKriterium;
    // The same 3 by 2 cells from each pair of opposite corners: the corners are put in order
    // first, then the larger x and y are left out. Corners (10, 20) and (13, 22) in any
    // arrangement give columns 10 to 12 and rows 20 to 21.
    struct Case { TPoint a, b; K kind; } cases[] = {
        {{10, 20}, {13, 22}, K::Teren}, {{13, 22}, {10, 20}, K::Teren}, {{13, 20}, {10, 22}, K::Enviro},
        {{10, 22}, {13, 20}, K::Ekonom}, {{10, 20}, {13, 22}, K::Politika},
    };
    for (const auto& c : cases) {
        MapFixture f;
        f.map.SETAREA(c.a, c.b, 5, c.kind);
        const std::string k = druh(c.kind).name;
        auto field = [k](const TCENREC& r) {
            return k == "Teren" ? r.FTP : k == "Enviro" ? r.ENP : k == "Ekonom" ? r.EKPM : r.PLPM;
        };
        // The sum of the six fields that the kind does not own. It has to stay 0 inside the
        // rectangle as well, which shows that writing one field does not spill into its
        // neighbours.
        auto other = [&](const TCENREC& r) { return r.REKA + r.PLPM + r.EKPM + r.ENP + r.FTP + r.CITY + r.ZKZC - field(r); };
        auto in = [](int x, int y) { return x >= 10 && x <= 12 && y >= 20 && y <= 21 ? 5 : 0; };
        expectCells(f.map, 0, 0, 30, 30, field, in, k);
        expectCells(f.map, 0, 0, 30, 30, other, [](int, int) { return 0; }, k + " others");
    }
}

TEST(CenovaMapa, SetAreaThatWritesNothing) {
    using K = TKriterium;
    // Two rectangles without width or height, which hold no cell because the far side is left out,
    // and two kinds that SETAREA does not write even over a real area: rivers and cities go in
    // through calls of their own.
    struct Case { TPoint a, b; K kind; } cases[] = {
        {{10, 20}, {10, 40}, K::Teren}, {{10, 20}, {40, 20}, K::Teren}, {{10, 20}, {40, 40}, K::Reky},
        {{10, 20}, {40, 40}, K::City},
    };
    for (const auto& c : cases) {
        MapFixture f;
        f.map.SETAREA(c.a, c.b, 3, c.kind);
        for (int y = 0; y <= 50; ++y)
            for (int x = 0; x <= 50; ++x) ASSERT_EQ(f.map.GET(x, y), TCENREC{}) << druh(c.kind).name;
    }
}

TEST(CenovaMapa, FieldsHoldObjectNumbersExactlyAndIndependently) {
    // 511 - v flips all nine low bits of v, so each of those bits is set in exactly one of the two
    // zone fields: 300 goes with 211, 255 with 256. A field cut to eight bits or overlapping its
    // neighbour would show in the comparison.
    for (int v : {1, 255, 256, 300, 400}) {
        MapFixture f;
        f.map.SETAREA({5, 5}, {6, 6}, v, TKriterium::Ekonom);
        f.map.SETAREA({5, 5}, {6, 6}, 511 - v, TKriterium::Politika);
        // Size 0 gives a disc of radius 0, the single cell at its centre. Part 2 stores the object
        // number in CITY.
        f.map.ZAPISCITY(city({5, 5}, 0, 0), 2, v, false);
        f.map.SETAREA({5, 5}, {6, 6}, 3, TKriterium::Teren);
        f.map.SETAREA({5, 5}, {6, 6}, 5, TKriterium::Enviro);
        // Both ends equal and width 0 still mark the one cell they name.
        f.map.SETREKY({5, 5}, {5, 5}, 0, false);
        // Part 1 sets the centre mark ZKZC. The mark is 1 although the number passed is 0, so the
        // number matters for part 2 only.
        f.map.ZAPISCITY(city({5, 5}, 0, 0), 1, 0, false);
        TCENREC want;
        want.EKPM = uint16_t(v);
        want.PLPM = uint16_t(511 - v);
        want.CITY = uint16_t(v);
        want.FTP = 3;
        want.ENP = 5;
        want.REKA = 1;
        want.ZKZC = 1;
        EXPECT_EQ(f.map.GET(5, 5), want) << v;
        EXPECT_EQ(f.map.GET(4, 5), TCENREC{}) << v;
        EXPECT_EQ(f.map.GET(6, 5), TCENREC{}) << v;
    }
}

TEST(CenovaMapa, GetClampsNegativesAndReadsZeroBeyondThePicture) {
    MapFixture f(100, 80);
    f.map.SETAREA({-10, -10}, {200, 200}, 5, TKriterium::Teren);  // the whole extent, last row and column included
    EXPECT_EQ(f.map.GET(100, 80).FTP, 5);
    // Negative coordinates are moved to 0, while those past the far edge read as an empty cell.
    // The two sides are not treated alike: (-5, 7) gives cell (0, 7), but (101, 0) does not give
    // (100, 0).
    EXPECT_EQ(f.map.GET(-5, 7), f.map.GET(0, 7));
    EXPECT_EQ(f.map.GET(-5, -5).FTP, 5);
    EXPECT_EQ(f.map.GET(101, 0), TCENREC{});
    EXPECT_EQ(f.map.GET(0, 81), TCENREC{});
}

TEST(CenovaMapa, RiverBandIsTheCellsWithinHalfTheWidth) {
    // A cell belongs to the band when its distance from the segment is at most w / 2, the border
    // included. Past an end the distance is taken to the end point itself, which makes the ends
    // round: (10, 51) lies beyond the start (10, 50) at distance 1 and is in for width 2, while
    // (9, 51) is 1.41 away and out.
    struct Case { TPoint a, b; int w; TPoint cell; int want; } cases[] = {
        {{10, 50}, {50, 10}, 2, {30, 30}, 1},  // on the line
        {{10, 50}, {50, 10}, 2, {31, 30}, 1},  // 0.71 off
        {{10, 50}, {50, 10}, 2, {31, 31}, 0},  // 1.41 off
        {{10, 50}, {50, 10}, 2, {10, 51}, 1},  // round end, exactly 1
        {{10, 50}, {50, 10}, 2, {9, 51}, 0},
        {{10, 50}, {50, 10}, 2, {51, 10}, 1},
        {{10, 10}, {20, 10}, 3, {9, 11}, 1},   // odd width: 1.41 <= 1.5
        {{10, 10}, {20, 10}, 3, {15, 12}, 0},
        {{10, 10}, {20, 10}, 3, {8, 10}, 0},
        {{10, 10}, {20, 10}, 4, {15, 12}, 1},  // even width: exactly 2
        {{10, 10}, {20, 10}, 4, {21, 12}, 0},
        {{30, 30}, {30, 30}, 6, {33, 30}, 1},  // a dot
        {{30, 30}, {30, 30}, 6, {33, 31}, 0},
    };
    for (const auto& c : cases) {
        MapFixture f;
        f.map.SETREKY(c.a, c.b, c.w, false);
        EXPECT_EQ(f.map.GET(c.cell.X, c.cell.Y).REKA, c.want)
            << "W " << c.w << " cell " << c.cell.X << ", " << c.cell.Y;
    }
}

TEST(CenovaMapa, RiverIsSymmetricInItsEnds) {
    struct Case { TPoint a, b; int w; } cases[] = {
        {{10, 50}, {50, 10}, 2}, {{3, 7}, {180, 61}, 5}, {{100, 0}, {97, 140}, 32}, {{0, 0}, {199, 149}, 1},
    };
    for (const auto& c : cases) {
        MapFixture one, two;
        one.map.SETREKY(c.a, c.b, c.w, false);
        two.map.SETREKY(c.b, c.a, c.w, false);
        // Two empty maps would also be equal; the count makes sure that a river was drawn at all.
        int marked = 0;
        for (int y = 0; y <= 150; ++y)
            for (int x = 0; x <= 200; ++x) {
                ASSERT_EQ(one.map.GET(x, y), two.map.GET(x, y)) << x << ", " << y;
                marked += one.map.GET(x, y).REKA;
            }
        EXPECT_GT(marked, 0);
    }
}

TEST(CenovaMapa, RiverWithAnUnsetEndOrErasedWritesNoMark) {
    MapFixture f;
    // A negative end point stands for one not set yet, and the river is then dropped as a whole,
    // even though most of the segment to (50, 50) would lie inside the picture.
    f.map.SETREKY({-1, -1}, {50, 50}, 4, false);
    f.map.SETREKY({50, 50}, {-100, -100}, 4, false);
    for (int y = 0; y <= 150; ++y)
        for (int x = 0; x <= 200; ++x) ASSERT_EQ(f.map.GET(x, y).REKA, 0);
    f.map.SETREKY({10, 10}, {60, 10}, 4, false);
    // The last argument erases: the same ends and width clear exactly the cells the call before
    // marked.
    f.map.SETREKY({10, 10}, {60, 10}, 4, true);
    for (int y = 0; y <= 150; ++y)
        for (int x = 0; x <= 200; ++x) ASSERT_EQ(f.map.GET(x, y).REKA, 0);
}

TEST(CenovaMapa, FiguresOutOfReachWriteNothing) {
    const int big = std::numeric_limits<int32_t>::max(), small = std::numeric_limits<int32_t>::min();
    MapFixture f;
    // Starts inside the picture, yet not even the cells near (0, 0) are marked: a river that
    // reaches too far is refused, not cut. The next two calls use the limits of int, where
    // differences and radii no longer fit in 32 bits.
    f.map.SETREKY({0, 0}, {100000, 5}, 4, false);
    f.map.SETREKY({small, 0}, {big, 5}, big, false);
    f.map.ZAPISCITY(city({small, 10}, big, big), 2, 1, false);
    for (int y = 0; y <= 150; ++y)
        for (int x = 0; x <= 200; ++x) ASSERT_EQ(f.map.GET(x, y), TCENREC{}) << x << ", " << y;
    f.map.SETAREA({small, small}, {big, big}, 1, TKriterium::Teren);  // a rectangle is simply cut to the picture
    EXPECT_EQ(f.map.GET(200, 150).FTP, 1);
    EXPECT_EQ(f.map.TESTCITY(city({100, 100}, big, big)), 0);
}

// The run of each row must be exactly the cells the distance test accepts, and the test
// must agree with the real distance wherever that is not a hair from the border.
TEST(Footprint, BandRowsMatchTheDistance) {
    // Slanted, vertical, horizontal and single-point bands, with odd, even and zero widths. With
    // width 0 the segment from (0, 0) to (60, 59) meets cells only at its two ends, since 60 and
    // 59 have no common divisor.
    struct Case { TPoint a, b; int w; } cases[] = {
        {{10, 50}, {50, 10}, 2}, {{0, 0}, {37, 5}, 7}, {{20, 20}, {20, 80}, 1}, {{5, 5}, {5, 5}, 9},
        {{40, 3}, {2, 90}, 32},  {{0, 0}, {60, 59}, 0}, {{7, 30}, {90, 30}, 12}, {{50, 50}, {51, 80}, 3},
    };
    for (const auto& c : cases) {
        const TFootprint f = TFootprint::band(c.a, c.b, c.w);
        const double ax = c.a.X, ay = c.a.Y, dx = c.b.X - ax, dy = c.b.Y - ay;
        // Two rows and three columns beyond the bounds are visited too, so a run that is too long,
        // or a row that should be empty, is caught as well.
        for (int64_t y = f.top - 2; y <= f.bottom + 2; ++y) {
            int64_t x0 = 0, x1 = -1;
            const bool any = f.row(y, x0, x1);
            for (int64_t x = f.left - 3; x <= f.right + 3; ++x) {
                const bool in = any && x >= x0 && x <= x1;
                ASSERT_EQ(in, f.contains(x, y)) << "W " << c.w << " at " << x << ", " << y;
                const double len2 = dx * dx + dy * dy;
                // Position of the nearest point along the segment, from 0 at a to 1 at b; the
                // clamp gives the round ends. A single point has length 0 and takes t = 0, which
                // avoids dividing by zero.
                const double t = len2 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / len2, 0.0, 1.0) : 0.0;
                const double d = std::hypot(x - ax - t * dx, y - ay - t * dy);
                // Within 1e-9 of the border, rounding in double may fall on either side, so the
                // real distance decides nothing there. Row and contains still have to agree on
                // those cells.
                if (std::abs(d - c.w / 2.0) > 1e-9) {
                    ASSERT_EQ(in, d < c.w / 2.0) << "W " << c.w << " at " << x << ", " << y;
                }
            }
        }
    }
}

TEST(CenovaMapa, CityWritesCentreAndWholeDiscAndRegisters) {
    MapFixture f;
    // SETCITY returns the number of the object the city belongs to, here the first one.
    EXPECT_EQ(f.map.SETCITY(city({100, 100}, 2, 4), false), 1);
    // Squared distances keep the comparison in integers: 100 is radius 10 squared, 484 is radius
    // 22 squared.
    auto d2 = [](int x, int y) { return (x - 100) * (x - 100) + (y - 100) * (y - 100); };
    expectCells(f.map, 70, 70, 130, 130, [](const TCENREC& c) { return c.ZKZC; },
                [&](int x, int y) { return d2(x, y) <= 100 ? 1 : 0; }, "centre");
    expectCells(f.map, 70, 70, 130, 130, [](const TCENREC& c) { return c.CITY; },
                [&](int x, int y) { return d2(x, y) <= 484 ? 1 : 0; }, "city");
    EXPECT_EQ(f.mesta.GETOBJ(1).PERSONS, 4);

    // A second city whose search square (115..125, 95..105) reaches the first joins it.
    EXPECT_EQ(f.map.SETCITY(city({120, 100}, 1, 0, true), false), 1);
    EXPECT_EQ(f.mesta.count(), 1);
    // Joining adds the new city's economic size to the object, here 4 + 0, and the political flag
    // of the newcomer passes to the object as well.
    EXPECT_EQ(f.mesta.GETOBJ(1).PERSONS, 4);
    EXPECT_EQ(f.mesta.GETOBJ(1).POLCITY, 1);
    // 25 cells from the first centre, outside its radius of 22, so this 1 was written by the
    // second city under the shared number.
    EXPECT_EQ(f.map.GET(125, 100).CITY, 1);
    EXPECT_EQ(f.map.GET(125, 100).ZKZC, 1);

    // Erasing clears both parts and leaves the registry.
    EXPECT_EQ(f.map.SETCITY(city({100, 100}, 2, 4), true), 0);
    EXPECT_EQ(f.map.GET(100, 100), TCENREC{});
    EXPECT_EQ(f.mesta.count(), 1);
}

TEST(CenovaMapa, TestCityFindsColumnByColumn) {
    MapFixture f;
    f.map.ZAPISCITY(city({95, 110}, 0, 0), 2, 7, false);  // leftmost column, lower row
    f.map.ZAPISCITY(city({96, 90}, 0, 0), 2, 9, false);   // next column, upper row
    // The square spans 90 to 110 both ways and holds both cells. Column 95 is searched before
    // column 96, so 7 is found first; a search by rows would meet the 9 in row 90 first.
    EXPECT_EQ(f.map.TESTCITY(city({100, 100}, 2, 0)), 7);
    EXPECT_EQ(f.map.TESTCITY(city({100, 100}, 1, 0)), 0);  // square 95..105 reaches neither
    EXPECT_EQ(f.map.TESTCITY(city({106, 100}, 2, 0)), 9);  // square 96..116 misses column 95
}

TEST(CenovaMapa, CityAtTheEdgeWritesOnlyTheExtent) {
    MapFixture f(200, 150);
    f.map.SETCITY(city({3, 3}, 2, 4), false);
    f.map.SETCITY(city({200, 150}, 2, 4), false);
    EXPECT_EQ(f.map.GET(0, 0).CITY, 1);
    EXPECT_EQ(f.map.GET(0, 0).ZKZC, 1);
    EXPECT_EQ(f.map.GET(200, 150).ZKZC, 1);
    // 20 cells from the centre, inside the radius of 22, while 177 is 23 away. The number is 2
    // because this city is too far from the first one to join it.
    EXPECT_EQ(f.map.GET(180, 150).CITY, 2);
    EXPECT_EQ(f.map.GET(177, 150).CITY, 0);
}

TEST(CenovaMapa, FullRegistryLeavesCityCellsZeroButMarksTheCentre) {
    MapFixture f;
    // Fills the registry to its limit. These calls raise no message themselves, since exactly one
    // is expected after the city is refused.
    for (int i = 0; i < MAXT; ++i) f.mesta.SETOBJ(TPoint{0, 0}, TPoint{1, 1});
    // With no number to give, 0 is returned and the centre mark is written all the same.
    EXPECT_EQ(f.map.SETCITY(city({100, 100}, 2, 4), false), 0);
    ASSERT_EQ(f.n.messages.size(), 1u);
    EXPECT_EQ(f.n.messages[0], "Nelze objekt přidat, překročen maximální počet objektů. setCity");
    EXPECT_EQ(f.map.GET(100, 100).CITY, 0);
    EXPECT_EQ(f.map.GET(100, 100).ZKZC, 1);
}

TEST(CenovaMapa, KresliCityDrawsTheRedDisc) {
    MapFixture f;
    RecordingCanvas c;
    // The last argument picks the part, as in ZAPISCITY: 1 draws the centre at 100 ± 10, 2 the
    // whole disc at 100 ± 22. The pen is as wide as the part's number.
    f.map.KRESLICITY(c, city({100, 100}, 2, 4), 1);
    f.map.KRESLICITY(c, city({100, 100}, 2, 4), 2);
    ASSERT_EQ(c.figures.size(), 2u);
    const TColor red{255, 0, 0};
    EXPECT_EQ(c.figures[0].kind, RecordingCanvas::Kind::Ellipse);
    EXPECT_EQ(c.figures[0].a, (TPoint{90, 90}));
    EXPECT_EQ(c.figures[0].b, (TPoint{110, 110}));
    EXPECT_EQ(c.figures[0].pen, (TPen{TPenStyle::Solid, 1, TPenMode::Copy, red}));
    EXPECT_EQ(c.figures[0].brush, (TBrush{TBrushStyle::Solid, red}));
    EXPECT_EQ(c.figures[1].a, (TPoint{78, 78}));
    EXPECT_EQ(c.figures[1].pen.width, 2);
}

// Runs of cells are written several cells at a time: every run length and start, every
// field, over a map whose other fields are all set, changes exactly the run's field.
TEST(CenovaMapa, FillRunsOfEveryLengthAndStart) {
    const std::pair<TKriterium, std::function<int(const TCENREC&)>> kinds[] = {
        {TKriterium::Teren, [](const TCENREC& r) { return int(r.FTP); }},
        {TKriterium::Enviro, [](const TCENREC& r) { return int(r.ENP); }},
        {TKriterium::Ekonom, [](const TCENREC& r) { return int(r.EKPM); }},
        {TKriterium::Politika, [](const TCENREC& r) { return int(r.PLPM); }},
    };
    const auto all = [](const TCENREC& r) { return r.REKA + r.PLPM + r.EKPM + r.ENP + r.FTP + r.CITY + r.ZKZC; };
    for (const auto& [kind, field] : kinds)
        for (int start = 0; start < 9; ++start)
            for (int length = 1; length <= 19; ++length) {
                // 41 columns and 4 rows. The longest run ends before column 8 + 19 = 27, so no
                // case is cut by the edge.
                MapFixture f(40, 3);
                for (const auto& [other, unused] : kinds) f.map.SETAREA({0, 0}, {41, 4}, 1, other);
                // Half the width is 4, which covers all four rows, so the river mark is set in
                // each cell before the run is written.
                f.map.SETREKY({0, 1}, {40, 1}, 8, false);
                // Four area fields at 1 and the river mark make 5; the city fields are still 0.
                const int base = all(f.map.GET(0, 1));
                f.map.SETAREA({start, 1}, {start + length, 2}, 5, kind);
                const std::string what = std::string(druh(kind).name) + " from " + std::to_string(start) + " for " +
                                         std::to_string(length);
                auto in = [&](int x, int y) { return y == 1 && x >= start && x < start + length; };
                expectCells(f.map, 0, 0, 40, 2, field, [&](int x, int y) { return in(x, y) ? 5 : 1; }, what);
                // The run raises its own field from 1 to 5, so the sum may grow by 4 inside it, to
                // 9, and by nothing outside. A changed neighbouring field would show in the sum.
                expectCells(f.map, 0, 1, 40, 1, all, [&](int x, int y) { return base + (in(x, y) ? 4 : 0); },
                            what + " others");
            }
}
