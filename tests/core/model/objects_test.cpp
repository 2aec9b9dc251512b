/*
 * Drives the TObjects registry, which hands out numbers from 1 and keeps totals for the records
 * gathered under each number. SETOBJ founds an object from a city record or from two corners, ADD
 * joins a further city to it, and GETOBJ or OBJ reads the result back. A recording notifier stands
 * behind each registry, so a refusal can be told from silence.
 */
#include "core/model/objects.h"
#include "doubles/recording.h"

#include <gtest/gtest.h>

using namespace korvalin;

namespace {

TRecord city(TPoint at, int ekonom, bool pol) {
    TRecord r;
    r.PBOD = at;
    r.MSTSTRED = 2;
    r.MSTEKONOM = ekonom;
    r.MSTPOL = pol;
    return r;
}

const char* const FULL = "Nelze objekt přidat, překročen maximální počet objektů. setCity";

}  // namespace

TEST(Objects, CityFoundsAndOthersJoin) {
    RecordingNotifier n;
    TObjects mesta(n);
    EXPECT_EQ(mesta.SETOBJ(city({100, 100}, 4, false), 0), 1);
    mesta.ADD(city({120, 100}, 3, true), 1);
    EXPECT_EQ(mesta.SETOBJ(city({300, 50}, 7, false), 0), 2);

    const TREOBJEKT o = mesta.GETOBJ(1);
    EXPECT_EQ(o.NAME, 1);
    EXPECT_EQ(o.MINDEXOBJ, 1);
    // The founder's 4 plus the joining city's 3.
    EXPECT_EQ(o.PERSONS, 7);
    // The founder is not political; one political member is enough to set the mark.
    EXPECT_EQ(o.POLCITY, 1);
    EXPECT_EQ(o.USETRASA, 0);
    EXPECT_EQ(o.ROBJEKT[1].CENTPOINT, (TPoint{100, 100}));
    EXPECT_EQ(o.ROBJEKT[1].EKNCITY, 4);
    EXPECT_EQ(o.ROBJEKT[1].IDENT, 0);
    EXPECT_EQ(mesta.GETOBJ(2).POLCITY, 0);
    EXPECT_EQ(mesta.GETOBJ(2).PERSONS, 7);
    EXPECT_EQ(mesta.count(), 2);
    EXPECT_TRUE(n.messages.empty());
}

// The first corner is the larger one on both axes, so sorting the corners would show here.
TEST(Objects, ZoneKeepsItsCornersAsDrawn) {
    RecordingNotifier n;
    TObjects zony(n);
    EXPECT_EQ(zony.SETOBJ(TPoint{50, 40}, TPoint{10, 20}), 1);
    const TREOBJEKT& o = zony.OBJ(1);
    EXPECT_EQ(o.ROBJEKT[1].CENTPOINT, (TPoint{50, 40}));
    EXPECT_EQ(o.ROBJEKT[1].ENDPOINT, (TPoint{10, 20}));
    EXPECT_EQ(o.NAME, 1);
    EXPECT_EQ(o.MINDEXOBJ, 1);
    EXPECT_EQ(o.PERSONS, 0);
}

TEST(Objects, The401stIsRefusedInEitherForm) {
    for (bool cities : {true, false}) {
        RecordingNotifier n;
        TObjects reg(n);
        auto add = [&] { return cities ? reg.SETOBJ(city({1, 1}, 1, false), 0) : reg.SETOBJ(TPoint{1, 1}, TPoint{2, 2}); };
        for (int i = 1; i <= MAXT; ++i) ASSERT_EQ(add(), i);
        EXPECT_TRUE(n.messages.empty());
        // A refusal returns 0, which is no valid object number, and leaves the count at MAXT.
        EXPECT_EQ(add(), 0);
        EXPECT_EQ(reg.IDOBJ, MAXT);
        ASSERT_EQ(n.messages.size(), 1u);
        EXPECT_EQ(n.messages[0], FULL);
    }
}

TEST(Objects, NulujUzitiClearsMatchingMarks) {
    // A mark is cleared when it equals K: 3 clears objects 3 and 4 and keeps 1 and 2. K = 0 clears
    // them all, and 9 matches nothing.
    struct Case { int k; std::array<int, 5> want; } cases[] = {
        {0, {0, 0, 0, 0, 0}}, {3, {1, 2, 0, 0, 0}}, {1, {0, 2, 3, 3, 0}}, {9, {1, 2, 3, 3, 0}},
    };
    for (const auto& c : cases) {
        RecordingNotifier n;
        TObjects reg(n);
        const int marks[5] = {1, 2, 3, 3, 0};
        for (int m : marks) reg.OBJ(reg.SETOBJ(TPoint{0, 0}, TPoint{1, 1})).USETRASA = m;
        reg.NULUJUZITI(c.k);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(reg.OBJ(i + 1).USETRASA, c.want[i]) << "K " << c.k << " object " << i + 1;
    }
}

TEST(Objects, OutOfRangeNumbersAreHarmless) {
    RecordingNotifier n;
    TObjects reg(n);
    reg.SETOBJ(city({5, 5}, 2, false), 0);
    // Object 2 does not exist yet and 0 is below the first number, so neither 9 may reach object
    // 1.
    reg.ADD(city({5, 5}, 9, true), 2);
    reg.ADD(city({5, 5}, 9, true), 0);
    EXPECT_EQ(reg.GETOBJ(1).PERSONS, 2);
    EXPECT_EQ(reg.GETOBJ(2).NAME, 0);
    EXPECT_EQ(reg.GETOBJ(-1).NAME, 0);
}

TEST(Objects, ClearStartsNumberingAfresh) {
    RecordingNotifier n;
    TObjects reg(n);
    reg.SETOBJ(city({5, 5}, 2, true), 0);
    reg.CLEAR();
    EXPECT_EQ(reg.count(), 0);
    EXPECT_EQ(reg.SETOBJ(city({7, 7}, 3, false), 0), 1);
    // 3 and not 2 + 3: the totals of the cleared object must not leak into the reused number.
    EXPECT_EQ(reg.GETOBJ(1).PERSONS, 3);
    EXPECT_EQ(reg.GETOBJ(1).POLCITY, 0);
}
