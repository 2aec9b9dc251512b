// Deleting a criterion must leave the price map as if the criterion had never been
// stored: what the other criteria of its kind wrote under it comes back.
#include "core/project.h"

#include <gtest/gtest.h>

#include <vector>

using namespace korvalin;

namespace {

// One criterion: corners (or centre), a value (grade, width or economic potential) and,
// for cities, the centre size and political flag.
struct Item {
    TPoint a, b;
    int value = 0;
    int stred = 0;
    bool pol = false;
};

void store(TZasobnik& z, const Item& i) {
    if (z.MTYPE == "City") z.SETRECORD(i.a, i.stred, i.value, i.pol, "");
    else if (z.MTYPE == "Teren" || z.MTYPE == "Enviro") z.SETRECORD(i.a, i.b, i.value, 0, "");
    else z.SETRECORD(i.a, i.b, i.value, "");
}

}  // namespace

TEST(DeleteRecord, MapAsIfTheRecordWasNeverStored) {
    struct Case {
        const char* name;
        const char* kind;
        std::vector<Item> items;
        int deleted;  // position
    } cases[] = {
        {"inner terrain under an enclosing one", "Teren", {{{30, 30}, {60, 60}, 1}, {{10, 10}, {100, 100}, 5}}, 1},
        {"enclosing terrain over inner", "Teren", {{{30, 30}, {60, 60}, 1}, {{10, 10}, {100, 100}, 5}}, 2},
        {"middle of three obstacles", "Enviro",
         {{{40, 40}, {60, 60}, 1}, {{20, 20}, {100, 100}, 3}, {{100, 20}, {150, 100}, 5}}, 2},
        {"identical copy", "Enviro", {{{10, 10}, {50, 50}, 1}, {{10, 10}, {50, 50}, 5}}, 2},
        {"city that founded the object", "City", {{{100, 100}, {}, 4, 2}, {{120, 100}, {}, 3, 1}}, 1},
        {"city that joined", "City", {{{100, 100}, {}, 4, 2}, {{120, 100}, {}, 3, 1, true}}, 2},
        {"city between two", "City",
         {{{60, 70}, {}, 2, 2}, {{90, 70}, {}, 5, 1}, {{130, 80}, {}, 0, 3}}, 2},
        {"river crossing two", "Reky",
         {{{10, 50}, {150, 60}, 8}, {{50, 10}, {60, 140}, 6}, {{20, 20}, {140, 140}, 4}}, 2},
        {"river under a parallel one", "Reky", {{{10, 40}, {190, 45}, 12}, {{10, 48}, {190, 44}, 5}}, 1},
        {"inner zone under an enclosing one", "Ekonom", {{{30, 30}, {60, 60}}, {{10, 10}, {100, 100}}}, 2},
    };
    for (const auto& c : cases) {
        Project full, without;
        for (size_t i = 0; i < c.items.size(); ++i) {
            store(full.stack(c.kind), c.items[i]);
            if (int(i) + 1 != c.deleted) store(without.stack(c.kind), c.items[i]);
        }
        ASSERT_EQ(full.stack(c.kind).GETSIZE(), int(c.items.size())) << c.name;
        const int objects = full.state.MESTA.count();

        full.stack(c.kind).DELRECORD(c.deleted);
        EXPECT_EQ(firstDifference(full.map(), without.map()), "") << c.name;
        EXPECT_EQ(full.state.MESTA.count(), objects) << c.name;
    }
}

TEST(DeleteRecord, EnclosingGradeStaysWhereTheInnerWent) {
    Project p;
    TZasobnik& z = p.stack("Teren");
    z.SETRECORD({30, 30}, {60, 60}, 1, 0, "");
    z.SETRECORD({10, 10}, {100, 100}, 5, 0, "");
    z.DELRECORD(1);
    EXPECT_EQ(p.map().GET(40, 40).FTP, 5);
    EXPECT_EQ(p.map().GET(10, 10).FTP, 5);
}

TEST(DeleteRecord, OtherCityKeepsItsCellsWhereTheDiscsOverlapped) {
    Project p;
    TZasobnik& z = p.stack("City");
    z.SETRECORD({100, 100}, 2, 4, false, "");  // disc of radius 22
    z.SETRECORD({120, 100}, 1, 3, false, "");  // joins object 1, radius 14
    z.DELRECORD(2);
    EXPECT_EQ(p.map().GET(115, 100).CITY, 1);  // in both discs
    EXPECT_EQ(p.map().GET(130, 100).CITY, 0);  // only in the deleted one
    EXPECT_EQ(p.state.MESTA.GETOBJ(1).PERSONS, 7);
}

// A zone keeps the number the registry gave it, also when an enclosed zone goes.
TEST(DeleteRecord, EnclosingZoneKeepsItsNumberOverTheHole) {
    Project p;
    TZasobnik& z = p.stack("Politika");
    z.SETRECORD({30, 30}, {60, 60}, 0, "");
    z.SETRECORD({10, 10}, {100, 100}, 0, "");
    z.SETRECORD({120, 10}, {140, 30}, 0, "");
    z.DELRECORD(1);
    for (int y = 10; y < 100; ++y)
        for (int x = 10; x < 100; ++x) ASSERT_EQ(p.map().GET(x, y).PLPM, 2) << x << ", " << y;
    EXPECT_EQ(p.map().GET(130, 20).PLPM, 3);
    EXPECT_EQ(p.map().GET(100, 100).PLPM, 0);
}
