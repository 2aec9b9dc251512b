#include "core/model/kalibrace.h"
#include "core/model/profil.h"

#include <gtest/gtest.h>

using namespace korvalin;

TEST(Kalibrace, KeepsOnlyDigits) {
    struct Case { const char* in; const char* want; } cases[] = {
        {"1:25 000", "125000"}, {"1:50 000", "150000"}, {"", ""}, {"abc", ""}, {"-300 dpi", "300"},
        {"٣٠٠", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(KONTROLACISLA(c.in), c.want) << c.in;
}

TEST(Kalibrace, NumberFitsThirtyTwoBits) {
    struct Case { const char* digits; bool ok; int32_t want; } cases[] = {
        {"50000", true, 50000}, {"0", true, 0}, {"2147483647", true, 2147483647},
        {"2147483648", false, 7}, {"99999999999999999999", false, 7}, {"", false, 7}, {"-5", false, 7},
    };
    for (const auto& c : cases) {
        int32_t v = 7;
        EXPECT_EQ(calibrationNumber(c.digits, v), c.ok) << c.digits;
        EXPECT_EQ(v, c.want) << c.digits;
    }
}

TEST(Kalibrace, KilometresToPixelsInTens) {
    struct Case { double km; int32_t meritko, dpi; int want; } cases[] = {
        {1, 50000, 100, 80}, {1, 1, 1, 39370}, {1.651, 50000, 100, 130}, {0, 25000, 300, 0},
        {1, 1, 2147483647, 2147483640},  // saturates instead of overflowing
    };
    for (const auto& c : cases) {
        TProfil p;
        p.MERITKO = c.meritko;
        p.DPI = c.dpi;
        EXPECT_EQ(KMTOPX(c.km, p), c.want) << c.km << " km at 1:" << c.meritko << ", " << c.dpi;
    }
}
