// The project's price list in the criteria file: "c, NAME, VALUE" after the DPI line.
#include "core/files/kriteria.h"
#include "core/files/textsoubor.h"
#include "core/project.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace korvalin;

namespace {

std::vector<std::string> afterHeader(const TState& s) {
    const auto lines = criteriaFileLines(s);
    return {lines.begin() + 19, lines.end()};
}

}  // namespace

// Each of the eight names sets its own price and no other, and is written back as read.
TEST(PriceLines, EachNameSetsItsPriceAndRoundTrips) {
    for (const TCena& c : CENY()) {
        SCOPED_TRACE(c.jmeno);
        Project p;
        p.state.EMerText = "50000";
        p.state.EDpiText = "100";
        const std::string line = std::string("c, ") + c.jmeno + ", 7.25";
        EXPECT_EQ(readCriteriaLines(p.state, {line}, "a.mpo"), 0);
        for (const TCena& other : CENY())
            EXPECT_EQ(p.state.MPROF.get()->*other.clen, &other == &c ? 7.25 : other.vychozi) << other.jmeno;
        EXPECT_EQ(afterHeader(p.state), (std::vector<std::string>{"m, 50000", "d, 100", line}));
    }
}

// Defaults are left out, so a project of the default prices writes today's bytes; the
// others follow the DPI line in the summary's order, with 15 significant digits.
TEST(PriceLines, OnlyPricesOffTheirDefaultsAreWritten) {
    Project p;
    p.state.EMerText = "50000";
    p.state.EDpiText = "100";
    p.state.DBCITY->SETRECORD({50, 50}, 1, 0, false, "ves");
    const std::vector<std::string> defaults = afterHeader(p.state);
    EXPECT_EQ(defaults, (std::vector<std::string>{"m, 50000", "d, 100", "", "C, 50, 50, 1, 0, 0, ves"}));

    p.state.MPROF->CENAREKY = 2;  // the default written out is still no line
    p.state.MPROF->CENAENVIRO = 1.0 / 3;
    p.state.MPROF->CENADELKA = 0.1 + 0.2;
    p.state.MPROF->CENACITYEKONOM = 0;
    EXPECT_EQ(afterHeader(p.state),
              (std::vector<std::string>{"m, 50000", "d, 100", "c, CENADELKA, 0.3", "c, CENACITYEKONOM, 0",
                                        "c, CENAENVIRO, 0.333333333333333", "", "C, 50, 50, 1, 0, 0, ves"}));
    const std::string bytes = joinLines(criteriaFileLines(p.state));
    Project read;
    readCriteriaLines(read.state, splitLines(bytes), "a.mpo");
    EXPECT_EQ(joinLines(criteriaFileLines(read.state)), bytes);

    nastavCenik(*p.state.MPROF, cenikProfilu(TProfil{}));
    EXPECT_EQ(afterHeader(p.state), defaults);
}

