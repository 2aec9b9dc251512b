/*
 * Runs one search per price list between the same two points, then prices the student's route and
 * the found ones under each list to rank the student's. One search object does all the searching
 * and pricing, and its prices are set anew before each use, so no call may rely on those left by
 * the last. The table is built from the finished result alone.
 */
#include "scenare.h"

#include "core/model/cislo.h"
#include "core/report/souhrn.h"

namespace korvalin {

namespace {

// Leaves h set to this price list. The profile gets the same list, so that the items are priced as
// the route was.
double celkem(THledani& h, const TCenik& cenik, TPoint start, const std::vector<TPoint>& body) {
    h.ceny(TCenyHledani::zCeniku(cenik));
    TProfil profil;
    nastavCenik(profil, cenik);
    return POLOZKY(h.cenaTrasy(start, body), profil).celkem;
}

}  // namespace

TScenareVysledek SCENARE(THledani& hledani, const std::vector<TScenar>& scenare, TPoint start, TPoint cil,
                         const std::vector<TPoint>& student, const TRizeni& rizeni) {
    TScenareVysledek v;
    v.start = start;
    hledani.sKoridorem(false);
    for (size_t k = 0; k < scenare.size(); ++k) {
        TVysledekScenare r;
        r.nazev = scenare[k].nazev;
        hledani.ceny(TCenyHledani::zCeniku(scenare[k].cenik));
        TRizeni jedno;
        jedno.zrusit = rizeni.zrusit;
        // Each search fills its own share of the progress: halfway through the second of four
        // gives (1 + 0.5) / 4 = 0.375.
        if (rizeni.prubeh)
            jedno.prubeh = [&](double podil) { rizeni.prubeh((double(k) + podil) / double(scenare.size())); };
        const TVysledekHledani n = hledani.najdi(start, cil, jedno);
        if (n.stav == TStavHledani::Zruseno || rizeni.zruseno()) {
            v.stav = TStavHledani::Zruseno;
            return v;
        }
        r.stav = n.stav;
        r.chyba = n.chyba;
        r.body = n.body;
        r.nejlevnejsi = n.celkem;
        // Scenarios without a route are stored too, which keeps v.scenare[k] matched to scenare[k]
        // in the loop below.
        v.scenare.push_back(std::move(r));
    }
    // Each route priced under each scenario: the student's rank among them there.
    for (size_t k = 0; k < scenare.size(); ++k) {
        TVysledekScenare& r = v.scenare[k];
        if (student.empty()) continue;
        r.student = true;
        r.celkemStudenta = celkem(hledani, scenare[k].cenik, start, student);
        // A route must be cheaper by more than 0.0005 to count: against a student's 10, routes at
        // 9.8, 9.9997 and 12 give rank 2.
        r.poradi = 1;
        for (const TVysledekScenare& jina : v.scenare)
            if (jina.stav == TStavHledani::Nalezeno &&
                celkem(hledani, scenare[k].cenik, start, jina.body) < r.celkemStudenta - 0.0005)
                ++r.poradi;
    }
    v.stav = TStavHledani::Nalezeno;
    return v;
}

std::vector<std::vector<std::string>> SCENARETABULKA(const TScenareVysledek& v, const std::string& sep) {
    std::vector<std::vector<std::string>> t{
        {"Scénář", "Trasa studenta", "Nejlevnější nalezená", "Rozdíl", "Pořadí trasy studenta"}};
    // The student's route is counted as well, so three scenarios give ranks out of 4.
    const std::string z = std::to_string(v.scenare.size() + 1);
    for (const TVysledekScenare& r : v.scenare) {
        if (r.stav != TStavHledani::Nalezeno) {
            t.push_back({r.nazev, r.student ? CASTKATEXT(r.celkemStudenta, sep) : "", r.chyba, "", ""});
            continue;
        }
        t.push_back({r.nazev, r.student ? CASTKATEXT(r.celkemStudenta, sep) : "", CASTKATEXT(r.nejlevnejsi, sep),
                     r.student ? CASTKATEXT(r.celkemStudenta - r.nejlevnejsi, sep) : "",
                     r.student ? std::to_string(r.poradi) + ". z " + z : ""});
    }
    return t;
}

}  // namespace korvalin
