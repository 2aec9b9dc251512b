/*
 * Pins down how numbers become text and text becomes numbers. CISLOTEXT and CASTKATEXT are checked
 * against fixed strings, parseDouble against a table of results, end positions and errors. Where
 * the library has to_chars and from_chars for double, the portable forms are also compared with
 * them over generated input and under several locales. The generators run before the locale is
 * switched, and the old locale is put back at the end.
 */
#include "core/model/cislo.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>


using namespace korvalin;

TEST(CisloText, GeneralFormatWithTheGivenSeparator) {
    // Up to 15 significant digits with trailing zeros dropped, so 0.1 + 0.2, stored as
    // 0.30000000000000004, comes out as 0,3. Exponent form starts below 1e-4 and from 1e15 on.
    // Negative zero loses its sign, and the separator is a string because it may take more than
    // one byte.
    struct Case { double value; const char* sep; const char* want; } cases[] = {
        {0, ",", "0"},
        {-0.0, ",", "0"},
        {-1e-300 * 1e-300, ",", "0"},  // underflows to -0
        {0.1 + 0.2, ",", "0,3"},
        {-0.825, ",", "-0,825"},
        {6.35, ",", "6,35"},
        {6.35, ".", "6.35"},
        {3.175, "٫", "3٫175"},
        {42, ",", "42"},
        {-7, ",", "-7"},
        {1234567.5, ",", "1234567,5"},
        {123456789012345678.0, ",", "1,23456789012346e+17"},
        {0.00001, ",", "1e-05"},
        {1.0 / 3, ",", "0,333333333333333"},
        {2.5000, ",", "2,5"},
    };
    for (const auto& c : cases) EXPECT_EQ(CISLOTEXT(c.value, c.sep), c.want) << c.want;
}

// Figures of the CSV and PDF reports are sums of thousandths: the float remainder of the
// sum never shows, a figure is never rounded further.
TEST(CisloText, ReportFiguresWithoutTheRemainderOfTheirSum) {
    double sum = 0;
    for (int i = 0; i < 28; ++i) sum += 3.3;  // a segment figure summed over a long route
    // Makes sure the sum really carries a remainder that 15 digits show; without it the first two
    // cases below would prove nothing.
    ASSERT_EQ(CISLOTEXT(sum, "."), "92.3999999999999");
    // Rounded to thousandths, with a tie going to the even one: 0.0005 is half of the first
    // thousandth and gives 0, 0.0015 gives 0.002. A negative value that rounds to zero loses its
    // minus.
    struct Case { double value; const char* want; } cases[] = {
        {sum, "92.4"}, {-sum, "-92.4"}, {79.0239999999999, "79.024"}, {0.0005, "0"}, {0.0015, "0.002"},
        {-0.0004, "0"}, {1316.863, "1316.863"}, {123456.789, "123456.789"},
    };
    for (const auto& c : cases) EXPECT_EQ(CASTKATEXT(c.value, "."), c.want) << c.want;
}

TEST(ParseDouble, GrammarEndAndError) {
    // Runs on every build: where the C++ library lacks from_chars for double, it checks the
    // portable form alone.
    struct Case { const char* text; ptrdiff_t end; std::errc ec; double value; } cases[] = {
        {"1.5", 3, std::errc(), 1.5},
        {"-.5e1", 5, std::errc(), -5},
        {"5.", 2, std::errc(), 5},
        {"1e", 1, std::errc(), 1},
        {"1e+", 1, std::errc(), 1},
        {"2E-1x", 4, std::errc(), 0.2},
        {"0x1", 1, std::errc(), 0},
        {"-0", 2, std::errc(), -0.0},
        {"InFiNiTy", 8, std::errc(), HUGE_VAL},
        {"-infin", 4, std::errc(), -HUGE_VAL},
        {"1e400", 5, std::errc::result_out_of_range, 7},
        {"1e-400", 6, std::errc::result_out_of_range, 7},
        {"0e999999999999999999999", 23, std::errc(), 0},
        {"4.9e-324", 8, std::errc(), 4.9e-324},
        {"9007199254740993", 16, std::errc(), 9007199254740992.0},  // halfway: to even
        {"+1", 0, std::errc::invalid_argument, 7},
        {" 1", 0, std::errc::invalid_argument, 7},
        {".", 0, std::errc::invalid_argument, 7},
        {"-", 0, std::errc::invalid_argument, 7},
        {"e5", 0, std::errc::invalid_argument, 7},
    };
    // The end is the index of the first character not read. An exponent without digits is left
    // unread, so "1e+" ends after the 1, and "0x1" reads as 0 and stops at the x. A number out of
    // range is still read to its end, although it gives no value.
    for (const auto& c : cases) {
        const std::string text = c.text;
        // Both functions need the same signature, or the type of this list can't be deduced.
        for (auto parse : {&parseDouble, &parseDoublePortable}) {
            // 7 marks an untouched value: on an error the parser must leave the variable as it
            // was.
            double value = 7;
            const auto res = parse(text.data(), text.data() + text.size(), value);
            EXPECT_EQ(res.ptr - text.data(), c.end) << c.text;
            EXPECT_TRUE(res.ec == c.ec) << c.text;
            EXPECT_EQ(value, c.value) << c.text;
            // -0.0 compares equal to 0.0, so the sign has to be checked on its own.
            EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << c.text;
        }
    }
    for (const char* nan : {"nan", "-NaN(x_1)", "nan(", "nan(a b)"}) {
        double value = 0;
        const auto res = parseDoublePortable(nan, nan + std::strlen(nan), value);
        // NaN is not equal to itself, so it can't go into the table above. A bracketed part is
        // read only when it is closed and made of letters, digits and underscores: "-NaN(x_1)" is
        // read whole, 9 characters, while "nan(" and "nan(a b)" end after the 3 letters.
        EXPECT_TRUE(std::isnan(value)) << nan;
        EXPECT_EQ(std::signbit(value), nan[0] == '-') << nan;
        EXPECT_EQ(res.ptr - nan, nan[1] == 'N' ? 9 : 3) << nan;
    }
}

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L

