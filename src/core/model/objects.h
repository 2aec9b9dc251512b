// Registry of compound objects (cities, zones): the price map stores an object's number,
// the costing looks it up to price it once per route.
#pragma once

#include "records.h"

#include <memory>
#include <vector>

namespace korvalin {

class TNotifier;

class TObjects {
public:
    explicit TObjects(TNotifier& notifier);

    // A new city object founded by CITY; returns its number, 0 when the registry is full.
    int SETOBJ(const TRecord& CITY, int N);
    // A new zone object of one rectangle; returns its number, 0 when the registry is full.
    int SETOBJ(TPoint P1, TPoint P2);
    // The city joins object N: its potential and political weight are added.
    void ADD(const TRecord& CITY, int N);
    TREOBJEKT GETOBJ(int N) const;
    // Clears the usage marks equal to K, or every mark when K is 0.
    void NULUJUZITI(int K);

    // Direct access by number 1..IDOBJ, without the copy of GETOBJ.
    const TREOBJEKT& OBJ(int N) const { return (*OBJEKT)[N]; }
    TREOBJEKT& OBJ(int N) { return (*OBJEKT)[N]; }
    int count() const { return IDOBJ; }
    // Forgets every object; numbering starts at 1 again.
    void CLEAR();

    // What storing a criterion can change in a registry: the number of objects and the
    // weights a joining city adds. Enough to take a storing back exactly.
    struct TWeights {
        int count = 0;
        std::vector<std::pair<int32_t, int32_t>> personsAndPol;  // objects 1..count
        friend bool operator==(const TWeights&, const TWeights&) = default;
    };
    TWeights weights() const;
    // Forgets the objects founded since `w` and gives the others their weights back.
    void restoreWeights(const TWeights& w);

    int IDOBJ = 0;

private:
    TNotifier& notifier_;
    std::unique_ptr<std::array<TREOBJEKT, MAXT + 1>> OBJEKT;  // slot 0 unused
};

}  // namespace korvalin
