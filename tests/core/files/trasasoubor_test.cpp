/*
 * Checks the route file, which holds a start (S), a target (F), route points (U) and the student's
 * name. routeFileLines writes the route of a state, readRouteLines adds lines to a state, and
 * loadRouteFile replaces the route with the content of a file. Two kinds of trouble are kept
 * apart: a point off the map is skipped with a message and reading goes on, while a field that
 * does not convert throws and stops. Costs are not stored, so a reader works them out again from
 * its own map data.
 */
#include "core/files/kriteria.h"
#include "core/files/trasasoubor.h"
#include "core/files/textsoubor.h"
#include "core/project.h"

#include <gtest/gtest.h>

using namespace korvalin;

namespace {

std::vector<std::string> withHeader(std::vector<std::string> body) {
    std::vector<std::string> lines;
    HEADERLIST(lines);
    lines.insert(lines.end(), body.begin(), body.end());
    return lines;
}

}  // namespace

// An unset point is written as -1, -1 and must read back without a message, although other points
// off the map do cause one.
TEST(RouteFile, EmptyRouteWritesUnsetPointsAndReadsThemSilently) {
    Project written{1000, 800};
    const auto lines = routeFileLines(written.state);
    EXPECT_EQ(lines, withHeader({"S, -1, -1", "F, -1, -1"}));

    Project read{1000, 800};
    readRouteLines(read.state, lines, "t.mpt");
    EXPECT_EQ(read.state.DBCESTA->GETSTARTPOINT(), UNSET_POINT);
    EXPECT_EQ(read.state.DBCESTA->GETFINISHPOINT(), UNSET_POINT);
    // The text field gets what follows the letter and its comma, so the leading blank stays.
    EXPECT_EQ(read.state.EStartText, " -1, -1");
    EXPECT_EQ(read.state.ECilText, " -1, -1");
    EXPECT_TRUE(read.notifier.messages.empty());
}

TEST(RouteFile, WritesPointsAndDescriptionsByteExactly) {
    Project p{1000, 800};
    TTrasa& r = *p.state.DBCESTA;
    r.SETSTARTPOINT("35, 402");
    r.SETFINISHPOINT("610, 88");
    r.SETCESTA({180, 330}, "přes most");
    // An empty description still writes its comma and blank, so the line ends in ", ".
    r.SETCESTA({610, 88}, "");
    EXPECT_EQ(joinLines(routeFileLines(p.state)),
              joinLines(withHeader({"S, 35, 402", "F, 610, 88", "U, 180, 330, přes most", "U, 610, 88, "})));
}

TEST(RouteFile, RoundTripRebuildsPointsDescriptionsAndSums) {
    // The last description has a line break, which the file turns into a blank; it is the one text
    // that does not come back unchanged.
    const std::string descs[] = {"přes most, starý", "", " s mezerou ", "a\nb"};
    Project written{1000, 800};
    written.state.MPROF->MERITKO = 50000;
    written.state.MPROF->DPI = 100;
    written.state.DBTEREN->SETRECORD({100, 100}, {300, 300}, 5, 0, "");
    TTrasa& w = *written.state.DBCESTA;
    w.SETSTARTPOINT("0, 0");
    w.SETFINISHPOINT("600, 400");
    const TPoint pts[] = {{200, 50}, {250, 300}, {500, 350}, {600, 400}};
    for (int i = 0; i < 4; ++i) w.SETCESTA(pts[i], descs[i]);

    Project read{1000, 800};
    // Scale, DPI and terrain are not part of the route file. They must be the same as in the
    // written project, and set before the points are read, or the sums would differ.
    read.state.MPROF->MERITKO = 50000;
    read.state.MPROF->DPI = 100;
    read.state.DBTEREN->SETRECORD({100, 100}, {300, 300}, 5, 0, "");
    readRouteLines(read.state, splitLines(joinLines(routeFileLines(written.state))), "t.mpt");
    const TTrasa& r = *read.state.DBCESTA;
    ASSERT_EQ(r.GETSIZE(), 4);
    EXPECT_EQ(r.GETSTARTPOINT(), (TPoint{0, 0}));
    EXPECT_EQ(r.GETFINISHPOINT(), (TPoint{600, 400}));
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(r.GETUSEK(i).RCESTA, pts[i - 1]);
        EXPECT_EQ(r.GETUSEK(i).MPOPIS, i == 4 ? "a b" : descs[i - 1]);
        EXPECT_EQ(r.GETUSEK(i).RPOCELT, w.GETUSEK(i).RPOCELT);
    }
    // Guards the next check: two routes that cost nothing would be equal as well.
    EXPECT_GT(r.GETCELATRASACENA().FTP5, 0);
    EXPECT_EQ(r.GETCELATRASACENA(), w.GETCELATRASACENA());
}

