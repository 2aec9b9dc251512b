/*
 * Checks what happens when objects are stored on, refused by, deleted from and drawn from the
 * stacks of a project. A stored record has effects in several places: the stack's own list, the
 * cells of the cost map, the registries of zones and cities, and the notifier's messages, so the
 * tests read these side by side. Each project starts fresh, because stack contents, map and
 * registries build on what was stored before. Records are addressed by position counted from 1,
 * and the order of storing matters to the placement test, to IDENT and to drawing.
 */
#include "core/project.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace korvalin;

namespace {

// The refusal for an overlapping object. It is shared by the placement table and the full-stack
// test, which compare the whole message list, so a changed wording breaks both.
const char* const BAD_POSITION = "Nepovolená pozice vkládaného objektu";

// Stores a rectangle or line of the stack's kind through the form that kind uses.
void put(TZasobnik& z, TPoint a, TPoint b) {
    // The branch must match the stack's kind, since the overloads differ only in their arguments.
    // A city takes a single point, so b is dropped and callers may pass anything for it.
    if (isGraded(z.KIND)) z.SETRECORD(a, b, 1, 0, "");
    else if (z.KIND == TKriterium::City) z.SETRECORD(a, 1, 0, false, "");
    else z.SETRECORD(a, b, 2, "");
}

}  // namespace

// Building a stack resets the state's profile, so a test that wants its own profile values has to
// set them after the stacks exist. The profile is read again through the state here, which works
// whether the object was replaced or only reset.
TEST(Zasobnik, CreationInstallsAFreshProfile) {
    Project p;
    p.state.MPROF->MERITKO = 50000;
    p.state.MPROF->FULLTEREN = false;
    TZasobnik z(TKriterium::Teren, p.state);
    EXPECT_EQ(p.state.MPROF->MERITKO, 1);
    EXPECT_TRUE(p.state.MPROF->FULLTEREN);
}

// On an empty stack drawing everything is silent, while drawing one and deleting one each report
// their own message. Reading a record that does not exist gives a blank one instead of failing.
TEST(Zasobnik, EmptyStack) {
    Project p;
    TZasobnik& z = p.stack("Teren");
    EXPECT_EQ(z.GETSIZE(), 0);
    EXPECT_EQ(z.GETOBSAZENOST(), 0);
    RecordingCanvas c;
    z.KRESLIALL(c);
    // Checked before the next two calls, because those add messages and would hide one coming from
    // KRESLIALL.
    EXPECT_TRUE(p.notifier.messages.empty());
    z.KRESLIONE(c, 0);
    z.DELRECORD(1);
    EXPECT_TRUE(c.figures.empty());
    EXPECT_EQ(p.notifier.messages,
              (std::vector<std::string>{"Všechny objekty smazány, nelze je zobrazit", "Všechny objekty smazány"}));
    EXPECT_EQ(z.GETRECORT(1).MPOPIS, "");
}

