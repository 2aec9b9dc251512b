// The map view zoomed: every gesture stores the map coordinates it stores at 100 %, the
// previews and the scale bar follow the zoom, zooming about the pointer keeps the map
// pixel under it, "fit" shows the whole map, and the reduced copies show the map as it is.
#include "../shell.h"

#include "core/model/kalibrace.h"
#include "ui/canvas/overlaycanvas.h"
#include "ui/route/routeeditor.h"
#include "ui/widgets/panels.h"
#include "ui/workspace/mapview.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>

namespace korvalin {
namespace {

struct ZoomWindow : TShell {
    QTemporaryDir dir;

    explicit ZoomWindow(int w = 300, int h = 200) {
        QImage img(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < w; ++x) row[x] = qRgb((x * 7) & 255, (y * 5) & 255, (x ^ y) & 255);
        }
        const QString path = dir.filePath(QStringLiteral("mapa.png"));
        EXPECT_TRUE(img.save(path));
        dialogs.paths.push_back(path);
        c().miLoMap->trigger();
        c().EMer->setText(QStringLiteral("50000"));
        c().EDpi->setText(QStringLiteral("100"));
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
        about.close();
        c().PageControl1->setCurrentIndex(0);
    }

    TMapView& view() { return *c().ScrollBox1; }
    QWidget* overlay() { return view().overlay(); }
    const std::vector<TOverlayCanvas::Figure>& figures() {
        return dynamic_cast<TOverlayCanvas&>(view().overlayCanvas()).figures();
    }
    // The overlay point that shows map pixel m.
    QPoint at(QPoint m) { return overlay()->mapFrom(view().viewport(), view().toViewport(m)); }
    void send(QEvent::Type type, QPoint m) {
        const QPoint p = at(m);
        const Qt::MouseButton b = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, p, overlay()->mapToGlobal(p), b, b, Qt::NoModifier);
        QApplication::sendEvent(overlay(), &e);
    }
    void drag(QPoint from, QPoint to) {
        send(QEvent::MouseMove, from);
        send(QEvent::MouseButtonPress, from);
        send(QEvent::MouseMove, to);
        send(QEvent::MouseButtonRelease, to);
    }
    // Ctrl+wheel over the map: the overlay passes it on to the view.
    void wheel(QPoint viewportPos, int steps) {
        const QPoint p = overlay()->mapFrom(view().viewport(), viewportPos);
        QWheelEvent e(p, overlay()->mapToGlobal(p), QPoint(), QPoint(0, 120 * steps), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(overlay(), &e);
    }
};

// Map points on the 4-pixel raster that 25 % can hit exactly (the middle of each 4 x 4 block).
TEST(MapZoom, GesturesStoreTheSameMapCoordinatesAtEveryZoom) {
    for (double zoom : {0.25, 1.0, 4.0}) {
        SCOPED_TRACE(zoom);
        ZoomWindow w(2400, 2000);  // 25 % is above the fit level only for a big map
        w.view().setZoom(zoom, QPoint(0, 0));
        ASSERT_DOUBLE_EQ(w.view().zoom(), zoom);
        TControls& c = w.c();

        c.RBCity->setChecked(true);
        w.drag({122, 78}, {122, 78});
        EXPECT_EQ(c.StBUsek->text(1), QStringLiteral("x= 122"));
        EXPECT_EQ(c.StBUsek->text(2), QStringLiteral("y= 78"));
        ASSERT_EQ(w.state.DBCITY->GETSIZE(), 1);
        EXPECT_EQ(w.state.DBCITY->GETRECORT(1).PBOD, (TPoint{122, 78}));

        c.RBTeren->setChecked(true);
        c.Val3->setChecked(true);
        w.send(QEvent::MouseButtonPress, {42, 50});
        w.send(QEvent::MouseMove, {90, 82});
        // The rubber band is drawn at the view's scale, between the map points.
        ASSERT_FALSE(w.figures().empty());
        const QPoint a = w.view().toViewport({42, 50}), b = w.view().toViewport({90, 82});
        EXPECT_EQ(w.figures().back().a, (TPoint{a.x(), a.y()}));
        EXPECT_EQ(w.figures().back().b, (TPoint{b.x(), b.y()}));
        w.send(QEvent::MouseButtonRelease, {90, 82});
        EXPECT_TRUE(w.figures().empty());
        ASSERT_EQ(w.state.DBTEREN->GETSIZE(), 1);
        EXPECT_EQ(w.state.DBTEREN->GETRECORT(1).PBOD, (TPoint{42, 50}));
        EXPECT_EQ(w.state.DBTEREN->GETRECORT(1).EBOD, (TPoint{90, 82}));

        // Grid snapping in map pixels.
        c.RBEkonom->setChecked(true);
        c.TBGrid->setChecked(true);
        w.drag({162, 70}, {230, 18});
        ASSERT_EQ(w.state.DBEKONOM->GETSIZE(), 1);
        EXPECT_EQ(w.state.DBEKONOM->GETRECORT(1).PBOD, (TPoint{150, 100}));
        EXPECT_EQ(w.state.DBEKONOM->GETRECORT(1).EBOD, (TPoint{250, 0}));

        c.RBReky->setChecked(true);
        w.drag({10, 130}, {202, 146});
        ASSERT_EQ(w.state.DBREKY->GETSIZE(), 1);
        EXPECT_EQ(w.state.DBREKY->GETRECORT(1).PBOD, (TPoint{10, 130}));
        EXPECT_EQ(w.state.DBREKY->GETRECORT(1).EBOD, (TPoint{202, 146}));

        // The route: a point, then a release within 4 map pixels of the target snaps to it.
        c.PageControl1->setCurrentIndex(1);
        w.form.routeEditor().setStartText(QStringLiteral("2, 2"));
        w.form.routeEditor().setTargetText(QStringLiteral("298, 198"));
        w.notifier.messages.clear();
        w.drag({150, 102}, {150, 102});
        w.send(QEvent::MouseButtonPress, {150, 102});
        w.send(QEvent::MouseMove, {294, 194});
        // The rubber band runs from the route's end as seen on the screen.
        ASSERT_FALSE(w.figures().empty());
        const QPoint end = w.view().toViewport({150, 102});
        EXPECT_EQ(w.figures().back().a, (TPoint{end.x(), end.y()}));
        w.send(QEvent::MouseButtonRelease, {294, 194});
        ASSERT_EQ(w.state.DBCESTA->GETSIZE(), 2);
        EXPECT_EQ(w.state.DBCESTA->GETUSEK(1).RCESTA, (TPoint{150, 102}));
        EXPECT_EQ(w.state.DBCESTA->GETUSEK(2).RCESTA, (TPoint{298, 198}));
        EXPECT_TRUE(w.notifier.messages.empty()) << w.notifier.messages.front();
    }
}

TEST(MapZoom, CityPreviewAndRiverPreviewScaleWithTheView) {
    ZoomWindow w;
    w.view().setZoom(4.0, QPoint(0, 0));
    w.c().RBCity->setChecked(true);
    w.c().tbsc->setValue(2);  // radius 10
    w.c().tbEpc1->setValue(0);
    w.send(QEvent::MouseMove, {30, 30});
    w.send(QEvent::MouseMove, {40, 40});
    ASSERT_FALSE(w.figures().empty());
    const auto& circle = w.figures().front();
    EXPECT_EQ(circle.b.X - circle.a.X, 80);  // 2 x 10 map pixels at 400 %

    w.c().RBReky->setChecked(true);
    w.c().UDReky->setValue(6);
    w.send(QEvent::MouseButtonPress, {20, 20});
    w.send(QEvent::MouseMove, {60, 20});
    ASSERT_FALSE(w.figures().empty());
    EXPECT_EQ(w.figures().back().pen.width, 24);
}

TEST(MapZoom, ZoomAboutThePointerKeepsTheMapPixelUnderIt) {
    ZoomWindow w(2000, 1500);
    const QPoint anchors[] = {{300, 200}, {17, 350}, {600, 41}};
    for (QPoint anchor : anchors) {
        w.view().setZoom(1.0, anchor);
        w.view().horizontalScrollBar()->setValue(700);
        w.view().verticalScrollBar()->setValue(500);
        const QPoint under = w.view().toMap(anchor);
        // In to 800 %, out to the fit level, and back, by Ctrl+wheel.
        const double fit = w.view().fitZoom();
        const std::pair<int, double> wheelSteps[] = {{1, 1.5}, {1, 2}, {3, 6}, {2, 8},
                                                     {-1, 6}, {-4, 1.5}, {-2, 2.0 / 3}, {-3, fit}};
        for (const auto& [steps, expected] : wheelSteps) {
            w.wheel(anchor, steps);
            const double z = w.view().zoom();
            EXPECT_DOUBLE_EQ(z, expected);
            const QPoint now = w.view().toMap(anchor);
            // At 100 % and above the very pixel; below, within the one screen pixel.
            const int slack = z >= 1 ? 0 : int(std::ceil(1 / z));
            if (z > w.view().fitZoom() + 1e-9) {
                EXPECT_LE(std::abs(now.x() - under.x()), slack) << "zoom " << z;
                EXPECT_LE(std::abs(now.y() - under.y()), slack) << "zoom " << z;
            }
        }
    }
    w.view().setZoom(100.0);
    EXPECT_DOUBLE_EQ(w.view().zoom(), TMapView::MaxZoom);
    EXPECT_EQ(w.c().StB1->text(3), QStringLiteral("Zvětšení 800 %"));
}

TEST(MapZoom, FitShowsTheWholeMapAndIsTheSmallestLevel) {
    ZoomWindow w(2000, 1500);
    w.c().miZoomFit->trigger();
    QApplication::processEvents();
    const QRect shown = w.view().viewport()->rect();
    EXPECT_EQ(w.view().horizontalScrollBar()->value(), 0);
    EXPECT_EQ(w.view().verticalScrollBar()->value(), 0);
    EXPECT_LE(w.view().image()->width(), shown.width());
    EXPECT_LE(w.view().image()->height(), shown.height());
    EXPECT_EQ(w.view().horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(w.view().verticalScrollBar()->maximum(), 0);
    // The bottom-right map pixel is on screen.
    const QPoint last = w.view().toViewport(QPoint(1999, 1499));
    EXPECT_TRUE(shown.contains(last));
    const double fit = w.view().zoom();
    w.c().miZoomOut->trigger();
    EXPECT_DOUBLE_EQ(w.view().zoom(), fit);
    w.c().miZoom100->trigger();
    EXPECT_DOUBLE_EQ(w.view().zoom(), 1.0);
    EXPECT_EQ(w.c().StB1->text(3), QStringLiteral("Zvětšení 100 %"));
    w.c().miZoomIn->trigger();
    EXPECT_DOUBLE_EQ(w.view().zoom(), 1.5);
}

// What is painted at a zoom: each map pixel as a block at 400 %, the mean of its block of
// map pixels at 25 % (within the rounding of the two halvings), and a change drawn on the map
// shows at once in the reduced copy.
TEST(MapZoom, PaintedPictureShowsTheMapAtScale) {
    ZoomWindow w(2400, 2000);
    const QImage& map = w.view().picture();
    auto grab = [&] {
        return w.view().image()->grab(QRect(0, 0, 400, 300)).toImage().convertToFormat(QImage::Format_RGB32);
    };

    w.view().setZoom(4.0, QPoint(0, 0));
    QImage shot = grab();
    for (QPoint m : {QPoint(0, 0), QPoint(3, 7), QPoint(40, 30)})
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(shot.pixel(m.x() * 4 + i, m.y() * 4 + 3 - i), map.pixel(m)) << m.x() << "," << m.y();

    w.view().setZoom(0.25, QPoint(0, 0));
    auto meanAt = [&](int bx, int by, int channel) {
        int sum = 0;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                const QRgb p = map.pixel(bx * 4 + x, by * 4 + y);
                sum += channel == 0 ? qRed(p) : channel == 1 ? qGreen(p) : qBlue(p);
            }
        return sum / 16.0;
    };
    shot = grab();
    EXPECT_EQ(w.view().image()->size(), QSize(600, 500));
    for (QPoint b : {QPoint(0, 0), QPoint(9, 4), QPoint(99, 74), QPoint(399, 299)}) {
        const QRgb p = shot.pixel(b);
        EXPECT_NEAR(qRed(p), meanAt(b.x(), b.y(), 0), 2.0);
        EXPECT_NEAR(qGreen(p), meanAt(b.x(), b.y(), 1), 2.0);
        EXPECT_NEAR(qBlue(p), meanAt(b.x(), b.y(), 2), 2.0);
    }

    TCanvas& canvas = w.view().mapCanvas();
    canvas.pen = TPen{TPenStyle::Solid, 1, TPenMode::Copy, {255, 255, 255}};
    canvas.brush = TBrush{TBrushStyle::Solid, {255, 255, 255}};
    canvas.rectangle({200, 100}, {240, 140});
    w.view().mapChanged(QRect(200, 100, 40, 40));
    shot = grab();
    EXPECT_EQ(shot.pixel(55, 30), qRgb(255, 255, 255));

    // Back at 100 % the picture is the map itself.
    w.view().setZoom(1.0, QPoint(0, 0));
    EXPECT_EQ(grab(), map.copy(0, 0, 400, 300));
    EXPECT_LE(w.view().zoomCacheBytes(), 2400 * 2000 * 4 / 3);
}

// The bar is a round length at least 80 screen pixels long at every zoom, within its panel.
TEST(MapZoom, ScaleBarShowsTheScaleOnScreen) {
    ZoomWindow w(2400, 2000);
    w.c().PageControl1->setCurrentIndex(1);
    const int full = w.c().Panel2->barLength();
    const QString fullLabel = w.c().Panel2->barLabel();
    w.view().setZoom(0.25, QPoint(0, 0));
    w.view().setZoom(4.0, QPoint(0, 0));
    EXPECT_GE(w.c().Panel2->barLength(), 80);
    EXPECT_LE(w.c().Panel2->barLength(), w.c().Panel2->width() - 2 * TScalePanel::margin());
    EXPECT_NE(w.c().Panel2->barLabel(), fullLabel);
    w.view().setZoom(1.0, QPoint(0, 0));
    EXPECT_EQ(w.c().Panel2->barLength(), full);
    EXPECT_EQ(w.c().Panel2->barLabel(), fullLabel);
}

}  // namespace
}  // namespace korvalin
