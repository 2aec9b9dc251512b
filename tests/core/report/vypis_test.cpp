/*
 * Runs the report on small criteria and route files and checks its status, its output and its
 * error text; the later tests mostly parse argument lists and touch no files. In the file tests,
 * criteria() and route() write the input into a scratch folder, then run() fills the options and
 * calls runVypis with string streams in place of the console. Criteria have to be written before
 * run(), unless a test wants them missing. Expected messages carry line numbers, so adding a line
 * to an input shifts them.
 */
#include "core/files/textsoubor.h"
#include "core/project.h"
#include "core/report/vypis.h"

#include <sstream>
#include <gtest/gtest.h>

using namespace korvalin;

namespace {

struct Report {
    int code;
    std::string out;
    std::string err;
};

struct VypisFixture : ::testing::Test {
    ScratchDir dir{"vypis"};
    // The folder name has a dot of its own, so finding mapa.mpo from mapa.png must change only the
    // extension of the file. The picture is not written here, as run() passes its size. The
    // initialiser uses dir, which therefore has to be declared first.
    std::string mapa = (dir.path / "atlas.old" / "mapa.png").string();

    void criteria(const std::string& scale, const std::string& dpi, const std::string& records = "") {
        dir.write("atlas.old/mapa.mpo", "m, " + scale + "\r\nd, " + dpi + "\r\n" + records);
    }
    std::string route(const std::string& name, const std::string& body) { return dir.write(name, body); }
    Report run(std::vector<std::string> trasy, bool csv = false) {
        TVypisVolby v;
        v.mapa = mapa;
        v.trasy = std::move(trasy);
        v.csv = csv;
        std::ostringstream out, err;
        // The map counts as 1000 × 800 pixels, which puts points such as 5000, 5 outside it.
        const int code = runVypis(v, 1000, 800, ",", out, err);
        return {code, out.str(), err.str()};
    }
};

}  // namespace

TEST_F(VypisFixture, TextSummaryAndSegmentLines) {
    criteria("1:50 000", "100", "R, 0, 0, 600, 800, 10, řeka\r\n");
    // The first segment follows the river for 500 pixels of 0.0381 km (25.4 mm / 100 × 150000), so
    // 19.05 km at 0.5 for the base and 2 for the river. The second U repeats the point and still
    // gets its own line of zeros. F adds no length, though no segment reaches it.
    const std::string t = route("t.mpt", "S, 0, 0\r\nF, 600, 800\r\nU, 300, 400, a\r\nU, 300, 400, b\r\n");
    const Report r = run({t});
    EXPECT_EQ(r.code, VYPIS_OK) << r.err;
    EXPECT_EQ(r.err, "");
    const std::string sp22(22, ' ');
    EXPECT_NE(r.out.find("Trasa: " + t + "\nSouhrnná kalkulace cesty:\n"), std::string::npos) << r.out;
    // 1:150000 after the digits are kept: three times the length of 1:50000.
    EXPECT_NE(r.out.find("Délka cesty:" + sp22 + "19,05 km\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\nÚsek cesty č.1: Základní 9,525; Terénní 0; Vodní díla 38,1; Industr. 0; "
                         "Populace 0; Fin.měst 0; Pol.přek. 0; Enviro 0; Délka 19,05\n"
                         "Úsek cesty č.2: Základní 0; Terénní 0; Vodní díla 0; Industr. 0; "
                         "Populace 0; Fin.měst 0; Pol.přek. 0; Enviro 0; Délka 0\n"),
              std::string::npos)
        << r.out;
}

// The comma in the file name calls for the quotes, and numbers keep a decimal point although run()
// passes a comma as separator. The city earns 4 × 0.015 = 0.06 and 3 more, so the total is 3.175 -
// 0.06 - 3 = 0.115; only the closing row carries it.
TEST_F(VypisFixture, CsvRowsPerSegmentAndTotal) {
    criteria("50000", "100", "C, 300, 400, 2, 4, -1, město\r\n");
    const std::string a = route("a,b.mpt", "S, 0, 0\r\nF, 300, 400\r\nU, 300, 400, x\r\n");
    const Report r = run({a}, true);
    EXPECT_EQ(r.code, VYPIS_OK) << r.err;
    EXPECT_EQ(r.out,
              "Soubor,Úsek,Základní,Terénní,Vodní díla,Industr.,Populace,Fin.měst,Pol.přek.,Enviro,Délka,"
              "Zakázaná zóna,Celková cena\n"
              "\"" + a + "\",1,3.175,0,0,0,0.06,3,0,0,6.35,ano,\n"
              "\"" + a + "\",celkem,3.175,0,0,0,0.06,3,0,0,6.35,ano,0.115\n");
}

