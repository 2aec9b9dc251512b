// Segment costing: the walk over the price map and the pricing of its sums.
#include "state.h"
#include "trasa.h"

#include "core/model/chuzeusekem.h"

#include <cstdlib>

namespace korvalin {

namespace {

// Slots past the registry's count keep old values; firstReach refuses such numbers before it looks
// at them.
void copyMarks(const TObjects& registry, std::array<int, MAXT + 1>& temp) {
    for (int i = 1; i <= registry.count(); ++i) temp[i] = registry.OBJ(i).USETRASA;
}

// Counts object k when the walk began with its mark at 0 and has not met it yet.
bool firstReach(const TObjects& registry, std::array<int, MAXT + 1>& temp, int k) {
    // A positive mark means a stored segment has counted the object, -1 that this walk has. Cells
    // without an object hold 0 and drop out at k < 1.
    if (k < 1 || k > registry.count() || temp[k] != 0) return false;
    temp[k] = -1;
    return true;
}

}  // namespace

TRecCesta TTrasa::USEKCESTYSOUCET(TPoint S, TPoint E) {
    TRecCesta result;
    // The walk notes what it meets in these copies, so the registries stay as they were. They must
    // be refreshed for each walk, or the -1 entries of the last one would hide objects.
    copyMarks(state_.POLZONY, state_.TEMPPOLZONY);
    copyMarks(state_.EKNZONY, state_.TEMPEKNZONY);
    copyMarks(state_.MESTA, state_.TEMPMESTA);

    const TCenovaMapa& map = *state_.CENOVAMAPA;
    const int64_t n = projdiUsek(S, E, [&](int x, int y) {
        PRICTIHODNOTY(map.GET(x, y), result.RPOCELT);
        return true;
    });

    result.RPOCELT.DELKA = SDELKA(S.X, S.Y, E.X, E.Y);
    // A segment of 12 km sampled at 300 pixels gets 12 / 300 = 0.04 km per pixel. The test on n
    // prevents a division by zero.
    if (n > 0 && state_.MPROF->DPI > 0) result.RKOFLINE = result.RPOCELT.DELKA / double(n);
    return result;
}

void TTrasa::PRICTIHODNOTY(const TCENREC& c, TCESTAREC& v) {
    v.ZKZC += c.ZKZC;
    v.REKA += c.REKA;
    // Grades are counted in cells here; their weight of 1, 3 or 5 comes in at pricing. Other
    // values count nowhere.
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
    // A city spreads over many cells, yet its figures are added at the first one reached and at no
    // later one.
    if (firstReach(state_.MESTA, state_.TEMPMESTA, c.CITY)) {
        const TREOBJEKT& city = state_.MESTA.OBJ(c.CITY);
        v.CITY += 1;
        v.EKPC += city.PERSONS;
        v.PLPC += city.POLCITY;
    }
    if (firstReach(state_.POLZONY, state_.TEMPPOLZONY, c.PLPM)) v.PLPM += 1;
    if (firstReach(state_.EKNZONY, state_.TEMPEKNZONY, c.EKPM)) v.EKPM += 1;
}

TCESTAREC TTrasa::USEKCESTYCENA(const TRecCesta& u) const {
    const TProfil& p = *state_.MPROF;
    const TCESTAREC& s = u.RPOCELT;
    const double k = u.RKOFLINE;
    TCESTAREC r;
    // Amounts per cell become amounts per kilometre through k. With k = 0.04, a price of 10 and 50
    // cells of grade 3, FTP3 is 0.04 * 10 * 50 * 3 = 60.
    r.REKA = ZAOKROUHLI(k * p.CENAREKY * s.REKA);
    r.FTP1 = ZAOKROUHLI(k * p.CENATEREN * s.FTP1);
    r.FTP3 = ZAOKROUHLI(k * p.CENATEREN * s.FTP3 * 3);
    r.FTP5 = ZAOKROUHLI(k * p.CENATEREN * s.FTP5 * 5);
    r.ENP1 = ZAOKROUHLI(k * p.CENAENVIRO * s.ENP1);
    r.ENP3 = ZAOKROUHLI(k * p.CENAENVIRO * s.ENP3 * 3);
    r.ENP5 = ZAOKROUHLI(k * p.CENAENVIRO * s.ENP5 * 5);
    // Zones and cities are charged per object and not by length, so k has no part in these four.
    r.PLPM = s.PLPM * p.CENAPOLITIKA;
    r.EKPM = s.EKPM * p.CENAEKONOM;
    r.PLPC = s.PLPC * p.CENACITYPOLITIKA;
    r.EKPC = ZAOKROUHLI(s.EKPC * p.CENACITYEKONOM);
    r.CITY = s.CITY;
    r.ZKZC = s.ZKZC;
    r.DELKA = s.DELKA;
    return r;
}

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
    // Objects already marked by stored segments add nothing, so the price is what this segment
    // would add to the present route.
    return USEKCESTYCENA(USEKCESTYSOUCET(start, end));
}

TCESTAREC TTrasa::GETCELATRASACENA() const {
    TCESTAREC total;
    // Adds segment prices that have each been through ZAOKROUHLI, so the total agrees with the
    // segments' own figures.
    for (int i = 1; i <= IDTRS; ++i) total = PRICTIUSEK(total, GETUSEKCENA(i));
    return total;
}

}  // namespace korvalin
