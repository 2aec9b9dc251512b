// The sensitivity to one price against brute force: the search run at 200 evenly spread
// values of the price finds no total below the envelope (beyond the search's own
// tolerance), and each piece of the envelope is what the search finds inside it.
#include "core/report/souhrn.h"
#include "core/search/citlivost.h"
#include "core/search/prikaz.h"
#include "core/project.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

using namespace korvalin;

namespace {

// 200 x 150 pixels of 10 m each (1 : 100000 at 254 DPI).
struct SmallMap : Project {
    SmallMap() : Project(200, 150) {
        state.MPROF->MERITKO = 100000;
        state.MPROF->DPI = 254;
    }
};

size_t index(const char* jmeno) { return size_t(cenaJmenem(jmeno) - CENY().data()); }

// The search alone at one value of the price.
double searched(const Project& p, size_t cena, double value, TPoint s, TPoint t) {
    THledani h(p.state);
    TCenik c = cenikProfilu(*p.state.MPROF);
    c[cena] = value;
    h.ceny(TCenyHledani::zCeniku(c));
    h.sKoridorem(false);
    const TVysledekHledani v = h.najdi(s, t, {});
    EXPECT_EQ(v.stav, TStavHledani::Nalezeno) << v.chyba;
    return v.celkem;
}

// As the search's own tests allow: a found route is within 1 % of the cheapest.
double tolerance(double total) { return std::abs(total) * 0.01 + 0.005; }

}  // namespace

TEST(Sensitivity, EnvelopeAgainstTheSearchAt200Values) {
    struct Case {
        const char* name;
        std::function<void(Project&)> map;
        const char* cena;
        double od, doCeny;
        size_t leastPieces;
    } cases[] = {
        {"terrain block: crossed when cheap, gone round when dear",
         [](Project& q) { q.stack("Teren").SETRECORD({90, 20}, {110, 130}, 3, 0, ""); }, "CENATEREN", 0, 4, 2},
        {"an industrial zone off the way: a detour once its reward pays",
         [](Project& q) { q.stack("Ekonom").SETRECORD({90, 5}, {110, 25}, 0, ""); }, "CENAEKONOM", 0, 20, 2},
        {"a river across and a terrain block: the river's price tips the crossing",
         [](Project& q) {
             q.stack("Reky").SETRECORD({100, 0}, {100, 149}, 20, "");
             q.stack("Teren").SETRECORD({60, 60}, {140, 90}, 1, 0, "");
         },
         "CENAREKY", 0, 8, 1},
        {"the base price alone on an empty map: one straight route", [](Project&) {}, "CENADELKA", 0, 2, 1},
    };
    const TPoint s{10, 75}, t{190, 75};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SmallMap p;
        c.map(p);
        THledani h(p.state);
        const size_t cena = index(c.cena);
        const TCitlivost e =
            CITLIVOST(h, cenikProfilu(*p.state.MPROF), cena, c.od, c.doCeny, s, t, {{190, 75}}, {});
        ASSERT_EQ(e.stav, TStavHledani::Nalezeno) << e.chyba;
        EXPECT_FALSE(e.mez);
        ASSERT_GE(e.useky.size(), c.leastPieces);
        EXPECT_EQ(e.useky.front().od, c.od);
        EXPECT_EQ(e.useky.back().doCeny, c.doCeny);
        for (size_t i = 1; i < e.useky.size(); ++i) {
            EXPECT_EQ(e.useky[i].od, e.useky[i - 1].doCeny);
            EXPECT_NE(e.useky[i].trasa, e.useky[i - 1].trasa);
        }
        for (int k = 0; k < 200; ++k) {
            const double v = c.od + (c.doCeny - c.od) * k / 199;
            const double found = searched(p, cena, v, s, t);
            EXPECT_GE(found, e.obalka(v) - tolerance(found)) << "at " << v;
        }
        // Each piece is a route the search finds there.
        for (const TUsekObalky& u : e.useky) {
            const double mid = (u.od + u.doCeny) / 2;
            EXPECT_NEAR(searched(p, cena, mid, s, t), e.celkem(e.trasy[u.trasa], mid), tolerance(e.obalka(mid)))
                << "piece " << u.od << ".." << u.doCeny;
        }
        // The straight route given as the student's is never below the envelope.
        ASSERT_TRUE(e.student);
        for (double v : {c.od, (c.od + c.doCeny) / 2, c.doCeny})
            EXPECT_GE(e.celkem(*e.student, v), e.obalka(v) - 1e-9);
    }
}

