/*
 * Checks the route code, a compact text that carries a route's start, target, student and points.
 * A route is built in a Project, routeCode turns it into a code, and routeCodeLines turns that
 * back into route file lines, which are compared with what routeFileLines gives. The other tests
 * cover the length limit, where descriptions give way, and codes that must be refused.
 */
#include "core/files/trasakod.h"
#include "core/files/textsoubor.h"
#include "core/files/trasasoubor.h"
#include "core/project.h"

#include <gtest/gtest.h>

using namespace korvalin;

namespace {

// The route file's S, F and U lines of a project: what the code must bring back.
std::vector<std::string> routeLines(const TState& s) {
    std::vector<std::string> all = routeFileLines(s), lines;
    // Blank lines and lines starting with # are not part of the code, so they are left out before
    // comparing.
    for (const std::string& l : all)
        if (!l.empty() && l[0] != '#') lines.push_back(l);
    return lines;
}

// An empty start or target means that the point is not set at all.
struct Route {
    std::string start, target, student;
    std::vector<std::pair<TPoint, std::string>> points;
};

void build(Project& p, const Route& r) {
    // Relies on the Project constructor having created the route.
    TTrasa& t = *p.state.DBCESTA;
    if (!r.start.empty()) t.SETSTARTPOINT(r.start);
    if (!r.target.empty()) t.SETFINISHPOINT(r.target);
    t.STUDENT = r.student;
    for (const auto& [pt, popis] : r.points) t.SETCESTA(pt, popis);
}

}  // namespace

TEST(RouteCode, BringsBackTheRouteFileLines) {
    const Route cases[] = {
        {},
        {"35, 402", "", "", {}},
        {"0, 0", "3999, 3999", "Jana Nováková", {{{3999, 0}, "přes most, starý"}, {{0, 3999}, ""}, {{3999, 3999}, "cíl"}}},
        {"120, 600", "1500, 380", "", {{{121, 600}, ""}, {{121, 601}, "|~ a, b"}}},
    };
    for (const Route& c : cases) {
        Project p{4000, 4000};
        build(p, c);
        const TKodTrasy k = routeCode(p.state);
        EXPECT_TRUE(k.complete);
        EXPECT_EQ(routeCodeLines(k.code), routeLines(p.state)) << c.student << " " << c.start;

        // The second half of the trip: the decoded lines must also be readable as a route file,
        // into a project that shares nothing with the first.
        Project back{4000, 4000};
        readRouteLines(back.state, routeCodeLines(k.code), "kód");
        EXPECT_EQ(routeLines(back.state), routeLines(p.state));
    }
}

// The longest route with the farthest jumps fits with room to spare; descriptions that do
// not fit are left out, the points never.
TEST(RouteCode, KeepsWithinTheLimit) {
    Project p{4000, 4000};
    Route far{"0, 0", "3999, 3999", "", {}};
    // Points alternate between 3999, 3999 and 0, 0. With the start at 0, 0, every step crosses the
    // whole diagonal.
    for (int i = 1; i <= MAXT; ++i) far.points.push_back({{i % 2 ? 3999 : 0, i % 2 ? 3999 : 0}, ""});
    build(p, far);
    const TKodTrasy k = routeCode(p.state);
    EXPECT_TRUE(k.complete);
    EXPECT_LE(k.code.size(), 2820u);

    Project wordy{1000, 800};
    Route r{"0, 0", "900, 700", "Petr Dvořák", {}};
    // Each description has 79 characters, so sixty of them make 4740 characters, too many for the
    // code to keep them all.
    for (int i = 1; i <= 60; ++i) r.points.push_back({{i * 10, i * 10}, std::string(70, 'x') + "ěščřžýáíé"});
    build(wordy, r);
    const TKodTrasy cut = routeCode(wordy.state);
    EXPECT_FALSE(cut.complete);
    // The limit is in UTF-16 units, not bytes. The next check makes sure that the sample really
    // tells the two apart.
    EXPECT_LE(utf16Length(cut.code), ROUTE_CODE_LIMIT);
    EXPECT_GT(cut.code.size(), ROUTE_CODE_LIMIT);  // in bytes: the Czech letters take two
    const auto lines = routeCodeLines(cut.code);
    // One S line, one F line and sixty U lines, so point i stands at index 1 + i. The assert also
    // guards the indexing below.
    ASSERT_EQ(lines.size(), 62u);
    EXPECT_EQ(lines[0], "S, 0, 0, Petr Dvořák");
    // The last point keeps its coordinates but has lost its description, while the first point
    // still has its own.
    EXPECT_EQ(lines[1 + 60], "U, 600, 600, ");
    EXPECT_EQ(lines[2], "U, 10, 10, " + r.points[0].second);
}

TEST(RouteCode, RefusesWhatItDidNotWrite) {
    Project p{1000, 800};
    build(p, {"1, 2", "3, 4", "N", {{{5, 6}, "a"}}});
    const std::string good = routeCode(p.state).code;
    // Starts from a valid code and changes its first character, drops its last or adds one, so
    // that near misses are refused as well as plain nonsense.
    for (const std::string& bad : {std::string(), std::string("2") + good.substr(1), good.substr(0, good.size() - 1),
                                   good + "A", std::string("1*"), std::string("1gggggggggA"), std::string("1AAAA_")}) {
        EXPECT_THROW(routeCodeLines(bad), TChybaPrevodu) << bad;
    }
}
