/*
 * Checks how the map view keeps its pictures, its previews and its coordinates apart. The view
 * holds a clean map and a working copy, while previews live as a list of figures on an overlay,
 * where drawing the same figure twice removes it. The tests read that list, or grab the image with
 * the overlay on it, and compare. Callers speak in map pixels, but figures are stored relative to
 * the visible part, so a scroll or a resize makes them stale and clears them.
 */
#include "mapfixture.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace korvalin {
namespace {

using namespace pictures;

// What Image2 shows: the map picture with the overlay's previews.
QImage shown(TMapView& view) { return view.image()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// A 400 x 300 map in a 150 x 120 view scrolled to (50, 30).
struct ScrolledFixture : MapFixture {
    // A scroll bar clamps its value to its range, and the range is known once the view has its
    // size and layout. Setting 50 and 30 before resize() and show() could therefore leave the view
    // unscrolled.
    ScrolledFixture() : MapFixture(noisy(400, 300)) {
        view.resize(150, 120);
        view.setAttribute(Qt::WA_DontShowOnScreen);
        view.show();
        view.horizontalScrollBar()->setValue(50);
        view.verticalScrollBar()->setValue(30);
    }
};

TEST(MapView, ObjectsAndBuffers) {
    MapFixture f(noisy(120, 80));
    EXPECT_EQ(f.view.image()->objectName(), "Image2");
    EXPECT_EQ(f.view.overlay()->objectName(), "Bevel1");
    EXPECT_EQ(f.view.overlay()->geometry(), f.view.image()->rect());
    EXPECT_EQ(f.view.image()->size(), QSize(120, 80));
    EXPECT_TRUE(f.view.hasMap());
    EXPECT_TRUE(same(f.view.picture(), f.view.clean()));

    // Same size: MPIMG keeps its buffer; restoring copies without allocating.
    const uchar* bits = f.view.picture().constBits();
    f.view.setMap(filled(120, 80, {1, 2, 3}));
    // constBits() does not detach the image, so an equal pointer means that the new map was
    // written into the old buffer.
    EXPECT_EQ(f.view.picture().constBits(), bits);
    EXPECT_EQ(f.at(7, 7), (TColor{1, 2, 3}));
    // Blackens the working copy alone, so the colour found after restoreClean() must have come
    // from the clean map.
    f.view.picture().fill(0u);
    f.view.restoreClean();
    EXPECT_EQ(f.view.picture().constBits(), bits);
    EXPECT_EQ(f.at(119, 79), (TColor{1, 2, 3}));

    // Another size and format: both pictures follow it, in RGB32.
    QImage indexed = filled(60, 50, {9, 9, 9}).convertToFormat(QImage::Format_Indexed8);
    f.view.setMap(indexed);
    EXPECT_EQ(f.view.clean().format(), QImage::Format_RGB32);
    EXPECT_EQ(f.view.picture().size(), QSize(60, 50));
    EXPECT_EQ(f.at(59, 49), (TColor{9, 9, 9}));
    EXPECT_EQ(f.view.image()->size(), QSize(60, 50));
}

TEST(MapView, OverlayFigureDrawnTwiceIsGone) {
    MapFixture f(noisy(120, 80));
    const QImage plain = shown(f.view);
    ASSERT_TRUE(same(plain, f.view.picture()));

    f.view.KRESLITEREN({10, 10}, {60, 40}, false, 50);
    const QImage withBand = shown(f.view);
    EXPECT_TRUE(same(f.view.picture(), f.view.clean()));  // previews never touch the map picture
    // The preview inverts what lies under it: a pixel 123456 in hex shows as EDCBA9. The mask
    // drops the high byte, which ~ sets as well. The point 30, 25 lies between the two corners and
    // 80, 60 beyond them.
    EXPECT_EQ(at(withBand, 30, 25), TColor::fromValue(~at(plain, 30, 25).value() & 0xffffff));
    EXPECT_EQ(at(withBand, 80, 60), at(plain, 80, 60));

    f.view.KRESLITEREN({10, 10}, {60, 40}, false, 50);
    EXPECT_TRUE(shown(f.view) == plain);

    // Different figures stay independent; each one toggles by itself.
    f.view.KRESLIREKY({5, 5}, {100, 70}, 6);
    f.view.KRESLITEREN({10, 10}, {60, 40}, true, 50);
    f.view.KRESLIREKY({5, 5}, {100, 70}, 6);
    // The river figure has been drawn twice and is gone; the terrain figure has been drawn once
    // and still shows.
    EXPECT_FALSE(shown(f.view) == plain);
    f.view.KRESLITEREN({10, 10}, {60, 40}, true, 50);
    EXPECT_TRUE(shown(f.view) == plain);
}

TEST(MapView, CityGhostFollowsWithRememberedRadii) {
    MapFixture f(200, 150);
    // A reference to the live list, so it follows the calls below without being fetched again.
    const auto& figures = dynamic_cast<TOverlayCanvas&>(f.view.overlayCanvas()).figures();
    // The move protocol: erase at the old point, draw at the new one.
    f.view.KRESLICITY(-100, -100, 25, 15);
    f.view.KRESLICITY(40, 40, 25, 15);
    f.view.KRESLICITY(40, 40, 25, 15);
    f.view.KRESLICITY(60, 50, 25, 15);
    // Four calls leave one ghost of two circles: the pair at 40, 40 cancels out, and the call at
    // -100, -100 leaves nothing in the list.
    ASSERT_EQ(figures.size(), 2u);
    // The inner circle has the radius 25 around 60, 50, so its box runs from 35, 25 to 85, 75. The
    // outer one adds 15 to the radius, and 60 - 40 and 50 - 40 give its corner 20, 10.
    EXPECT_EQ(figures[0].a, (TPoint{35, 25}));
    EXPECT_EQ(figures[0].b, (TPoint{85, 75}));
    EXPECT_EQ(figures[0].pen.width, 1);
    EXPECT_EQ(figures[1].a, (TPoint{20, 10}));
    EXPECT_EQ(figures[1].pen.width, 3);
    EXPECT_EQ(figures[1].pen.style, TPenStyle::Dash);
    // A figure goes away just when it is repeated exactly, and after a slider change the caller
    // passes the new radii alone. The old ones have to be remembered here for the erasing call.
    EXPECT_EQ(f.view.drawing().SCITYOLD, 25);
    EXPECT_EQ(f.view.drawing().LEPCOLD, 15);

    // A slider change: erase with the old radii, draw with the new ones.
    f.view.KRESLICITY(60, 50, 10, 3);
    f.view.KRESLICITY(60, 50, 10, 3);
    ASSERT_EQ(figures.size(), 2u);
    EXPECT_EQ(figures[0].a, (TPoint{50, 40}));
    // The new outer radius is 10 + 3, so the corner is 60 - 13 and 50 - 13.
    EXPECT_EQ(figures[1].a, (TPoint{47, 37}));
}

TEST(MapView, RouteRubberBandOnlyWhileDragging) {
    MapFixture f(200, 150);
    const auto& figures = dynamic_cast<TOverlayCanvas&>(f.view.overlayCanvas()).figures();
    f.view.overlayCanvas().moveTo({10, 10});
    f.view.KRESLIBEV({90, 40});
    // With ISDRAWING still false the call adds no figure, although the pen has a starting point.
    EXPECT_TRUE(figures.empty());

    f.view.drawing().ISDRAWING = true;
    f.view.overlayCanvas().moveTo({10, 10});
    f.view.KRESLIBEV({90, 40});
    ASSERT_EQ(figures.size(), 1u);
    EXPECT_EQ(figures[0].a, (TPoint{10, 10}));
    EXPECT_EQ(figures[0].b, (TPoint{90, 40}));
    EXPECT_EQ(figures[0].pen, (TPen{TPenStyle::Dash, 1, TPenMode::NotXor, {0, 0, 0}}));
    // KRESLIBEV() is given the end point alone and starts from the pen's position, so the pen is
    // put back to make the second line identical to the first and erase it.
    f.view.overlayCanvas().moveTo({10, 10});
    f.view.KRESLIBEV({90, 40});
    EXPECT_TRUE(figures.empty());
}

TEST(MapView, ScrolledPreviewsAndMouseUseMapPixels) {
    ScrolledFixture f;
    ASSERT_EQ(f.view.scrollPos(), QPoint(50, 30));
    // The scroll offset is subtracted on the way to the viewport, 130 - 50 and 140 - 30, and added
    // on the way back.
    EXPECT_EQ(f.view.toViewport(QPoint(130, 140)), QPoint(80, 110));
    EXPECT_EQ(f.view.toMap(QPoint(80, 110)), QPoint(130, 140));

    const auto& figures = dynamic_cast<TOverlayCanvas&>(f.view.overlayCanvas()).figures();
    f.view.KRESLITEREN({60, 70}, {130, 140}, false, 50);
    ASSERT_EQ(figures.size(), 1u);
    EXPECT_EQ(figures[0].a, (TPoint{10, 40}));
    EXPECT_EQ(figures[0].b, (TPoint{80, 110}));
    const QImage withBand = shown(f.view);
    // The grab covers the whole map, so these are map pixels even in a scrolled view. The point
    // 100, 100 is 50, 70 in the viewport, between the figure's corners; 140, 100 is 90, 70 and
    // lies to the right of it.
    EXPECT_EQ(at(withBand, 100, 100), TColor::fromValue(~f.at(100, 100).value() & 0xffffff));
    EXPECT_EQ(at(withBand, 140, 100), f.at(140, 100));

    QSignalSpy pressed(&f.view, &TMapView::mousePressed);
    QSignalSpy moved(&f.view, &TMapView::mouseMoved);
    QSignalSpy released(&f.view, &TMapView::mouseReleased);
    // The overlay covers the whole image and not just the visible part, so positions on it are map
    // pixels already and must come out without the scroll offset added.
    QTest::mousePress(f.view.overlay(), Qt::RightButton, {}, QPoint(130, 140));
    QTest::mouseMove(f.view.overlay(), QPoint(131, 142));
    QTest::mouseRelease(f.view.overlay(), Qt::RightButton, {}, QPoint(132, 143));
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed[0], (QList<QVariant>{130, 140}));
    // The number of moves is left open and the last one is checked.
    ASSERT_FALSE(moved.isEmpty());
    EXPECT_EQ(moved.last(), (QList<QVariant>{131, 142}));
    ASSERT_EQ(released.count(), 1);
    EXPECT_EQ(released[0], (QList<QVariant>{132, 143}));
}

TEST(MapView, ScrollingOrResizingClearsPreviewsOrdinaryRepaintsDoNot) {
    ScrolledFixture f;
    const auto& figures = dynamic_cast<TOverlayCanvas&>(f.view.overlayCanvas()).figures();
    QSignalSpy repainted(&f.view, &TMapView::overlayRepainted);

    f.view.KRESLIREKY({60, 70}, {130, 140}, 4);
    f.view.mapChanged();
    f.view.mapChanged(QRect(60, 70, 10, 10));
    f.view.image()->repaint();
    EXPECT_EQ(repainted.count(), 0);
    EXPECT_EQ(figures.size(), 1u);

    // One pixel, from 30 to 31, is enough: the stored figures would no longer lie over the map
    // points they were drawn for. The signal lets the owner of a preview know that it is gone.
    f.view.verticalScrollBar()->setValue(31);
    EXPECT_EQ(repainted.count(), 1);
    EXPECT_TRUE(figures.empty());
    EXPECT_TRUE(shown(f.view) == f.view.picture());

    f.view.KRESLIREKY({60, 70}, {130, 140}, 4);
    f.view.resize(160, 120);
    QCoreApplication::sendPostedEvents();
    // The count runs on from the scroll, so 2 means at least one more signal; a resize may cause
    // several.
    EXPECT_GE(repainted.count(), 2);
    EXPECT_TRUE(figures.empty());
}

}  // namespace
}  // namespace korvalin
