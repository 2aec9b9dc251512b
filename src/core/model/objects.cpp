/*
 * Hands out object numbers from 1 upwards and keeps each object in the slot of its number, with
 * IDOBJ as the last number in use. Founding an object raises IDOBJ and fills a slot that must be
 * blank; cities that join later add their weights to it. CLEAR and restoreWeights blank the slots
 * they give up as they lower IDOBJ, which keeps that rule.
 */
#include "objects.h"

#include "notifier.h"

#include <algorithm>

namespace korvalin {

TObjects::TObjects(TNotifier& notifier)
    : notifier_(notifier), OBJEKT(std::make_unique<std::array<TREOBJEKT, MAXT + 1>>()) {}

// The number N is not read: every caller founds a new object with 0, and a city that
// joins an existing object goes through ADD.
int TObjects::SETOBJ(const TRecord& CITY, int /*N*/) {
    // Number 400 is still handed out, at IDOBJ 399; the next request changes nothing and yields 0.
    if (IDOBJ >= MAXT) {
        PREKROCENMAXOBJEKT("setCity", notifier_);
        return 0;
    }
    ++IDOBJ;
    TREOBJEKT& o = (*OBJEKT)[IDOBJ];
    o.NAME = IDOBJ;
    o.USETRASA = 0;
    o.MINDEXOBJ = 1;
    o.ROBJEKT[1].CENTPOINT = CITY.PBOD;
    o.ROBJEKT[1].IDENT = 0;
    o.ROBJEKT[1].EKNCITY = CITY.MSTEKONOM;
    // A sum, not an assignment: a leftover value in a reused slot would be counted in.
    o.PERSONS += CITY.MSTEKONOM;
    if (CITY.MSTPOL) o.POLCITY = 1;
    return IDOBJ;
}

int TObjects::SETOBJ(TPoint P1, TPoint P2) {
    if (IDOBJ >= MAXT) {
        PREKROCENMAXOBJEKT("setCity", notifier_);
        return 0;
    }
    ++IDOBJ;
    TREOBJEKT& o = (*OBJEKT)[IDOBJ];
    o.USETRASA = 0;
    o.MINDEXOBJ = 1;
    o.NAME = IDOBJ;
    o.ROBJEKT[1].CENTPOINT = P1;
    o.ROBJEKT[1].ENDPOINT = P2;
    return IDOBJ;
}

void TObjects::ADD(const TRecord& CITY, int N) {
    // Also covers the 0 that a full registry returns.
    if (N < 1 || N > IDOBJ) return;
    TREOBJEKT& o = (*OBJEKT)[N];
    o.PERSONS += CITY.MSTEKONOM;
    if (CITY.MSTPOL) o.POLCITY = 1;
}

TREOBJEKT TObjects::GETOBJ(int N) const {
    if (N < 1 || N > IDOBJ) return {};
    return (*OBJEKT)[N];
}

void TObjects::NULUJUZITI(int K) {
    for (int i = 1; i <= IDOBJ; ++i) {
        TREOBJEKT& o = (*OBJEKT)[i];
        if (K == 0 || o.USETRASA == K) o.USETRASA = 0;
    }
}

void TObjects::CLEAR() {
    // Objects start with every field 0, so the used slots are wiped for reuse.
    for (int i = 1; i <= IDOBJ; ++i) (*OBJEKT)[i] = TREOBJEKT{};
    IDOBJ = 0;
}

TObjects::TWeights TObjects::weights() const {
    TWeights w;
    w.count = IDOBJ;
    w.personsAndPol.reserve(size_t(IDOBJ));
    for (int i = 1; i <= IDOBJ; ++i) w.personsAndPol.emplace_back((*OBJEKT)[i].PERSONS, (*OBJEKT)[i].POLCITY);
    return w;
}

void TObjects::restoreWeights(const TWeights& w) {
    // Blanking must come before IDOBJ drops, since the loop ends at it: going from 5 objects back
    // to 3 wipes slots 4 and 5.
    for (int i = w.count + 1; i <= IDOBJ; ++i) (*OBJEKT)[i] = TREOBJEKT{};
    IDOBJ = std::min(IDOBJ, w.count);
    for (int i = 1; i <= IDOBJ; ++i) {
        (*OBJEKT)[i].PERSONS = w.personsAndPol[size_t(i - 1)].first;
        (*OBJEKT)[i].POLCITY = w.personsAndPol[size_t(i - 1)].second;
    }
}

}  // namespace korvalin
