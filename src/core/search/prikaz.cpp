#include "prikaz.h"

#include "core/files/kriteria.h"
#include "core/files/textsoubor.h"
#include "core/files/trasasoubor.h"
#include "core/model/state.h"
#include "core/report/srovnani.h"
#include "core/search/hledani.h"

#include <filesystem>
#include <fstream>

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

// Through a temporary file beside the target, so a failed write leaves the old file.
bool zapisCele(const std::string& path, const std::string& bytes) {
    const std::string tmp = path + ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f || !(f << bytes) || !f.flush()) {
            std::error_code ec;
            std::filesystem::remove(tmp, ec);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) std::filesystem::remove(tmp, ec);
    return !ec;
}

}  // namespace

int runNejlevnejsi(const TVypisVolby& volby, int width, int height, const std::string& sep,
                   std::ostream& out, std::ostream& err) {
    TStreamNotifier notifier(err);
    TState state(notifier);
    if (const int code = loadVypisCriteria(state, notifier, volby.mapa, width, height, err); code != VYPIS_OK)
        return code;
    state.DBCESTA = std::make_unique<TTrasa>(state);

    const bool srovnat = !volby.trasy.empty();
    if (srovnat) {
        const std::string& trasa = volby.trasy.front();
        notifier.soubor = trasa;
        try {
            if (!loadRouteFile(state, trasa)) {
                err << "Soubor trasy „" << trasa << "“ neexistuje.\n";
                return VYPIS_CHYBA_SOUBORU;
            }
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
    const std::string odchylka = odchylkaVysledku(vysledek, sep);
    std::string nazev = nazevVysledku(vysledek);
    nazev[0] = 'N';
    err << nazev << (odchylka.empty() ? "" : ", " + odchylka) << ".\n";

    PREVEZMITRASU(state, vysledek);
    if (!zapisCele(volby.nejlevnejsi, joinLines(routeFileLines(state)))) {
        err << "Soubor „" << volby.nejlevnejsi << "“ nelze zapsat.\n";
        return VYPIS_CHYBA_SOUBORU;
    }
    vypisTrasu(state, volby.nejlevnejsi, volby.csv, sep, out);
    if (!srovnat) return VYPIS_OK;

    const TSrovnani s = SROVNANI(student, POLOZKY(state.DBCESTA->GETCELATRASACENA(), *state.MPROF));
    out << '\n';
    if (volby.csv) {
        for (const auto& l : SROVNANICSV(s)) out << l << '\n';
    } else {
        for (const auto& l : SROVNANITEXT(s, sep)) out << l << '\n';
        for (const auto& l : ZTRATY(s, sep)) out << l << '\n';
    }
    return VYPIS_OK;
}

}  // namespace korvalin
