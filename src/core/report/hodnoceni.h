// The score a learning system records for a route: its total against the cheapest route
// found, under the teacher's two limits.
#pragma once

#include <string>

namespace korvalin {

// 100 when the total is at most `within` mil. Kč above the cheapest route found, 0 from
// `zeroFrom` above it, linear between, in whole points.
int HODNOCENI(double total, double cheapest, double within, double zeroFrom);

// Why the two limits cannot make a rule; empty when they can.
std::string CHYBAHODNOCENI(double within, double zeroFrom);

}  // namespace korvalin
