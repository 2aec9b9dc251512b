// The class overview in PDF: one row per route file, the cheapest total first, with its
// items, length and total, and a thumbnail of the route on the map.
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
};

struct TPrehledVstup {
    const TState* state = nullptr;
    QImage mapa;
    QString mapaSoubor;
    std::vector<TPrehledTrasa> trasy;
    std::string sep = ",";
    const TPolozky* reference = nullptr;  // the cheapest route, when one was found
};

// Writes the overview to path, whole or not at all; "" when written, else a Czech reason.
QString zapisPrehled(const TPrehledVstup& vstup, const QString& path, const std::function<bool(int)>& progress = {});

}  // namespace korvalin
