/*
 * Turns a route's extra cost over the cheapest one into whole points, and words the reason when
 * the two limits cannot form a scale.
 */
#include "hodnoceni.h"

#include <cmath>

namespace korvalin {

int HODNOCENI(double total, double cheapest, double within, double zeroFrom) {
    const double over = total - cheapest;
    if (over <= within) return 100;
    if (over >= zeroFrom) return 0;
    // With limits 1 and 5, a route 2 dearer gets 100 * 3 / 4 = 75.
    return int(std::lround(100.0 * (zeroFrom - over) / (zeroFrom - within)));
}

std::string CHYBAHODNOCENI(double within, double zeroFrom) {
    if (!std::isfinite(within) || !std::isfinite(zeroFrom) || within < 0)
        return "Zadejte obě hranice hodnocení jako nezáporná čísla v mil. Kč.";
    if (zeroFrom <= within) return "Hranice pro 0 bodů musí být větší než hranice pro 100 bodů.";
    return "";
}

}  // namespace korvalin
