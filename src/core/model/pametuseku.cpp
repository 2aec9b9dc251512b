/*
 * Prices a route segment by segment and adds up the results. chuze keeps the raw walks keyed by
 * the ordered pair of end points; cena copies a walk's sums, adds the objects this route has not
 * met yet and only then prices the segment. The objects met are noted in pouzite_, refilled on
 * every call.
 */
#include "pametuseku.h"

#include "state.h"

namespace korvalin {

namespace {

// Enough for every segment of some hundred routes; past it the walks are dropped rather
// than let a long session grow without bound.
constexpr size_t kUsekuNejvic = size_t(1) << 16;

}  // namespace

TPametUseku::TPametUseku(TState& state) : state_(state), trasa_(state) {}

const TChuzeUseku& TPametUseku::chuze(TPoint a, TPoint b) {
    const auto klic = std::make_tuple(a.X, a.Y, b.X, b.Y);
    if (auto it = useky_.find(klic); it != useky_.end()) return it->second;
    // Inserting leaves references into the map valid but this clear does not, so a walk returned
    // earlier must be finished with before the next call.
    if (useky_.size() >= kUsekuNejvic) useky_.clear();
    return useky_.emplace(klic, trasa_.CHUZEUSEKU(a, b)).first->second;
}

TCESTAREC TPametUseku::cena(TPoint start, const std::vector<TPoint>& body) {
    const TCenovaMapa* map = state_.CENOVAMAPA.get();
    auto naMape = [&](TPoint p) { return map && p.X >= 0 && p.Y >= 0 && p.X <= map->HROZMER && p.Y <= map->VROZMER; };
    const TObjects* registry[3] = {&state_.MESTA, &state_.POLZONY, &state_.EKNZONY};
    for (size_t r = 0; r < 3; ++r) pouzite_[r].assign(size_t(registry[r]->count()) + 1, false);

    TCESTAREC total;
    TPoint a = start;
    int bodu = 0;
    for (TPoint b : body) {
        if (bodu >= MAXT) break;
        // A skipped point leaves a in place, so the next segment starts at the last accepted
        // point.
        if (!naMape(b)) continue;
        ++bodu;
        const TChuzeUseku& w = chuze(a, b);
        TRecCesta usek;
        usek.RPOCELT = w.soucet;
        usek.RKOFLINE = w.RKOFLINE;
        for (const auto& [r, k] : w.objekty) {
            if (pouzite_[r][size_t(k)]) continue;
            pouzite_[r][size_t(k)] = true;
            trasa_.PRICTIOBJEKT(r, k, usek.RPOCELT);
        }
        total = TTrasa::PRICTIUSEK(total, trasa_.USEKCESTYCENA(usek));
        a = b;
    }
    return total;
}

}  // namespace korvalin
