#include "kalibrace.h"

#include "profil.h"
#include "records.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace korvalin {

std::string KONTROLACISLA(const std::string& text) {
    std::string digits;
    for (char ch : text)
        if (ch >= '0' && ch <= '9') digits += ch;
    return digits;
}

bool calibrationNumber(const std::string& digits, int32_t& value) {
    for (char ch : digits)
        if (ch < '0' || ch > '9') return false;
    return parseInteger(digits, value);
}

int KMTOPX(double km, const TProfil& profil) {
    // nearbyint: halfway values go to the even integer.
    const double px = std::nearbyint(10000 * km / profil.MERITKO * profil.DPI / 2.54);
    // A huge DPI against a small scale would overflow; such a bar is off any panel anyway.
    constexpr double limit = std::numeric_limits<int>::max() / 10;
    return int(std::clamp(px, -limit, limit)) * 10;
}

}  // namespace korvalin