namespace {

std::string standardGeneral15(double value) {
    // The longest result has 22 characters: a sign, 15 digits, a point and an exponent such as
    // e-308.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    return std::string(buf, res.ptr);
}

// Edge cases, halfway cases at the 15th digit, every kind of bit pattern and decimals of
// 15 to 17 significant digits.
std::vector<double> valuesToFormat() {
    const double inf = HUGE_VAL;
    std::vector<double> values = {
        0.0, -0.0, 1, -1, 42, 0.1, 0.5, 0.3, 0.1 + 0.2, 1.0 / 3, 2.0 / 3, 6.35, -0.825, 3.175,
        123456789012345, 999999999999999, 999999999999999.5, 1e15, 1e15 + 1, 1234567890123455,
        1234567890123465, 9007199254740993.0, 1e16, 1e17, 1e21, 1e22, 1e100, 1e-4, 1e-5,
        0.000099999999999999995, 0.1234567890123455, 1.0000000000000005, 0.12345678901234567,
        DBL_MAX, -DBL_MAX, DBL_MIN, DBL_TRUE_MIN, 1e-320, inf, -inf, std::nan(""), -std::nan("")};
    // A fixed seed gives the same sequence on each run, so a failure can be repeated.
    std::mt19937_64 gen(23);
    // Random bits rather than random numbers: this spreads the values over all exponents and also
    // yields subnormals, infinities and NaNs.
    for (int i = 0; i < 100000; ++i) values.push_back(std::bit_cast<double>(gen()));
    std::uniform_int_distribution<int64_t> fourteen(10000000000000, 99999999999999);
    std::uniform_int_distribution<int> exponent(-42, 8);
    for (int i = 0; i < 20000; ++i) {
        const int64_t k = fourteen(gen);
        values.push_back(double(k) + 0.5);        // exactly halfway at the 15th digit
        values.push_back(double(k * 100 + 50));   // the same, as an integer
        const std::string text = std::to_string(gen() % 100000000000000000) + "e" +
                                 std::to_string(exponent(gen));
        // The text has no decimal point, so the result does not depend on the locale.
        values.push_back(std::strtod(text.c_str(), nullptr));
    }
    return values;
}

}  // namespace

TEST(General15, PortableFormWritesWhatToCharsWrites) {
    const auto values = valuesToFormat();
    // The portable form must not depend on the C library's locale (a Czech one writes ",").
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    for (const char* locale : {"C", "cs_CZ.UTF-8", "ps_AF.UTF-8"}) {
        // setlocale returns null for a locale that is not installed, and the test then passes it
        // over.
        if (!std::setlocale(LC_NUMERIC, locale)) continue;
        int failures = 0;
        for (double v : values) {
            const std::string got = general15Portable(v), want = standardGeneral15(v);
            // Failures are all counted but only the first ten are printed, since one mistake could
            // fail for many thousands of values.
            if (got != want && ++failures <= 10)
                ADD_FAILURE() << locale << ": " << got << " != " << want;
        }
        EXPECT_EQ(failures, 0) << locale;
    }
    // The locale belongs to the whole process, so leaving it changed would reach the tests that
    // run later.
    std::setlocale(LC_NUMERIC, before.c_str());
}

