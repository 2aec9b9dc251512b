/*
 * Draws into the map picture of a view and compares the result pixel by pixel with expected points
 * or colours. The tests build a fresh view, call its drawing methods and look at how picture(),
 * the working copy, differs from clean(), the map as loaded. Marker, grid, snapping and magnifier
 * are tried by themselves first; the later tests run the full redraw through KRESLINAVIEWER, over
 * a project with criteria and over a bare state. Grid drawing toggles pixels, so its checks depend
 * on the order of calls, while a full redraw starts again from the clean map.
 */
#include "mapfixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

namespace korvalin {
namespace {

using namespace pictures;

const TColor WHITE{255, 255, 255};
const TColor RED{255, 0, 0};
const TColor BLUE{0, 0, 255};

TEST(MapRender, MarkerIsPixelExactAndClipped) {
    // Diamond through (x-3, y), (x, y-3), (x+3, y), (x, y+3), each line without its end.
    const std::vector<std::pair<int, int>> redOffsets = {
        {-3, 0}, {-2, -1}, {-1, -2}, {0, -3}, {1, -2}, {2, -1}, {3, 0}, {2, 1}, {1, 2}, {0, 3}, {-1, 2}, {-2, 1},
        {2, 2},  {-2, 2},  {2, -2},  {-2, -2}};
    // The first point leaves room for the whole marker, the second cuts it at the left and top
    // edges, and the third is the last pixel of the picture. For {1, 1} the offset (-3, 0) would
    // land on x = -2, so it is left out of the expected list.
    for (const TPoint p : {TPoint{50, 40}, TPoint{1, 1}, TPoint{99, 79}}) {
        MapFixture f(100, 80);
        f.view.VYKRESLISC(p);
        std::vector<TPoint> want;
        for (auto [dx, dy] : redOffsets) {
            const TPoint q{p.X + dx, p.Y + dy};
            if (q.X >= 0 && q.Y >= 0 && q.X < 100 && q.Y < 80) {
                want.push_back(q);
                EXPECT_EQ(f.at(q.X, q.Y), RED) << q.X << "," << q.Y;
            }
        }
        // The centre needs no bounds check because the three points lie inside the picture. The
        // vectors are compared element by element, so the list is sorted by X, then Y, the order
        // in which changed() has to report its points.
        want.push_back(p);
        std::sort(want.begin(), want.end(), [](TPoint a, TPoint b) { return a.X != b.X ? a.X < b.X : a.Y < b.Y; });
        EXPECT_EQ(changed(f.view.picture(), f.view.clean()), want);
        EXPECT_EQ(f.at(p.X, p.Y), BLUE);
    }
}

TEST(MapRender, UnsetStartOrTargetLeavesNoMark) {
    MapFixture f(60, 40);
    f.view.KRESLISTARTCIL();
    EXPECT_TRUE(same(f.view.picture(), f.view.clean()));  // (-1, -1) would reach pixels (1, 0), (0, 1), (1, 1)

    f.state.DBCESTA->SETSTARTPOINT("30, 20");
    f.view.KRESLISTARTCIL();
    EXPECT_EQ(f.at(30, 20), BLUE);
    EXPECT_EQ(f.at(1, 1), WHITE);
    EXPECT_EQ(f.at(1, 0), WHITE);
}

TEST(MapRender, GridLinesAtStepsRemovedBySecondDraw) {
    MapFixture f(200, 120);
    f.view.kresliGrid(50);
    std::set<std::pair<int, int>> want;
    // Keeps the pixels crossed an odd number of times: the first call inserts a point, a second
    // takes it out. So (50, 50), which lies on a vertical and a horizontal line, is missing from
    // the expected set.
    const auto flip = [&](int x, int y) {
        if (!want.erase({x, y})) want.insert({x, y});
    };
    for (int x : {50, 100, 150})  // 200 lies just outside the picture
        for (int y = 0; y < 120; ++y) flip(x, y);
    for (int y : {50, 100})
        for (int x = 0; x < 200; ++x) flip(x, y);
    std::set<std::pair<int, int>> got;
    for (TPoint p : changed(f.view.picture(), f.view.clean())) got.insert({p.X, p.Y});
    EXPECT_EQ(got, want);
    EXPECT_EQ(f.at(50, 10), (TColor{166, 202, 240}));
    EXPECT_EQ(f.at(50, 50), WHITE);  // crossed twice

    f.view.kresliGrid(50);
    EXPECT_TRUE(same(f.view.picture(), f.view.clean()));
    f.view.kresliGrid(0);
    EXPECT_TRUE(same(f.view.picture(), f.view.clean()));
}

TEST(MapRender, SnappingGrowsToWholeCellsWithinThePicture) {
    struct Case {
        int w, h, step;
        TPoint op, ep;
        TPoint wantOp, wantEp;
        double dist;
    };
    // In the first case x 60..130 widens to 50..150 and y 20..70 to 0..100, and the drag direction
    // decides which corner is OP: {50, 100} and {150, 0}, at distance sqrt(100² + 100²). In the
    // last case 175 would snap to 200 and 115 to 150, but the picture ends at 180 and 120.
    const Case cases[] = {
        {200, 150, 50, {60, 70}, {130, 20}, {50, 100}, {150, 0}, std::sqrt(20000.0)},
        {120, 150, 50, {60, 70}, {130, 20}, {50, 100}, {120, 0}, std::sqrt(14900.0)},  // x limited to width
        {200, 150, 50, {130, 20}, {60, 70}, {150, 0}, {50, 100}, std::sqrt(20000.0)},  // dragged up-left
        {200, 150, 50, {60, 70}, {60, 70}, {100, 100}, {50, 50}, std::sqrt(5000.0)},   // first of equal pairs
        {200, 150, 0, {60, 70}, {130, 20}, {60, 70}, {130, 20}, std::sqrt(7400.0)},    // no grid step
        {180, 120, 50, {170, 110}, {175, 115}, {180, 120}, {150, 100}, std::sqrt(1300.0)},  // both limited
    };
    for (const Case& c : cases) {
        MapFixture f(c.w, c.h);
        const TGRIDPOINTS g = f.view.POINTSINGRID(c.op, c.ep, c.step);
        EXPECT_EQ(g.OP, c.wantOp) << c.op.X << "," << c.op.Y;
        EXPECT_EQ(g.EP, c.wantEp) << c.op.X << "," << c.op.Y;
        EXPECT_NEAR(g.DELKA, c.dist, 1e-9);
    }
    EXPECT_DOUBLE_EQ(SDELKAPX({0, 0}, {3, 4}), 5.0);
}

TEST(MapRender, MagnifierShowsElevenByElevenSquaresAndCrosshair) {
    struct Case {
        int x, y;
    };
    // One point well inside and two near opposite corners. Around {2, 2} squares 0 to 2 map to
    // negative coordinates; around {49, 39} squares 6 to 10 lie past the last column and row, and
    // both must show DETAIL_OUTSIDE.
    for (const Case c : {Case{20, 15}, Case{2, 2}, Case{49, 39}}) {
        MapFixture f(noisy(50, 40));
        QImage detail = filled(121, 121, {255, 0, 255});
        TQtCanvas target(detail);
        f.view.KRESLIDETAIL(c.x, c.y, target);
        const auto square = [&](int i, int j) {
            const int mx = c.x - 5 + i, my = c.y - 5 + j;
            const bool inside = mx >= 0 && my >= 0 && mx < 50 && my < 40;
            return inside ? f.at(mx, my) : TMapView::DETAIL_OUTSIDE;
        };
        // Square i starts at i * 11, so the samples at offsets 2 and 10 miss the middle row and
        // column: 60 is offset 5 of square 5.
        for (int i = 0; i <= 10; ++i)
            for (int j = 0; j <= 10; ++j)
                for (TPoint p : {TPoint{i * 11 + 2, j * 11 + 2}, TPoint{i * 11 + 10, j * 11 + 10}})
                    ASSERT_EQ(at(detail, p.X, p.Y), square(i, j)) << i << "," << j;
        // The crosshair runs 11..52 and 68..109 on the middle row and column (60).
        const TColor black{0, 0, 0};
        for (TPoint p : {TPoint{60, 11}, TPoint{60, 52}, TPoint{60, 68}, TPoint{60, 109}, TPoint{11, 60},
                         TPoint{52, 60}, TPoint{68, 60}, TPoint{109, 60}})
            EXPECT_EQ(at(detail, p.X, p.Y), black) << p.X << "," << p.Y;
        struct Free {
            TPoint p;
            int i, j;
        };
        // Points just beyond the ends of the crosshair arms and in its central gap keep the colour
        // of their square. For example, (60, 53) belongs to square (5, 4), as 60 / 11 = 5 and 53 /
        // 11 = 4.
        for (const Free& q : {Free{{60, 10}, 5, 0}, Free{{60, 53}, 5, 4}, Free{{60, 60}, 5, 5}, Free{{67, 60}, 6, 5},
                              Free{{60, 110}, 5, 10}, Free{{110, 60}, 10, 5}})
            EXPECT_EQ(at(detail, q.p.X, q.p.Y), square(q.i, q.j)) << q.p.X << "," << q.p.Y;
    }
}

// A project with one criterion of every kind, a river and a one-segment route.
struct ProjectFixture : MapFixture {
    ProjectFixture() : MapFixture(300, 200) {
        state.DBCITY->SETRECORD({50, 50}, 2, 4, false, "");                // centre radius 10, ring to 22
        state.DBTEREN->SETRECORD({100, 20}, {140, 60}, 3, 0, "");          // filled (0, 235, 0)
        state.DBENVIRO->SETRECORD({200, 60}, {160, 20}, 5, 0, "");         // filled (240, 120, 40)
        state.DBEKONOM->SETRECORD({20, 120}, {80, 180}, 0, "");           // hatched
        state.DBPOLITIKA->SETRECORD({100, 120}, {160, 180}, 0, "");       // hatched
        state.DBREKY->SETRECORD({200, 100}, {280, 100}, 4, "");
        state.DBCESTA->SETSTARTPOINT("220, 150");
        state.DBCESTA->SETFINISHPOINT("280, 190");
        state.DBCESTA->SETCESTA({260, 150}, "");
    }

