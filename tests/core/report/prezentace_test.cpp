/*
 * Checks the wording and tables that present a comparison of routes: the found route's
 * description, the losses against it, the columns, the warnings and the report lines. The first
 * two tests work on plain numbers. The others use a fixture with a calibrated map and a student's
 * route; further routes are written to scratch files and read back as separate TTrasa objects.
 * Costs come from OCENTRASU, so the expected columns are computed the same way as the shown ones.
 */
#include "core/files/kriteria.h"
#include "core/files/textsoubor.h"
#include "core/report/prezentace.h"
#include "core/project.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace korvalin;

TEST(Presentation, TheRouteFoundIsNamedForWhatItIs) {
    // The lower bound matters only for a route that is not proven: 12.5 - 12.25 gives the 0.25 by
    // which it may be too dear. An infinite or NaN bound says nothing, so the remark is left out.
    struct Case {
        bool overeno;
        double celkem, dolniMez;
        std::vector<std::string> radky;
        std::string veta;
    } cases[] = {
        {true, 12.5, 12.5, {"N – nejlevnější trasa (ověřeno)"}, "Nejlevnější trasa (ověřeno): 12,5 mil. Kč."},
        // A bound below the route: how far off it may be, beneath the name.
        {false, 12.5, 12.25,
         {"N – nejlevnější nalezená trasa,", "    nejvýš o 0,25 mil. Kč dražší než nejlevnější možná"},
         "Nejlevnější nalezená trasa: 12,5 mil. Kč, nejvýš o 0,25 mil. Kč dražší než nejlevnější možná."},
        {false, 12.5, -INFINITY, {"N – nejlevnější nalezená trasa"}, "Nejlevnější nalezená trasa: 12,5 mil. Kč."},
        {false, -1.209, NAN, {"N – nejlevnější nalezená trasa"}, "Nejlevnější nalezená trasa: -1,209 mil. Kč."},
    };
    for (const Case& c : cases) {
        const TPopisNalezene p = POPISNALEZENE(c.overeno, c.celkem, c.dolniMez, ",");
        EXPECT_EQ(p.overeno, c.overeno);
        EXPECT_EQ(NALEZENARADKY(p), c.radky) << c.dolniMez;
        EXPECT_EQ(VETANALEZENE(p, c.celkem, ","), c.veta) << c.dolniMez;
    }
    // The separator is passed in, so the same number must follow it here as well.
    EXPECT_EQ(POPISNALEZENE(false, 1, 0.5, ".").odchylka, "nejvýš o 0.5 mil. Kč dražší než nejlevnější možná");
}

TEST(Presentation, TheLossesNameTheRouteFoundAsProvenOrFound) {
    const TPolozky nalezena{.delka = 10, .a = 10, .celkem = 10};
    // The student's route comes first and the found one second; swapped, a loss would turn into a
    // gain.
    const TSrovnani horsi = SROVNANI({.delka = 2, .a = 12, .celkem = 12}, nalezena);
    // The segment is judged at the found route's price per length: 10 for a length of 10 is 1 per
    // unit, so a length of 2 should cost 2. At 12 it is 10 dearer, although the whole route is
    // only 2 dearer.
    const std::vector<TPolozky> useky{{.delka = 2, .a = 12, .celkem = 12}};
    const std::vector<TPoint> body{{0, 0}, {10, 0}};
    const std::vector<std::string> overena{
        "Srovnání s nejlevnější trasou:",
        "Nejvíc ztrácíte na:",
        "  a, Základní: o 2 mil. Kč dráž",
        "",
        "Nejvíc ztrácejí úseky",
        "(proti N na stejnou délku):",
        "Úsek 1 (0, 0 – 10, 0)",
        "  dražší o 10 mil. Kč",
        "  a, Základní: 10",
    };
    EXPECT_EQ(ZTRATYPROTINALEZENE(horsi, true, useky, body, ","), overena);
    EXPECT_EQ(ZTRATYPROTINALEZENE(horsi, false, useky, body, ",").front(), "Srovnání s nejlevnější nalezenou trasou:");
    // As cheap as the route found: said, and no segment named.
    const std::vector<std::string> stejna{"Srovnání s nejlevnější nalezenou trasou:", "Vaše trasa v žádné položce neztrácí."};
    EXPECT_EQ(ZTRATYPROTINALEZENE(SROVNANI(nalezena, nalezena), false, {nalezena}, body, ","), stejna);
}

