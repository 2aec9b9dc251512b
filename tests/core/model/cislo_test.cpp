#include "core/model/cislo.h"

#include <gtest/gtest.h>


using namespace korvalin;

TEST(CisloText, GeneralFormatWithTheGivenSeparator) {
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
    ASSERT_EQ(CISLOTEXT(sum, "."), "92.3999999999999");
    struct Case { double value; const char* want; } cases[] = {
        {sum, "92.4"}, {-sum, "-92.4"}, {79.0239999999999, "79.024"}, {0.0005, "0"}, {0.0015, "0.002"},
        {-0.0004, "0"}, {1316.863, "1316.863"}, {123456.789, "123456.789"},
    };
    for (const auto& c : cases) EXPECT_EQ(CASTKATEXT(c.value, "."), c.want) << c.want;
}
