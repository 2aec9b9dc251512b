/*
 * Reduces typed text to its digits, parses digit-only strings and turns kilometres into map pixels
 * by the profile's scale and DPI.
 */
#include "kalibrace.h"

#include "profil.h"
#include "records.h"

#include <cmath>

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
    const double px = 10000 * km / profil.MERITKO * profil.DPI / 2.54;
    // Rounding precedes the tenfold step, so results are multiples of ten: 12.5 becomes 12, then
    // 120.
    return int(std::nearbyint(px)) * 10;
}

}  // namespace korvalin
