#include "core/report/srovnani.h"

#include <gtest/gtest.h>

using namespace korvalin;

// The route found pays 1 a kilometre in item a and earns 0.5 in item e. The student's route
// pays more in a and c and earns more in e: only a and c are lost, segment by segment.
TEST(SegmentLosses, SegmentsPayingAboveTheRouteFoundOnTheirLengthLeadWithTheirItems) {
    const TPolozky nalezena{.delka = 10, .a = 10, .e = 5, .celkem = 5};
    const std::vector<TPolozky> useky{
        {.delka = 2, .a = 3, .celkem = 3},            // a 1 over; no reward met, none lost
        {.delka = 1, .a = 5, .c = 3, .celkem = 8},    // a 4, c 3
        {.delka = 4, .a = 4, .e = 10, .celkem = -6},  // as dear as the route found
    };
    const TSrovnani s = SROVNANI({.delka = 7, .a = 12, .c = 3, .e = 10, .celkem = 5}, nalezena);
    const std::vector<TPoint> body{{0, 0}, {10, 0}, {20, 5}, {40, 5}};
    const auto z = ZTRATYUSEKU(s, useky, body);
    ASSERT_EQ(z.size(), 2u);
    EXPECT_EQ(z[0].usek, 2);
    EXPECT_EQ(z[0].od, (TPoint{10, 0}));
    EXPECT_EQ(z[0].k, (TPoint{20, 5}));
    EXPECT_DOUBLE_EQ(z[0].kolik, 7);
    EXPECT_EQ(z[1].usek, 1);
    EXPECT_DOUBLE_EQ(z[1].kolik, 1);
    EXPECT_EQ(ZTRATYUSEKU(s, useky, body, 1).size(), 1u);

    const std::vector<std::string> want{
        "Nejvíc ztrácejí úseky",
        "(proti N na stejnou délku):",
        "Úsek 2 (10, 0 – 20, 5)",
        "  dražší o 7 mil. Kč",
        "  a, Základní: 4",
        "  c, Vodní díla: 3",
        "Úsek 1 (0, 0 – 10, 0)",
        "  dražší o 1 mil. Kč",
        "  a, Základní: 1",
    };
    EXPECT_EQ(ZTRATYUSEKUTEXT(z, ","), want);
    EXPECT_TRUE(ZTRATYUSEKUTEXT({}, ",").empty());
    // A route that loses nowhere has no segment to name.
    EXPECT_TRUE(ZTRATYUSEKU(SROVNANI(nalezena, nalezena), {nalezena}, {{0, 0}, {1, 0}}).empty());
}

TEST(SegmentLosses, ALineNamesItsSegment) {
    struct Case { const char* radek; int usek; } cases[] = {
        {"Úsek 2 (10, 0 – 20, 5)", 2}, {"Úsek 12 (1, 1 – 2, 2)", 12}, {"Úsek 3", 0},
        {"Úseky, které nejvíc ztrácejí", 0}, {"  a, Základní: 4", 0}, {"Úsek x (1, 1)", 0}, {"", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(USEKZRADKU(c.radek), c.usek) << c.radek;
}
