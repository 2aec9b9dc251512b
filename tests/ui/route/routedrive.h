// The main window with a map open on the route tab, driven by the mouse on the overlay.
#pragma once

#include "../shell.h"

#include "ui/route/routeeditor.h"
#include "ui/workspace/mapview.h"
#include "ui/canvas/overlaycanvas.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace korvalin {

struct RouteDrive : TShell {
    QTemporaryDir dir;

    // A plain map of w x h pixels with the criteria lines beside it.
    RouteDrive(int w, int h, const QByteArray& criteria) {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(QColor(200, 230, 180));
        EXPECT_TRUE(img.save(dir.filePath(QStringLiteral("mapa.png"))));
        QFile f(dir.filePath(QStringLiteral("mapa.mpo")));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(criteria);
        f.close();
        openMap(dir.filePath(QStringLiteral("mapa.png")));
        c().PageControl1->setCurrentIndex(1);
    }
    // A window with no map yet.
    RouteDrive() = default;

    // Opens the picture through the menu and shows the window.
    void openMap(const QString& path) {
        dialogs.paths.push_back(path);
        c().miLoMap->trigger();
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
        about.close();
    }

    TMapView& view() { return *c().ScrollBox1; }
    QWidget* overlay() { return view().overlay(); }
    TTrasa& route() { return *state.DBCESTA; }
    TRouteEditor& editor() { return form.routeEditor(); }
    const std::vector<TOverlayCanvas::Figure>& figures() {
        return dynamic_cast<TOverlayCanvas&>(view().overlayCanvas()).figures();
    }

    // Overlay widget points are map pixels.
    void press(QPoint p) { QTest::mousePress(overlay(), Qt::LeftButton, {}, p); }
    // QTest takes the point (0, 0) for "the middle of the widget": send the event itself.
    void move(QPoint p) {
        QMouseEvent e(QEvent::MouseMove, p, overlay()->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(overlay(), &e);
    }
    void release(QPoint p) { QTest::mouseRelease(overlay(), Qt::LeftButton, {}, p); }
    void drag(QPoint to) {
        press(to);
        move(to);
        release(to);
    }
    void ends(const char* start, const char* target) {
        editor().setStartText(QString::fromUtf8(start));
        editor().setTargetText(QString::fromUtf8(target));
    }
};

}  // namespace korvalin
