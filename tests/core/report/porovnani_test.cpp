/*
 * Checks how saved versions of a route are read and priced beside the student's own route, and how
 * the results are laid out as tables. NACTIVERZI reads a file into a separate route, OCENTRASU and
 * OCENTRASY turn routes into itemised figures, and POROVNANI and PREHLED format such figures, so
 * the table tests can feed them made-up numbers without a map. Pricing depends on state shared by
 * the routes, above all the usage mark on a city, and the fixture tests therefore check that
 * reading and pricing leave that state as it was.
 */
#include "core/files/kriteria.h"
#include "core/model/cislo.h"
#include "core/report/porovnani.h"
#include "core/files/textsoubor.h"
#include "core/project.h"

#include <gtest/gtest.h>

using namespace korvalin;

namespace {

// A 1000 x 800 map at 1:50000 and 100 DPI with one city on row 100 (x 200..299) and the
// student's route across it, so the city carries its usage mark.
struct VersionFixture : ::testing::Test {
    Project p{1000, 800};
    // A reference into p, so p has to stay declared before it.
    TState& state = p.state;
    ScratchDir dir{"porovnani"};
    // The city's number in the registry, which is also the code written into its map cells.
    int mesto = 0;

    void SetUp() override {
        // Set before the route is added, because the segment is priced with the scale in force at
        // that moment.
        state.MPROF->MERITKO = 50000;
        state.MPROF->DPI = 100;
        TRecord r;
        mesto = state.MESTA.SETOBJ(r, 0);
        state.MESTA.OBJ(mesto).PERSONS = 100;
        // Writes the city's code straight into the cells of one row, without a city record on a
        // stack. This has to come before SETCESTA, or the route would be walked over an empty map
        // and leave no mark.
        for (int x = 200; x < 300; ++x)
            state.CENOVAMAPA->setRaw(state.CENOVAMAPA->index(x, 100),
                                     uint64_t(mesto) << TCenovaMapa::SH_CITY);
        TTrasa& r0 = *state.DBCESTA;
        state.EStartText = "0, 100";
        r0.SETSTARTPOINT(state.EStartText);
        r0.SETCESTA({500, 100}, "přes město");
    }
    // Puts the file header before the body, so a test writes only its own S, F and U lines, and
    // returns the path to read from.
    std::string file(const std::string& name, const std::string& body) {
        std::vector<std::string> lines;
        HEADERLIST(lines);
        return dir.write(name, joinLines(lines) + body);
    }
};

}  // namespace

TEST_F(VersionFixture, EachVersionCountsTheCityAndLeavesTheStudentsRouteAsItWas) {
    ASSERT_EQ(state.MESTA.OBJ(mesto).USETRASA, 1);
    const TPolozky own = OCENTRASU(*state.DBCESTA, *state.MPROF).celkem;
    // Guards the comparisons below: if the own route earned nothing from the city, equal figures
    // would prove nothing.
    ASSERT_GT(own.e, 0);
    const auto tempBefore = state.TEMPMESTA;

    // B crosses the city in its first segment, from 0 to 400; C runs along row 300 and misses it.
    // Only B names a target, and that must not end up in the state's ECilText.
    auto b = NACTIVERZI(state, file("b.mpt", "S, 0, 100\nF, 900, 100\nU, 400, 100, \nU, 900, 100, \n"));
    auto c = NACTIVERZI(state, file("c.mpt", "S, 0, 300\nU, 900, 300, mimo město\n"));
    ASSERT_EQ(b->GETSIZE(), 2);
    EXPECT_EQ(OCENTRASU(*b, *state.MPROF).celkem.e, own.e);  // counted although A holds the mark
    EXPECT_EQ(OCENTRASU(*c, *state.MPROF).celkem.e, 0);

    // Priced again over the same criteria, each on its own: B's city does not vanish for
    // a second route crossing it, and the figures match the ones read.
    const auto again = OCENTRASY(state, {state.DBCESTA.get(), b.get(), b.get(), c.get()});
    ASSERT_EQ(again.size(), 4u);
    EXPECT_EQ(again[0].celkem.celkem, own.celkem);
    EXPECT_EQ(again[1].celkem.e, own.e);
    EXPECT_EQ(again[2].celkem.celkem, again[1].celkem.celkem);
    EXPECT_EQ(again[1].celkem.celkem, OCENTRASU(*b, *state.MPROF).celkem.celkem);
    EXPECT_EQ(again[1].useky.size(), 2u);

    // From here on, everything reading and pricing might have touched must be as before: mark,
    // temporary cities, own route, both texts and messages.
    EXPECT_EQ(state.MESTA.OBJ(mesto).USETRASA, 1);
    EXPECT_EQ(state.TEMPMESTA, tempBefore);
    EXPECT_EQ(state.DBCESTA->GETSIZE(), 1);
    EXPECT_EQ(state.EStartText, "0, 100");
    EXPECT_EQ(state.ECilText, "");
    EXPECT_TRUE(p.notifier.messages.empty());
}

