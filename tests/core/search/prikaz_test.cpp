/*
 * Drives the cheapest-route command the way a user would, from an argument list to exit code,
 * output text and written route file, and then tests the loss wording on its own. The fixture's
 * run() parses the arguments and, if that succeeds, executes the command on a 200 by 150 map. Each
 * test first writes the criteria file mapa.mpo into the scratch directory, because the command
 * runs against that map. The last test needs no files: it feeds hand-filled price items straight
 * to the comparison.
 */
#include "core/project.h"
#include "core/report/srovnani.h"
#include "core/search/prikaz.h"

#include <sstream>
#include <gtest/gtest.h>

using namespace korvalin;

namespace {

struct CheapestCommand : ::testing::Test {
    ScratchDir dir{"nejlevnejsi"};
    std::string mapa = (dir.path / "mapa.png").string();
    std::string out = (dir.path / "out.mpt").string();

    struct Result {
        int code;
        std::string out, err;
    };
    // A parse failure comes back as a Result too, with its message in err, so one table can check
    // both stages. The expected texts differ by stage: parser messages have no final newline,
    // while those the command prints end with one.
    Result run(std::vector<std::string> args) {
        TVypisVolby v;
        std::string chyba;
        if (!parseVypisArgs(args, v, chyba)) return {VYPIS_CHYBA_VOLEB, "", chyba};
        std::ostringstream o, e;
        const int code = runNejlevnejsi(v, 200, 150, ",", o, e);
        return {code, o.str(), e.str()};
    }
};

}  // namespace

TEST_F(CheapestCommand, WritesTheRouteAndComparesTheStudentsOne) {
    // A political zone across the straight line: the student pays its fee.
    dir.write("mapa.mpo", "m, 100000\r\nd, 254\r\nP, 80, 40, 120, 110, 0, hranice\r\n");
    const std::string student = dir.write("t.mpt", "S, 10, 75\r\nF, 190, 75\r\nU, 190, 75, rovně\r\n");
    const Result r = run({"--nejlevnejsi", out, mapa, student});
    ASSERT_EQ(r.code, VYPIS_OK) << r.err;
    EXPECT_NE(r.out.find("Trasa: " + out + "\nSouhrnná kalkulace cesty:"), std::string::npos);
    // The columns are student, cheapest and difference: the line at y = 75 crosses the zone and
    // pays 3, the route found avoids it, so 3 - 0 = +3.
    EXPECT_NE(r.out.find("g, Politické překážky:  3  /  0  /  +3"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Nejvíc ztrácíte na:\n  g, Politické překážky: o 3 mil. Kč dráž"),
              std::string::npos);

    // The file reads back as an ordinary route with the same total.
    const Result again = run({"--nejlevnejsi", (dir.path / "znovu.mpt").string(), mapa, out});
    // The found route now takes the student's place, and the new result goes to another file so
    // that the input is not overwritten.
    EXPECT_NE(again.out.find("Celková cena:  "), std::string::npos);
    EXPECT_NE(again.out.find("  /  0\n"), std::string::npos) << again.out;  // no difference in total

    const Result csv = run({"--csv", "--nejlevnejsi", out, mapa, student});
    EXPECT_NE(csv.out.find("\nPoložka,Vaše trasa,Nejlevnější nalezená,Rozdíl\n"), std::string::npos);
    // The item name holds a comma itself, hence the quotes.
    EXPECT_NE(csv.out.find("\"g, Politické překážky\",3,0,3\n"), std::string::npos) << csv.out;
}

TEST_F(CheapestCommand, ClearErrorsLeaveNoFile) {
    dir.write("mapa.mpo", "m, 100000\r\nd, 254\r\nC, 100, 75, 4, 0, 0, Lhota\r\n");
    const struct {
        std::vector<std::string> args;
        int code;
        const char* err;
    } cases[] = {
        {{"--nejlevnejsi", out, mapa}, VYPIS_BEZ_TRASY,
         "Chybí start nebo cíl: zadejte TRASA.mpt nebo --start x,y --cil x,y.\n"},
        {{"--nejlevnejsi", out, mapa, "--start", "5,5", "--cil", "500,5"}, VYPIS_BEZ_TRASY,
         "Cíl leží mimo mapu.\n"},
        {{"--nejlevnejsi", out, mapa, "--start", "5;5", "--cil", "50,5"}, VYPIS_CHYBA_VOLEB,
         "Chybný start „5;5“. Př. --start 10,20\n"},
        {{"--nejlevnejsi", out, mapa, "--start", "5,5", "--cil", "5,5"}, VYPIS_BEZ_TRASY,
         "Start a cíl jsou totožné: není co hledat.\n"},
        {{"--start", "5,5", mapa}, VYPIS_CHYBA_VOLEB,
         "Volby --start a --cil patří k --nejlevnejsi. Nápovědu vypíše --help."},
        {{"--nejlevnejsi"}, VYPIS_CHYBA_VOLEB, "Volbě „--nejlevnejsi“ chybí hodnota. Nápovědu vypíše --help."},
    };
    // These cases must run before the successful call below, which is given the same output path.
    for (const auto& c : cases) {
        const Result r = run(c.args);
        EXPECT_EQ(r.code, c.code) << c.err;
        EXPECT_EQ(r.err, c.err);
        EXPECT_FALSE(std::filesystem::exists(out));
    }
    // Inside the forbidden centre the start is allowed out, with a note.
    const Result r = run({"--nejlevnejsi", out, mapa, "--start", "100,75", "--cil", "190,75"});
    // Success with text in err: notes do not change the exit code.
    EXPECT_EQ(r.code, VYPIS_OK);
    // A straight way out taking the city's reward: nothing can be cheaper.
    EXPECT_EQ(r.err, "Start leží v zakázaném centru města; trasa z něj musí vyjít.\n"
                     "Nejlevnější trasa (ověřeno).\n");
}

TEST(Comparison, LossesInWordsLargestFirst) {
    TPolozky student, cheapest;
    student.b = 6.1;       // terrain paid in vain
    cheapest.f = 3;        // co-financing missed
    cheapest.a = 1;        // the cheapest route is longer
    student.celkem = 6.1;
    cheapest.celkem = -2;
    const TSrovnani s = SROVNANI(student, cheapest);
    // Student minus cheapest: 6.1 - (-2) = 8.1. For the reward f the sign turns round, so 0 - 3 =
    // -3 is a loss.
    EXPECT_DOUBLE_EQ(s.rozdil.celkem, 8.1);
    EXPECT_DOUBLE_EQ(s.rozdil.f, -3);
    const std::vector<std::string> want{
        "Nejvíc ztrácíte na:",
        "  b, Terénní překážky: o 6,1 mil. Kč dráž",
        "  f, Spolufinancování měst: o 3 mil. Kč méně, než by šlo získat",
    };
    // Item a differs by 0 - 1 = -1, a saving for the student, so it is not listed.
    EXPECT_EQ(ZTRATY(s, ","), want);
    // Without a loss even the heading is left out.
    EXPECT_TRUE(ZTRATY(SROVNANI(cheapest, cheapest), ",").empty());
}
