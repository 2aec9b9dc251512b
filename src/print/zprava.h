// The PDF report of a project: page 1 the map part with the criteria, the routes, a
// legend, the scale bar and the map file's name; page 2 on the summary exactly as the
// panel shows it, the comparison of the routes and the table of segments; last, when given,
// the sensitivity of the cheapest route to one price and the scenarios' table.
#pragma once

#include "print/stranka.h"
#include "core/report/porovnani.h"
#include "core/search/citlivost.h"
#include "core/search/hledani.h"
#include "core/search/scenare.h"

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace korvalin {

// One route of the report: the student's first, then the versions beside it.
struct TTiskTrasa {
    QString pismeno;     // A, B, C, D
    QString soubor;      // shown in the legend; may be empty
    QColor barva;
    const TTrasa* trasa = nullptr;
    TPolozky polozky;    // its figures, each version priced in its own run
    const TVysledekHledani* nalezena = nullptr;  // the cheapest route found, not a file: its result
};

struct TZpravaVstup {
    const TState* state = nullptr;  // criteria and profile; not changed
    QImage mapa;                    // the map picture without anything drawn on it
    QString mapaSoubor;             // its file name, printed under the map
    std::vector<TTiskTrasa> trasy;  // the student's route first, the cheapest route found last
    std::string sep = ",";          // the decimal separator of the panel
    const TCitlivost* citlivost = nullptr;  // when given, a last page with its chart and table
    const TScenareVysledek* scenare = nullptr;  // when given, their table on that last page
};

// Where page 1 shows the map: the map pixels of the part and the device units they fill.
struct TMapaNaStrance {
    QRect cast;
    QRectF cil;
};

// Writes the report to path, whole or not at all. progress gets 0..100 and returns false to
// cancel. Returns "" when written, "Zrušeno." when cancelled, else a Czech reason.
QString zapisZpravu(const TZpravaVstup& vstup, const QString& path,
                    const std::function<bool(int)>& progress = {}, TMapaNaStrance* mapaNaStrance = nullptr);

// Paints the report's pages with a painter begun on a paged device whose units are those of
// the PDF (TISK_DPI), inside plocha; novaStrana turns the page. The printer and the PDF get
// the very same pages this way. Returns "" when painted, else as zapisZpravu.
QString kresliZpravu(QPainter& p, const std::function<bool()>& novaStrana, const TZpravaVstup& vstup,
                     const QRectF& plocha, const std::function<bool(int)>& progress = {},
                     TMapaNaStrance* mapaNaStrance = nullptr);

}  // namespace korvalin