TEST_F(VersionFixture, AVersionThatFailsToReadLeavesTheStudentsRouteAndMarks) {
    TTrasa* own = state.DBCESTA.get();
    // Fails only at the second U line, after a segment that already crossed the city, so a
    // half-read version has to be undone as well.
    const std::string bad = file("bad.mpt", "S, 0, 100\nU, 400, 100, \nU, x, 100, \n");
    EXPECT_THROW(NACTIVERZI(state, bad), TChybaSouboru);
    EXPECT_THROW(NACTIVERZI(state, dir.path.string() + "/missing.mpt"), TChybaSouboru);
    // The same object, not an equal copy, so pointers and references to the own route remain
    // valid.
    EXPECT_EQ(state.DBCESTA.get(), own);
    EXPECT_EQ(own->GETSIZE(), 1);
    EXPECT_EQ(state.MESTA.OBJ(mesto).USETRASA, 1);
    EXPECT_EQ(state.EStartText, "0, 100");
}

// Differences are B minus A: item a gives 122.5 - 100 = 22.5 dearer and the total 119.5 - 102.5 =
// 17 dearer. Item e grows by 3 but reads as cheaper, because it is a reward.
TEST(Comparison, TableOfColumnsWithDifferencesToTheFirst) {
    TPolozky a{.delka = 10, .a = 100, .b = 2.5, .celkem = 102.5};
    TPolozky b{.delka = 12.25, .a = 122.5, .e = 3, .celkem = 119.5};
    const std::vector<std::string> want{
        "Porovnání tras (mil. Kč, délka v km):",
        std::string(48, '-'),
        "             A      B",
        "a          100  122,5",
        "b          2,5      0",
        "c            0      0",
        "d            0      0",
        "e            0      3",
        "f            0      0",
        "g            0      0",
        "h            0      0",
        "Délka       10  12,25",
        "Celkem   102,5  119,5",
        "",
        "Rozdíl proti trase A:",
        "                      B",
        "a         dražší o 22,5",
        "b        levnější o 2,5",
        "c                stejně",
        "d                stejně",
        "e          levnější o 3",
        "f                stejně",
        "g                stejně",
        "h                stejně",
        "Délka      delší o 2,25",
        "Celkem      dražší o 17",
    };
    EXPECT_EQ(POROVNANI({{"A", a}, {"B", b}}, ","), want);
    // One route alone has nothing to differ from.
    EXPECT_EQ(POROVNANI({{"A", a}}, ",").size(), 13u);
}

// A difference reads as its effect on the total: more of a reward (d, e, f) makes a route cheaper.
TEST(Comparison, DifferencesReadAsTheirEffectOnTheTotal) {
    // The sign is 1 for a cost, -1 for a reward and 0 for the length, which is longer or shorter
    // rather than dearer or cheaper. So 5 with -1 reads as 5 cheaper, and a difference of 0.0004
    // counts as none.
    struct Case { double rozdil; int znamenko; const char* want; } cases[] = {
        {5.817, 1, "dražší o 5,817"}, {-5, 1, "levnější o 5"}, {5, -1, "levnější o 5"},
        {-0.25, -1, "dražší o 0,25"}, {0.0004, 1, "stejně"}, {0, -1, "stejně"},
        {1.2, 0, "delší o 1,2"}, {-3, 0, "kratší o 3"},
    };
    for (const auto& c : cases) EXPECT_EQ(VLIV(c.rozdil, c.znamenko, ","), c.want) << c.rozdil << " " << c.znamenko;
}