namespace {

// Texts near every rule of the grammar, numbers at the ends of the range, long mantissas and
// decimals exactly halfway between two doubles (and a hair either side).
std::vector<std::string> textsToParse() {
    // The long decimals sit on both sides of a limit. Half the smallest double is about
    // 2.47032822920623272e-324: the text ending in 328 rounds up to that double, the one ending in
    // 327 falls to zero and is out of range. In the same way 1.7976931348623158e308 still rounds
    // to the largest double and 1.7976931348623159e308 overflows.
    std::vector<std::string> texts = {"", "-", "--1", "1..2", "1e+-2", "nan(", "nan()", "-nan(_)",
                                      "infinityx", "INF", "1e-324", "2.4703282292062328e-324",
                                      "2.4703282292062327e-324", "1.7976931348623158e308",
                                      "1.7976931348623159e308", "0.000", "00012.5e0003"};
    std::mt19937_64 gen(21);
    const std::string alphabet = "0123456789012345678901234567890123456789..eE+-";
    const std::string rare = "infINFtyaNA()_x ";
    for (int i = 0; i < 100000; ++i) {
        std::string text;
        // Up to 23 characters, about one in sixteen from the rare set. Digits fill most of the
        // alphabet so that many texts begin as valid numbers.
        for (size_t n = gen() % 24; n > 0; --n)
            text += gen() % 16 ? alphabet[gen() % alphabet.size()] : rare[gen() % rare.size()];
        texts.push_back(text);
    }
    char buf[160];
    for (int i = 0; i < 20000; ++i) {
        const double d = std::bit_cast<double>(gen());
        if (!std::isfinite(d)) continue;
        // 17 significant digits are enough to name one double exactly; the 26 digits written next
        // go beyond that and test long mantissas.
        std::snprintf(buf, sizeof buf, "%.17g", d);
        texts.push_back(buf);
        std::snprintf(buf, sizeof buf, "%.25e", d);
        texts.push_back(buf);
        const double near = std::ldexp(1.0 + double(gen() % 1000) / 1000, int(gen() % 80) - 40);
        // The midpoint of two neighbouring doubles needs one bit more than their 53, so the cast
        // has to come before the addition; a sum in double would round to one of them.
        const long double mid = ((long double)near + std::nextafter(near, 2 * near)) / 2;
        std::snprintf(buf, sizeof buf, "%.100Lf", mid);  // exact: 94 places at most
        std::string halfway = buf;
        // Half a unit in the last place is below 1 for this range, so the text always has decimals
        // and the trimming stops at a digit, not at the point.
        halfway.erase(halfway.find_last_not_of('0') + 1);
        texts.push_back(halfway);
        texts.push_back(halfway + "000001");
        std::string below = halfway;
        below.back() = char(below.back() - 1);  // the last digit is never 0
        texts.push_back(below + "9999");
    }
    return texts;
}

}  // namespace

TEST(ParseDouble, PortableFormReadsWhatFromCharsReads) {
    // Made before the locale changes, because snprintf writes the decimal separator of the current
    // locale and the parser expects a point.
    const auto texts = textsToParse();
    // Copied into a string, since a later setlocale may overwrite the text the pointer leads to.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    for (const char* locale : {"C", "cs_CZ.UTF-8"}) {
        if (!std::setlocale(LC_NUMERIC, locale)) continue;
        int failures = 0;
        for (const std::string& t : texts) {
            double got = 7, want = 7;
            const auto g = parseDoublePortable(t.data(), t.data() + t.size(), got);
            const auto w = std::from_chars(t.data(), t.data() + t.size(), want);
            // Comparing bits tells -0 from 0. NaNs need only agree in sign, as their other bits
            // may differ.
            const bool sameValue = std::isnan(want)
                                       ? std::isnan(got) && std::signbit(got) == std::signbit(want)
                                       : std::bit_cast<uint64_t>(got) == std::bit_cast<uint64_t>(want);
            // End and error must match in every case; the value counts only when from_chars
            // succeeded.
            const bool same = g.ptr == w.ptr && g.ec == w.ec && (w.ec != std::errc() || sameValue);
            if (!same && ++failures <= 10)
                ADD_FAILURE() << locale << ": \"" << t << "\" read " << got << " to " << g.ptr - t.data()
                              << ", from_chars " << want << " to " << w.ptr - t.data();
        }
        EXPECT_EQ(failures, 0) << locale;
    }
    std::setlocale(LC_NUMERIC, before.c_str());
}

#endif
