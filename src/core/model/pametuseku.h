// Routes priced from their points, many of them on one map and one set of objects: each
// segment is walked once, and the objects counted once per route are counted against the
// segments before it, so the figures are those of a TTrasa built from the same points.
#pragma once

#include "core/model/records.h"
#include "core/model/trasa.h"

#include <array>
#include <map>
#include <tuple>
#include <vector>

namespace korvalin {

struct TState;

class TPametUseku {
public:
    explicit TPametUseku(TState& state);

    // The priced total of the route from start through body, as GETCELATRASACENA gives it
    // for a route with no usage mark set before: points off the map and beyond MAXT are
    // left out as SETCESTA leaves them.
    // The walks kept depend on the map, its objects and the scale: an object lives no longer
    // than they stay as they are.
    TCESTAREC cena(TPoint start, const std::vector<TPoint>& body);

private:
    const TChuzeUseku& chuze(TPoint a, TPoint b);

    TState& state_;
    TTrasa trasa_;  // walks and prices; holds no point
    std::map<std::tuple<int, int, int, int>, TChuzeUseku> useky_;
    std::array<std::vector<bool>, 3> pouzite_;  // per registry, objects met by the route so far
};

}  // namespace korvalin