TEST(RouteFile, LineRules) {
    // The point starts after two characters, so "S35, 402" loses its 3 and gives x = 5. A second S
    // line replaces the first, and points may follow the one that reaches the target. Lines with
    // other letters, a lower-case u or a leading blank are ignored without a message, which is why
    // a criteria line does no harm here.
    struct Case { std::vector<std::string> lines; TPoint start; int segments; std::string lastDesc; } cases[] = {
        {{"S,35,402"}, {35, 402}, 0, ""},
        {{"S35, 402"}, {5, 402}, 0, ""},
        {{"S, 1, 1", "U, 180, 330"}, {1, 1}, 1, ""},
        {{"S, 1, 1", "U,180,330,x"}, {1, 1}, 1, "x"},
        {{"S, 1, 1", "S, 2, 2"}, {2, 2}, 0, ""},
        {{"S, 1, 1", "C, 412, 96, 4, 7, -1, město", "m, 5", "u, 3, 3, x", " U, 3, 3, x"}, {1, 1}, 0, ""},
        {{"S, 1, 1", "F, 9, 9", "U, 9, 9, cíl", "U, 20, 20, dál"}, {1, 1}, 2, "dál"},
    };
    for (const auto& c : cases) {
        Project p{1000, 800};
        readRouteLines(p.state, c.lines, "t.mpt");
        const TTrasa& r = *p.state.DBCESTA;
        EXPECT_EQ(r.GETSTARTPOINT(), c.start) << c.lines.back();
        ASSERT_EQ(r.GETSIZE(), c.segments) << c.lines.back();
        // Segments count from 1, so an empty route has none to ask for.
        if (c.segments) {
            EXPECT_EQ(r.GETUSEK(c.segments).MPOPIS, c.lastDesc);
        }
        EXPECT_TRUE(p.notifier.messages.empty()) << c.lines.back();
    }
}

// The student's name rides on the start line after the point; a reader that takes the
// point by the older rule (x before the first comma, y up to the next) sees the same point.
TEST(RouteFile, StudentNameRoundTripsOnTheStartLine) {
    struct Case { std::string name, line, readBack; } cases[] = {
        {"", "S, 35, 402", ""},
        {"Jana Nováková", "S, 35, 402, Jana Nováková", "Jana Nováková"},
        {"Novák, Petr (3.A)", "S, 35, 402, Novák, Petr (3.A)", "Novák, Petr (3.A)"},
        {"dva\nřádky", "S, 35, 402, dva řádky", "dva řádky"},
    };
    for (const auto& c : cases) {
        Project written{1000, 800};
        written.state.DBCESTA->SETSTARTPOINT("35, 402");
        written.state.DBCESTA->STUDENT = c.name;
        const auto lines = routeFileLines(written.state);
        // Index 19 is the first line after the header, the start line. The name is whatever
        // follows its third comma, so it may contain commas; an empty name adds no comma at all.
        EXPECT_EQ(lines[19], c.line);

        Project read{1000, 800};
        readRouteLines(read.state, splitLines(joinLines(lines)), "t.mpt");
        EXPECT_EQ(read.state.DBCESTA->STUDENT, c.readBack);
        EXPECT_EQ(read.state.DBCESTA->GETSTARTPOINT(), (TPoint{35, 402}));
        EXPECT_EQ(read.state.EStartText, " 35, 402") << "the point field shows no name";
        EXPECT_TRUE(read.notifier.messages.empty());

        Project older{1000, 800};
        // Stands in for the older reader: it hands over everything after "S," and relies on
        // SETSTARTPOINT to ignore the text after y.
        older.state.DBCESTA->SETSTARTPOINT(dropChars(c.line, 2));
        EXPECT_EQ(older.state.DBCESTA->GETSTARTPOINT(), (TPoint{35, 402})) << c.line;
    }
}

TEST(RouteFile, NameOnAnUnsetStartIsNoRefusalAndTheTargetLineHasNone) {
    Project p{1000, 800};
    // The result counts refused points. An unset start is not one of them, and its name is still
    // taken; extra text on the F line is dropped from the target field.
    const int refused = readRouteLines(p.state, {"S, -1, -1, Jan", "F, 5, 5, ignored"}, "t.mpt");
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(p.state.DBCESTA->STUDENT, "Jan");
    EXPECT_EQ(p.state.ECilText, " 5, 5");
    EXPECT_EQ(p.state.DBCESTA->GETFINISHPOINT(), (TPoint{5, 5}));
}