// Map limits are inclusive: on a 200 × 150 map the corner 200, 150 passes and 201 does not. For
// obstacles a corner on a stored edge is still free, for zones it is taken: with x 10..50 stored,
// x = 50 is refused for a zone and 51 accepted. Bars crossing without any corner inside are
// refused too, yet a rectangle that fully encloses a stored one passes for both. Cities and rivers
// may lie on their own kind.
TEST(Zasobnik, PlacementTest) {
    using Rect = std::pair<TPoint, TPoint>;
    struct Case {
        const char* name;
        const char* kind;
        // Placed first, in this order; each of them has to be accepted, or the case proves
        // nothing.
        std::vector<Rect> stored;
        Rect added;
        const char* message;  // nullptr: accepted
    } cases[] = {
        {"corner on the last column", "Teren", {}, {{150, 10}, {200, 150}}, nullptr},
        {"beyond the last column", "Teren", {}, {{150, 10}, {201, 20}},
         "Bod oblasti 201, 20 leží mimo mapu 200 × 150. Chyba vkládaných dat (chTZasTestBod)."},
        {"beyond the last row", "Ekonom", {}, {{10, 10}, {20, 151}},
         "Bod oblasti 20, 151 leží mimo mapu 200 × 150. Chyba vkládaných dat (chTZasTestBod)."},
        {"negative", "Enviro", {}, {{-1, 10}, {20, 20}},
         "Bod oblasti -1, 10 leží mimo mapu 200 × 150. Chyba vkládaných dat (chTZasTestBod)."},
        {"city off the map", "City", {}, {{5, -1}, {5, -1}},
         "Bod města 5, -1 leží mimo mapu 200 × 150. Chyba vkládaných dat (chTZasTestBod)."},
        {"river off the map", "Reky", {}, {{5, 5}, {201, 5}},
         "Bod toku 201, 5 leží mimo mapu 200 × 150. Chyba vkládaných dat (chTZasTestBod)."},
        {"obstacle corner on an edge", "Teren", {{{10, 10}, {50, 50}}}, {{50, 30}, {80, 60}}, nullptr},
        {"zone corner on an edge", "Ekonom", {{{10, 10}, {50, 50}}}, {{50, 30}, {80, 60}}, BAD_POSITION},
        {"zone one pixel off", "Politika", {{{10, 10}, {50, 50}}}, {{51, 30}, {80, 60}}, nullptr},
        {"zone one pixel off below", "Ekonom", {{{10, 10}, {50, 50}}}, {{0, 51}, {80, 60}}, nullptr},
        {"corner inside", "Enviro", {{{10, 10}, {50, 50}}}, {{40, 40}, {60, 60}}, BAD_POSITION},
        {"drawn backwards", "Teren", {{{10, 10}, {50, 50}}}, {{60, 60}, {40, 40}}, BAD_POSITION},
        {"stored backwards", "Teren", {{{50, 50}, {10, 10}}}, {{40, 40}, {60, 60}}, BAD_POSITION},
        {"bar across", "Teren", {{{10, 10}, {50, 50}}}, {{0, 20}, {80, 30}}, BAD_POSITION},
        {"bar upright", "Enviro", {{{10, 10}, {50, 50}}}, {{20, 0}, {30, 80}}, BAD_POSITION},
        {"bar under a stored bar", "Teren", {{{20, 0}, {30, 80}}}, {{10, 10}, {50, 50}}, BAD_POSITION},
        {"obstacle enclosing", "Teren", {{{10, 10}, {50, 50}}}, {{0, 0}, {80, 80}}, nullptr},
        {"zone enclosing", "Politika", {{{10, 10}, {50, 50}}}, {{0, 0}, {80, 80}}, nullptr},
        {"identical obstacle", "Teren", {{{10, 10}, {50, 50}}}, {{10, 10}, {50, 50}}, nullptr},
        {"identical zone", "Ekonom", {{{10, 10}, {50, 50}}}, {{10, 10}, {50, 50}}, BAD_POSITION},
        {"second of two hits", "Teren", {{{100, 100}, {120, 120}}, {{10, 10}, {50, 50}}}, {{40, 40}, {60, 60}}, BAD_POSITION},
        {"city on a city", "City", {{{30, 30}, {30, 30}}}, {{30, 30}, {30, 30}}, nullptr},
        {"river on a river", "Reky", {{{10, 10}, {50, 50}}}, {{10, 10}, {50, 50}}, nullptr},
    };
    for (const auto& c : cases) {
        // A new project per case, so neither objects nor messages carry over to the next row.
        Project p;
        TZasobnik& z = p.stack(c.kind);
        for (const auto& [a, b] : c.stored) put(z, a, b);
        // These asserts end the whole test when the setup itself is refused, since the counts
        // below assume all stored objects are there.
        ASSERT_EQ(z.GETSIZE(), int(c.stored.size())) << c.name;
        ASSERT_TRUE(p.notifier.messages.empty()) << c.name;
        put(z, c.added.first, c.added.second);
        if (c.message) {
            EXPECT_EQ(z.GETSIZE(), int(c.stored.size())) << c.name;
            // Comparing the full list also proves that a refusal is reported exactly once, even
            // with two stored objects to test against.
            EXPECT_EQ(p.notifier.messages, std::vector<std::string>{c.message}) << c.name;
        } else {
            EXPECT_EQ(z.GETSIZE(), int(c.stored.size()) + 1) << c.name;
            EXPECT_TRUE(p.notifier.messages.empty()) << c.name;
        }
    }
}

