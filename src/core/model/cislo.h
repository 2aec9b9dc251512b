// Number text: how every figure is shown to the user, and numbers read from project files.
#pragma once

#include <charconv>
#include <string>

namespace korvalin {

// General format with at most 15 significant digits (as %.15g in the "C" locale), no
// trailing zeros, no thousands separator, an integer without a separator, "-" for
// negatives and never "-0". The decimal point is replaced by decimalSeparator, so the
// result does not depend on the C library's locale.
std::string CISLOTEXT(double value, const std::string& decimalSeparator);

// A figure of the CSV and PDF reports (millions of crowns or kilometres): every figure is a
// sum of figures in thousandths, so it is rounded to the thousandth (ZAOKROUHLI) before it
// is written, and the float remainder of the sum never shows ("96.33", not "96.3300000000001").
std::string CASTKATEXT(double value, const std::string& decimalSeparator);

// What std::to_chars(general, 15) writes: "." as the point, "-0", "inf", "-nan" as they come.
std::string general15(double value);
// std::from_chars for a double in the general format: the same grammar (no "+", no blanks,
// inf, infinity, nan, nan(...) in any case), the same end, errc and value; the value is
// left alone on an error.
std::from_chars_result parseDouble(const char* first, const char* last, double& value);

// The forms for C++ libraries without floating-point to_chars/from_chars (emscripten's):
// the functions above use them there. Same results, whatever the C library's locale.
std::string general15Portable(double value);
std::from_chars_result parseDoublePortable(const char* first, const char* last, double& value);

}  // namespace korvalin
