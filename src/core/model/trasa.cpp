/*
 * Builds a route point by point, each point stored with the segment that leads to it. SETCESTA
 * checks and appends the point, then SETUSEKCESTY walks the segment and marks the registry objects
 * newly met with the point's number. DELUSEK takes the last point back and clears marks by that
 * number, so the objects can be counted again. The start point has to be set before the first
 * SETCESTA, since the first segment runs from it.
 */
#include "trasa.h"

#include "notifier.h"
#include "state.h"

#include <cmath>

namespace korvalin {

namespace {

// True when the point lies on the price map (both bounds inclusive, as the cells run 0..size).
bool onMap(const TState& state, TPoint p) {
    const TCenovaMapa* map = state.CENOVAMAPA.get();
    return map && p.X >= 0 && p.Y >= 0 && p.X <= map->HROZMER && p.Y <= map->VROZMER;
}

// The unset marker itself comes from route files and empty fields: it stays silent.
// Any other point off the map (negative included) is refused and left unset.
std::string offMap(const TState& state, const char* co, TPoint p, const char* kod) {
    const TCenovaMapa* map = state.CENOVAMAPA.get();
    return MIMOMAPU(co, p, map ? map->HROZMER : -1, map ? map->VROZMER : -1, kod);
}

TPoint checkedEndPoint(TState& state, const std::string& text, const char* co, const char* kod) {
    const TPoint p = CONVERTSTRINGTOPOINT(text, state.notifier);
    // Returned before the map test, since (-1, -1) also lies off the map and would bring a second
    // message after a failed conversion.
    if (p == UNSET_POINT) return p;
    if (!onMap(state, p)) {
        state.notifier.message(offMap(state, co, p, kod));
        return UNSET_POINT;
    }
    return p;
}

}  // namespace

TTrasa::TTrasa(TState& state) : state_(state) {}

void TTrasa::DESTROY() {
    state_.MESTA.NULUJUZITI(0);
    state_.POLZONY.NULUJUZITI(0);
    state_.EKNZONY.NULUJUZITI(0);
}

void TTrasa::SETSTARTPOINT(const std::string& text) {
    SPOINT = checkedEndPoint(state_, text, "Počáteční bod", "chTTSetsPoint");
}

void TTrasa::SETFINISHPOINT(const std::string& text) {
    FPOINT = checkedEndPoint(state_, text, "Cílový bod", "chTTSetfPoint");
}

void TTrasa::SETCESTA(TPoint point, const std::string& popis) {
    if (IDTRS >= MAXT) {
        PREKROCENMAXOBJEKT("setPoint", state_.notifier);
        return;
    }
    if (!onMap(state_, point)) {
        state_.notifier.message(offMap(state_, "Bod trasy", point, "chTTSetCesta"));
        return;
    }
    // Raised before the call below, because SETUSEKCESTY fills the slot numbered IDTRS and uses
    // that number as the usage mark.
    ++IDTRS;
    PTRASA[IDTRS].RCESTA = point;
    PTRASA[IDTRS].MPOPIS = popis;
    SETUSEKCESTY();
}

void TTrasa::SETUSEKCESTY() {
    const TPoint start = IDTRS > 1 ? PTRASA[IDTRS - 1].RCESTA : SPOINT;
    std::vector<std::pair<uint8_t, int>> nove;
    const TRecCesta walk = soucetProtiZnackam(CHUZEUSEKU(start, PTRASA[IDTRS].RCESTA), &nove);
    PTRASA[IDTRS].RPOCELT = walk.RPOCELT;
    PTRASA[IDTRS].RKOFLINE = walk.RKOFLINE;
    TObjects* registry[3] = {&state_.MESTA, &state_.POLZONY, &state_.EKNZONY};
    for (const auto& [r, k] : nove) registry[r]->OBJ(k).USETRASA = IDTRS;
}

// The last point is dropped whatever k is, while the marks cleared are those equal to k, so k has
// to be the number of that last point; 0 would clear every mark.
void TTrasa::DELUSEK(int k) {
    if (IDTRS < 1) {
        state_.notifier.message("Všechny objekty smazány");
        return;
    }
    PTRASA[IDTRS] = TRecCesta{};
    state_.POLZONY.NULUJUZITI(k);
    state_.EKNZONY.NULUJUZITI(k);
    state_.MESTA.NULUJUZITI(k);
    --IDTRS;
}

void TTrasa::KRESLIALL(TCanvas& canvas) const {
    canvas.pen.width = 1;
    canvas.pen.color = TColor{130, 40, 0};
    canvas.pen.style = TPenStyle::Solid;
    canvas.pen.mode = TPenMode::Copy;
    canvas.moveTo(SPOINT);
    for (int i = 1; i <= IDTRS; ++i) canvas.lineTo(PTRASA[i].RCESTA);
}

double TTrasa::SDELKA(int x1, int y1, int x2, int y2) {
    const TProfil& profil = *state_.MPROF;
    if (profil.MERITKO > 0 && profil.DPI > 0) {
        const double dx = double(x1) - double(x2);
        const double dy = double(y1) - double(y2);
        const double d = std::sqrt(dx * dx + dy * dy);
        // Pixels over DPI give inches, 2.54 turns them into centimetres, the scale into
        // centimetres on the ground, and 100000 of those make a kilometre: 1000 pixels at 254 DPI
        // and 1:25 000 give 2.5 km.
        return ZAOKROUHLI(d * 2.54 * profil.MERITKO / (double(profil.DPI) * 100000));
    }
    // Only Yes silences the question; after No or a closed box the next call asks again. The
    // length is 0 either way.
    if (state_.SMPAR == 0) {
        const TButton answer = state_.notifier.question(
            "Chyba parametrů",
            "Nelze vypočítat délku cesty, chybné vstupní parametry (DPI, Měřítko mapy).      "
            "Tuto informaci již nezobrazovat?",
            {TButton::Yes, TButton::No});
        if (answer == TButton::Yes) state_.SMPAR = 1;
    }
    return 0;
}

}  // namespace korvalin
