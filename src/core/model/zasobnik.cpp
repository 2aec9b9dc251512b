/*
 * Keeps the records of one criterion and paints them into the price map. A SETRECORD overload
 * tests the placement and fills a record; store then appends it, paints its cells and keeps the
 * painted code. Deleting or reinserting shifts records and codes together, then repaints only the
 * affected area. Slots 1..MINDEX of MRECORD and MKOD must always correspond, and their order is
 * the painting order, so a later record covers an earlier one. Drawing reads the records and the
 * profile's styles and leaves the price map alone.
 */
#include "zasobnik.h"

#include "footprint.h"
#include "notifier.h"
#include "state.h"

#include <algorithm>

namespace korvalin {

namespace {

const char* const MSG_BAD_POSITION = "Nepovolená pozice vkládaného objektu";
const char* const MSG_ALL_DELETED = "Všechny objekty smazány";
const char* const MSG_NOTHING_TO_SHOW = "Všechny objekty smazány, nelze je zobrazit";

// The circle of the given radius around c, as its bounding square. Sizes come from a
// file unchecked: a circle wider than any picture is drawn at a size that still covers it.
void circle(TCanvas& canvas, TPoint c, int64_t r) {
    r = std::min(r, TFootprint::WIDTH_CAP);
    canvas.ellipse({int32_t(c.X - r), int32_t(c.Y - r)}, {int32_t(c.X + r), int32_t(c.Y + r)});
}

}  // namespace

// The new profile replaces the one in MPROF, so create the stacks before filling a profile, or its
// settings are lost.
TZasobnik::TZasobnik(TKriterium kind, TState& state) : KIND(kind), MTYPE(druh(kind).name), state_(state) {
    state_.MPROF = std::make_unique<TProfil>();
}

// ---- storing ----

void TZasobnik::SETRECORD(TPoint POINT1, TPoint POINT2, int SIZE, const std::string& POPIS) {
    // The placement test runs first, so a bad position is reported even when the stack is full; a
    // full stack alone refuses without a message.
    if (!TESTBOD(POINT1, POINT2) || MINDEX >= MAXT) return;
    TRecord r;
    r.PBOD = POINT1;
    r.EBOD = POINT2;
    // A river's width goes to HODNOTA, where store, footprint and KRESLIREKY read it; a zone's
    // SIZE is kept as its grid size.
    if (KIND == TKriterium::Reky) r.HODNOTA = SIZE;
    else r.GRIDSIZE = SIZE;
    r.MPOPIS = POPIS;
    store(r);
}

void TZasobnik::SETRECORD(TPoint POINT1, TPoint POINT2, int HODNOTA, int GSIZE,
                          const std::string& POPIS) {
    if (!TESTBOD(POINT1, POINT2) || MINDEX >= MAXT) return;
    TRecord r;
    r.PBOD = POINT1;
    r.EBOD = POINT2;
    r.HODNOTA = HODNOTA;
    r.GRIDSIZE = GSIZE;
    r.MPOPIS = POPIS;
    store(r);
}

void TZasobnik::SETRECORD(TPoint POINT, int MSTSTRED, int MSTEKONOM, bool MSTPOL,
                          const std::string& POPIS) {
    // A city has one point, passed twice because TESTBOD takes two; for this kind only the test
    // against the map's bounds applies.
    if (!TESTBOD(POINT, POINT) || MINDEX >= MAXT) return;
    TRecord r;
    r.PBOD = POINT;
    r.MSTSTRED = MSTSTRED;
    r.MSTEKONOM = MSTEKONOM;
    r.MSTPOL = MSTPOL;
    r.MPOPIS = POPIS;
    store(r);
}

void TZasobnik::store(TRecord r) {
    ++MINDEX;
    r.IDENT = MINDEX;
    MRECORD[MINDEX] = std::move(r);
    const TRecord& s = MRECORD[MINDEX];
    TCenovaMapa& map = *state_.CENOVAMAPA;
    int kod = 0;
    if (isZone(KIND)) {
        TObjects& zones = KIND == TKriterium::Politika ? state_.POLZONY : state_.EKNZONY;
        // The zone is registered before painting because its object number is the code painted
        // into the cells.
        kod = zones.SETOBJ(s.PBOD, s.EBOD);
        map.SETAREA(s.PBOD, s.EBOD, kod, KIND);
    } else if (KIND == TKriterium::Reky) {
        kod = 1;
        map.SETREKY(s.PBOD, s.EBOD, s.HODNOTA, false);
    } else if (isGraded(KIND)) {
        kod = s.HODNOTA;
        map.SETAREA(s.PBOD, s.EBOD, kod, KIND);
    } else if (KIND == TKriterium::City) {
        kod = map.SETCITY(s, false);
    }
    // Kept so that burn can repaint the record with the same code, without registering a new
    // object.
    MKOD[MINDEX] = kod;
}

// ---- placement test ----

bool TZasobnik::TESTBOD(TPoint SP, TPoint EP) {
    const TCenovaMapa* map = state_.CENOVAMAPA.get();
    auto onMap = [map](TPoint p) {
        return p.X >= 0 && p.X <= map->HROZMER && p.Y >= 0 && p.Y <= map->VROZMER;
    };
    if (!map || !onMap(SP) || !onMap(EP)) {
        // Reports the first point at fault: EP only when SP lies on the map. Without a map SP is
        // reported, with -1 for both sizes.
        const TPoint mimo = map && onMap(SP) ? EP : SP;
        state_.notifier.message(MIMOMAPU("Bod " + std::string(isRectangle(KIND) ? "oblasti" : KIND == TKriterium::City ? "města" : "toku"),
                                         mimo, map ? map->HROZMER : -1, map ? map->VROZMER : -1, "chTZasTestBod"));
        return false;
    }
    // Rivers and cities may overlap others of their kind, so their test ends here.
    if (!isRectangle(KIND)) return true;

    // The corners may come in either order; the area tests below need the smaller coordinates
    // first.
    const TPoint sp{std::min(SP.X, EP.X), std::min(SP.Y, EP.Y)};
    const TPoint ep{std::max(SP.X, EP.X), std::max(SP.Y, EP.Y)};
    // Zones may not even touch each other; obstacles may share edges and corners.
    const int grow = isZone(KIND) ? 1 : 0;
    for (int i = 1; i <= MINDEX; ++i) {
        const TRecord& r = MRECORD[i];
        const TPoint sv{std::min(r.PBOD.X, r.EBOD.X) - grow, std::min(r.PBOD.Y, r.EBOD.Y) - grow};
        const TPoint ev{std::max(r.PBOD.X, r.EBOD.X) + grow, std::max(r.PBOD.Y, r.EBOD.Y) + grow};
        // The tests send the message themselves, and the chain stops at the first hit, so one
        // refusal gives one message.
        if (TESTAREA(sv, ev, sp) || TESTAREA(sv, ev, TPoint{ep.X, sp.Y}) || TESTAREA(sv, ev, ep) ||
            TESTAREA(sv, ev, TPoint{sp.X, ep.Y}) || TESTAREA(sv, ev, sp, ep))
            return false;
    }
    return true;
}

bool TZasobnik::TESTAREA(TPoint SV, TPoint EV, TPoint TP) {
    const bool inside = SV.X < TP.X && TP.X < EV.X && SV.Y < TP.Y && TP.Y < EV.Y;
    if (inside) state_.notifier.message(MSG_BAD_POSITION);
    return inside;
}

// Catches a figure that cuts through without a corner inside. For the area 10,10 to 20,20 the
// rectangle 12,0 to 15,30 has its corners outside, but x = 12 lies within and its side spans the
// whole height. Both figures need ordered corners.
bool TZasobnik::TESTAREA(TPoint SV, TPoint EV, TPoint SP, TPoint EP) {
    auto between = [](int a, int v, int b) { return a < v && v < b; };
    const bool spansY = SP.Y < SV.Y && EP.Y > EV.Y;
    const bool spansX = SP.X < SV.X && EP.X > EV.X;
    const bool crosses = (between(SV.X, SP.X, EV.X) && spansY) ||
                         (between(SV.X, EP.X, EV.X) && spansY) ||
                         (spansX && between(SV.Y, SP.Y, EV.Y)) ||
                         (spansX && between(SV.Y, EP.Y, EV.Y));
    if (crosses) state_.notifier.message(MSG_BAD_POSITION);
    return crosses;
}

// ---- deleting ----

TFootprint TZasobnik::footprint(const TRecord& r) const {
    if (KIND == TKriterium::Reky) {
        // A river whose end fails TESTPOINT gets a default footprint instead of a band.
        if (!TESTPOINT(r.PBOD) || !TESTPOINT(r.EBOD)) return {};
        return TFootprint::band(r.PBOD, r.EBOD, r.HODNOTA);
    }
    if (KIND == TKriterium::City) {
        // The larger of the two discs holds both parts.
        TFootprint centre = TCenovaMapa::cityPart(r, 1);
        TFootprint whole = TCenovaMapa::cityPart(r, 2);
        return centre.right - centre.left > whole.right - whole.left ? centre : whole;
    }
    if (isRectangle(KIND)) return state_.CENOVAMAPA->rectangle(r.PBOD, r.EBOD);
    return {};
}

void TZasobnik::burn(int INDEX, const TFootprint* clip) {
    using F = TCenovaMapa::TField;
    TCenovaMapa& map = *state_.CENOVAMAPA;
    const TRecord& r = MRECORD[INDEX];
    const int kod = MKOD[INDEX];
    F field;
    if (KIND == TKriterium::Reky) {
        map.fill(F::REKA, kod, footprint(r), clip);
    } else if (KIND == TKriterium::City) {
        // The two parts of a city go to different fields with their own discs, so the joint
        // footprint is not used for painting.
        map.fill(F::ZKZC, 1, TCenovaMapa::cityPart(r, 1), clip);
        map.fill(F::CITY, kod, TCenovaMapa::cityPart(r, 2), clip);
    } else if (TCenovaMapa::areaField(KIND, field)) {
        map.fill(field, kod, footprint(r), clip);
    }
}

void TZasobnik::DELRECORD(int INDEX) {
    if (MINDEX == 0) {
        state_.notifier.message(MSG_ALL_DELETED);
        return;
    }
    if (INDEX < 1 || INDEX > MINDEX) return;

    // Taken before the shift, which overwrites this slot.
    const TFootprint area = footprint(MRECORD[INDEX]);
    // Deleting 2 of 4 moves 3 to 2 and 4 to 3; slot 4 is then cleared while MINDEX still points to
    // it.
    for (int i = INDEX; i < MINDEX; ++i) {
        MRECORD[i] = std::move(MRECORD[i + 1]);
        MKOD[i] = MKOD[i + 1];
    }
    MRECORD[MINDEX] = TRecord{};
    MKOD[MINDEX] = 0;
    --MINDEX;

    // The map ends up as if the record had never existed.
    reburn(area);
}

// Clears first, then repaints upwards from record 1, so that where cities 1 and 2 overlap, 2 is
// again written last.
void TZasobnik::reburn(const TFootprint& area) {
    using F = TCenovaMapa::TField;
    TCenovaMapa& map = *state_.CENOVAMAPA;
    F field;
    if (KIND == TKriterium::Reky) {
        map.fill(F::REKA, 0, area);
    } else if (KIND == TKriterium::City) {
        map.fill(F::ZKZC, 0, area);
        map.fill(F::CITY, 0, area);
    } else if (TCenovaMapa::areaField(KIND, field)) {
        map.fill(field, 0, area);
    }
    for (int i = 1; i <= MINDEX; ++i) {
        // The clip matters: if record 1 meets the area and also overlaps record 4 outside it,
        // painting all of 1 would cover 4, which is not repainted.
        if (footprint(MRECORD[i]).meets(area)) burn(i, &area);
    }
}

void TZasobnik::VLOZRECORD(int INDEX, const TRecord& r, int kod) {
    if (INDEX < 1 || INDEX > MINDEX + 1 || MINDEX >= MAXT) return;
    // Runs from the top down so that no record is overwritten before it has moved. INDEX = MINDEX
    // + 1 moves nothing and appends.
    for (int i = MINDEX; i >= INDEX; --i) {
        MRECORD[i + 1] = std::move(MRECORD[i]);
        MKOD[i + 1] = MKOD[i];
    }
    ++MINDEX;
    MRECORD[INDEX] = r;
    // The old code is reused, since going through store would register a zone again under another
    // number.
    MKOD[INDEX] = kod;
    reburn(footprint(r));
}

TRecord TZasobnik::GETRECORT(int INDEX) const {
    // Slots above MINDEX are readable and hold a blank record, as DELRECORD resets the one it
    // frees.
    if (INDEX < 1 || INDEX > MAXT) return {};
    return MRECORD[INDEX];
}

// ---- drawing ----

void TZasobnik::KRESLIONE(TCanvas& CANVAS, int INDEX) const {
    // Zero or a negative index stands for the newest record.
    if (INDEX <= 0) INDEX = MINDEX;
    if (MINDEX == 0) {
        state_.notifier.message(MSG_NOTHING_TO_SHOW);
        return;
    }
    if (INDEX > MINDEX) return;
    if (KIND == TKriterium::City) {
        // From the widest disc to the centre, so that the smaller ones stay visible on top.
        KRESLICITY(CANVAS, INDEX, 3);
        KRESLICITY(CANVAS, INDEX, 2);
        KRESLICITY(CANVAS, INDEX, 1);
    } else {
        kresliJeden(CANVAS, INDEX);
    }
}

void TZasobnik::kresliJeden(TCanvas& CANVAS, int INDEX) const {
    switch (KIND) {
        case TKriterium::City: KRESLICITY(CANVAS, INDEX, 3); break;
        case TKriterium::Reky: KRESLIREKY(CANVAS, INDEX); break;
        case TKriterium::Teren: KRESLITEREN(CANVAS, INDEX); break;
        case TKriterium::Enviro: KRESLIENVIRO(CANVAS, INDEX); break;
        case TKriterium::Ekonom: KRESLIEKONOM(CANVAS, INDEX); break;
        case TKriterium::Politika: KRESLIPOLITIKA(CANVAS, INDEX); break;
    }
}

void TZasobnik::KRESLIALL(TCanvas& CANVAS) const {
    // Rings of every city first, so that no ring covers another city's centre.
    for (int i = 1; i <= MINDEX; ++i) kresliJeden(CANVAS, i);
    if (KIND != TKriterium::City) return;
    for (int i = 1; i <= MINDEX; ++i) KRESLICITY(CANVAS, i, 2);
    for (int i = 1; i <= MINDEX; ++i) KRESLICITY(CANVAS, i, 1);
}

void TZasobnik::KRESLICITY(TCanvas& CANVAS, int INDEX, int TSET) const {
    if (INDEX < 1 || INDEX > MINDEX) return;
    const TRecord& r = MRECORD[INDEX];
    const int64_t scity = int64_t(CONSTATNTA_TBSC) * r.MSTSTRED;
    // Of figures 2 and 3 only one is drawn for a city, depending on MSTPOL. The 2 taken off here
    // returns in figure 3, so both have the same outer radius: a centre of 10 and a ring of 30
    // give 10 + 30 = 40, or 10 + 28 + 2 = 40. The 64-bit products keep large sizes from
    // overflowing.
    const int64_t lepc = int64_t(CONSTATNTA_TBEPC1) * r.MSTEKONOM - (r.MSTPOL ? 2 : 0);
    if (TSET == 1) {
        state_.MPROF->SETDRAWCITY(CANVAS, 1);
        circle(CANVAS, r.PBOD, scity);
    } else if (TSET == 2 && !r.MSTPOL) {
        state_.MPROF->SETDRAWCITY(CANVAS, 2);
        circle(CANVAS, r.PBOD, scity + lepc);
    } else if (TSET == 3 && r.MSTPOL) {
        state_.MPROF->SETDRAWCITY(CANVAS, 4);
        circle(CANVAS, r.PBOD, scity + lepc + 2);
    }
}

void TZasobnik::KRESLIREKY(TCanvas& CANVAS, int INDEX) const {
    if (INDEX < 1 || INDEX > MINDEX) return;
    const TRecord& r = MRECORD[INDEX];
    state_.MPROF->SETDRAWREKY(CANVAS);
    // Set after the profile's style so that the record's own width is the one that counts.
    CANVAS.pen.width = int(std::min<int64_t>(r.HODNOTA, TFootprint::WIDTH_CAP));
    CANVAS.line(r.PBOD, r.EBOD);
}

void TZasobnik::KRESLITEREN(TCanvas& CANVAS, int INDEX) const {
    if (INDEX < 1 || INDEX > MINDEX) return;
    const TRecord& r = MRECORD[INDEX];
    // The style depends on the grade, so it has to be chosen anew for each record.
    state_.MPROF->SETDRAWTEREN(CANVAS, r.HODNOTA);
    CANVAS.rectangle(r.PBOD, r.EBOD);
}

void TZasobnik::KRESLIENVIRO(TCanvas& CANVAS, int INDEX) const {
    if (INDEX < 1 || INDEX > MINDEX) return;
    const TRecord& r = MRECORD[INDEX];
    state_.MPROF->SETDRAWENVIRO(CANVAS, r.HODNOTA);
    CANVAS.rectangle(r.PBOD, r.EBOD);
}

void TZasobnik::KRESLIEKONOM(TCanvas& CANVAS, int INDEX) const {
    if (INDEX < 1 || INDEX > MINDEX) return;
    const TRecord& r = MRECORD[INDEX];
    // Zones carry no grade, so one style serves them all.
    state_.MPROF->SETDRAWEKONOM(CANVAS);
    CANVAS.rectangle(r.PBOD, r.EBOD);
}

void TZasobnik::KRESLIPOLITIKA(TCanvas& CANVAS, int INDEX) const {
    if (INDEX < 1 || INDEX > MINDEX) return;
    const TRecord& r = MRECORD[INDEX];
    state_.MPROF->SETDRAWPOLITIKA(CANVAS);
    CANVAS.rectangle(r.PBOD, r.EBOD);
}

}  // namespace korvalin
