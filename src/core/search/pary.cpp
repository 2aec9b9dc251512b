/*
 * Answers each request from a list of finished pairs and runs a search only on a miss; failures
 * are stored too, so they are not retried. The key is the two points alone: a later call with
 * another state still gets the first state's result. The report callback goes through the same
 * list, but prices the stored route with its own state's profile.
 */
#include "pary.h"

#include "core/model/state.h"

#include <algorithm>

namespace korvalin {

const TVysledekHledani* TNejlevnejsiPary::najdi(const TState& state, TPoint start, TPoint cil,
                                               const std::string& soubor) {
    // Direction counts: A to B and B to A are separate entries.
    auto it = std::find_if(pary_.begin(), pary_.end(),
                           [&](const TPar& p) { return p.start == start && p.cil == cil; });
    if (it == pary_.end()) {
        TPar par{start, cil, {}};
        if (start == UNSET_POINT || cil == UNSET_POINT) {
            par.vysledek.chyba = "Trasa nemá start nebo cíl.";
        } else {
            // Nothing here draws the corridor: a class with many starts and targets would
            // otherwise keep a picture-sized array for each.
            THledani hledani(state);
            hledani.sKoridorem(false);
            hledani.vlakna(vlaken_);
            par.vysledek = hledani.najdi(start, cil, {});
            // A pair with an unset point is stored without being counted.
            ++hledani_;
        }
        for (const std::string& p : par.vysledek.poznamky) err_ << soubor << ": " << p << '\n';
        if (par.vysledek.stav != TStavHledani::Nalezeno)
            err_ << soubor << ": " << par.vysledek.chyba << " Rozdíl k nejlevnější nalezené trase se neuvede.\n";
        pary_.push_back(std::move(par));
        // push_back invalidates deque iterators, though not references to elements, so the
        // iterator is taken anew.
        it = std::prev(pary_.end());
    }
    return it->vysledek.stav == TStavHledani::Nalezeno ? &it->vysledek : nullptr;
}

// The callback captures this, so it must not outlive the object; DBCESTA and MPROF must be set
// when it runs.
TReferenceTrasy TNejlevnejsiPary::reference() {
    return [this](const TState& state, const std::string& soubor) -> std::optional<TSloupec> {
        const TTrasa& t = *state.DBCESTA;
        const TVysledekHledani* v = najdi(state, t.GETSTARTPOINT(), t.GETFINISHPOINT(), soubor);
        if (!v) return std::nullopt;
        return TSloupec{nazev(*v), POLOZKY(v->cena, *state.MPROF)};
    };
}

std::string TNejlevnejsiPary::nazev(const TVysledekHledani& v) {
    auto bod = [](TPoint p) { return std::to_string(p.X) + ", " + std::to_string(p.Y); };
    return "Nejlevnější nalezená trasa (" + bod(v.start) + " → " + bod(v.cil) + ")";
}

}  // namespace korvalin