// Points are kept as drawn, here from the lower right to the upper left, while the map is filled
// for the area between them. The area leaves out its far edges: between 10, 20 and 30, 40 the
// cells 10, 20 and 29, 39 are marked, and 30, 40 stays blank.
TEST(Zasobnik, StoresEachFormAndWritesTheMap) {
    auto rec = [](TPoint a, TPoint b, int hodnota, int grid, int stred, int ekonom, bool pol, int ident,
                  const char* popis) {
        // Fields a kind does not use are expected as zero, which shows that each overload writes
        // its arguments to the right fields: the third argument is HODNOTA for a river but
        // GRIDSIZE for a zone.
        TRecord r;
        r.PBOD = a, r.EBOD = b, r.HODNOTA = hodnota, r.GRIDSIZE = grid, r.MSTSTRED = stred;
        r.MSTEKONOM = ekonom, r.MSTPOL = pol, r.IDENT = ident, r.MPOPIS = popis;
        return r;
    };
    struct Case {
        const char* kind;
        // A function rather than data, because each kind needs a different overload.
        std::function<void(TZasobnik&)> store;
        TRecord want;
        TPoint cell;
        // The cell is compared whole, so a mark in any field not named in the row fails the case.
        TCENREC cellWant;
    } cases[] = {
        {"Reky", [](TZasobnik& z) { z.SETRECORD({30, 40}, {10, 20}, 6, "Vltava"); },
         rec({30, 40}, {10, 20}, 6, 0, 0, 0, false, 1, "Vltava"), {20, 30}, {.REKA = 1}},
        {"Ekonom", [](TZasobnik& z) { z.SETRECORD({30, 40}, {10, 20}, 20, "zóna"); },
         rec({30, 40}, {10, 20}, 0, 20, 0, 0, false, 1, "zóna"), {10, 20}, {.EKPM = 1}},
        {"Politika", [](TZasobnik& z) { z.SETRECORD({30, 40}, {10, 20}, 0, "p"); },
         rec({30, 40}, {10, 20}, 0, 0, 0, 0, false, 1, "p"), {29, 39}, {.PLPM = 1}},
        {"Teren", [](TZasobnik& z) { z.SETRECORD({30, 40}, {10, 20}, 3, 40, "hory"); },
         rec({30, 40}, {10, 20}, 3, 40, 0, 0, false, 1, "hory"), {10, 20}, {.FTP = 3}},
        {"Enviro", [](TZasobnik& z) { z.SETRECORD({30, 40}, {10, 20}, 5, 0, ""); },
         rec({30, 40}, {10, 20}, 5, 0, 0, 0, false, 1, ""), {30, 40}, {}},
        {"City", [](TZasobnik& z) { z.SETRECORD({100, 100}, 2, 4, true, "Praha"); },
         rec({100, 100}, {0, 0}, 0, 0, 2, 4, true, 1, "Praha"), {100, 110}, {.CITY = 1, .ZKZC = 1}},
    };
    for (const auto& c : cases) {
        Project p;
        TZasobnik& z = p.stack(c.kind);
        c.store(z);
        ASSERT_EQ(z.GETSIZE(), 1) << c.kind;
        const TRecord r = z.GETRECORT(1);
        EXPECT_EQ(r.PBOD, c.want.PBOD) << c.kind;
        EXPECT_EQ(r.EBOD, c.want.EBOD) << c.kind;
        EXPECT_EQ(r.HODNOTA, c.want.HODNOTA) << c.kind;
        EXPECT_EQ(r.GRIDSIZE, c.want.GRIDSIZE) << c.kind;
        EXPECT_EQ(r.MSTSTRED, c.want.MSTSTRED) << c.kind;
        EXPECT_EQ(r.MSTEKONOM, c.want.MSTEKONOM) << c.kind;
        EXPECT_EQ(r.MSTPOL, c.want.MSTPOL) << c.kind;
        EXPECT_EQ(r.IDENT, c.want.IDENT) << c.kind;
        EXPECT_EQ(r.MPOPIS, c.want.MPOPIS) << c.kind;
        // The cells are picked to be telling: 20, 30 is the midpoint of the river's line, and 100,
        // 110 lies 10 below the city's centre, still inside the city and its forbidden zone.
        EXPECT_EQ(p.map().GET(c.cell.X, c.cell.Y), c.cellWant) << c.kind;
    }
    Project p;
    p.stack("Ekonom").SETRECORD({30, 40}, {10, 20}, 0, "");
    // CENTPOINT holds the first point as given, 30, 40, and not the middle of the rectangle. The
    // political registry must stay empty, as the two kinds of zone are registered apart.
    EXPECT_EQ(p.state.EKNZONY.GETOBJ(1).ROBJEKT[1].CENTPOINT, (TPoint{30, 40}));
    EXPECT_EQ(p.state.POLZONY.count(), 0);
}

