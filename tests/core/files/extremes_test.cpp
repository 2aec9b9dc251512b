// Values a hand-edited criteria file can hold but the drawing tools never produce.
#include "core/files/kriteria.h"
#include "core/project.h"

#include <climits>
#include <gtest/gtest.h>

using namespace korvalin;

namespace {

// The route from the top-left corner to the bottom-right one, one segment.
TCESTAREC acrossTheMap(Project& p, int w, int h) {
    p.state.MPROF->MERITKO = 50000;
    p.state.MPROF->DPI = 100;
    p.state.DBCESTA->SETSTARTPOINT("0, 0");
    p.state.DBCESTA->SETFINISHPOINT(std::to_string(w) + ", " + std::to_string(h));
    p.state.DBCESTA->SETCESTA({w, h}, "");
    return p.state.DBCESTA->GETCELATRASACENA();
}

}  // namespace

TEST(HugeValues, CityPopulationsAddUpWithoutWrapping) {
    Project p(200, 150);
    readCriteriaLines(p.state, {"C,0,0,0,1,0", "C,0,0,0,2147483647,0"}, "a.mpo");
    ASSERT_EQ(p.state.DBCITY->GETSIZE(), 2);
    EXPECT_EQ(p.state.MESTA.OBJ(1).PERSONS, 2147483648LL);
    const TCESTAREC total = acrossTheMap(p, 200, 150);
    EXPECT_GT(total.EKPC, 0);
    EXPECT_DOUBLE_EQ(total.EKPC, ZAOKROUHLI(2147483648.0 * p.state.MPROF->CENACITYEKONOM));
}

// A figure larger than the map covers all of it, cut to the picture; it does not vanish.
TEST(HugeValues, FiguresLargerThanTheMapCoverItWhole) {
    const char* lines[] = {
        "C, 100, 75, 1, 2147483647, 0", "C, 0, 0, 2147483647, 0, 0",
        "C, 200, 150, 2147483647, 2147483647, -1", "R, 0, 0, 10, 10, 2147483647,",
        "R, 200, 150, 200, 150, 40000,",
    };
    for (const char* line : lines) {
        Project p(200, 150);
        readCriteriaLines(p.state, {line}, "a.mpo");
        const bool city = line[0] == 'C';
        ASSERT_EQ((city ? p.state.DBCITY : p.state.DBREKY)->GETSIZE(), 1) << line;
        for (TPoint at : {TPoint{0, 0}, TPoint{200, 0}, TPoint{0, 150}, TPoint{200, 150}, TPoint{77, 33}}) {
            const TCENREC cell = p.state.CENOVAMAPA->GET(at.X, at.Y);
            EXPECT_EQ(city ? int(cell.CITY) : int(cell.REKA), 1) << line << " at " << at.X << ", " << at.Y;
        }
        // Drawn as a figure that still covers the picture, with coordinates that fit.
        RecordingCanvas canvas;
        (city ? p.state.DBCITY : p.state.DBREKY)->KRESLIALL(canvas);
        ASSERT_FALSE(canvas.figures.empty()) << line;
        const auto& f = canvas.figures.front();  // a city's ring, or the river
        if (city) {
            EXPECT_TRUE(f.a.X <= 0 && f.a.Y <= 0 && f.b.X >= 200 && f.b.Y >= 150) << line;
            for (const auto& g : canvas.figures) EXPECT_TRUE(g.a.X <= g.b.X && g.a.Y <= g.b.Y) << line;
        } else {
            EXPECT_GE(f.pen.width, 500) << line;
        }
    }
}

// After a city larger than the map is deleted, the map is as before it: a new small city
// founds its own object and covers only its own disc.
TEST(HugeValues, DeletingAMapWideCityClearsTheMap) {
    Project p(200, 150);
    readCriteriaLines(p.state, {"C, 100, 75, 1, 2147483647, 0", "C, 20, 20, 1, 1, 0"}, "a.mpo");
    EXPECT_EQ(p.state.CENOVAMAPA->GET(199, 149).CITY, 1);
    EXPECT_EQ(p.state.CENOVAMAPA->GET(20, 20).CITY, 1);  // the second joined the first
    p.state.DBCITY->DELRECORD(1);
    EXPECT_EQ(p.state.CENOVAMAPA->GET(199, 149).CITY, 0);
    EXPECT_EQ(p.state.CENOVAMAPA->GET(20, 20).CITY, 1);  // the one left is written again
    p.state.DBCITY->SETRECORD(TPoint{150, 100}, 1, 1, false, "");
    EXPECT_EQ(p.state.CENOVAMAPA->GET(150, 100).CITY, 2);
    EXPECT_EQ(p.state.CENOVAMAPA->GET(100, 75).CITY, 0);
}

// Only 1, 3 and 5 are grades; any other value is stored so that it prices nothing.
TEST(Grades, OnlyOneThreeAndFiveArePriced) {
    struct Case { int grade; bool one, three, five; } cases[] = {
        {1, true, false, false}, {3, false, true, false}, {5, false, false, true},
        {9, false, false, false}, {11, false, false, false}, {13, false, false, false},
        {-3, false, false, false}, {0, false, false, false}, {2, false, false, false},
        {7, false, false, false}, {INT_MIN, false, false, false},
    };
    for (const auto& c : cases) {
        for (const char* kind : {"T", "E"}) {
            Project p(200, 150);
            const std::string line =
                std::string(kind) + ", 0, 0, 200, 150, " + std::to_string(c.grade) + ", 0, ";
            readCriteriaLines(p.state, {line}, "a.mpo");
            const TZasobnik& stack = *(kind[0] == 'T' ? p.state.DBTEREN : p.state.DBENVIRO);
            ASSERT_EQ(stack.GETSIZE(), 1) << line;
            EXPECT_EQ(stack.GETRECORT(1).HODNOTA, c.grade) << line;  // the record keeps it as read
            const TRecCesta sums = p.state.DBCESTA->USEKCESTYSOUCET({0, 0}, {199, 149});
            const TCESTAREC& s = sums.RPOCELT;
            const bool teren = kind[0] == 'T';
            EXPECT_EQ((teren ? s.FTP1 : s.ENP1) > 0, c.one) << line;
            EXPECT_EQ((teren ? s.FTP3 : s.ENP3) > 0, c.three) << line;
            EXPECT_EQ((teren ? s.FTP5 : s.ENP5) > 0, c.five) << line;
        }
    }
}
