// The chart of a price's sensitivity: price across, total up; the envelope of the cheapest
// routes found, each piece in its route's colour, the student's route as its own line, the
// project's price marked and where the student's route would be the cheapest. The window,
// the page's report and the PDF draw the same chart.
#pragma once

#include "core/search/citlivost.h"

#include <QColor>
#include <QFont>
#include <QRectF>

#include <string>

class QPainter;

namespace korvalin {

// The colour of route trasa (index into TCitlivost::trasy) in the chart, the table and on
// the map.
QColor barvaTrasyCitlivosti(size_t trasa);

// Draws into r, the words in font; unit: the painter's device units per millimetre.
void kresliCitlivost(QPainter& p, const QRectF& r, const TCitlivost& c, const std::string& sep, const QFont& font,
                     double unit);

}  // namespace korvalin