// Several columns each get their heading; a total below zero is explained once, naming every such route.
TEST(Comparison, DifferenceTableHasHeadingsAndNegativeTotalsAreExplainedOnce) {
    const auto lines = POROVNANI({{"A", {.e = 10, .celkem = -10}}, {"B", {.a = 1, .celkem = 1}},
                                  {"C", {.f = 4, .celkem = -4}}}, ",");
    const auto heading = std::find(lines.begin(), lines.end(), "Rozdíl proti trase A:");
    ASSERT_NE(heading, lines.end());
    // Offsets from the title: 1 is the heading, 2 to 9 are items a to h, 10 the length and 11 the
    // total. B's total is 1 - (-10) = 11 dearer, C's -4 - (-10) = 6 dearer.
    EXPECT_EQ(*(heading + 1), "                   B             C");
    EXPECT_EQ(*(heading + 7), "f             stejně  levnější o 4");
    EXPECT_EQ(*(heading + 11), "Celkem   dražší o 11    dražší o 6");
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
                  return l.find("odměny") != std::string::npos;
              }), 1);
    EXPECT_EQ(*(lines.end() - 2), "Záporná celková cena (A, C):");
    EXPECT_EQ(lines.back(), "  odměny d, e, f převyšují náklady.");
    // A total of exactly zero is not negative and gets no explanation.
    EXPECT_EQ(POROVNANI({{"A", {.celkem = 1}}, {"B", {.celkem = 0}}}, ",").back().find("odměny"), std::string::npos);
}

TEST(Comparison, OverviewIsSortedByTotalAndKeepsTheOrderOfEqualTotals) {
    const auto rows = PREHLED({{"x.mpt", {.celkem = 5}}, {"y.mpt", {.celkem = 2.5}},
                               {"z.mpt", {.celkem = 5}}, {"w.mpt", {.delka = 1, .celkem = -1}}},
                              ".");
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0][1], "Trasa");
    // x.mpt and z.mpt both cost 5 and keep the order they were passed in.
    const std::vector<std::pair<std::string, std::string>> want{
        {"w.mpt", "-1"}, {"y.mpt", "2.5"}, {"x.mpt", "5"}, {"z.mpt", "5"}};
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(rows[i + 1][0], std::to_string(i + 1) + ".");
        EXPECT_EQ(rows[i + 1][1], want[i].first);
        EXPECT_EQ(rows[i + 1].back(), want[i].second);
        EXPECT_EQ(rows[i + 1].size(), rows[0].size());
    }
    // Columns are rank, name, items a to h in 2 to 9, length in 10 and the total last, so 3 below
    // is item b.
    EXPECT_EQ(rows[1][10], "1");

    // A figure summed over segments is written without the float remainder of its sum.
    const TPolozky soucet{.delka = 96.33000000000007, .b = 79.0239999999999, .celkem = 1};
    EXPECT_EQ(PREHLED({{"s.mpt", soucet}}, ".")[1][3], "79.024");
    EXPECT_EQ(PREHLED({{"s.mpt", soucet}}, ".")[1][10], "96.33");
    EXPECT_NE(POROVNANI({{"A", soucet}}, ".")[4].find(" 79.024"), std::string::npos);

    // Against a reference (the cheapest route over the map) each row gets its difference.
    const TPolozky cheapest{.celkem = -1.5};
    // The reference adds one last column with total minus reference: 5 - (-1.5) gives +6,5, with a
    // plus sign, and an equal total a bare 0.
    const auto against = PREHLED({{"x.mpt", {.celkem = 5}}, {"w.mpt", {.celkem = -1.5}}}, ",", &cheapest);
    EXPECT_EQ(against[0].back(), "Rozdíl");
    EXPECT_EQ(against[1].back(), "0");
    EXPECT_EQ(against[2].back(), "+6,5");
}

