#include "cislo.h"

#include "core/model/records.h"

#include <charconv>

namespace korvalin {

std::string CISLOTEXT(double value, const std::string& decimalSeparator) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    std::string text(buf, res.ptr);
    // A sum that rounds to zero from below would otherwise read "-0".
    if (text == "-0") return "0";
    std::string out;
    out.reserve(text.size() + decimalSeparator.size());
    for (char ch : text) {
        if (ch == '.')
            out += decimalSeparator;
        else
            out += ch;
    }
    return out;
}

std::string CASTKATEXT(double value, const std::string& decimalSeparator) {
    return CISLOTEXT(ZAOKROUHLI(value), decimalSeparator);
}

}  // namespace korvalin
