// Segment costing: the walk over the price map and the pricing of its sums.
#include "state.h"
#include "trasa.h"

#include "core/model/chuzeusekem.h"

#include <cstdlib>

namespace korvalin {

namespace {

// The sums of a sampled cell but the objects counted once per route.
void prictiBunku(const TCENREC& c, TCESTAREC& v) {
    v.ZKZC += c.ZKZC;
    v.REKA += c.REKA;
    // Grades 1, 3 and 5 are tallied as cell counts; a cell of another value, 0 included, adds
    // nothing. The weights 3 and 5 come in only at pricing, in USEKCESTYCENA.
    switch (c.FTP) {
        case 1: v.FTP1 += 1; break;
        case 3: v.FTP3 += 1; break;
        case 5: v.FTP5 += 1; break;
        default: break;
    }
    switch (c.ENP) {
        case 1: v.ENP1 += 1; break;
        case 3: v.ENP3 += 1; break;
        case 5: v.ENP5 += 1; break;
        default: break;
    }
}

}  // namespace

// Usage marks are not consulted here, so one walk can later be set against changed marks by
// soucetProtiZnackam. The price map and the profile must exist.
TChuzeUseku TTrasa::CHUZEUSEKU(TPoint S, TPoint E) {
    TChuzeUseku w;
    const TObjects* registry[3] = {&state_.MESTA, &state_.POLZONY, &state_.EKNZONY};
    // Per registry the objects this walk has met.
    std::array<std::array<bool, MAXT + 1>, 3> met{};
    auto meet = [&](uint8_t r, int k) {
        // Drops cells without an object and numbers beyond the registry; the range test stands
        // first so that met is not indexed with such a number.
        if (k < 1 || k > registry[r]->count() || met[r][size_t(k)]) return;
        met[r][size_t(k)] = true;
        w.objekty.emplace_back(r, k);
    };
    const TCenovaMapa& map = *state_.CENOVAMAPA;
    const int64_t n = projdiUsek(S, E, [&](int x, int y) {
        const TCENREC c = map.GET(x, y);
        prictiBunku(c, w.soucet);
        meet(0, c.CITY);
        meet(1, c.PLPM);
        meet(2, c.EKPM);
        return true;
    });
    w.soucet.DELKA = SDELKA(S.X, S.Y, E.X, E.Y);
    // With no sampled cell or no DPI the factor stays 0, and every item priced by length then
    // costs 0. Otherwise 10 km over 200 cells gives 0.05 km per cell.
    if (n > 0 && state_.MPROF->DPI > 0) w.RKOFLINE = w.soucet.DELKA / double(n);
    return w;
}

void TTrasa::PRICTIOBJEKT(uint8_t registr, int k, TCESTAREC& v) const {
    if (registr == 0) {
        const TREOBJEKT& city = state_.MESTA.OBJ(k);
        v.CITY += 1;
        v.EKPC += city.PERSONS;
        v.PLPC += city.POLCITY;
    } else if (registr == 1) {
        v.PLPM += 1;
    } else {
        v.EKPM += 1;
    }
}

// Starts from the walk's own sums and adds the items of objects still unmarked. Marks are only
// read; a caller that stores the segment can set them from nove, which may be null.
TRecCesta TTrasa::soucetProtiZnackam(const TChuzeUseku& w, std::vector<std::pair<uint8_t, int>>* nove) const {
    const TObjects* registry[3] = {&state_.MESTA, &state_.POLZONY, &state_.EKNZONY};
    TRecCesta result;
    result.RPOCELT = w.soucet;
    result.RKOFLINE = w.RKOFLINE;
    for (const auto& [r, k] : w.objekty) {
        if (registry[r]->OBJ(k).USETRASA != 0) continue;
        PRICTIOBJEKT(r, k, result.RPOCELT);
        if (nove) nove->emplace_back(r, k);
    }
    return result;
}

TRecCesta TTrasa::USEKCESTYSOUCET(TPoint S, TPoint E) { return soucetProtiZnackam(CHUZEUSEKU(S, E), nullptr); }

// Length items cost cells × kilometres per cell × rate × grade: 40 cells of grade 3 at 0.05 km and
// a rate of 100 give 0.05 * 100 * 40 * 3 = 600.
TCESTAREC TTrasa::USEKCESTYCENA(const TRecCesta& u) const {
    const TProfil& p = *state_.MPROF;
    const TCESTAREC& s = u.RPOCELT;
    const double k = u.RKOFLINE;
    TCESTAREC r;
    r.REKA = ZAOKROUHLI(k * p.CENAREKY * s.REKA);
    r.FTP1 = ZAOKROUHLI(k * p.CENATEREN * s.FTP1);
    r.FTP3 = ZAOKROUHLI(k * p.CENATEREN * s.FTP3 * 3);
    r.FTP5 = ZAOKROUHLI(k * p.CENATEREN * s.FTP5 * 5);
    r.ENP1 = ZAOKROUHLI(k * p.CENAENVIRO * s.ENP1);
    r.ENP3 = ZAOKROUHLI(k * p.CENAENVIRO * s.ENP3 * 3);
    r.ENP5 = ZAOKROUHLI(k * p.CENAENVIRO * s.ENP5 * 5);
    // Zones and cities are priced per object, without k, so the length of the crossing does not
    // matter.
    r.PLPM = s.PLPM * p.CENAPOLITIKA;
    r.EKPM = s.EKPM * p.CENAEKONOM;
    r.PLPC = s.PLPC * p.CENACITYPOLITIKA;
    r.EKPC = ZAOKROUHLI(s.EKPC * p.CENACITYEKONOM);
    r.CITY = s.CITY;
    r.ZKZC = s.ZKZC;
    r.DELKA = s.DELKA;
    return r;
}

// Adds field by field; a field added to TCESTAREC must be added here too, or route totals lose it.
TCESTAREC TTrasa::PRICTIUSEK(const TCESTAREC& a, const TCESTAREC& b) {
    TCESTAREC r;
    r.REKA = a.REKA + b.REKA;
    r.PLPM = a.PLPM + b.PLPM;
    r.EKPM = a.EKPM + b.EKPM;
    r.ENP1 = a.ENP1 + b.ENP1;
    r.ENP3 = a.ENP3 + b.ENP3;
    r.ENP5 = a.ENP5 + b.ENP5;
    r.FTP1 = a.FTP1 + b.FTP1;
    r.FTP3 = a.FTP3 + b.FTP3;
    r.FTP5 = a.FTP5 + b.FTP5;
    r.CITY = a.CITY + b.CITY;
    r.PLPC = a.PLPC + b.PLPC;
    r.EKPC = a.EKPC + b.EKPC;
    r.ZKZC = a.ZKZC + b.ZKZC;
    r.DELKA = a.DELKA + b.DELKA;
    return r;
}

TCESTAREC TTrasa::GETUSEKCENA(int i) const { return USEKCESTYCENA(PTRASA[i]); }

TCESTAREC TTrasa::GETUSEKCENA(TPoint start, TPoint end) {
    return USEKCESTYCENA(USEKCESTYSOUCET(start, end));
}

TCESTAREC TTrasa::GETCELATRASACENA() const {
    TCESTAREC total;
    // Sums segments already priced, so the total agrees with the figures shown per segment.
    for (int i = 1; i <= IDTRS; ++i) total = PRICTIUSEK(total, GETUSEKCENA(i));
    return total;
}

}  // namespace korvalin
