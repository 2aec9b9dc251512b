// Taking edits back: a deleted record put back at its place, a stored criterion taken
// out of the registries, a replaced route restored. Each must leave the model exactly as
// it was, cell for cell and field for field.
#include "core/project.h"

#include "core/model/trasastav.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace korvalin;

namespace {

// One criterion in a form that suits all kinds. Fields a kind does not use keep their defaults.
struct Item {
    TPoint a, b;
    int value = 0;
    int stred = 0;
    bool pol = false;
};

void store(TZasobnik& z, const Item& i) {
    // Item holds value before stred, but the city form takes stred first: {4, 2} is stored as
    // stred 2 and value 4.
    if (z.KIND == TKriterium::City) z.SETRECORD(i.a, i.stred, i.value, i.pol, "popis");
    else if (isGraded(z.KIND)) z.SETRECORD(i.a, i.b, i.value, 0, "popis");
    else z.SETRECORD(i.a, i.b, i.value, "popis");
}

void expectSameRecords(const TZasobnik& a, const TZasobnik& b, const char* name) {
    // A failed ASSERT leaves only this helper, and the caller carries on. It keeps the loop from
    // reading past the end of the shorter stack.
    ASSERT_EQ(a.GETSIZE(), b.GETSIZE()) << name;
    for (int i = 1; i <= a.GETSIZE(); ++i) {
        const TRecord x = a.GETRECORT(i), y = b.GETRECORT(i);
        // The fields share one expectation, so a failure names the record but not the field that
        // differs.
        EXPECT_TRUE(x.PBOD == y.PBOD && x.EBOD == y.EBOD && x.HODNOTA == y.HODNOTA &&
                    x.MSTSTRED == y.MSTSTRED && x.MSTEKONOM == y.MSTEKONOM && x.MSTPOL == y.MSTPOL &&
                    x.IDENT == y.IDENT && x.MPOPIS == y.MPOPIS && x.GRIDSIZE == y.GRIDSIZE)
            << name << ", record " << i;
        // The code is kept by the stack and is not a field of the record, so it needs its own
        // check.
        EXPECT_EQ(a.GETKOD(i), b.GETKOD(i)) << name << ", record " << i;
    }
}

struct Case {
    const char* name;
    const char* kind;
    std::vector<Item> items;
    // Counted from 1, as the stacks count. Only the first test uses it; the second takes the last
    // item.
    int position;
};

const std::vector<Case>& cases() {
    // Built on the first call and kept, so both tests can hold references into it. The figures
    // overlap, cross or lie apart on purpose: the small terrain at position 1 lies wholly inside
    // the larger one stored after it, so putting it back must not change who owns the shared
    // cells.
    static const std::vector<Case> all{
        {"inner terrain under an enclosing one", "Teren", {{{30, 30}, {60, 60}, 1}, {{10, 10}, {100, 100}, 5}}, 1},
        {"middle of three obstacles", "Enviro",
         {{{40, 40}, {60, 60}, 1}, {{20, 20}, {100, 100}, 3}, {{100, 20}, {150, 100}, 5}}, 2},
        {"city that founded the object", "City", {{{100, 100}, {}, 4, 2}, {{120, 100}, {}, 3, 1}}, 1},
        {"city that joined, political", "City", {{{100, 100}, {}, 4, 2}, {{120, 100}, {}, 3, 1, true}}, 2},
        {"river crossing two", "Reky",
         {{{10, 50}, {150, 60}, 8}, {{50, 10}, {60, 140}, 6}, {{20, 20}, {140, 140}, 4}}, 2},
        {"zone beside two", "Politika",
         {{{10, 10}, {40, 40}}, {{50, 10}, {90, 40}}, {{100, 10}, {140, 40}}}, 1},
    };
    return all;
}

}  // namespace