    // x1 and y1 are exclusive, so 25, 25, 76, 76 covers 51 x 51 pixels.
    int count(TColor c, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += at(x, y) == c;
        return n;
    }
};

TEST(MapRender, RouteViewDrawsLayersMarkersAndRoute) {
    ProjectFixture f;
    ASSERT_TRUE(f.notifier.messages.empty());
    f.view.mapCanvas().pen = TPen{TPenStyle::Solid, 5, TPenMode::Copy, {1, 2, 3}};
    f.view.mapCanvas().line({0, 195}, {299, 195});  // stale drawing, gone after the redraw
    // The same address after the redraw shows that the map was copied into the existing buffer.
    // constBits() is used because bits() could detach the image and change the address itself.
    const uchar* bits = f.view.picture().constBits();

    f.view.KRESLINAVIEWER(true, true, true, true, true);
    EXPECT_EQ(f.view.picture().constBits(), bits);
    EXPECT_EQ(f.at(150, 195), WHITE);
    EXPECT_EQ(f.at(50, 50), (TColor{128, 128, 128}));
    EXPECT_EQ(f.at(66, 50), (TColor{192, 192, 192}));
    EXPECT_EQ(f.at(120, 40), (TColor{0, 235, 0}));
    EXPECT_EQ(f.at(180, 40), (TColor{240, 120, 40}));
    // The interior has 58 x 58 = 3364 pixels. Lower bounds on hatch colour and white show a
    // hatched area without fixing the exact pattern.
    EXPECT_GT(f.count({117, 123, 10}, 21, 121, 79, 179), 400);
    EXPECT_GT(f.count(WHITE, 21, 121, 79, 179), 2000);
    EXPECT_GT(f.count({255, 180, 200}, 101, 121, 159, 179), 400);
    EXPECT_EQ(f.at(240, 100), WHITE);  // rivers are not drawn in the route view
    EXPECT_EQ(f.at(240, 150), (TColor{130, 40, 0}));
    EXPECT_EQ(f.at(220, 150), (TColor{130, 40, 0}));  // the route runs over the start's centre
    EXPECT_EQ(f.at(217, 150), RED);
    EXPECT_EQ(f.at(280, 190), BLUE);
    EXPECT_EQ(f.at(282, 192), RED);

    f.view.KRESLINAVIEWER(false, true, true, true, true);
    EXPECT_EQ(f.at(50, 50), WHITE);
    EXPECT_EQ(f.at(66, 50), WHITE);
    EXPECT_EQ(f.count(WHITE, 25, 25, 76, 76), 51 * 51);
    EXPECT_EQ(f.at(120, 40), (TColor{0, 235, 0}));
    EXPECT_EQ(f.at(280, 190), BLUE);
    EXPECT_EQ(f.at(240, 150), (TColor{130, 40, 0}));

    f.view.KRESLINAVIEWER(true, false, false, false, false);
    EXPECT_EQ(f.at(50, 50), (TColor{128, 128, 128}));
    EXPECT_EQ(f.at(120, 40), WHITE);
    EXPECT_EQ(f.at(180, 40), WHITE);
    // The area spans both hatched rectangles with their edges, x 20..160 and y 120..180, so a
    // leftover border would be counted too.
    EXPECT_EQ(f.count(WHITE, 20, 120, 161, 181), 141 * 61);
}

TEST(MapRender, RouteViewWithoutProjectDrawsTheCleanMap) {
    RecordingNotifier notifier;
    TState state{notifier};  // no stacks, no route: before the criteria loader ran
    TMapView view(state);
    view.setMap(noisy(40, 30));
    // Dirties the working copy first, so the comparison needs a real restore and not merely a
    // redraw that does nothing.
    view.picture().setPixel(3, 3, 0xff000000u);
    view.KRESLINAVIEWER(true, true, true, true, true);
    EXPECT_TRUE(same(view.picture(), view.clean()));
}

}  // namespace
}  // namespace korvalin