namespace {

// A 1000 x 800 map at 1:50000 and 100 DPI; the student's route from 0, 100 to 500, 100.
struct PresentedProject : ::testing::Test {
    Project p{1000, 800};
    // Refers into p, so p has to stay declared before it: members are initialised in order of
    // declaration.
    TState& state = p.state;
    ScratchDir dir{"prezentace"};

    void SetUp() override {
        state.MPROF->MERITKO = 50000;
        state.MPROF->DPI = 100;
        state.EStartText = "0, 100";
        state.DBCESTA->SETSTARTPOINT(state.EStartText);
        state.DBCESTA->SETCESTA({500, 100}, "");
    }
    // Writes a route file with the standard header and reads it as a version. The caller owns the
    // result, and the student's route in the state is left alone. The header ends its lines with
    // CR LF and the body with LF, which the reader has to accept together.
    std::unique_ptr<TTrasa> route(const std::string& name, const std::string& body) {
        std::vector<std::string> lines;
        HEADERLIST(lines);
        return NACTIVERZI(state, dir.write(name, joinLines(lines) + body));
    }
};

}  // namespace

TEST_F(PresentedProject, TheColumnsAreTheStudentsRouteTheVersionsShownAndTheRouteFound) {
    const auto b = route("b.mpt", "S, 0, 100\nU, 900, 100, \n");
    // Lengths are chosen around the student's 500 pixels: 900 for the version and 250 for the
    // found route.
    const auto n = route("n.mpt", "S, 0, 100\nU, 250, 100, \n");
    const TPolozky own = OCENTRASU(*state.DBCESTA, *state.MPROF).celkem;
    const TPopisNalezene proven = POPISNALEZENE(true, 0, 0, ",");
    auto names = [](const TPorovnaniTras& t) {
        std::string s;
        for (const TSloupec& c : t.sloupce) s += c.nazev;
        return s;
    };

    // With nothing to compare against, even the student's own column is absent, although a
    // description is passed.
    EXPECT_TRUE(POROVNANITRAS(state, {}, nullptr, &proven, ",").sloupce.empty());
    const TPorovnaniTras all = POROVNANITRAS(state, {{PISMENOVERZE(0), b.get()}}, n.get(), &proven, ",");
    EXPECT_EQ(names(all), "ABN");
    EXPECT_EQ(all.sloupce[0].polozky.celkem, own.celkem);
    EXPECT_EQ(all.sloupce[1].polozky.celkem, OCENTRASU(*b, *state.MPROF).celkem.celkem);
    EXPECT_LT(all.sloupce[2].polozky.delka, all.sloupce[0].polozky.delka);
    EXPECT_EQ(all.nalezena, (std::vector<std::string>{"N – nejlevnější trasa (ověřeno)"}));
    // An assert, because front() on an empty vector is undefined.
    ASSERT_FALSE(all.ztraty.empty());
    EXPECT_EQ(all.ztraty.front(), "Srovnání s nejlevnější trasou:");

    // Without the route found's description only its column; without it, only the versions.
    const TPorovnaniTras bare = POROVNANITRAS(state, {}, n.get(), nullptr, ",");
    EXPECT_EQ(names(bare), "AN");
    EXPECT_TRUE(bare.nalezena.empty());
    EXPECT_TRUE(bare.ztraty.empty());
    // The description alone brings neither an N column nor losses; both need the found route
    // itself. The letter of a version is taken as given, here C.
    const TPorovnaniTras versions = POROVNANITRAS(state, {{"C", b.get()}}, nullptr, &proven, ",");
    EXPECT_EQ(names(versions), "AC");
    EXPECT_TRUE(versions.ztraty.empty());
    // Comparing must not add to or replace the student's route, which still has its one segment.
    EXPECT_EQ(state.DBCESTA->GETSIZE(), 1);
}