TEST(TakeBack, DeletedRecordComesBackAtItsPlace) {
    for (const Case& c : cases()) {
        // Both projects get the same records, but only one is edited. The untouched one shows what
        // the other must look like again.
        Project full, edited;
        for (const Item& i : c.items) {
            store(full.stack(c.kind), i);
            store(edited.stack(c.kind), i);
        }
        TZasobnik& z = edited.stack(c.kind);
        // Record and code have to be read before the deletion, because afterwards this position no
        // longer holds them.
        const TRecord r = z.GETRECORT(c.position);
        const int kod = z.GETKOD(c.position);
        z.DELRECORD(c.position);
        // Inserted at its old position, not at the end, so the order of the stack is restored too.
        z.VLOZRECORD(c.position, r, kod);
        expectSameRecords(z, full.stack(c.kind), c.name);
        EXPECT_EQ(firstDifference(edited.map(), full.map()), "") << c.name;
    }
}

// Undoing the newest criterion: deleted from its stack, the registry gets back the objects
// and weights it had; storing it again (redo) gives the same state as the first time.
TEST(TakeBack, NewestCriterionLeavesNoTraceAndComesBackAlike) {
    for (const Case& c : cases()) {
        Project before, p;
        // Stores all but the last item. Writing k + 1 on the left avoids size() - 1, which would
        // wrap round for an empty list.
        for (size_t k = 0; k + 1 < c.items.size(); ++k) {
            store(before.stack(c.kind), c.items[k]);
            store(p.stack(c.kind), c.items[k]);
        }
        TZasobnik& z = p.stack(c.kind);
        TObjects* registries[] = {&p.state.MESTA, &p.state.POLZONY, &p.state.EKNZONY};
        std::vector<TObjects::TWeights> weights;
        // The weights must be copied before the newest item is stored; later they would already
        // include it.
        for (TObjects* r : registries) weights.push_back(r->weights());

        store(z, c.items.back());
        // Read back from the stack, so the redo below replays the record as it was stored and not
        // the raw item.
        const TRecord stored = z.GETRECORT(z.GETSIZE());
        const TObjects::TWeights afterCities = p.state.MESTA.weights();

        z.DELRECORD(z.GETSIZE());
        // Deleting the record is only half of the undo. The registries then get back the copies
        // taken earlier, in the same order.
        for (size_t k = 0; k < 3; ++k) registries[k]->restoreWeights(weights[k]);
        expectSameRecords(z, before.stack(c.kind), c.name);
        EXPECT_EQ(firstDifference(p.map(), before.map()), "") << c.name;
        EXPECT_EQ(p.state.MESTA.weights(), before.state.MESTA.weights()) << c.name;
        EXPECT_EQ(p.state.POLZONY.weights(), before.state.POLZONY.weights()) << c.name;

        z.OBNOVRECORD(stored);
        // The reference project now takes the same item in the ordinary way, so from here on it
        // shows the state after the redo.
        store(before.stack(c.kind), c.items.back());
        expectSameRecords(z, before.stack(c.kind), c.name);
        EXPECT_EQ(firstDifference(p.map(), before.map()), "") << c.name;
        EXPECT_EQ(p.state.MESTA.weights(), afterCities) << c.name;
    }
}

// A founded object goes whole: its slot is clean for the next city that founds one.
TEST(TakeBack, ForgottenObjectSlotIsClean) {
    Project p;
    // A copy of the registry with nothing in it. Restoring it later removes the object founded in
    // between.
    const TObjects::TWeights empty = p.state.MESTA.weights();
    p.stack("City").SETRECORD({50, 50}, 2, 4, true, "");
    p.state.MESTA.restoreWeights(empty);
    EXPECT_EQ(p.state.MESTA.count(), 0);
    p.state.MESTA.SETOBJ(TRecord{{10, 10}, {}, 0, 0, 1, 2, false, 0, ""}, 0);
    // 2 and not 4 + 2: neither the weight nor the political mark of the forgotten city may survive
    // in the slot.
    EXPECT_EQ(p.state.MESTA.GETOBJ(1).PERSONS, 2);
    EXPECT_EQ(p.state.MESTA.GETOBJ(1).POLCITY, 0);
}

