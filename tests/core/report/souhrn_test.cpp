/*
 * Checks the printed cost summary of a route, and the items behind it, against figures worked by
 * hand. Most tests put ready-made segment sums straight into the route, so no map is walked, and
 * compare the result of SOUHRN, POLOZKY or CENIKPROJEKTU. Two profiles are in play, one inside
 * state and one handed to the report functions, and a test that changes prices has to set both.
 * The status panel test stands apart and needs neither route nor state.
 */
#include "doubles/recording.h"
#include "core/model/state.h"
#include "core/report/souhrn.h"
#include "core/model/cislo.h"

#include <gtest/gtest.h>

using namespace korvalin;

namespace {

// Member order matters: state is built from notifier and route from state, so each has to be
// declared after the one it refers to.
struct SummaryFixture : ::testing::Test {
    RecordingNotifier notifier;
    TState state{notifier};
    TProfil profil;
    TTrasa route{state};

    void SetUp() override { state.MPROF = std::make_unique<TProfil>(); }

    // Appends a segment with the given walk sums, bypassing the walk.
    void segment(double rkofline, TCESTAREC sums) {
        // The count rises before the write, so the first segment lands in slot 1 and IDTRS stays
        // the index of the last one filled.
        ++route.IDTRS;
        route.PTRASA[route.IDTRS].RKOFLINE = rkofline;
        route.PTRASA[route.IDTRS].RPOCELT = sums;
    }
    std::string last(int fromEnd = 0) const {
        const auto lines = SOUHRN(route, profil, ",");
        return lines[lines.size() - 1 - size_t(fromEnd)];
    }
};

// Padding belongs to its label and gives no common column: item a has 12 characters and 25 spaces,
// item b 20 and 11.
std::string spaces(int n) { return std::string(size_t(n), ' '); }

}  // namespace

TEST_F(SummaryFixture, EmptyRouteIsAllZero) {
    const std::vector<std::string> want{
        "Souhrnná kalkulace cesty:",
        std::string(48, '-'),
        "Délka cesty:" + spaces(22) + "0 km",
        "",
        "Cena za výstavbu cesty" + spaces(12) + "(mil. Kč)",
        std::string(48, '-'),
        "a, Základní:" + spaces(25) + "0",
        "b, Terénní překážky:" + spaces(11) + "0",
        "c, Vodní díla:" + spaces(24) + "0",
        "d, Industriální zóny:" + spaces(12) + "0",
        "e, Populační obslužnost:" + spaces(6) + "0",
        "f, Spolufinancování měst:" + spaces(4) + "0",
        "g, Politické překážky:" + spaces(11) + "0",
        "h, Enviromentální dopad:" + spaces(5) + "0",
        "",
        std::string(48, '-'),
        "Celková cena a+b+c-d-e-f+g+h:" + spaces(10),
        spaces(46) + "0",
    };
    EXPECT_EQ(SOUHRN(route, profil, ","), want);
}

// Figures follow from the default prices. The negative total is 6.35 × 0.5 + 1 × 1 - 5 = -0.825.
// In the tenths case 0.05 × 2 + 0.1 × 2 comes out slightly above 0.3 in doubles and must still
// print as 0,3.
TEST_F(SummaryFixture, FiguresOfTheItems) {
    struct Case {
        const char* name;
        std::vector<std::pair<double, TCESTAREC>> segments;
        int line;  // index of the checked line
        std::string want;
    } cases[] = {
        {"length", {{0.015875, {.DELKA = 6.35}}}, 2, "Délka cesty:" + spaces(22) + "6,35 km"},
        {"base", {{0.015875, {.DELKA = 6.35}}}, 6, "a, Základní:" + spaces(25) + "3,175"},
        {"total of base", {{0.015875, {.DELKA = 6.35}}}, 17, spaces(46) + "3,175"},
        {"negative total", {{1, {.EKPM = 1, .FTP1 = 1, .DELKA = 6.35}}}, 17, spaces(46) + "-0,825"},
        {"sum of tenths", {{0.05, {.REKA = 1}}, {0.1, {.REKA = 1}}}, 8, "c, Vodní díla:" + spaces(24) + "0,3"},
        {"terrain b", {{1, {.FTP1 = 1, .FTP3 = 1, .FTP5 = 1}}}, 7, "b, Terénní překážky:" + spaces(11) + "9"},
        {"enviro h", {{0.1, {.ENP1 = 1, .ENP5 = 1}}}, 13, "h, Enviromentální dopad:" + spaces(5) + "0,6"},
        {"cities e f", {{0, {.CITY = 1, .PLPC = 1, .EKPC = 120}}}, 10, "e, Populační obslužnost:" + spaces(6) + "1,8"},
        {"cities f", {{0, {.CITY = 1, .PLPC = 1, .EKPC = 120}}}, 11, "f, Spolufinancování měst:" + spaces(4) + "3"},
        {"zone g", {{0, {.PLPM = 2}}}, 12, "g, Politické překážky:" + spaces(11) + "6"},
    };
    for (const auto& c : cases) {
        // The cases share one route. Setting the count back makes segment() write from slot 1
        // again; sums in higher slots stay as an earlier case left them.
        route.IDTRS = 0;
        for (const auto& [k, sums] : c.segments) segment(k, sums);
        const auto lines = SOUHRN(route, profil, ",");
        ASSERT_EQ(lines.size(), 18u) << c.name;
        EXPECT_EQ(lines[size_t(c.line)], c.want) << c.name;
    }
}

