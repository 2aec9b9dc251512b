/*
 * Checks the arithmetic that ties the map scale, the dpi and the zoom to lengths in pixels. Typed
 * text is reduced to digits, turned into a 32-bit number and then used to convert kilometres or to
 * size a scale bar, and each of these steps is tested here by itself.
 */
#include "core/model/kalibrace.h"
#include "core/model/profil.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace korvalin;

TEST(Kalibrace, KeepsOnlyDigits) {
    // The 1 of the ratio stays in front, so "1:25 000" gives 125000, not 25000. Only ASCII digits
    // count; other scripts are dropped.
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
        // 7 must survive a refusal: the output is written only when the number fits.
        int32_t v = 7;
        EXPECT_EQ(calibrationNumber(c.digits, v), c.ok) << c.digits;
        EXPECT_EQ(v, c.want) << c.digits;
    }
}

TEST(Kalibrace, KilometresToPixelsInTens) {
    // 1 km at 1:50000 is 2 cm on paper, 78.7 px at 100 dpi, rounded to 80. The upper limit is
    // 2147483640, the largest multiple of ten in 32 bits.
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

// A bar at least 80 px long, never wider than the room, exactly as long as its label says.
TEST(Kalibrace, ScaleBarIsARoundLengthDrawnExactly) {
    // Lengths start with 1, 2 or 5. At 12.7 m a pixel 1 km takes 79 px, under the minimum of 80,
    // so 2 km is drawn with 157.
    struct Case { int32_t meritko, dpi; double zoom, room; int px; const char* label; } cases[] = {
        {50000, 100, 1, 260, 157, "2 km"},      // 12.7 m a pixel
        {50000, 100, 0.67, 260, 106, "2 km"},
        {50000, 100, 4, 260, 157, "500 m"},
        {50000, 100, 8, 260, 126, "200 m"},
        {50000, 100, 8, 120, 63, "100 m"},     // the room wins over the minimum
        {50000, 100, 1, 100, 79, "1 km"},
        {25000, 300, 1, 260, 94, "200 m"},
        {10000, 96, 1, 260, 189, "500 m"},
        {200000, 300, 0.25, 260, 148, "10 km"},
        {2147483647, 1, 1, 260, 92, "5000000 km"},
    };
    for (const auto& c : cases) {
        const auto bar = MERITKOBAR(c.meritko, c.dpi, c.zoom, 80, c.room);
        ASSERT_TRUE(bar) << c.meritko << "/" << c.dpi << " at " << c.zoom;
        EXPECT_EQ(std::lround(bar->delka), c.px) << c.meritko << "/" << c.dpi << " at " << c.zoom;
        EXPECT_EQ(bar->popis, c.label) << c.meritko << "/" << c.dpi << " at " << c.zoom;
        // The bar on screen is the labelled length on the ground, within a pixel.
        const double metres = std::lround(bar->delka) / c.zoom * c.meritko * 0.0254 / c.dpi;
        // The tolerance is the ground length of one screen pixel, 12.7 m in the first case;
        // rounding the bar costs half of that at most.
        EXPECT_NEAR(metres, bar->metry, 0.0254 * c.meritko / c.dpi / c.zoom);
    }
}

TEST(Kalibrace, NoScaleBarWithoutCalibrationOrRoom) {
    // A zero scale, dpi, zoom or room gives no bar. In the fourth case 2 px cover only about 0.53
    // m.
    struct Case { int32_t meritko, dpi; double zoom, room; } cases[] = {
        {0, 100, 1, 260}, {50000, 0, 1, 260}, {50000, 100, 0, 260}, {25000, 300, 8, 2}, {25000, 300, 1, 0},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(MERITKOBAR(c.meritko, c.dpi, c.zoom, 80, c.room)) << c.meritko << "/" << c.dpi;
}
