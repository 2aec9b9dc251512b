#include "core/project.h"
#include "core/search/pary.h"
#include "core/search/prikaz.h"

#include <map>
#include <sstream>
#include <gtest/gtest.h>

using namespace korvalin;

namespace {

// The fields of one CSV line; quoted fields may hold commas.
std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out{""};
    bool quoted = false;
    for (char ch : line) {
        if (ch == '"') quoted = !quoted;
        else if (ch == ',' && !quoted) out.emplace_back();
        else out.back() += ch;
    }
    return out;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

struct OverviewReference : ::testing::Test {
    ScratchDir dir{"pary"};
    std::string mapa = (dir.path / "mapa.png").string();

    void SetUp() override {
        // A political zone across the straight line between (10, 75) and (190, 75).
        dir.write("mapa.mpo", "m, 100000\r\nd, 254\r\nP, 80, 40, 120, 110, 0, hranice\r\n");
    }
    // The comparison table of the cheapest-route command for one route: item -> fields.
    std::map<std::string, std::vector<std::string>> comparison(const std::string& route) {
        TVypisVolby v;
        v.mapa = mapa;
        v.trasy = {route};
        v.csv = true;
        v.nejlevnejsi = (dir.path / "n.mpt").string();
        std::ostringstream out, err;
        EXPECT_EQ(runNejlevnejsi(v, 200, 150, ".", out, err), VYPIS_OK) << err.str();
        std::map<std::string, std::vector<std::string>> rows;
        for (const std::string& l : lines(out.str())) rows[fields(l).front()] = fields(l);
        return rows;
    }
};

}  // namespace

TEST_F(OverviewReference, CsvDifferenceIsTheComparisonTablesAndEachPairIsSearchedOnce) {
    const std::string straight = dir.write("rovne.mpt", "S, 10, 75\r\nF, 190, 75\r\nU, 190, 75, \r\n");
    const std::string detour = dir.write("oklika.mpt", "S, 10, 75\r\nF, 190, 75\r\nU, 100, 20, \r\nU, 190, 75, \r\n");
    const std::string above = dir.write("nahore.mpt", "S, 10, 20\r\nF, 190, 20\r\nU, 100, 140, \r\nU, 190, 20, \r\n");
    const std::string nowhere = dir.write("nikam.mpt", "S, 50, 50\r\nF, 50, 50\r\n");

    TVypisVolby v;
    v.mapa = mapa;
    v.trasy = {straight, detour, above, nowhere};
    v.csv = true;
    std::ostringstream out, err, told;
    TNejlevnejsiPary pary(told);
    ASSERT_EQ(runVypis(v, 200, 150, ".", out, err, pary.reference()), VYPIS_OK) << err.str();
    EXPECT_EQ(pary.hledani(), 3);  // the straight route and the detour share theirs
    EXPECT_EQ(told.str(), nowhere + ": Start a cíl jsou totožné: není co hledat. "
                                     "Rozdíl k nejlevnější nalezené trase se neuvede.\n");

    const std::vector<std::string> rows = lines(out.str());
    ASSERT_FALSE(rows.empty());
    const std::vector<std::string> header = fields(rows.front());
    EXPECT_EQ(header.back(), "Rozdíl k nejlevnější nalezené");
    std::map<std::string, std::vector<std::string>> totals;
    for (const std::string& row : rows) {
        const auto f = fields(row);
        EXPECT_EQ(f.size(), header.size()) << row;
        if (f.size() > 1 && f[1] == "celkem") {
            totals[f[0]] = f;
        } else if (&row != &rows.front()) {
            EXPECT_EQ(f.back(), "") << row;  // segments have none
        }
    }

    // Each route's difference as the command comparing it with the cheapest route has it,
    // and a line for each route found with its own total and no difference.
    for (const std::string& route : {straight, detour, above}) {
        auto table = comparison(route);
        const std::vector<std::string>& total = table["Celková cena"];
        ASSERT_EQ(total.size(), 4u);
        EXPECT_EQ(totals[route].back(), total[3]) << route;
        EXPECT_EQ(totals[route][totals[route].size() - 2], total[1]) << route;
        const std::string found = route == above ? "Nejlevnější nalezená trasa (10, 20 → 190, 20)"
                                                 : "Nejlevnější nalezená trasa (10, 75 → 190, 75)";
        ASSERT_EQ(totals.count(found), 1u) << found;
        EXPECT_EQ(totals[found][totals[found].size() - 2], total[2]);
        EXPECT_EQ(totals[found].back(), "0");
    }
    // The zone's fee, avoided by the route found for a little more length.
    EXPECT_GT(std::stod(totals[straight].back()), 2.5);
    EXPECT_LT(std::stod(totals[straight].back()), 3);
    EXPECT_EQ(totals[nowhere].back(), "");
    EXPECT_EQ(totals.size(), 6u);
    // The lines of the routes found come last, in the order they were first needed.
    EXPECT_EQ(fields(rows[rows.size() - 2])[0], "Nejlevnější nalezená trasa (10, 75 → 190, 75)");
}

TEST_F(OverviewReference, FoundRouteIsPricedLikeAFileOfItAndLeavesTheStudentsRouteAlone) {
    TStreamNotifier notifier(std::cerr);
    TState state(notifier);
    std::ostringstream err;
    ASSERT_EQ(loadVypisCriteria(state, notifier, mapa, 200, 150, err), VYPIS_OK) << err.str();
    state.DBCESTA = std::make_unique<TTrasa>(state);
    state.DBCESTA->SETSTARTPOINT("10, 75");
    state.DBCESTA->SETFINISHPOINT("190, 75");
    state.DBCESTA->SETCESTA({190, 75}, "");
    auto marks = [&] {
        std::vector<int> m;
        for (int i = 1; i <= state.POLZONY.count(); ++i) m.push_back(state.POLZONY.OBJ(i).USETRASA);
        return m;
    };
    const std::vector<int> before = marks();
    const TCESTAREC price = state.DBCESTA->GETCELATRASACENA();

    std::ostringstream told;
    TNejlevnejsiPary pary(told);
    const TVysledekHledani* v = pary.najdi(state, {10, 75}, {190, 75}, "t.mpt");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(pary.najdi(state, {10, 75}, {190, 75}, "u.mpt"), v);
    EXPECT_EQ(pary.hledani(), 1);
    // Kept for the whole class, a result holds no picture-sized corridor.
    EXPECT_TRUE(v->koridor.empty());
    EXPECT_EQ(v->koridor.capacity(), 0u);
    const auto found = TRASAVYSLEDKU(state, *v);
    EXPECT_EQ(found->GETCELATRASACENA(), v->cena);
    EXPECT_EQ(found->GETSIZE(), int(v->body.size()));
    EXPECT_EQ(state.DBCESTA->GETCELATRASACENA(), price);
    EXPECT_EQ(marks(), before);
    EXPECT_EQ(told.str(), "");
}
