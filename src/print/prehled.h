// The class overview in PDF: one row per route file, the cheapest total first, with its
// items, length and total, and a thumbnail of the route on the map; with the cheapest routes
// found, a row for each and every total's difference to its own.
#pragma once

#include "print/stranka.h"
#include "core/report/souhrn.h"

#include <QImage>
#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace korvalin {

struct TPrehledTrasa {
    QString soubor;
    const TTrasa* trasa = nullptr;
    TPolozky polozky;
    int reference = -1;  // its cheapest route found: an index into TPrehledVstup::reference
};

struct TPrehledVstup {
    const TState* state = nullptr;
    QImage mapa;
    QString mapaSoubor;
    std::vector<TPrehledTrasa> trasy;
    std::string sep = ",";
    // The cheapest routes found, one per start and target; each is a line of its own above
    // the routes, and a route's difference is to its own.
    std::vector<TPrehledTrasa> reference;
};

// Writes the overview to path, whole or not at all; "" when written, else a Czech reason.
QString zapisPrehled(const TPrehledVstup& vstup, const QString& path, const std::function<bool(int)>& progress = {});

}  // namespace korvalin