TEST_F(SummaryFixture, ForbiddenZoneAddsTwoLinesAndNoCost) {
    segment(0.5, {.ZKZC = 3, .DELKA = 2});
    const auto lines = SOUHRN(route, profil, ",");
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines[14], "");
    EXPECT_EQ(lines[15], "!!! Průchod zakázanou zónou města !!!");
    EXPECT_EQ(lines[16], "");
    EXPECT_EQ(lines[19], spaces(46) + "1");
}

TEST_F(SummaryFixture, SeparatorIsThePassedOne) {
    segment(0.015875, {.DELKA = 6.35});
    EXPECT_EQ(SOUHRN(route, profil, ".")[2], "Délka cesty:" + spaces(22) + "6.35 km");
}

// These sums are already priced and shown as they are, with the grades added up (1 + 3 + 5 = 9).
// Only the length is still multiplied, 6.35 × 0.5 = 3.175, and appears again unpriced in the ninth
// panel.
TEST(StatusPanels, PricedSegmentTexts) {
    const TProfil profil;
    const TCESTAREC u{.REKA = 0.2, .PLPM = 3, .EKPM = 5, .ENP1 = 0.1, .ENP3 = 0.3, .ENP5 = 0.5,
                      .FTP1 = 1, .FTP3 = 3, .FTP5 = 5, .CITY = 1, .PLPC = 3, .EKPC = 1.8, .ZKZC = 1,
                      .DELKA = 6.35};
    const std::array<std::string, 10> want{"3,175", "9", "0,2", "5", "1,8", "3", "3", "0,9", "6,35",
                                           "! Průchod zakázanou zónou !"};
    EXPECT_EQ(USEKPANELY(u, profil, ","), want);
    EXPECT_EQ(USEKPANELY(TCESTAREC{}, profil, ",")[9], "");
}

// One segment under three price lists, the items worked by hand from its sums:
// K = 0.01 km a sample, 2 km, 100 river samples, terrain 50 × grade 1 and 20 × grade 3,
// environment 10 × grade 3, 1 economic zone, 2 political zones, cities of 400 potential
// with 1 political centre.
TEST_F(SummaryFixture, ItemsUnderThreePriceLists) {
    TCESTAREC sums;
    sums.DELKA = 2;
    sums.REKA = 100;
    sums.FTP1 = 50;
    sums.FTP3 = 20;
    sums.ENP3 = 10;
    sums.EKPM = 1;
    sums.PLPM = 2;
    sums.CITY = 1;
    sums.EKPC = 400;
    sums.PLPC = 1;
    segment(0.01, sums);
    struct Case {
        const char* name;
        TCenik cenik;  // CENADELKA, CENATEREN, CENAREKY, CENAEKONOM, CENACITYEKONOM, CENACITYPOLITIKA, CENAPOLITIKA, CENAENVIRO
        // Items d, e and f are held as positive amounts and subtracted in the total; by default 1
        // + 1.1 + 2 - 5 - 6 - 3 + 6 + 0.3 = -3.6.
        std::array<double, 9> want;  // a .. h, total
        // Only prices that differ from the default get a line, so the default list expects none.
        std::vector<std::string> cenikLines;
    } cases[] = {
        {"default", cenikProfilu(TProfil{}), {1, 1.1, 2, 5, 6, 3, 6, 0.3, -3.6}, {}},
        // 0.01 × 3.5 × 100 = 3.5; 0.01 × 4 × 10 × 3 = 1.2
        {"ecological", {0.5, 1, 3.5, 5, 0.015, 3, 3, 4}, {1, 1.1, 3.5, 5, 6, 3, 6, 1.2, -1.2},
         {"Ceník projektu: c, vodní díla 3,5 mil. Kč/km (výchozí 2)",
          "                h, enviromentální dopad 4 mil. Kč/km (výchozí 1)"}},
        // 2 × 1.25 = 2.5; 0.01 × 2 × (50 + 60) = 2.2; 400 × 0.02 = 8; 2 × 10 = 20
        {"economic", {1.25, 2, 2, 0, 0.02, 0, 10, 1}, {2.5, 2.2, 2, 0, 8, 0, 20, 0.3, 19},
         {"Ceník projektu: a, základní cena 1,25 mil. Kč/km (výchozí 0,5)",
          "                b, terénní překážky 2 mil. Kč/km (výchozí 1)",
          "                d, industriální zóny 0 mil. Kč/zónu (výchozí 5)",
          "                e, populační obslužnost 0,02 mil. Kč/obyv. (výchozí 0,015)",
          "                f, spolufinancování měst 0 mil. Kč/město (výchozí 3)",
          "                g, politické překážky 10 mil. Kč/zónu (výchozí 3)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The one segment is priced anew in each pass. The route knows only state, while the
        // report functions are handed profil, so both must carry the prices of the case.
        nastavCenik(profil, c.cenik);
        nastavCenik(*state.MPROF, c.cenik);  // the segment is priced by the state's profile
        const TPolozky p = POLOZKY(route.GETCELATRASACENA(), profil);
        const std::array<double, 9> got{p.a, p.b, p.c, p.d, p.e, p.f, p.g, p.h, p.celkem};
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.want[i], 1e-9) << "item " << i;
        EXPECT_EQ(last(), spaces(46) + CISLOTEXT(c.want[8], ","));
        EXPECT_EQ(CENIKPROJEKTU(profil, ","), c.cenikLines);
    }
}
