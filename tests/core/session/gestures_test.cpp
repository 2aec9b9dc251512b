// What a press, a move and a release mean for each kind and for the route: the figure a
// view shows after each event, the messages, and the edit the gesture ends in.
#include "lesson.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace korvalin {
namespace {

using K = TKriterium;
using F = TPreview::Figure;

// Two points are widened to whole grid cells. With step 50, 23,37 and 108,61 lie in different
// cells, so each goes to the corner of its cell that faces away from the other: 0,0 and 150,100.
// When both share a cell, the first comes out at the upper multiples and the second at the lower
// ones, even for a drag towards higher values: 260,170 to 280,190 gives 300,200 and 250,150. Step
// 0 leaves both points as they are.
TEST(Gestures, SnapToGridTakesTheFarthestCornersOnThePicture) {
    const struct {
        TPoint a, b;
        int step;
        TPoint wantA, wantB;
    } cases[] = {
        {{23, 37}, {108, 61}, 50, {0, 0}, {150, 100}},
        {{23, 37}, {23, 37}, 50, {50, 50}, {0, 0}},        // a click gives its cell's diagonal
        {{260, 170}, {280, 190}, 50, {300, 200}, {250, 150}},  // corners kept on the 300 x 200 picture
        {{23, 37}, {108, 61}, 0, {23, 37}, {108, 61}},     // no grid
    };
    for (const auto& c : cases) {
        const TGRIDPOINTS g = snapToGrid(c.a, c.b, c.step, 300, 200);
        EXPECT_EQ(g.OP, c.wantA) << c.a.X << "," << c.a.Y << " step " << c.step;
        EXPECT_EQ(g.EP, c.wantB) << c.a.X << "," << c.a.Y << " step " << c.step;
    }
}

// Builds an expected preview without touching its price; the event loop below fills that in for
// the events marked priced.
TPreview figure(F f, TPoint a, TPoint b, int size = 0, int ring = 0) {
    TPreview v;
    v.figure = f;
    v.a = a;
    v.b = b;
    v.size = size;
    v.ring = ring;
    return v;
}
TPreview city(TPoint p, int size, int ring) { return figure(F::City, p, NO_POINT, size, ring); }
TPreview none() { return {}; }

struct Event {
    // The trace prints the kind as a number, so in a failure 0 is a press, 1 a move and 2 a
    // release.
    enum { Press, Move, Release } kind;
    TPoint p;
    TPreview want;
    // The price is worked out when the case runs, so the table only marks where one is due. The
    // move to 320,100 is off the 300 pixel wide picture and stays unmarked: its segment is
    // expected without a price.
    bool priced = false;  // a segment shown with its price
};

// One row of the table, run on a Lesson of its own in the order of the fields: setUp, then choose,
// then the events, then messages, step and check against the result. A null setUp or check is
// skipped, but choose is called without a test and must be given.
struct GestureCase {
    const char* name;
    std::function<void(Lesson&)> setUp;  // before the tab and kind are chosen
    std::function<void(Lesson&)> choose;
    std::vector<Event> events;
    // The whole list in order, counted from just before choose, so a message told while choosing
    // the tab or a pick mode belongs here too.
    std::vector<std::string> messages;
    // Does two jobs: its presence says that the history grows by one step, and its text is the
    // undo name of that step.
    const char* step;  // the edit it ends in, nullptr when none
    std::function<void(const Lesson&)> check;
};

// Returns the choose step of a criteria case. The settings are written after the kind is chosen
// and before the first event, and both arguments are captured by value because the function runs
// long after this call has returned.
std::function<void(Lesson&)> criteriaOf(K kind, std::function<void(TGestureSettings&)> set = {}) {
    return [kind, set](Lesson& w) {
        w.kind(kind);
        if (set) set(w.gestures.settings);
    };
}

void routeTab(Lesson& w) { w.gestures.setTab(TGestures::Tab::Route); }

// Checks the newest record of a stack; positions count from 1, so the last one sits at GETSIZE().
// The size is asserted first, which leaves the lambda before an empty stack is read. HODNOTA holds
// what the kind measures: the grade 3 for the environmental obstacle, the width 6 for the river.
std::function<void(const Lesson&)> lastRecord(K kind, TPoint a, TPoint b, int hodnota, int grid) {
    return [=](const Lesson& w) {
        const TZasobnik& z = *w.state().stack(kind);
        ASSERT_GE(z.GETSIZE(), 1);
        const TRecord r = z.GETRECORT(z.GETSIZE());
        EXPECT_EQ(r.PBOD, a);
        EXPECT_EQ(r.EBOD, b);
        EXPECT_EQ(r.HODNOTA, hodnota);
        EXPECT_EQ(r.GRIDSIZE, grid);
    };
}

std::function<void(const Lesson&)> routeEnd(TPoint end) {
    return [end](const Lesson& w) { EXPECT_EQ(w.state().DBCESTA->GETENDTRASPOINT(), end); };
}

// Messages are compared whole, so the trailing space is part of the text.
const char* const NO_GRADE = "Není zvoleno ohodnocení ";
const char* const NO_ENDS = "Není zadán počáteční nebo cílový bod cesty.";
const char* const OUTSIDE = "Nepovolené umístění bodu trasy.";
const char* const REACHED = "Cílový bod je již dosažen.";
const char* const PICK_START = "Kliknutím v mapě zvolíte vybraný bod počátečním bodem trasy.";

// Each case plays its events on a fresh session and compares the figure returned by every one of
// them. A rectangle is stored as the last move showed it: moved to 60,40 and released at 70,70, it
// ends at 60,40.
TEST(Gestures, PressMoveAndReleaseByKindAndTab) {
    // These must match the ends that the route cases set up. Snapping to T is measured from its
    // 295,150: a release at 291,154 is 4 pixels off on both axes and ends the route at T, while
    // 290,150 is 5 off and stays where it is.
    const TPoint S{5, 60}, T{295, 150};
    // A dragged segment starts at the end of the route and not at the press: pressing at 100,100
    // on an empty route shows S to S. Near the target the figure still follows the pointer; only
    // the stored end is snapped.
    const auto segment = [S](TPoint to) { return figure(F::Segment, S, to); };
    const GestureCase cases[] = {
        {"a city follows the pointer, a release places it", nullptr,
         criteriaOf(K::City, [](TGestureSettings& s) { s.cityCentre = 2, s.cityEconomy = 3, s.popis = "Brno"; }),
         {{Event::Move, {50, 50}, city({50, 50}, 10, 9)},
          {Event::Press, {50, 50}, city({50, 50}, 10, 9)},
          {Event::Release, {50, 50}, city({50, 50}, 10, 9)}},
         {}, "přidání města",
         [](const Lesson& w) {
             const TRecord r = w.state().DBCITY->GETRECORT(1);
             EXPECT_EQ(r.PBOD, (TPoint{50, 50}));
             // Packs both grades into one number, centre 2 and economy 3 giving 23, so swapped
             // grades would show up as 32.
             EXPECT_EQ(r.MSTSTRED * 10 + r.MSTEKONOM, 23);
             EXPECT_EQ(r.MPOPIS, "Brno");
         }},
        {"an obstacle needs its grade", nullptr, criteriaOf(K::Teren),
         {{Event::Press, {10, 10}, none()}, {Event::Move, {50, 50}, none()}, {Event::Release, {50, 50}, none()}},
         {NO_GRADE}, nullptr, nullptr},
        {"a graded rectangle is what the last move showed", nullptr,
         criteriaOf(K::Enviro, [](TGestureSettings& s) { s.grade = 3; }),
         {{Event::Press, {10, 10}, figure(F::Rectangle, {10, 10}, {10, 10})},
          {Event::Move, {60, 40}, figure(F::Rectangle, {10, 10}, {60, 40})},
          {Event::Release, {70, 70}, none()}},
         {}, "přidání environmentální překážky", lastRecord(K::Enviro, {10, 10}, {60, 40}, 3, 0)},
        {"a zone snaps to the grid", nullptr,
         criteriaOf(K::Ekonom, [](TGestureSettings& s) { s.grid = true, s.gridSize = 50; }),
         {{Event::Press, {23, 37}, figure(F::Rectangle, {50, 50}, {0, 0})},
          {Event::Move, {108, 61}, figure(F::Rectangle, {0, 0}, {150, 100})},
          {Event::Release, {108, 61}, none()}},
         {}, "přidání zóny ekonomického potenciálu", lastRecord(K::Ekonom, {0, 0}, {150, 100}, 0, 50)},
        {"a political zone", nullptr, criteriaOf(K::Politika),
         {{Event::Press, {200, 20}, figure(F::Rectangle, {200, 20}, {200, 20})},
          {Event::Move, {120, 90}, figure(F::Rectangle, {200, 20}, {120, 90})},
          {Event::Release, {120, 90}, none()}},
         {}, "přidání zóny politických překážek", lastRecord(K::Politika, {200, 20}, {120, 90}, 0, 0)},
        {"a river is a line of its width", nullptr,
         criteriaOf(K::Reky, [](TGestureSettings& s) { s.riverWidth = 6; }),
         {{Event::Press, {0, 90}, figure(F::Line, {0, 90}, {0, 90}, 6)},
          {Event::Move, {299, 95}, figure(F::Line, {0, 90}, {299, 95}, 6)},
          {Event::Release, {299, 95}, none()}},
         {}, "přidání území řek", lastRecord(K::Reky, {0, 90}, {299, 95}, 6, 0)},
        {"a release without a press stores nothing", nullptr,
         criteriaOf(K::Teren, [](TGestureSettings& s) { s.grade = 1; }),
         {{Event::Move, {10, 10}, none()}, {Event::Release, {20, 20}, none()}}, {}, nullptr, nullptr},
        {"criteria rest while the route has a segment",
         [](Lesson& w) { ends(w), w.segment({150, 62}); }, criteriaOf(K::City),
         {{Event::Move, {100, 20}, none()}, {Event::Press, {100, 20}, none()}, {Event::Release, {100, 20}, none()}},
         {}, nullptr, nullptr},
        {"a route needs its start and target", nullptr, routeTab,
         {{Event::Press, {50, 50}, none()}, {Event::Move, {60, 60}, none()}, {Event::Release, {60, 60}, none()}},
         {NO_ENDS}, nullptr, nullptr},
        {"a segment is priced while dragged", ends<Lesson>, routeTab,
         {{Event::Press, {100, 100}, segment(S)},
          {Event::Move, {150, 62}, segment({150, 62}), true},
          {Event::Release, {150, 62}, none()}},
         {}, "přidání úseku trasy", routeEnd({150, 62})},
        {"near the target the target itself", ends<Lesson>, routeTab,
         {{Event::Press, {100, 100}, segment(S)},
          {Event::Move, {291, 154}, segment({291, 154}), true},
          {Event::Release, {291, 154}, none()}},
         {}, "přidání úseku trasy", routeEnd(T)},
        {"five pixels off is no snap", ends<Lesson>, routeTab,
         {{Event::Press, {100, 100}, segment(S)}, {Event::Release, {290, 150}, none()}},
         {}, "přidání úseku trasy", routeEnd({290, 150})},
        {"off the picture the drag goes on", ends<Lesson>, routeTab,
         {{Event::Press, {100, 100}, segment(S)},
          {Event::Move, {320, 100}, segment({320, 100})},
          {Event::Release, {320, 100}, segment({320, 100})},
          {Event::Move, {200, 100}, segment({200, 100}), true},
          {Event::Release, {200, 100}, none()}},
         {OUTSIDE}, "přidání úseku trasy", routeEnd({200, 100})},
        {"no segment past the target", [](Lesson& w) { ends(w), w.segment({295, 150}); }, routeTab,
         {{Event::Press, {100, 100}, figure(F::Segment, T, T)}, {Event::Release, {100, 100}, none()}},
         {REACHED}, nullptr, routeEnd(T)},
        {"the start picked on the map", ends<Lesson>,
         [](Lesson& w) {
             routeTab(w);
             w.gestures.route().pickStart();
         },
         {{Event::Press, {40, 50}, none()}, {Event::Release, {40, 50}, none()}},
         {PICK_START}, "nastavení počátečního bodu trasy",
         [](const Lesson& w) {
             EXPECT_EQ(w.state().DBCESTA->GETSTARTPOINT(), (TPoint{40, 50}));
             EXPECT_EQ(w.state().EStartText, "40, 50");
             // The click that picks the start must not place a segment as well.
             EXPECT_EQ(w.state().DBCESTA->GETSIZE(), 0);
         }},
    };
    for (const GestureCase& c : cases) {
        SCOPED_TRACE(c.name);
        Lesson w;
        if (c.setUp) c.setUp(w);
        // Drops what setUp caused and has to come before choose, whose own messages are part of
        // the expectation.
        w.notifier.messages.clear();
        c.choose(w);
        // Taken after setUp and choose, so the calibration and any prepared route are already
        // counted and only the events can add to it.
        const int steps = w.session.historySize();
        for (const Event& e : c.events) {
            SCOPED_TRACE(std::to_string(int(e.kind)) + " at " + std::to_string(e.p.X) + ", " + std::to_string(e.p.Y));
            const TPreview shown = e.kind == Event::Press  ? w.gestures.press(e.p)
                                   : e.kind == Event::Move ? w.gestures.move(e.p)
                                                           : w.gestures.release(e.p);
            // A copy, because the case is const and the price depends on this session's map.
            TPreview want = e.want;
            // The live price comes from the very costing that prices a placed segment.
            if (e.priced) want.price = w.session.priceSegment(want.a, want.b);
            EXPECT_TRUE(shown == want) << "figure " << int(shown.figure) << " " << shown.a.X << "," << shown.a.Y
                                       << " " << shown.b.X << "," << shown.b.Y << " priced " << shown.price.has_value();
        }
        EXPECT_EQ(w.notifier.messages, c.messages);
        // A whole gesture is one step however many events it took, and a refused one adds none.
        EXPECT_EQ(w.session.historySize(), steps + (c.step ? 1 : 0));
        // Without an expected step the name is compared with itself, so those cases rest on the
        // history size above.
        EXPECT_EQ(w.session.undoName(), c.step ? c.step : w.session.undoName());
        if (c.check) c.check(w);
    }
}

// The readout under the pointer: a city's weight at the unit price of its potential.
TEST(Gestures, CityValueUnderThePointer) {
    Lesson w;
    criteria(w);
    const struct {
        TPoint p;
        // No value means that there is no city under the point, which is kept apart from a value
        // of zero.
        std::optional<double> value;
    } cases[] = {
        {{60, 60}, 3 * 0.015},      // the first city's centre
        {{60, 72}, 3 * 0.015},      // its ring
        {{150, 60}, 4 * 0.015},     // the political city
        {{100, 20}, std::nullopt},  // no city
        {{-1, 60}, std::nullopt},   // off the picture
        {{301, 60}, std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<double> v = w.session.cityValueAt(c.p);
        // Presence is asserted first because value_or(0) below would make a missing value equal to
        // a zero one.
        ASSERT_EQ(v.has_value(), c.value.has_value()) << c.p.X << "," << c.p.Y;
        EXPECT_DOUBLE_EQ(v.value_or(0), c.value.value_or(0)) << c.p.X << "," << c.p.Y;
    }
}

// Choosing another kind or tab ends a drag: its release then stores nothing.
TEST(Gestures, ChangingKindOrTabEndsTheDrag) {
    // The element type is spelled out since each lambda has a type of its own and could not share
    // a list otherwise.
    for (const auto& change : std::vector<std::function<void(Lesson&)>>{
             [](Lesson& w) { w.gestures.setKind(K::Ekonom); },
             [](Lesson& w) { w.gestures.setTab(TGestures::Tab::Route); },
             [](Lesson& w) { w.gestures.cancel(); }}) {
        Lesson w;
        w.kind(K::Politika);
        w.gestures.press({10, 10});
        w.gestures.move({60, 60});
        change(w);
        // Tab and kind are put back before the release, so it arrives where the press was made. An
        // empty stack then shows that the drag had ended, not that the release went to another
        // kind.
        w.gestures.setTab(TGestures::Tab::Criteria);
        w.gestures.setKind(K::Politika);
        EXPECT_EQ(w.gestures.release({60, 60}), none());
        EXPECT_EQ(w.state().DBPOLITIKA->GETSIZE(), 0);
    }
}

}  // namespace
}  // namespace korvalin