// Fills each kind to MAXT and then tries one more. The count must stay at the limit, and occupancy
// must not pass 100.
TEST(Zasobnik, The401stIsDroppedSilently) {
    for (const char* kind : {"Reky", "City", "Teren", "Enviro", "Ekonom", "Politika"}) {
        Project p;
        TZasobnik& z = p.stack(kind);
        // Zones may not touch, so they go on a 20 x 20 grid; the rest may pile up.
        auto place = [&](int i) {
            // Column times 10 and row times 7 with sides of 5 leave a gap between neighbours. The
            // last one, i = 399, starts at 190, 133 and ends at 195, 138, still on the 200 × 150
            // map.
            const TPoint a{i % 20 * 10, i / 20 * 7};
            put(z, a, {a.X + 5, a.Y + 5});
        };
        // Occupancy is a percentage rounded down: 1 of 400 is 0.25 and reads 0, 399 of 400 is
        // 99.75 and reads 99.
        const std::pair<int, int> occupancy[] = {{1, 0}, {4, 1}, {399, 99}, {400, 100}};
        for (int i = 0; i < MAXT; ++i) {
            place(i);
            for (auto [n, pct] : occupancy)
                if (z.GETSIZE() == n) {
                    EXPECT_EQ(z.GETOBSAZENOST(), pct) << kind;
                }
        }
        ASSERT_EQ(z.GETSIZE(), MAXT) << kind;
        // Repeats the first place, so a zone fails the overlap test before the limit matters,
        // while the other kinds reach the limit itself.
        place(0);
        EXPECT_EQ(z.GETSIZE(), MAXT) << kind;
        EXPECT_EQ(z.GETOBSAZENOST(), 100) << kind;
        const bool zone = std::string(kind) == "Ekonom" || std::string(kind) == "Politika";
        // A zone on a taken place is still tested first and refused with its message.
        EXPECT_EQ(p.notifier.messages, zone ? std::vector<std::string>{BAD_POSITION} : std::vector<std::string>{})
            << kind;
    }
}

// The registry has its own limit, separate from the stack's. When it is full the record is stored
// all the same, but its cells get code 0, so the map shows no zone there.
TEST(Zasobnik, FullZoneRegistryStoresTheZoneWithCodeZero) {
    Project p;
    // Fills the registry directly and leaves the stack empty, so only the registry's limit is met.
    for (int i = 0; i < MAXT; ++i) p.state.EKNZONY.SETOBJ(TPoint{0, 0}, TPoint{1, 1});
    p.stack("Ekonom").SETRECORD({10, 10}, {20, 20}, 0, "");
    EXPECT_EQ(p.stack("Ekonom").GETSIZE(), 1);
    EXPECT_EQ(p.notifier.messages,
              std::vector<std::string>{"Nelze objekt přidat, překročen maximální počet objektů. setCity"});
    EXPECT_EQ(p.map().GET(15, 15).EKPM, 0);
}

// Deleting moves later records down one position but leaves their IDENT alone, so position and
// IDENT drift apart.
TEST(Zasobnik, DeleteClosesTheGapAndKeepsIdent) {
    Project p;
    TZasobnik& z = p.stack("Teren");
    z.SETRECORD({0, 0}, {10, 10}, 1, 0, "a");
    z.SETRECORD({20, 0}, {30, 10}, 3, 0, "b");
    z.SETRECORD({40, 0}, {50, 10}, 5, 0, "c");
    z.DELRECORD(2);
    ASSERT_EQ(z.GETSIZE(), 2);
    EXPECT_EQ(z.GETRECORT(2).MPOPIS, "c");
    // "c" was stored third and now sits at position 2, still with IDENT 3.
    EXPECT_EQ(z.GETRECORT(2).IDENT, 3);
    EXPECT_EQ(z.GETRECORT(3).MPOPIS, "");
    EXPECT_EQ(p.map().GET(5, 5).FTP, 1);
    EXPECT_EQ(p.map().GET(25, 5).FTP, 0);
    EXPECT_EQ(p.map().GET(45, 5).FTP, 5);
    z.SETRECORD({60, 0}, {70, 10}, 3, 0, "d");
    // A new record takes its position at the time of storing, so "d" also gets 3. IDENT is
    // therefore no unique key once something has been deleted.
    EXPECT_EQ(z.GETRECORT(3).IDENT, 3);

    // Positions outside 1..GETSIZE delete nothing.
    for (int bad : {0, -1, 4, MAXT + 1}) z.DELRECORD(bad);
    EXPECT_EQ(z.GETSIZE(), 3);
    EXPECT_EQ(p.map().GET(65, 5).FTP, 3);
    EXPECT_TRUE(p.notifier.messages.empty());
}

