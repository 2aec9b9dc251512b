/*
 * Checks the small helpers around records: cutting a comma-separated text into fields, turning
 * such a text into a point, rounding to three decimals, the test for an unset point and the
 * message for a full registry. The helpers that can complain take the notifier as an argument, so
 * the tests count its messages.
 */
#include "core/model/records.h"
#include "doubles/recording.h"

#include <gtest/gtest.h>

using namespace korvalin;

TEST(Separepart, FieldsAndBlanks) {
    // Fields count from 1 and a missing one is empty. Spaces go even inside a field, so "1 2"
    // gives "12", but a tab stays.
    struct Case { const char* str; int n; const char* want; } cases[] = {
        {"12, 34", 1, "12"}, {"12, 34", 2, "34"}, {"1 2,3", 1, "12"}, {"12, 34", 3, ""},
        {"12, 34", 0, ""},   {"", 1, ""},         {",5", 1, ""},      {",5", 2, "5"},
        {"a\tb, c", 1, "a\tb"},
    };
    for (const auto& c : cases) EXPECT_EQ(SEPAREPART(c.str, c.n), c.want) << c.str << " #" << c.n;
}

TEST(ConvertStringToPoint, ReadsOrComplainsOnce) {
    // One bad coordinate spoils both: "a, 4" gives (-1, -1). A third field is ignored, and a
    // number too large for an int counts as a format error.
    struct Case { const char* str; TPoint want; bool complains; } cases[] = {
        {" 7 , 8 ", {7, 8}, false}, {"-3, 4", {-3, 4}, false}, {"10, 20, 30", {10, 20}, false},
        {"12", {-1, -1}, true},     {"a, 4", {-1, -1}, true},  {"1, 99999999999", {-1, -1}, true},
    };
    for (const auto& c : cases) {
        RecordingNotifier n;
        EXPECT_EQ(CONVERTSTRINGTOPOINT(c.str, n), c.want) << c.str;
        if (c.complains) {
            ASSERT_EQ(n.messages.size(), 1u) << c.str;
            EXPECT_EQ(n.messages[0], "Chybný formát souřadnic vkládaného bodu. Př. x, y");
        } else {
            EXPECT_TRUE(n.messages.empty()) << c.str;
        }
    }
}

// These inputs are exact in binary, so they are true ties: 62.5 thousandths go to 62, but 187.5 go
// to 188.
TEST(Zaokrouhli, HalfwayToEven) {
    EXPECT_DOUBLE_EQ(ZAOKROUHLI(0.0625), 0.062);
    EXPECT_DOUBLE_EQ(ZAOKROUHLI(0.1875), 0.188);
    EXPECT_DOUBLE_EQ(ZAOKROUHLI(-0.0625), -0.062);
    EXPECT_DOUBLE_EQ(ZAOKROUHLI(2.0), 2.0);
}

// Passing does not put a point on the map: (-1, 5) passes here, yet a route refuses it.
TEST(Testpoint, OnlyBothNegativeFails) {
    EXPECT_FALSE(TESTPOINT({-1, -1}));
    EXPECT_FALSE(TESTPOINT({-100, -100}));
    EXPECT_TRUE(TESTPOINT({-1, 5}));
    EXPECT_TRUE(TESTPOINT({0, 0}));
}

TEST(PrekrocenMaxObjekt, MessageEndsWithCaller) {
    RecordingNotifier n;
    PREKROCENMAXOBJEKT("setPoint", n);
    ASSERT_EQ(n.messages.size(), 1u);
    EXPECT_EQ(n.messages[0], "Nelze objekt přidat, překročen maximální počet objektů. setPoint");
}