// A price line with a bad value is told with the file, the line and the reason, counts as
// refused, and the price stays; reading goes on.
TEST(PriceLines, BadValuesAreRefusedAndThePriceStays) {
    struct Case {
        const char* value;
        const char* reason;  // "" when the value is taken
        double price;
    } cases[] = {
        {"3.5", "", 3.5},        {" 0 ", "", 0},           {"1000", "", 1000},
        {"1e2", "", 100},        {"-0", "", 0},            {"abc", "musí být číslo od 0 do 1000", 2},
        {"", "musí být číslo od 0 do 1000", 2},            {"3,5", "musí být číslo od 0 do 1000", 2},
        {"3.5x", "musí být číslo od 0 do 1000", 2},        {"nan", "musí být číslo od 0 do 1000", 2},
        {"-1", "nesmí být záporná", 2},                    {"-inf", "nesmí být záporná", 2},
        {"1000.5", "smí být nejvýše 1000", 2},             {"inf", "smí být nejvýše 1000", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        Project p;
        const std::string line = std::string("c, CENAREKY, ") + c.value;
        const int refused = readCriteriaLines(p.state, {"m, 50000", line, "C, 50, 50, 1, 0, 0, ves"}, "maps/a.mpo");
        EXPECT_EQ(p.state.MPROF->CENAREKY, c.price);
        EXPECT_FALSE(std::signbit(p.state.MPROF->CENAREKY));
        EXPECT_EQ(p.state.DBCITY->GETSIZE(), 1);
        if (*c.reason == 0) {
            EXPECT_EQ(refused, 0);
            EXPECT_TRUE(p.notifier.messages.empty());
            continue;
        }
        EXPECT_EQ(refused, 1);
        ASSERT_EQ(p.notifier.messages.size(), 1u);
        const std::string& m = p.notifier.messages[0];
        EXPECT_EQ(m.rfind("Soubor „maps/a.mpo“, řádek 2: cena CENAREKY " + std::string(c.reason), 0), 0u) << m;
    }
}

// Older files hold "c" lines of their own; only the eight names are prices.
TEST(PriceLines, StrayLinesOfOldFilesAreIgnored) {
    for (const char* line : {"c", "c, 412, 96, 4, 7, 0,", "c, cenareky, 3", "c, CENA, 3", "c CENAREKY 3",
                             "cCENAREKY, 3", "c, NEZNAMA, -5"}) {
        SCOPED_TRACE(line);
        Project p;
        EXPECT_EQ(readCriteriaLines(p.state, {line}, "a.mpo"), 0);
        EXPECT_TRUE(p.notifier.messages.empty());
        EXPECT_EQ(cenikProfilu(*p.state.MPROF), cenikProfilu(TProfil{}));
    }
}

// Scenarios: "k, SCENARIO, NAME, VALUE" under the same rules; a scenario of the default prices
// keeps one line so that it is not lost; at most four; the name may not be empty.
TEST(ScenarioLines, RoundTripAndRefusals) {
    Project p;
    p.state.EMerText = "50000";
    p.state.EDpiText = "100";
    TCenik eko = cenikProfilu(TProfil{});
    eko[7] = 4;
    eko[2] = 3.5;
    p.state.MPROF->SCENARE = {{"ekologický", eko}, {"výchozí", cenikProfilu(TProfil{})}};
    p.state.MPROF->CENADELKA = 1;
    const std::vector<std::string> want{"m, 50000", "d, 100", "c, CENADELKA, 1", "k, ekologický, CENAREKY, 3.5",
                                        "k, ekologický, CENAENVIRO, 4", "k, výchozí, CENADELKA, 0.5"};
    EXPECT_EQ(afterHeader(p.state), want);
    Project read;
    EXPECT_EQ(readCriteriaLines(read.state, splitLines(joinLines(criteriaFileLines(p.state))), "a.mpo"), 0);
    EXPECT_EQ(read.state.MPROF->SCENARE, p.state.MPROF->SCENARE);
    EXPECT_EQ(afterHeader(read.state), want);

    struct Case {
        std::vector<std::string> lines;
        size_t scenarios;
        const char* reason;  // of the last line, "" when none is refused
    } cases[] = {
        {{"k, a, CENAREKY, 1", "k, b, CENAREKY, 1", "k, c, CENAREKY, 1", "k, d, CENAREKY, 1", "k, e, CENAREKY, 1"},
         4, "projekt má nejvýše 4 scénáře; scénář „e“ se nečte."},
        {{"k, a, CENAREKY, 1", "k, a, CENAENVIRO, -1"}, 1, "cena CENAENVIRO nesmí být záporná"},
        {{"k, , CENAREKY, 1"}, 0, "scénář musí mít jméno."},
        {{"k, a, NEZNAMA, 1", "k", "k, a", "k, a, CENAREKY"}, 0, "cena CENAREKY musí být číslo"},
        {{"k, a, cenareky, 1", "k, a,CENAREKY,2 "}, 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines.back());
        Project q;
        const int refused = readCriteriaLines(q.state, c.lines, "a.mpo");
        EXPECT_EQ(q.state.MPROF->SCENARE.size(), c.scenarios);
        EXPECT_EQ(refused, *c.reason ? 1 : 0);
        if (*c.reason) {
            ASSERT_EQ(q.notifier.messages.size(), 1u);
            EXPECT_NE(q.notifier.messages[0].find(c.reason), std::string::npos) << q.notifier.messages[0];
        }
    }
}