// A line that does not parse drops its whole route, while a point off the map is left out and the
// rest of far.mpt is still reported. The status of a file that can't be read wins over
// VYPIS_PROBLEMY, which an off-map point gives when it is the only trouble.
TEST_F(VypisFixture, FailuresNameTheFileAndTheRestIsReported) {
    criteria("50000", "100");
    const std::string good = route("good.mpt", "S, 0, 0\r\nF, 9, 9\r\nU, 9, 9, x\r\n");
    const std::string bad = route("bad.mpt", "S, 0, 0\r\nU, 5, 5, x\r\nU, 7, y, z\r\n");
    const std::string far = route("far.mpt", "S, 0, 0\r\nU, 5000, 5, x\r\n");
    const Report r = run({bad, (dir.path / "missing.mpt").string(), far, good});
    EXPECT_EQ(r.code, VYPIS_CHYBA_SOUBORU);
    // Fields are counted from the record letter, so U is field 1 and y is field 3. Messages come
    // in the order of the arguments.
    EXPECT_EQ(r.err, "Soubor „" + bad + "“, řádek 3: „y“ v poli 3 není celé číslo. (řádek: „U, 7, y, z“)\n"
                     "Soubor trasy „" + (dir.path / "missing.mpt").string() + "“ neexistuje.\n" +
                     far + ", řádek 2: Bod trasy 5000, 5 leží mimo mapu 1000 × 800. Chyba vkládaných dat (chTTSetCesta).\n");
    EXPECT_EQ(r.out.find("Trasa: " + bad), std::string::npos);
    EXPECT_NE(r.out.find("Trasa: " + far), std::string::npos);
    EXPECT_NE(r.out.find("Trasa: " + good), std::string::npos);
}

// Criteria that are missing or can't be read end the run with nothing on the output. No route is
// passed, so the status can come only from the criteria.
TEST_F(VypisFixture, CriteriaProblemsStopTheReport) {
    struct Case { std::string scale; std::string records; bool writeFile; std::string err; } cases[] = {
        {"", "", false, "Soubor kritérií „" + (dir.path / "atlas.old" / "mapa.mpo").string() +
                        "“ k mapě „" + mapa + "“ neexistuje.\n"},
        {"99999999999", "", true, "Soubor „" + (dir.path / "atlas.old" / "mapa.mpo").string() +
                                  "“: měřítko „99999999999“ je příliš velké číslo.\n"},
        {"5", "T, 1, 2, 3\r\n", true, "Soubor „" + (dir.path / "atlas.old" / "mapa.mpo").string() +
                                      "“, řádek 3: chybí číselný údaj v poli 5. (řádek: „T, 1, 2, 3“)\n"},
    };
    for (const auto& c : cases) {
        // Each case starts without the file, so the one that expects it missing does not depend on
        // its place in the table.
        std::filesystem::remove(dir.path / "atlas.old" / "mapa.mpo");
        if (c.writeFile) criteria(c.scale, "100", c.records);
        const Report r = run({});
        EXPECT_EQ(r.code, VYPIS_CHYBA_SOUBORU);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
    }
}