// A wall drawn to the right edge covers the map's last column, x = width, where a route may
// run; deleted, it leaves the edge as the rectangles still there have it.
TEST(Zasobnik, AWallToTheEdgeLeavesNoLaneAndIsDeletedWhole) {
    Project p;
    TZasobnik& z = p.stack("Teren");
    // Must be stored before the wall. Its corner 190, 42 would lie inside the wall and be refused,
    // whereas a wall enclosing a stored obstacle is accepted.
    z.SETRECORD({190, 42}, {200, 46}, 1, 0, "pod zdí");
    z.SETRECORD({100, 40}, {200, 50}, 5, 10, "zeď");
    ASSERT_EQ(z.GETSIZE(), 2) << p.notifier.messages.size();
    EXPECT_EQ(p.map().GET(200, 44).FTP, 5);
    EXPECT_EQ(p.map().GET(200, 49).FTP, 5);
    // The last row is left out as usual, so rows 40 to 49 are covered; only the map's last column
    // gets the extra cover.
    EXPECT_EQ(p.map().GET(200, 50).FTP, 0);
    z.DELRECORD(2);
    // Row 44 falls back to the smaller rectangle, which covers rows 42 to 45, and row 48 has
    // nothing left to cover it.
    EXPECT_EQ(p.map().GET(200, 44).FTP, 1);
    EXPECT_EQ(p.map().GET(200, 48).FTP, 0);
    z.DELRECORD(1);
    EXPECT_EQ(p.map().GET(200, 44).FTP, 0);
}

// Deleting clears the map but leaves the registries, so their counts cannot be taken as the number
// of objects still on a stack. The two cities, 10 apart, count as one registry entry.
TEST(Zasobnik, DeleteLeavesRegistryEntries) {
    Project p;
    p.stack("Ekonom").SETRECORD({10, 10}, {20, 20}, 0, "");
    p.stack("City").SETRECORD({100, 100}, 2, 4, false, "");
    p.stack("City").SETRECORD({110, 100}, 1, 2, false, "");
    p.stack("Ekonom").DELRECORD(1);
    p.stack("City").DELRECORD(1);
    // Position 1 again, since the second city moved up when the first was deleted.
    p.stack("City").DELRECORD(1);
    EXPECT_EQ(p.map().GET(15, 15).EKPM, 0);
    EXPECT_EQ(p.map().GET(100, 100), TCENREC{});
    EXPECT_EQ(p.state.EKNZONY.count(), 1);
    EXPECT_EQ(p.state.MESTA.count(), 1);
    EXPECT_EQ(p.state.MESTA.GETOBJ(1).PERSONS, 6);
}

