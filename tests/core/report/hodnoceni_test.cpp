/*
 * Checks the score of a route by how much its total exceeds the cheapest one, and the limits the
 * score may use.
 */
#include "core/report/hodnoceni.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace korvalin;

TEST(Score, FullWithinTheFirstLimitNoneFromTheSecondLinearBetween) {
    // For 4.25 against -1.25 the excess is 5.5, so (10 - 5.5) / (10 - 1) gives 50. Results are
    // rounded: 6 / 7 becomes 86.
    struct Case { double total, cheapest, within, zeroFrom; int score; } cases[] = {
        {-1.25, -1.25, 1, 10, 100}, {-5, -1.25, 1, 10, 100},  // the route found is not always the cheapest
        {1, 0, 1, 10, 100}, {4.25, -1.25, 1, 10, 50}, {10, 0, 1, 10, 0}, {20, 0, 1, 10, 0},
        {2, 0, 1, 8, 86}, {7.9, 0, 1, 8, 1}, {7.97, 0, 1, 8, 0}, {0.5, 0, 0, 1, 50},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HODNOCENI(c.total, c.cheapest, c.within, c.zeroFrom), c.score) << c.total << " against " << c.cheapest;
}

TEST(Score, LimitsThatMakeNoRuleAreSaidWhy) {
    // Valid limits are finite, not negative, and the second exceeds the first.
    struct Case { double within, zeroFrom; bool ok; } cases[] = {
        {0, 0.001, true}, {1, 10, true}, {1, 1, false}, {5, 2, false}, {-1, 10, false},
        {NAN, 10, false}, {1, INFINITY, false},
    };
    for (const Case& c : cases) EXPECT_EQ(CHYBAHODNOCENI(c.within, c.zeroFrom).empty(), c.ok) << c.within << " " << c.zeroFrom;
}