// Figures that are not those of the files as written end with their own status, and
// every message names the file and the line.
TEST_F(VypisFixture, ReadWithProblemsHasItsOwnStatus) {
    const std::string mpo = (dir.path / "atlas.old" / "mapa.mpo").string();
    const std::string good = "S, 0, 0\r\nF, 90, 90\r\nU, 90, 90, x\r\n";
    auto refused = [&mpo](int n) {
        return "Soubor „" + mpo + "“: odmítnuto záznamů: " + std::to_string(n) + "; souhrn platí bez nich.\n";
    };
    std::string over400;
    // Identical T records are accepted, unlike the repeated e record below, so the 401st is
    // refused only for the count: 400 fit.
    for (int i = 0; i < 401; ++i) over400 += "T, 1, 1, 2, 2, 1, 0, \r\n";
    // The summary flag tells whether figures are still printed. A refused record, a missing scale
    // or DPI, or a dropped route point leaves a summary; a route with no valid start gives none.
    struct Case { std::string criteria, route, err; bool summary; } cases[] = {
        {"m, 50000\r\nd, 100\r\nT, 0, 0, 5000, 10, 3, 0, \r\n", good,
         mpo + ", řádek 3: Bod oblasti 5000, 10 leží mimo mapu 1000 × 800. Chyba vkládaných dat (chTZasTestBod).\n" +
             refused(1), true},
        {"m, 50000\r\nd, 100\r\ne, 0, 0, 50, 50, 0,\r\ne, 0, 0, 50, 50, 0,\r\n", good,
         mpo + ", řádek 4: Nepovolená pozice vkládaného objektu\n" + refused(1), true},
        {"m, 50000\r\nd, 100\r\n" + over400, good, refused(1), true},  // the 401st: no message of its own
        {"d, 100\r\n", good, "Soubor „" + mpo + "“: chybí měřítko mapy (řádek „m, …“); délky a ceny z nich neplatí.\n", true},
        {"m, 50000\r\nd, \r\n", good, "Soubor „" + mpo + "“: chybí DPI (řádek „d, …“); délky a ceny z nich neplatí.\n", true},
        {"m, 50000\r\nd, 100\r\n", "F, 90, 90\r\nU, 90, 90, x\r\n",
         "Soubor „{r}“: trasa nemá platný počáteční bod; souhrn se nevypíše.\n", false},
        {"m, 50000\r\nd, 100\r\n", "S, 5000, 0\r\nU, 90, 90, x\r\n",
         "{r}, řádek 1: Počáteční bod 5000, 0 leží mimo mapu 1000 × 800. Chyba vkládaných dat (chTTSetsPoint).\n"
         "Soubor „{r}“: trasa nemá platný počáteční bod; souhrn se nevypíše.\n", false},
        {"m, 50000\r\nd, 100\r\n", "S, 0, 0\r\nU, 10, 10, a\r\n\r\nU, 9000, 10, b\r\n",
         "{r}, řádek 4: Bod trasy 9000, 10 leží mimo mapu 1000 × 800. Chyba vkládaných dat (chTTSetCesta).\n", true},
    };
    for (const auto& c : cases) {
        dir.write("atlas.old/mapa.mpo", c.criteria);
        const std::string r = route("r.mpt", c.route);
        std::string err = c.err;
        // {r} in the expected text stands for the path of the route, known only once the file is
        // written.
        for (size_t at; (at = err.find("{r}")) != std::string::npos;) err.replace(at, 3, r);
        const Report rep = run({r});
        EXPECT_EQ(rep.code, VYPIS_PROBLEMY) << c.criteria << c.route;
        EXPECT_EQ(rep.err, err);
        EXPECT_EQ(rep.out.find("Trasa: ") != std::string::npos, c.summary) << rep.out;
    }
    dir.write("atlas.old/mapa.mpo", "m, 50000\r\nd, 100\r\n");
    EXPECT_EQ(run({route("r.mpt", good)}).code, VYPIS_OK);
}

TEST_F(VypisFixture, MissingDpiIsToldOnce) {
    criteria("50000", "žádné");  // no digits: DPI 0
    const std::string a = route("a.mpt", "S, 0, 0\r\nU, 10, 0, x\r\nU, 20, 0, y\r\n");
    const Report r = run({a, a});
    EXPECT_EQ(r.code, VYPIS_OK);
    EXPECT_EQ(r.err, a + ", řádek 2: Chyba parametrů: Nelze vypočítat délku cesty, chybné vstupní parametry "
                         "(DPI, Měřítko mapy).      Tuto informaci již nezobrazovat?\n");
}

