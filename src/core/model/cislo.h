// Number text: how every figure is shown to the user.
#pragma once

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

}  // namespace korvalin
