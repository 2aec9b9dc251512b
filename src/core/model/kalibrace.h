// Calibration of a map: scale and resolution typed as text, kilometres to pixels.
#pragma once

#include <cstdint>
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

}  // namespace korvalin