// The first argument that is not a switch is the map and the rest are routes, wherever the
// switches stand. After a bare -- nothing is read as a switch, so --csv becomes the name of the
// map. Help needs no map.
TEST(VypisArgs, Parsing) {
    struct Case { std::vector<std::string> args; bool ok; std::string mapa; size_t trasy; bool csv, help; } cases[] = {
        {{"m.png", "a.mpt", "b.mpt"}, true, "m.png", 2, false, false},
        {{"--csv", "m.png"}, true, "m.png", 0, true, false},
        {{"m.png", "--csv", "a.mpt"}, true, "m.png", 1, true, false},
        {{"--help"}, true, "", 0, false, true},
        {{"--", "--csv", "-a.mpt"}, true, "--csv", 1, false, false},
        {{}, false, "", 0, false, false},
        {{"--cvs", "m.png"}, false, "", 0, false, false},
    };
    for (const auto& c : cases) {
        TVypisVolby v;
        std::string chyba;
        EXPECT_EQ(parseVypisArgs(c.args, v, chyba), c.ok) << chyba;
        if (!c.ok) {
            EXPECT_FALSE(chyba.empty());
            continue;
        }
        EXPECT_EQ(v.mapa, c.mapa);
        EXPECT_EQ(v.trasy.size(), c.trasy);
        EXPECT_EQ(v.csv, c.csv);
        EXPECT_EQ(v.napoveda, c.help);
    }
}

// The --pdf report needs a route and refuses five, while --prehled is accepted with the map alone.
// After -- the words --pdf and x count as two routes.
TEST(VypisArgs, PdfOptionsTakeTheNextArgument) {
    struct Case { std::vector<std::string> args; bool ok; std::string pdf, prehled; size_t trasy; } cases[] = {
        {{"--pdf", "z.pdf", "m.png", "a.mpt"}, true, "z.pdf", "", 1},
        {{"m.png", "--prehled", "p.pdf", "a.mpt", "b.mpt"}, true, "", "p.pdf", 2},
        {{"--prehled", "p.pdf", "m.png"}, true, "", "p.pdf", 0},
        {{"m.png", "a.mpt", "--pdf"}, false, "", "", 0},       // no file name
        {{"--pdf", "z.pdf", "m.png"}, false, "", "", 0},       // no route to report
        {{"--pdf", "z.pdf", "m.png", "a", "b", "c", "d", "e"}, false, "", "", 0},  // beyond B, C, D
        {{"m.png", "--", "--pdf", "x"}, true, "", "", 2},
    };
    for (const auto& c : cases) {
        TVypisVolby v;
        std::string chyba;
        ASSERT_EQ(parseVypisArgs(c.args, v, chyba), c.ok) << c.args.size() << ' ' << chyba;
        if (!c.ok) continue;
        EXPECT_EQ(v.pdf, c.pdf);
        EXPECT_EQ(v.prehled, c.prehled);
        EXPECT_EQ(v.trasy.size(), c.trasy);
    }
}

// A switch may stand before or after its report, and asking for both reports with neither switch
// is accepted. --csv does not make up for a missing --prehled.
TEST(VypisArgs, CheapestRouteSwitchesBelongToTheirReports) {
    struct Case { std::vector<std::string> args; bool ok, bez, s; } cases[] = {
        {{"--bez-nejlevnejsi", "--prehled", "p.pdf", "m.png", "a.mpt"}, true, true, false},
        {{"--pdf", "z.pdf", "m.png", "a.mpt", "--s-nejlevnejsi"}, true, false, true},
        {{"--prehled", "p.pdf", "--pdf", "z.pdf", "m.png", "a.mpt"}, true, false, false},
        {{"--pdf", "z.pdf", "--bez-nejlevnejsi", "m.png", "a.mpt"}, false, false, false},  // the overview's
        {{"--prehled", "p.pdf", "--s-nejlevnejsi", "m.png", "a.mpt"}, false, false, false},  // the report's
        {{"--csv", "--bez-nejlevnejsi", "m.png", "a.mpt"}, false, false, false},
        {{"m.png", "--", "--bez-nejlevnejsi"}, true, false, false},
    };
    for (const auto& c : cases) {
        TVypisVolby v;
        std::string chyba;
        ASSERT_EQ(parseVypisArgs(c.args, v, chyba), c.ok) << c.args.front() << ' ' << chyba;
        if (c.ok) {
            EXPECT_EQ(v.bezNejlevnejsi, c.bez);
            EXPECT_EQ(v.sNejlevnejsi, c.s);
        }
    }
}