// Rectangles are drawn in mask mode in their kind's colour, zones hatched; a river is a line as
// wide as its HODNOTA. A city is a ring with a centre over it: with values 2 and 4 the centre has
// radius 5 × 2 = 10 and the ring 10 + 3 × 4 = 22, hence 78 to 122 around 100. The flag only
// changes the ring's colours.
TEST(Zasobnik, DrawsEachKindWithItsStyle) {
    using K = RecordingCanvas::Kind;
    const TColor red{255, 0, 0}, grey{128, 128, 128}, silver{192, 192, 192}, blue{166, 202, 240};
    const TColor white{255, 255, 255};
    struct Figure { K kind; TPoint a, b; TPen pen; TBrush brush; };
    struct Case {
        const char* kind;
        std::function<void(TZasobnik&)> store;
        std::vector<Figure> want;
    } cases[] = {
        {"Teren", [](TZasobnik& z) { z.SETRECORD({10, 20}, {30, 40}, 3, 0, ""); },
         {{K::Rectangle, {10, 20}, {30, 40}, {TPenStyle::Solid, 1, TPenMode::Mask, {0, 235, 0}}, {TBrushStyle::Solid, {0, 235, 0}}}}},
        {"Enviro", [](TZasobnik& z) { z.SETRECORD({30, 40}, {10, 20}, 1, 0, ""); },
         {{K::Rectangle, {30, 40}, {10, 20}, {TPenStyle::Solid, 1, TPenMode::Mask, {240, 200, 40}}, {TBrushStyle::Solid, {240, 200, 40}}}}},
        {"Ekonom", [](TZasobnik& z) { z.SETRECORD({10, 20}, {30, 40}, 0, ""); },
         {{K::Rectangle, {10, 20}, {30, 40}, {TPenStyle::Solid, 1, TPenMode::Mask, {117, 123, 10}}, {TBrushStyle::DiagCross, {117, 123, 10}}}}},
        {"Politika", [](TZasobnik& z) { z.SETRECORD({10, 20}, {30, 40}, 0, ""); },
         {{K::Rectangle, {10, 20}, {30, 40}, {TPenStyle::Solid, 1, TPenMode::Mask, {255, 180, 200}}, {TBrushStyle::DiagCross, {255, 180, 200}}}}},
        {"Reky", [](TZasobnik& z) { z.SETRECORD({30, 40}, {10, 20}, 6, ""); },
         {{K::Line, {30, 40}, {10, 20}, {TPenStyle::Solid, 6, TPenMode::Copy, blue}, {TBrushStyle::Solid, white}}}},
        {"City", [](TZasobnik& z) { z.SETRECORD({100, 100}, 2, 4, true, ""); },
         {{K::Ellipse, {78, 78}, {122, 122}, {TPenStyle::Solid, 2, TPenMode::Copy, red}, {TBrushStyle::Solid, blue}},
          {K::Ellipse, {90, 90}, {110, 110}, {TPenStyle::Solid, 1, TPenMode::Copy, grey}, {TBrushStyle::Solid, grey}}}},
        {"City", [](TZasobnik& z) { z.SETRECORD({100, 100}, 2, 4, false, ""); },
         {{K::Ellipse, {78, 78}, {122, 122}, {TPenStyle::Solid, 2, TPenMode::Copy, silver}, {TBrushStyle::Solid, silver}},
          {K::Ellipse, {90, 90}, {110, 110}, {TPenStyle::Solid, 1, TPenMode::Copy, grey}, {TBrushStyle::Solid, grey}}}},
    };
    for (const auto& c : cases) {
        Project p;
        TZasobnik& z = p.stack(c.kind);
        c.store(z);
        RecordingCanvas canvas;
        z.KRESLIONE(canvas, 0);
        // Asserted first, because the loop indexes the recorded figures by the expected ones.
        ASSERT_EQ(canvas.figures.size(), c.want.size()) << c.kind;
        for (size_t i = 0; i < c.want.size(); ++i) {
            const auto& got = canvas.figures[i];
            EXPECT_EQ(got.kind, c.want[i].kind) << c.kind << " #" << i;
            EXPECT_EQ(got.a, c.want[i].a) << c.kind << " #" << i;
            EXPECT_EQ(got.b, c.want[i].b) << c.kind << " #" << i;
            EXPECT_EQ(got.pen, c.want[i].pen) << c.kind << " #" << i;
            EXPECT_EQ(got.brush, c.want[i].brush) << c.kind << " #" << i;
        }
    }
}

TEST(Zasobnik, DrawingFollowsTheCurrentSwitches) {
    Project p;
    TZasobnik& z = p.stack("Teren");
    z.SETRECORD({10, 20}, {30, 40}, 3, 0, "");
    // Switched after storing: the fill style is chosen when drawing, not kept with the record.
    p.state.MPROF->FULLTEREN = false;
    RecordingCanvas c;
    z.KRESLIONE(c, 1);
    ASSERT_EQ(c.figures.size(), 1u);
    EXPECT_EQ(c.figures[0].brush.style, TBrushStyle::FDiagonal);
}

// All rings come first and then all centres. Drawn city by city, the ring of a later city could
// cover the centre of an earlier one, since cities may overlap.
TEST(Zasobnik, DrawAllPutsEveryRingUnderEveryCentre) {
    Project p;
    TZasobnik& z = p.stack("City");
    z.SETRECORD({50, 50}, 1, 2, true, "");    // ring 5 + 6 - 2 + 2 = 11
    z.SETRECORD({120, 80}, 2, 1, false, "");  // ring 10 + 3 = 13
    RecordingCanvas c;
    z.KRESLIALL(c);
    // Upper left corners: rings at 50 - 11 = 39 and 120 - 13 = 107, centres at 50 - 5 = 45 and 120
    // - 10 = 110.
    const std::pair<TPoint, TColor> want[] = {
        {{39, 39}, {255, 0, 0}}, {{107, 67}, {192, 192, 192}}, {{45, 45}, {128, 128, 128}}, {{110, 70}, {128, 128, 128}},
    };
    ASSERT_EQ(c.figures.size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
        EXPECT_EQ(c.figures[i].a, want[i].first) << i;
        EXPECT_EQ(c.figures[i].pen.color, want[i].second) << i;
    }
    EXPECT_TRUE(p.notifier.messages.empty());
}
