#include "prikaz.h"

#include "core/files/kriteria.h"
#include "core/files/textsoubor.h"
#include "core/files/trasasoubor.h"
#include "core/files/zapis.h"
#include "core/model/state.h"
#include "core/report/srovnani.h"
#include "core/search/hledani.h"

namespace korvalin {

namespace {

// "x,y" (blanks allowed) in map pixels.
bool bodZTextu(const std::string& text, TPoint& p) {
    int32_t x = 0, y = 0;
    if (!parseInteger(SEPAREPART(text, 1), x) || !parseInteger(SEPAREPART(text, 2), y) ||
        !SEPAREPART(text, 3).empty())
        return false;
    p = {x, y};
    return true;
}

}  // namespace

int runNejlevnejsi(const TVypisVolby& volby, int width, int height, const std::string& sep,
                   std::ostream& out, std::ostream& err) {
    TStreamNotifier notifier(err);
    TState state(notifier);
    bool problems = false;
    if (const int code = loadVypisCriteria(state, notifier, volby.mapa, width, height, err, &problems);
        code != VYPIS_OK)
        return code;
    state.DBCESTA = std::make_unique<TTrasa>(state);

    const bool srovnat = !volby.trasy.empty();
    if (srovnat) {
        const std::string& trasa = volby.trasy.front();
        notifier.soubor = trasa;
        try {
            int refused = 0;
            if (!loadRouteFile(state, trasa, &refused)) {
                err << "Soubor trasy „" << shownName(trasa) << "“ neexistuje.\n";
                return VYPIS_CHYBA_SOUBORU;
            }
            problems = problems || refused > 0;
        } catch (const TChybaSouboru& e) {
            err << e.what() << '\n';
            return VYPIS_CHYBA_SOUBORU;
        }
    }
    notifier.soubor.clear();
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

    const TPolozky student = POLOZKY(state.DBCESTA->GETCELATRASACENA(), *state.MPROF);
    TVysledekHledani vysledek;
    {
        THledani hledani(state, THledani::TPujcitMapu{});
        hledani.sKoridorem(false);
        vysledek = hledani.najdi(start, cil, {});
    }
    for (const auto& p : vysledek.poznamky) err << p << '\n';
    if (vysledek.stav != TStavHledani::Nalezeno) {
        err << vysledek.chyba << '\n';
        return VYPIS_BEZ_TRASY;
    }

    // What the route is: proven the cheapest, or how far from it it may be at most.
    const TPopisNalezene popis = POPISVYSLEDKU(vysledek, sep);
    std::string nazev = popis.nazev;
    nazev[0] = 'N';
    err << nazev << (popis.odchylka.empty() ? "" : ", " + popis.odchylka) << ".\n";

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

}  // namespace korvalin
