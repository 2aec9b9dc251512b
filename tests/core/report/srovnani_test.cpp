#include "core/report/srovnani.h"

#include <gtest/gtest.h>

using namespace korvalin;

// The route found pays 1 a kilometre in item a and earns 0.5 in item e.
TEST(SegmentLosses, SegmentsPayingAboveTheRouteFoundOnTheirLengthLeadWithTheirItems) {
    const TPolozky nalezena{.delka = 10, .a = 10, .e = 5, .celkem = 5};
    const std::vector<TPolozky> useky{
        {.delka = 2, .a = 2, .celkem = 2},                 // misses its share of e: loses 1
        {.delka = 1, .a = 5, .c = 3, .celkem = 8},         // a 4, c 3, e 0.5: loses 7.5
        {.delka = 4, .a = 4, .e = 10, .celkem = -6},       // earns more than the route found
    };
    const std::vector<TPoint> body{{0, 0}, {10, 0}, {20, 5}, {40, 5}};
    const auto z = ZTRATYUSEKU(useky, body, nalezena);
    ASSERT_EQ(z.size(), 2u);
    EXPECT_EQ(z[0].usek, 2);
    EXPECT_EQ(z[0].od, (TPoint{10, 0}));
    EXPECT_EQ(z[0].k, (TPoint{20, 5}));
    EXPECT_DOUBLE_EQ(z[0].kolik, 7.5);
    EXPECT_EQ(z[1].usek, 1);
    EXPECT_DOUBLE_EQ(z[1].kolik, 1);
    EXPECT_EQ(ZTRATYUSEKU(useky, body, nalezena, 1).size(), 1u);

    const std::vector<std::string> want{
        "Nejvíc ztrácejí úseky",
        "(proti N na stejnou délku):",
        "Úsek 2 (10, 0 – 20, 5)",
        "  dražší o 7,5 mil. Kč",
        "  a, Základní: 4",
        "  c, Vodní díla: 3",
        "  e, Populační obslužnost: 0,5",
        "Úsek 1 (0, 0 – 10, 0)",
        "  dražší o 1 mil. Kč",
        "  e, Populační obslužnost: 1",
    };
    EXPECT_EQ(ZTRATYUSEKUTEXT(z, ","), want);
    EXPECT_TRUE(ZTRATYUSEKUTEXT({}, ",").empty());
    // A segment as cheap as the route found loses nowhere.
    EXPECT_TRUE(ZTRATYUSEKU({{.delka = 1, .a = 1, .e = 0.5, .celkem = 0.5}}, {{0, 0}, {1, 0}}, nalezena).empty());
}

TEST(SegmentLosses, ALineNamesItsSegment) {
    struct Case { const char* radek; int usek; } cases[] = {
        {"Úsek 2 (10, 0 – 20, 5)", 2}, {"Úsek 12 (1, 1 – 2, 2)", 12}, {"Úsek 3", 0},
        {"Úseky, které nejvíc ztrácejí", 0}, {"  a, Základní: 4", 0}, {"Úsek x (1, 1)", 0}, {"", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(USEKZRADKU(c.radek), c.usek) << c.radek;
}
