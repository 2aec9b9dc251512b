// A main window with an open white map (scale 1:50000 at 100 DPI, so 100 pixels are
// 1.27 km) and no criteria file, for the browser, status bar and summary tests.
#pragma once

#include "../shell.h"

#include "ui/workspace/eventbrowser.h"

#include <QImage>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace korvalin {

struct ProjectWindow : TShell {
    QTemporaryDir dir;

    ProjectWindow(int w = 300, int h = 120) {
        QImage map(w, h, QImage::Format_RGB32);
        map.fill(Qt::white);
        const QString path = dir.filePath(QStringLiteral("mapa.png"));
        EXPECT_TRUE(map.save(path));
        dialogs.paths.push_back(path);
        c().miLoMap->trigger();
        state.MPROF->MERITKO = 50000;
        state.MPROF->DPI = 100;
    }

    TEventBrowser& browser() { return form.browser(); }
    void showTab(int index) { c().PageControl1->setCurrentIndex(index); }
    // Start and target set through the model, then the segments to the given points.
    void route(const char* start, const char* target, std::initializer_list<TPoint> points) {
        state.DBCESTA->SETSTARTPOINT(start);
        state.DBCESTA->SETFINISHPOINT(target);
        int n = 0;
        for (TPoint p : points) state.DBCESTA->SETCESTA(p, "úsek" + std::to_string(++n));
    }
};

// A number as the window writes it: the figure's text with the system's decimal separator.
inline QString shown(const char* figure) {
    return QString::fromLatin1(figure).replace(QLatin1Char('.'), QLocale::system().decimalPoint());
}

}  // namespace korvalin
