/*
 * Checks the text summary of a whole route and the panel texts of a single segment. The summary
 * tests fill the route's segment array by hand, so SOUHRN gets exact sums without a map or a walk.
 * SOUHRN prices these sums with the profile passed in, while USEKPANELY takes a segment whose
 * items are already priced and works out only the base price from its length.
 */
#include "doubles/recording.h"
#include "core/model/state.h"
#include "core/report/souhrn.h"

#include <gtest/gtest.h>

using namespace korvalin;

namespace {

// The members depend on each other in this order: the state needs the notifier and the route needs
// the state. The profile handed to SOUHRN is a separate one, not the state's own.
struct SummaryFixture : ::testing::Test {
    RecordingNotifier notifier;
    TState state{notifier};
    TProfil profil;
    TTrasa route{state};

    void SetUp() override { state.MPROF = std::make_unique<TProfil>(); }

    // Appends a segment with the given walk sums, bypassing the walk.
    void segment(double rkofline, TCESTAREC sums) {
        // Segments are stored from index 1, so the counter goes up first and then names the last
        // one in use.
        ++route.IDTRS;
        route.PTRASA[route.IDTRS].RKOFLINE = rkofline;
        route.PTRASA[route.IDTRS].RPOCELT = sums;
    }
    std::string last(int fromEnd = 0) const {
        const auto lines = SOUHRN(route, profil, ",");
        return lines[lines.size() - 1 - size_t(fromEnd)];
    }
};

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

// The base price is half the length, 6.35 × 0.5 = 3.175. Rivers, terrain and environment scale
// with RKOFLINE, as in 0.1 × (1 + 5) = 0.6, while cities and political zones still count with a
// factor of 0. The two river segments give 0.1 + 0.2, which must read 0,3 without a float
// remainder.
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
        // Resetting the counter empties the route; old entries stay in the array, so only those up
        // to IDTRS may be summed.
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
    // The total is just the base price, 2 × 0.5 = 1, however many forbidden cells were passed.
    EXPECT_EQ(lines[19], spaces(46) + "1");
}

TEST_F(SummaryFixture, SeparatorIsThePassedOne) {
    segment(0.015875, {.DELKA = 6.35});
    EXPECT_EQ(SOUHRN(route, profil, ".")[2], "Délka cesty:" + spaces(22) + "6.35 km");
}

TEST(StatusPanels, PricedSegmentTexts) {
    const TProfil profil;
    const TCESTAREC u{.REKA = 0.2, .PLPM = 3, .EKPM = 5, .ENP1 = 0.1, .ENP3 = 0.3, .ENP5 = 0.5,
                      .FTP1 = 1, .FTP3 = 3, .FTP5 = 5, .CITY = 1, .PLPC = 3, .EKPC = 1.8, .ZKZC = 1,
                      .DELKA = 6.35};
    // Panels run from a to h, then length and warning. The three grades are added up: 1 + 3 + 5 =
    // 9 for terrain and 0.1 + 0.3 + 0.5 = 0.9 for environment.
    const std::array<std::string, 10> want{"3,175", "9", "0,2", "5", "1,8", "3", "3", "0,9", "6,35",
                                           "! Průchod zakázanou zónou !"};
    EXPECT_EQ(USEKPANELY(u, profil, ","), want);
    // The warning panel is emptied when no forbidden zone is crossed, so an earlier warning does
    // not stay on show.
    EXPECT_EQ(USEKPANELY(TCESTAREC{}, profil, ",")[9], "");
}