TEST(TakeBack, RouteStateRestoresSegmentsTextsAndMarks) {
    Project p;
    // Scale and DPI are needed for segment lengths. Without them the route would ask a question
    // instead.
    p.state.MPROF->MERITKO = 50000;
    p.state.MPROF->DPI = 100;
    p.stack("City").SETRECORD({60, 60}, 2, 3, false, "");
    p.stack("Ekonom").SETRECORD({100, 20}, {140, 130}, 0, "");
    p.state.DBCESTA = std::make_unique<TTrasa>(p.state);
    TTrasa& t = *p.state.DBCESTA;
    t.SETSTARTPOINT("10, 60");
    t.SETFINISHPOINT("190, 60");
    p.state.EStartText = "10, 60";
    // The walk along y = 60 stops at x = 80. It passes the city at 60 but does not reach the zone,
    // which begins at 100.
    t.SETCESTA({80, 60}, "a");
    const TTrasaStav saved = ulozTrasu(p.state);
    ASSERT_EQ(p.state.MESTA.OBJ(1).USETRASA, 1);

    t.SETCESTA({190, 60}, "b");
    // The mark is the number of the segment that first reached the object, here the second.
    ASSERT_EQ(p.state.EKNZONY.OBJ(1).USETRASA, 2);
    const TTrasaStav longer = ulozTrasu(p.state);
    // DESTROY has to come before the replacement, as it clears the marks in the registries. After
    // the next line t refers to a released route, so the rest goes through p.state.
    t.DESTROY();
    p.state.DBCESTA = std::make_unique<TTrasa>(p.state);
    p.state.EStartText.clear();

    obnovTrasu(p.state, saved);
    EXPECT_EQ(ulozTrasu(p.state), saved);
    // Two equal snapshots cannot reveal something a snapshot leaves out, so the model is also
    // checked directly.
    EXPECT_EQ(p.state.DBCESTA->GETSIZE(), 1);
    EXPECT_EQ(p.state.DBCESTA->GETSTARTPOINT(), (TPoint{10, 60}));
    EXPECT_EQ(p.state.EStartText, "10, 60");
    EXPECT_EQ(p.state.MESTA.OBJ(1).USETRASA, 1);
    // Only the second segment reached the zone, so in the shorter route it is unmarked.
    EXPECT_EQ(p.state.EKNZONY.OBJ(1).USETRASA, 0);
    EXPECT_EQ(p.state.DBCESTA->GETUSEK(2), TRecCesta{});

    // Restoring also works in the other direction, over a route that already has a segment.
    obnovTrasu(p.state, longer);
    EXPECT_EQ(ulozTrasu(p.state), longer);
    EXPECT_EQ(p.state.EKNZONY.OBJ(1).USETRASA, 2);
}

// A deleted segment put back from its record carries the same sums and marks as the walk.
TEST(TakeBack, NewestSegmentComesBackWithoutAWalk) {
    Project p;
    p.state.MPROF->MERITKO = 50000;
    p.state.MPROF->DPI = 100;
    p.stack("City").SETRECORD({60, 60}, 2, 3, false, "");
    // This city sits at the middle of the second segment, (100, 60) to (190, 100), so that segment
    // is the one to mark it.
    p.stack("City").SETRECORD({145, 80}, 1, 2, true, "");
    p.state.DBCESTA = std::make_unique<TTrasa>(p.state);
    TTrasa& t = *p.state.DBCESTA;
    t.SETSTARTPOINT("10, 60");
    t.SETFINISHPOINT("190, 100");
    t.SETCESTA({100, 60}, "a");
    t.SETCESTA({190, 100}, "b");
    const TTrasaStav full = ulozTrasu(p.state);
    // Taken while the segment is still there. It lists the cities this segment marked, and that is
    // how the marks can return without walking the map.
    const TPosledniUsek last = posledniUsek(p.state);
    EXPECT_EQ(last.mesta, std::vector<int>{2});

    t.DELUSEK(2);
    EXPECT_EQ(p.state.MESTA.OBJ(2).USETRASA, 0);
    vratUsek(p.state, last);
    EXPECT_EQ(ulozTrasu(p.state), full);
}