// Where the student's route would become the cheapest, or that it never does; the bound
// on searches is said when reached; a bad range is refused.
TEST(Sensitivity, StudentsRouteBoundAndRange) {
    SmallMap p;
    p.stack("Teren").SETRECORD({90, 20}, {110, 130}, 3, 0, "");
    const TPoint s{10, 75}, t{190, 75};
    const size_t cena = index("CENATEREN");
    const TCenik cenik = cenikProfilu(*p.state.MPROF);
    THledani h(p.state);
    // Straight through the block: the cheapest while terrain is cheap.
    const TCitlivost straight = CITLIVOST(h, cenik, cena, 0, 4, s, t, {{190, 75}}, {});
    ASSERT_TRUE(straight.studentNejlevnejsi);
    EXPECT_EQ(straight.studentNejlevnejsi->first, 0);
    EXPECT_GT(straight.studentNejlevnejsi->second, 0);
    EXPECT_LT(straight.studentNejlevnejsi->second, 4);
    const auto words = CITLIVOSTPOPIS(straight, ",");
    EXPECT_NE(words.back().find("Trasa studenta by byla nejlevnější při ceně od 0 do "), std::string::npos)
        << words.back();
    const auto csv = CITLIVOSTCSV(straight);
    EXPECT_EQ(csv.front(), "Úsek,Od,Do,Celkem od,Celkem do,Délka");
    EXPECT_EQ(csv.size(), straight.useky.size() + 2);
    EXPECT_EQ(csv.back().rfind("trasa studenta,0,4,", 0), 0u) << csv.back();

    // A wide detour far below: never the cheapest.
    const TCitlivost detour = CITLIVOST(h, cenik, cena, 0, 4, s, t, {{100, 148}, {190, 75}}, {});
    EXPECT_FALSE(detour.studentNejlevnejsi);
    EXPECT_EQ(CITLIVOSTPOPIS(detour, ",").back(), "Trasa studenta není v tomto rozsahu nejlevnější při žádné ceně.");

    const TCitlivost bounded = CITLIVOST(h, cenik, cena, 0, 4, s, t, {}, {}, 2);
    EXPECT_TRUE(bounded.mez);
    EXPECT_EQ(bounded.hledani, 2);
    EXPECT_FALSE(bounded.useky.empty());

    for (auto [od, doCeny] : {std::pair(2.0, 1.0), std::pair(-1.0, 2.0), std::pair(0.0, 1001.0)}) {
        const TCitlivost bad = CITLIVOST(h, cenik, cena, od, doCeny, s, t, {}, {});
        EXPECT_EQ(bad.stav, TStavHledani::Chyba);
        EXPECT_EQ(bad.hledani, 0);
        EXPECT_FALSE(bad.chyba.empty());
    }
}

// korvalin-souhrn --citlivost: the CSV on the output, the words on the error output.
TEST(Sensitivity, CommandPrintsTheIntervalsAndTheStudentsLine) {
    ScratchDir dir("citlivost");
    dir.write("mapa.mpo", "m, 100000\r\nd, 254\r\nc, CENATEREN, 2\r\n\r\nT, 90, 20, 110, 130, 3, 0, blok\r\n");
    const std::string trasa = dir.write("t.mpt", "S, 10, 75\r\nF, 190, 75\r\nU, 190, 75, rovně\r\n");
    struct Case {
        const char* arg;
        int code;
        const char* firstWords;
    } cases[] = {
        {"CENATEREN", VYPIS_OK, "Citlivost na cenu terénní překážky (CENATEREN) od 0 do 8 "},
        {"CENATEREN:0.5:1.5", VYPIS_OK, "Citlivost na cenu terénní překážky (CENATEREN) od 0,5 do 1,5 "},
        {"CENATEREN:2:1", VYPIS_CHYBA_VOLEB, "Citlivost"},
        {"CENAZADNA", VYPIS_CHYBA_VOLEB, "Chybná cena „CENAZADNA“"},
        {"CENATEREN:1", VYPIS_CHYBA_VOLEB, "Chybná cena"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arg);
        TVypisVolby v;
        std::string chyba;
        ASSERT_TRUE(parseVypisArgs({"--citlivost", c.arg, (dir.path / "mapa.png").string(), trasa}, v, chyba)) << chyba;
        std::ostringstream out, err;
        EXPECT_EQ(runCitlivost(v, 200, 150, ",", out, err), c.code) << err.str();
        EXPECT_EQ(err.str().rfind(c.firstWords, 0), 0u) << err.str();
        if (c.code != VYPIS_OK) continue;
        const std::string csv = out.str();
        EXPECT_EQ(csv.rfind("Úsek,Od,Do,Celkem od,Celkem do,Délka\n1,", 0), 0u) << csv;
        EXPECT_NE(csv.find("\ntrasa studenta,"), std::string::npos) << csv;
    }
    TVypisVolby v;
    std::string chyba;
    EXPECT_FALSE(parseVypisArgs({"--citlivost", "CENAREKY", "mapa.png"}, v, chyba));
    EXPECT_FALSE(parseVypisArgs({"--citlivost", "CENAREKY", "--csv", "mapa.png", "t.mpt"}, v, chyba));
}