TEST(Comparison, OverviewAgainstTheCheapestRoutesFoundPerStartAndTarget) {
    // Two routes found (two starts and targets); z.mpt has none.
    const std::vector<TSloupec> found{{"N1", {.a = 1, .celkem = 2}}, {"N2", {.celkem = -1.25}}};
    const auto rows = PREHLED({{"x.mpt", {.celkem = 5}}, {"y.mpt", {.celkem = 2.5}}, {"z.mpt", {.celkem = 4}},
                               {"w.mpt", {.celkem = -1}}},
                              ",", found, {0, 1, -1, 1});
    const std::vector<std::vector<std::string>> want{
        {"–", "N1", "0", "2", "0"},    // rank, name, first item, total, difference
        {"–", "N2", "0", "-1,25", "0"},
        {"1.", "w.mpt", "0", "-1", "+0,25"},
        {"2.", "y.mpt", "0", "2,5", "+3,75"},
        {"3.", "z.mpt", "0", "4", "–"},
        {"4.", "x.mpt", "0", "5", "+3"},
    };
    ASSERT_EQ(rows.size(), want.size() + 1);
    EXPECT_EQ(rows[0].back(), "Rozdíl");
    for (size_t i = 0; i < want.size(); ++i) {
        const auto& r = rows[i + 1];
        ASSERT_EQ(r.size(), rows[0].size());
        EXPECT_EQ((std::vector<std::string>{r[0], r[1], r[3], r[r.size() - 2], r.back()}), want[i]) << i;
    }
    EXPECT_EQ(rows[1][2], "1");
    // Without any route found the overview is the plain one.
    EXPECT_EQ(PREHLED({{"x.mpt", {.celkem = 5}}}, ",", {}, {}), PREHLED({{"x.mpt", {.celkem = 5}}}, ","));
}

TEST_F(VersionFixture, SegmentTableRunsFromTheStartPointThroughEachRoutePoint) {
    // Adds a second segment to the one made in SetUp; it begins where that one ended.
    state.DBCESTA->SETCESTA({500, 400}, "");
    const auto rows = USEKY(*state.DBCESTA, *state.MPROF, ",");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1][1], "0, 100");
    EXPECT_EQ(rows[1][2], "500, 100");
    EXPECT_EQ(rows[2][1], "500, 100");
    EXPECT_EQ(rows[2][2], "500, 400");
    // Segments count from 1, as do the rows below the heading. Column 3 is the length and column 8
    // item e.
    EXPECT_EQ(rows[1][3], CISLOTEXT(state.DBCESTA->GETUSEKCENA(1).DELKA, ","));
    EXPECT_EQ(rows[1][8], CISLOTEXT(POLOZKY(state.DBCESTA->GETUSEKCENA(1), *state.MPROF).e, ","));
}

TEST_F(VersionFixture, PricingAgainAsksNothingAboutAMissingScale) {
    // Zero DPI leaves no usable scale. It is set after SetUp, so the own route was still priced
    // with 100.
    state.MPROF->DPI = 0;
    // With this answer the question keeps coming, so a further one during pricing would show in
    // the count.
    p.notifier.defaultAnswer = TButton::No;  // "show it again"
    auto b = NACTIVERZI(state, file("b.mpt", "S, 0, 100\nU, 400, 100, \nU, 900, 100, \n"));
    const size_t asked = p.notifier.questions.size();
    EXPECT_EQ(asked, 2u);  // reading walks each segment as a loaded route does
    const auto priced = OCENTRASY(state, {b.get(), b.get()});
    EXPECT_EQ(p.notifier.questions.size(), asked);
    // Without a scale the length is zero rather than an error.
    EXPECT_EQ(priced[0].celkem.delka, 0);
    EXPECT_EQ(state.SMPAR, 0);
}
