/*
 * Two command runners built on the same setup: criteria are loaded into a fresh state, the state
 * gets a route object, and a route file is read over them. One runner then searches for the
 * cheapest route, puts it in the state, and writes and summarises it from there, comparing it with
 * the route read if there was one. The other hands one price and a range for it to the sensitivity
 * search and prints the intervals. Results go to out and words to err, and a failed step ends the
 * run with its exit code.
 */
#include "prikaz.h"

#include "core/files/kriteria.h"
#include "core/files/textsoubor.h"
#include "core/files/trasasoubor.h"
#include "core/files/zapis.h"
#include "core/model/state.h"
#include "core/report/srovnani.h"
#include "core/model/cislo.h"
#include "core/search/citlivost.h"
#include "core/search/hledani.h"

namespace korvalin {

namespace {

// "x,y" (blanks allowed) in map pixels.
bool bodZTextu(const std::string& text, TPoint& p) {
    int32_t x = 0, y = 0;
    if (!parseInteger(SEPAREPART(text, 1), x) || !parseInteger(SEPAREPART(text, 2), y) ||
        !SEPAREPART(text, 3).empty())
        return false;
    // Written only once both numbers have parsed, so a refused text leaves the caller's point as
    // it was.
    p = {x, y};
    return true;
}

// "NAME" or "NAME:FROM:TO", the numbers with a decimal point.
bool cenaZTextu(const std::string& text, size_t& cena, std::optional<std::pair<double, double>>& rozsah) {
    // Without a colon a is npos and substr takes the whole text as the name.
    const size_t a = text.find(':');
    const TCena* c = cenaJmenem(text.substr(0, a));
    if (!c) return false;
    // The index comes from pointer distance, so cenaJmenem must return an element of the very
    // array CENY() gives.
    cena = size_t(c - CENY().data());
    if (a == std::string::npos) return true;
    const size_t b = text.find(':', a + 1);
    if (b == std::string::npos) return false;
    // The number must use up its whole text: in NAME:0:8:9 the last piece is "8:9" and is refused.
    auto number = [](const std::string& t, double& v) {
        const auto r = parseDouble(t.data(), t.data() + t.size(), v);
        return r.ec == std::errc() && r.ptr == t.data() + t.size();
    };
    double od = 0, doCeny = 0;
    // For CENAREKY:0:8 the colons are at 8 and 10, so the pieces are "0" and "8".
    if (!number(text.substr(a + 1, b - a - 1), od) || !number(text.substr(b + 1), doCeny)) return false;
    rozsah.emplace(od, doCeny);
    return true;
}

// The route file over the criteria read: VYPIS_OK, or the failure told on err. Refused lines
// count as problems; the messages while reading name the file.
int nactiTrasu(TState& state, TStreamNotifier& notifier, const std::string& trasa, std::ostream& err,
               bool& problems) {
    notifier.soubor = trasa;
    try {
        int refused = 0;
        // A missing file comes back as false; other file failures arrive as TChybaSouboru below.
        if (!loadRouteFile(state, trasa, &refused)) {
            err << "Soubor trasy „" << shownName(trasa) << "“ neexistuje.\n";
            return VYPIS_CHYBA_SOUBORU;
        }
        problems = problems || refused > 0;
    } catch (const TChybaSouboru& e) {
        err << e.what() << '\n';
        return VYPIS_CHYBA_SOUBORU;
    }
    notifier.soubor.clear();
    return VYPIS_OK;
}

}  // namespace

int runNejlevnejsi(const TVypisVolby& volby, int width, int height, const std::string& sep,
                   std::ostream& out, std::ostream& err) {
    // Declared before the state built with it, so it is destroyed after it.
    TStreamNotifier notifier(err);
    TState state(notifier);
    bool problems = false;
    if (const int code = loadVypisCriteria(state, notifier, volby.mapa, width, height, err, &problems);
        code != VYPIS_OK)
        return code;
    state.DBCESTA = std::make_unique<TTrasa>(state);

    const bool srovnat = !volby.trasy.empty();
    if (srovnat) {
        if (const int code = nactiTrasu(state, notifier, volby.trasy.front(), err, problems); code != VYPIS_OK)
            return code;
    }
    // The route's own ends are the defaults, and either option may replace one of them. With no
    // route file both options are required below.
    TPoint start = state.DBCESTA->GETSTARTPOINT(), cil = state.DBCESTA->GETFINISHPOINT();
    if (!volby.start.empty() && !bodZTextu(volby.start, start)) {
        err << "Chybný start „" << volby.start << "“. Př. --start 10,20\n";
        return VYPIS_CHYBA_VOLEB;
    }
    if (!volby.cil.empty() && !bodZTextu(volby.cil, cil)) {
        err << "Chybný cíl „" << volby.cil << "“. Př. --cil 300,400\n";
        return VYPIS_CHYBA_VOLEB;
    }
    if (!srovnat && (volby.start.empty() || volby.cil.empty())) {
        err << "Chybí start nebo cíl: zadejte TRASA.mpt nebo --start x,y --cil x,y.\n";
        return VYPIS_BEZ_TRASY;
    }

    // Priced now, because PREVEZMITRASU below replaces the route in the state and this call would
    // then price the found one.
    const TPolozky student = POLOZKY(state.DBCESTA->GETCELATRASACENA(), *state.MPROF);
    TVysledekHledani vysledek;
    {
        // The search lives only in this block, so it is gone before PREVEZMITRASU changes the
        // state; its result is declared outside to outlast it.
        THledani hledani(state, THledani::TPujcitMapu{});
        if (volby.vlakna) hledani.vlakna(volby.vlakna);
        hledani.sKoridorem(false);
        vysledek = hledani.najdi(start, cil, {});
    }
    for (const auto& p : vysledek.poznamky) err << p << '\n';
    // Nothing has been written yet, so a search without a route leaves an existing output file
    // alone.
    if (vysledek.stav != TStavHledani::Nalezeno) {
        err << vysledek.chyba << '\n';
        return VYPIS_BEZ_TRASY;
    }

    // What the route is: proven the cheapest, or how far from it it may be at most.
    const TPopisNalezene popis = POPISVYSLEDKU(vysledek, sep);
    std::string nazev = popis.nazev;
    // Replaces one byte to capitalise the sentence, so the name must begin with a one-byte n.
    nazev[0] = 'N';
    err << nazev << (popis.odchylka.empty() ? "" : ", " + popis.odchylka) << ".\n";

    // From here on the state's route is the found one: the file lines, the summary and the second
    // POLOZKY all read it.
    PREVEZMITRASU(state, vysledek);
    std::string chyba;
    if (!zapisCely(volby.nejlevnejsi, joinLines(routeFileLines(state)), chyba)) {
        err << "Soubor „" << shownName(volby.nejlevnejsi) << "“ nelze zapsat: " << chyba << '\n';
        return VYPIS_CHYBA_SOUBORU;
    }
    // As the plain summary: the figures are not those of the files as written.
    const int hotovo = problems ? VYPIS_PROBLEMY : VYPIS_OK;
    vypisTrasu(state, volby.nejlevnejsi, volby.csv, sep, out);
    if (!srovnat) return hotovo;

    const TSrovnani s = SROVNANI(student, POLOZKY(state.DBCESTA->GETCELATRASACENA(), *state.MPROF));
    out << '\n';
    if (volby.csv) {
        for (const auto& l : SROVNANICSV(s)) out << l << '\n';
    } else {
        for (const auto& l : SROVNANITEXT(s, sep)) out << l << '\n';
        for (const auto& l : ZTRATY(s, sep)) out << l << '\n';
    }
    return hotovo;
}

int runCitlivost(const TVypisVolby& volby, int width, int height, const std::string& sep, std::ostream& out,
                 std::ostream& err) {
    size_t cena = 0;
    std::optional<std::pair<double, double>> rozsah;
    // Checked before the files are loaded, so a mistyped price is refused at once.
    if (!cenaZTextu(volby.citlivost, cena, rozsah)) {
        err << "Chybná cena „" << volby.citlivost << "“. Př. --citlivost CENAREKY nebo --citlivost CENAREKY:0:8\n";
        return VYPIS_CHYBA_VOLEB;
    }
    TStreamNotifier notifier(err);
    TState state(notifier);
    bool problems = false;
    if (const int code = loadVypisCriteria(state, notifier, volby.mapa, width, height, err, &problems);
        code != VYPIS_OK)
        return code;
    state.DBCESTA = std::make_unique<TTrasa>(state);
    // front() needs at least one route in the options, which the caller must have ensured.
    if (const int code = nactiTrasu(state, notifier, volby.trasy.front(), err, problems); code != VYPIS_OK)
        return code;
    const TTrasa& route = *state.DBCESTA;
    std::vector<TPoint> student;
    // PTRASA is read from index 1; the start is passed to the search separately.
    for (int i = 1; i <= route.GETSIZE(); ++i) student.push_back(route.PTRASA[size_t(i)].RCESTA);
    const TCenik cenik = cenikProfilu(*state.MPROF);
    // A range given in the option wins; otherwise one is derived from the price the profile has
    // now.
    const auto [od, doCeny] = rozsah ? *rozsah : ROZSAHCITLIVOSTI(CENY()[cena], cenik[cena]);
    const TPoint start = route.GETSTARTPOINT(), cil = route.GETFINISHPOINT();
    TCitlivost c;
    {
        THledani hledani(state, THledani::TPujcitMapu{});
        if (volby.vlakna) hledani.vlakna(volby.vlakna);
        c = CITLIVOST(hledani, cenik, cena, od, doCeny, start, cil, student, {});
    }
    // Printed before the state is tested, so a failed run gets its explanation too.
    for (const std::string& radek : CITLIVOSTPOPIS(c, sep)) err << radek << '\n';
    // With no search made at all the options are to blame; after at least one, the route is what
    // is lacking.
    if (c.stav != TStavHledani::Nalezeno) return c.hledani == 0 ? VYPIS_CHYBA_VOLEB : VYPIS_BEZ_TRASY;
    for (const std::string& radek : CITLIVOSTCSV(c)) out << radek << '\n';
    return problems ? VYPIS_PROBLEMY : VYPIS_OK;
}

}  // namespace korvalin
