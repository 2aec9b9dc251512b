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
