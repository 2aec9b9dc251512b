#include "cislo.h"

#include "core/model/records.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace korvalin {

std::string CISLOTEXT(double value, const std::string& decimalSeparator) {
    const std::string text = general15(value);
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

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L

std::string general15(double value) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    return std::string(buf, res.ptr);
}

std::from_chars_result parseDouble(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}

#else

std::string general15(double value) { return general15Portable(value); }

std::from_chars_result parseDouble(const char* first, const char* last, double& value) {
    return parseDoublePortable(first, last, value);
}

#endif

std::string general15Portable(double value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char buf[64];
    const int n = std::snprintf(buf, sizeof buf, "%.15g", value);
    // printf writes the point of the locale (LC_NUMERIC), perhaps several bytes; whatever is
    // not a digit, "e" or a sign is that point.
    std::string out;
    bool inPoint = false;
    for (int i = 0; i < n; ++i) {
        const char ch = buf[i];
        if ((ch >= '0' && ch <= '9') || ch == 'e' || ch == '+' || ch == '-') {
            out += ch;
            inPoint = false;
        } else if (!inPoint) {
            out += '.';
            inPoint = true;
        }
    }
    return out;
}

namespace {

bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }

char lower(char ch) { return (ch >= 'A' && ch <= 'Z') ? char(ch - 'A' + 'a') : ch; }

// Whether [p, last) starts with word, in any letter case.
bool startsWith(const char* p, const char* last, const char* word) {
    for (; *word; ++word, ++p)
        if (p == last || lower(*p) != *word) return false;
    return true;
}

}  // namespace

std::from_chars_result parseDoublePortable(const char* first, const char* last, double& value) {
    const char* p = first;
    const bool negative = p != last && *p == '-';
    if (negative) ++p;
    if (startsWith(p, last, "inf")) {
        value = negative ? -HUGE_VAL : HUGE_VAL;
        return {startsWith(p, last, "infinity") ? p + 8 : p + 3, std::errc()};
    }
    if (startsWith(p, last, "nan")) {
        const char* end = p + 3;
        if (end != last && *end == '(') {
            const char* q = end + 1;
            while (q != last && (isDigit(*q) || (lower(*q) >= 'a' && lower(*q) <= 'z') || *q == '_')) ++q;
            if (q != last && *q == ')') end = q + 1;
        }
        value = negative ? -std::nan("") : std::nan("");
        return {end, std::errc()};
    }

    // The digits without their point, and the power of ten that the point stood for.
    std::string digits;
    int64_t fractionDigits = 0;
    while (p != last && isDigit(*p)) digits += *p++;
    if (p != last && *p == '.') {
        ++p;
        for (; p != last && isDigit(*p); ++p, ++fractionDigits) digits += *p;
    }
    if (digits.empty()) return {first, std::errc::invalid_argument};
    int64_t exponent = 0;
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        const bool negativeExponent = q != last && *q == '-';
        if (q != last && (*q == '-' || *q == '+')) ++q;
        if (q != last && isDigit(*q)) {  // otherwise the "e" is not part of the number
            // Far beyond any double already; kept from overflowing.
            for (; q != last && isDigit(*q); ++q)
                if (exponent < int64_t(1) << 48) exponent = exponent * 10 + (*q - '0');
            if (negativeExponent) exponent = -exponent;
            p = q;
        }
    }

    const size_t lead = digits.find_first_not_of('0');
    if (lead == std::string::npos) {
        value = negative ? -0.0 : 0.0;
        return {p, std::errc()};
    }
    // Without a point strtod reads the same in every locale; it rounds correctly.
    const std::string text = digits.substr(lead) + 'e' + std::to_string(exponent - fractionDigits);
    const int savedErrno = errno;
    const double magnitude = std::strtod(text.c_str(), nullptr);
    errno = savedErrno;
    if (std::isinf(magnitude) || magnitude == 0) return {p, std::errc::result_out_of_range};
    value = negative ? -magnitude : magnitude;
    return {p, std::errc()};
}

}  // namespace korvalin
