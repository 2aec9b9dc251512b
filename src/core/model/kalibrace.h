// Calibration of a map: scale and resolution typed as text, kilometres to pixels.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace korvalin {

class TProfil;

// The text with every character other than the digits 0-9 removed ("1:25 000" -> "125000").
std::string KONTROLACISLA(const std::string& text);

// The number spelt by a text of digits; false when it is empty or does not fit a 32-bit
// integer (value is then left unchanged).
bool calibrationNumber(const std::string& digits, int32_t& value);

// Pixels on the map for km kilometres, a multiple of 10. The caller ensures that the
// profile's MERITKO and DPI are greater than 0.
int KMTOPX(double km, const TProfil& profil);

// A scale bar: a round length and how long it is drawn.
struct TMeritkoBar {
    double metry = 0;   // 1, 2 or 5 times a power of ten, at least 1 m
    std::string popis;  // "500 m", "2 km"
    double delka = 0;   // in the caller's units, exactly metry long on the map
};

// The bar for a map at 1 : meritko scanned at dpi, drawn at `jednotekNaPixel` of the caller's
// units (screen pixels, page units) per map pixel: the shortest round length whose bar is at
// least `nejmene` units long, or, when that is longer than `nejvice`, the longest that fits.
// Nothing when the calibration is missing or not even 1 m fits.
std::optional<TMeritkoBar> MERITKOBAR(int32_t meritko, int32_t dpi, double jednotekNaPixel, double nejmene,
                                      double nejvice);

}  // namespace korvalin
