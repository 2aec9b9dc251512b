/*
 * Checks the figures of one route segment in the segment status bar, first for segments browsed
 * with the scroll bar, then for a preview of a segment not yet in the route. Both tests put one
 * city on the line of the route and compare panels 3 to 12 with fixed texts.
 */
#include "../workspace/projectwindow.h"

#include "ui/summary/statusbar.h"

#include <gtest/gtest.h>

#include <array>

using namespace korvalin;

namespace {

using Panels = std::array<const char*, 10>;  // panels 3..12

// A route along y = 60 on a 300 x 120 map: 100 pixels clear of everything, then 180
// pixels through a political city at (200, 60) with economic potential 5.
void cityProject(ProjectWindow& w, std::initializer_list<TPoint> points) {
    w.state.DBCITY->SETRECORD(TPoint{200, 60}, 2, 5, true, "Brno");
    w.route("10, 60", "290, 60", points);
}

// Lengths run at 0.0127 a pixel, so 100 pixels give 1.27 and 180 give 2.286; the first figure is
// half the length, 0.635 and 1.143.
const Panels ClearSegment{"0.635", "0", "0", "0", "0", "0", "0", "0", "1.27", ""};
const Panels CitySegment{"1.143", "0", "0", "0", "0.075", "3", "0", "0", "2.286", "! Průchod zakázanou zónou !"};
const Panels CityReachedBefore{"1.143", "0", "0", "0", "0", "0", "0", "0", "2.286", "! Průchod zakázanou zónou !"};

void expectPanels(const TControls& c, const Panels& expected, int line) {
    for (int k = 0; k < 10; ++k) {
        const QString want = expected[size_t(k)][0] == '!' ? QString::fromUtf8(expected[size_t(k)])
                                                            : shown(expected[size_t(k)]);
        EXPECT_EQ(c.StBUsek->text(3 + k), want) << "panel " << 3 + k << ", line " << line;
    }
}

}  // namespace

TEST(SegmentStatus, ShowsTheFiguresOfTheBrowsedSegment) {
    ProjectWindow w;
    cityProject(w, {{110, 60}, {290, 60}});
    w.showTab(0);
    w.showTab(1);
    struct Case { int segment; const Panels& panels; } cases[] = {{2, CitySegment}, {1, ClearSegment}};
    for (const Case& k : cases) {
        // A scroll bar signals only a changed value, so going from 2 down to 1 makes sure the
        // second case is a real move.
        w.c().ScrollBar1->setValue(k.segment);
        EXPECT_EQ(w.c().StBUsek->text(0), QStringLiteral("Úsek cesty č.%1").arg(k.segment));
        expectPanels(w.c(), k.panels, __LINE__);
    }
}

TEST(SegmentStatus, PreviewLeavesTheUsageMarksAlone) {
    ProjectWindow w;
    cityProject(w, {{110, 60}});
    w.form.status().OBNOVSTBUSEK(TPoint{110, 60}, TPoint{290, 60});
    expectPanels(w.c(), CitySegment, __LINE__);
    EXPECT_EQ(w.state.MESTA.GETOBJ(1).USETRASA, 0);

    // Once the route has reached the city, a preview through it counts it no more.
    w.state.DBCESTA->SETCESTA({290, 60}, "");
    // What follows rests on this mark: at 0 the preview shows 0.075 and 3 for the city, at 2 both
    // drop to 0 while the warning stays.
    ASSERT_EQ(w.state.MESTA.GETOBJ(1).USETRASA, 2);
    w.form.status().OBNOVSTBUSEK(TPoint{110, 60}, TPoint{290, 60});
    expectPanels(w.c(), CityReachedBefore, __LINE__);
    EXPECT_EQ(w.state.MESTA.GETOBJ(1).USETRASA, 2);
}