// The search's threads: a count from 1 to 64, and only where a search runs.
TEST(VypisArgs, ThreadsOfTheSearch) {
    // In vlakna 0 marks a count that was not given, while a typed 0 is refused. 2x fails as well,
    // so the whole word must be a number. The last case shows that --prehled allows --vlakna even
    // beside --bez-nejlevnejsi.
    struct Case { std::vector<std::string> args; bool ok; int vlakna; } cases[] = {
        {{"--nejlevnejsi", "n.mpt", "m.png", "a.mpt"}, true, 0},
        {{"--vlakna", "2", "--nejlevnejsi", "n.mpt", "m.png", "a.mpt"}, true, 2},
        {{"--prehled", "p.pdf", "--vlakna", "64", "m.png", "a.mpt"}, true, 64},
        {{"--vlakna", "1", "--citlivost", "CENADELKA", "m.png", "a.mpt"}, true, 1},
        {{"--vlakna", "0", "--nejlevnejsi", "n.mpt", "m.png"}, false, 0},
        {{"--vlakna", "65", "--nejlevnejsi", "n.mpt", "m.png"}, false, 0},
        {{"--vlakna", "-3", "--nejlevnejsi", "n.mpt", "m.png"}, false, 0},
        {{"--vlakna", "2x", "--nejlevnejsi", "n.mpt", "m.png"}, false, 0},
        {{"--nejlevnejsi", "n.mpt", "m.png", "--vlakna"}, false, 0},      // no count
        {{"--vlakna", "4", "m.png", "a.mpt"}, false, 0},                   // no search to run
        {{"--prehled", "p.pdf", "--bez-nejlevnejsi", "--vlakna", "4", "m.png", "a.mpt"}, true, 4},
    };
    for (const auto& c : cases) {
        TVypisVolby v;
        std::string chyba;
        // The failure text reads args[1], so a new case needs at least two arguments.
        ASSERT_EQ(parseVypisArgs(c.args, v, chyba), c.ok) << c.args[1] << ' ' << chyba;
        if (c.ok) EXPECT_EQ(v.vlakna, c.vlakna);
        else EXPECT_FALSE(chyba.empty());
    }
}

// The project's prices price every figure and are named after the summary; a refused price
// line is told once with its file and line, and the run ends "read with problems".
TEST_F(VypisFixture, ProjectPricesAndARefusedPriceLine) {
    const std::string t = route("t.mpt", "S, 0, 0\r\nF, 600, 800\r\nU, 300, 400, a\r\n");
    criteria("50000", "100", "c, CENAREKY, 4\r\nc, CENADELKA, -2\r\n\r\nR, 0, 0, 600, 800, 10, řeka\r\n");
    const Report r = run({t});
    EXPECT_EQ(r.code, VYPIS_PROBLEMY);
    const std::string mpo = (dir.path / "atlas.old" / "mapa.mpo").string();
    EXPECT_NE(r.err.find("Soubor „" + mpo + "“, řádek 4: cena CENADELKA nesmí být záporná; platí dosavadní cena. "
                         "(řádek: „c, CENADELKA, -2“)\n"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find(mpo + ", řádek 4: Soubor"), std::string::npos) << r.err;  // named once
    // 6.35 km: base 3.175 at the default 0.5; the river doubled from 12.7 to 25.4
    EXPECT_NE(r.out.find("Základní 3,175; Terénní 0; Vodní díla 25,4;"), std::string::npos) << r.out;
    // The total is 3.175 + 25.4 = 28.575. Only the river price is listed, since CENADELKA kept its
    // default when -2 was refused.
    EXPECT_NE(r.out.find(std::string(46, ' ') + "28,575\n\nCeník projektu: c, vodní díla 4 mil. Kč/km (výchozí 2)\n\n"),
              std::string::npos)
        << r.out;
}