TEST_F(PresentedProject, AVersionIsRefusedWithoutAMapOrPastThreeAndWarnedOfOtherEnds) {
    // The number is that of versions already present, so MAX_VERZI - 1 still leaves room for one
    // and MAX_VERZI does not.
    struct Refusal { bool mapa; int verzi; const char* text; } refusals[] = {
        {false, 0, "Trasu k porovnání lze přidat až k otevřené mapě."},
        {true, 0, ""},
        {true, MAX_VERZI - 1, ""},
        {true, MAX_VERZI, "Porovnat lze nejvýše tři další trasy. Některou nejprve odeberte."},
    };
    for (const Refusal& r : refusals) EXPECT_EQ(VERZINELZEPRIDAT(r.mapa, r.verzi), r.text) << r.mapa << r.verzi;
    // Indexes start at 0, and A is kept for the student's route, so the versions run from B to D.
    EXPECT_EQ(PISMENOVERZE(0) + PISMENOVERZE(MAX_VERZI - 1), "BD");

    state.ECilText = "500, 100";
    state.DBCESTA->SETFINISHPOINT(state.ECilText);
    // The second file ends at 700, 100 instead of 500, 100 but names no target, so it brings no
    // warning. Differences in start and target are joined into one sentence.
    struct Ends { const char* file; const char* warning; } ends[] = {
        {"S, 0, 100\nF, 500, 100\nU, 500, 100, \n", ""},
        // A file without a target ends where its last point is.
        {"S, 0, 100\nU, 700, 100, \n", ""},
        {"S, 0, 300\nF, 500, 100\nU, 500, 100, \n",
         "Trasa C má jiný počáteční bod 0, 300 (u trasy A 0, 100). Porovnání tras s různými konci je jen orientační."},
        {"S, 0, 300\nF, 600, 100\nU, 600, 100, \n",
         "Trasa C má jiný počáteční bod 0, 300 (u trasy A 0, 100) a jiný cílový bod 600, 100 (u trasy A 500, 100). "
         "Porovnání tras s různými konci je jen orientační."},
    };
    // The file is overwritten for each case; the temporary route lives until the whole comparison
    // is done.
    for (const Ends& e : ends) EXPECT_EQ(JINEKONCE(*route("v.mpt", e.file), *state.DBCESTA, "C"), e.warning) << e.file;
}

TEST_F(PresentedProject, TheReportNamesItsRoutesCriteriaAndCalibration) {
    // For the student's route and versions the origin goes in brackets, which vanish when it is
    // empty. The found route shows its description instead.
    struct Legend { std::string pismeno; TDruhTrasy druh; std::string odkud, nazev, text; } legends[] = {
        {"A", TDruhTrasy::Studenta, "Jana Nováková", "", "A – trasa studenta (Jana Nováková)"},
        {"A", TDruhTrasy::Studenta, "", "", "A – trasa studenta"},
        {"C", TDruhTrasy::Verze, "Petr, oklika.mpt", "", "C – verze trasy (Petr, oklika.mpt)"},
        {"N", TDruhTrasy::Nalezena, "", "nejlevnější trasa (ověřeno)", "N – nejlevnější trasa (ověřeno)"},
    };
    for (const Legend& l : legends) EXPECT_EQ(LEGENDATRASY(l.pismeno, l.druh, l.odkud, l.nazev), l.text);

    EXPECT_EQ(MERITKOZPRAVY(*state.MPROF), "Měřítko 1 : 50000, 100 DPI");
    // The scale is still 50000, but without DPI the line gives neither number.
    state.MPROF->DPI = 0;
    EXPECT_EQ(MERITKOZPRAVY(*state.MPROF), "Měřítko mapy není zadáno.");

    // One city and two terrain records; kinds with no record are still listed, with 0.
    p.stack("City").SETRECORD({150, 30}, 1, 10, true, "");
    p.stack("Teren").SETRECORD({98, 20}, {102, 130}, 1, 0, "");
    p.stack("Teren").SETRECORD({198, 20}, {202, 130}, 1, 0, "");
    EXPECT_EQ(KRITERIAZPRAVY(state), "Kritéria: města 1, vodní toky 0, terénní překážky 2, enviromentální zóny 0, "
                                     "industriální zóny 0, politické zóny 0");
    EXPECT_EQ(MAPAZPRAVY("mapa.png"), "Mapa: mapa.png");
}