TEST(RouteFile, RefusedPointsAreSkippedAndReadingGoesOn) {
    // The map is 1000 wide, so x = 1001 is off it, as is a negative x. The refused target leaves
    // the finish point unset, and the three messages come in file order.
    Project p{1000, 800};
    readRouteLines(p.state, {"S, 1, 1", "F, 5000, 1", "U, 1001, 5, far", "U, -4, 5, neg", "U, 10, 10, ok"},
                   "t.mpt");
    EXPECT_EQ(p.state.DBCESTA->GETFINISHPOINT(), UNSET_POINT);
    ASSERT_EQ(p.state.DBCESTA->GETSIZE(), 1);
    EXPECT_EQ(p.state.DBCESTA->GETUSEK(1).MPOPIS, "ok");
    EXPECT_EQ(p.notifier.messages,
              (std::vector<std::string>{
                  "Cílový bod 5000, 1 leží mimo mapu 1000 × 800. Chyba vkládaných dat (chTTSetfPoint).",
                  "Bod trasy 1001, 5 leží mimo mapu 1000 × 800. Chyba vkládaných dat (chTTSetCesta).",
                  "Bod trasy -4, 5 leží mimo mapu 1000 × 800. Chyba vkládaných dat (chTTSetCesta)."}));
}

TEST(RouteFile, ConversionErrorStopsAtItsLine) {
    for (const char* bad : {"U, x, 330, a", "U, 180", "U, 180, 3.5, a"}) {
        Project p{1000, 800};
        try {
            readRouteLines(p.state, {"# h", "S, 1, 1", "U, 10, 10, first", bad, "U, 20, 20, never"}, "dir/t.mpt");
            ADD_FAILURE() << bad;
        } catch (const TChybaSouboru& e) {
            EXPECT_EQ(e.soubor, "dir/t.mpt");
            // Header lines count too: the bad line is the fourth, after "# h", the start and the
            // first point.
            EXPECT_EQ(e.radek, 4);
            EXPECT_EQ(e.text, bad);
        }
        // readRouteLines keeps the points it read before the error. Bringing back the previous
        // route after a failed read is left to loadRouteFile.
        EXPECT_EQ(p.state.DBCESTA->GETSIZE(), 1) << bad;
    }
}

TEST(RouteFile, LoadingReplacesTheRouteAndClearsMarks) {
    ScratchDir dir("loadroute");
    Project p{1000, 800};
    const int k = p.state.MESTA.SETOBJ(TRecord{}, 0);
    p.state.MESTA.OBJ(k).USETRASA = 2;
    p.state.DBCESTA->SETSTARTPOINT("3, 3");
    // A missing file gives false, but the old route is dropped all the same and its marks on the
    // map objects go back to 0. LOADCENMAP, in contrast, leaves those marks standing.
    EXPECT_FALSE(loadRouteFile(p.state, (dir.path / "none.mpt").string()));
    EXPECT_EQ(p.state.MESTA.OBJ(k).USETRASA, 0);
    EXPECT_EQ(p.state.DBCESTA->GETSTARTPOINT(), UNSET_POINT);

    // Bare CR line ends show that loading from disk accepts them too.
    const std::string file = dir.write("plan.mpt", "S, 1, 2\rF, 3, 4\rU, 3, 4, konec\r");
    EXPECT_TRUE(loadRouteFile(p.state, file));
    EXPECT_EQ(p.state.DBCESTA->GETSIZE(), 1);
    EXPECT_EQ(p.state.EStartText, " 1, 2");
}

// Route lines given to the criteria reader must change nothing. A new criteria kind therefore must
// not use S, F or U, nor a new route kind a criteria letter.
TEST(ProjectFiles, ShareNoKindLetter) {
    Project p{1000, 800};
    readCriteriaLines(p.state, {"S, 1, 1", "F, 2, 2", "U, 3, 3, x"}, "a.mpo");
    for (const char* kind : {"Reky", "City", "Teren", "Enviro", "Ekonom", "Politika"})
        EXPECT_EQ(p.state.stack(kind)->GETSIZE(), 0) << kind;
    EXPECT_EQ(p.state.EMerText, "");
}
