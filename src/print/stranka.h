// What the printed reports share: the A4 page in device units, fonts with Czech letters
// embedded in the PDF, the footer, the map with its criteria, routes drawn as vectors.
#pragma once

#include "core/model/records.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>

#include <functional>
#include <vector>

class QPainter;
class QPdfWriter;

namespace korvalin {

struct TState;
class TTrasa;

// Device units of the PDF: 600 per inch.
constexpr int TISK_DPI = 600;
inline double mm(double v) { return v * TISK_DPI / 25.4; }

// A route as the reports draw it.
struct TKreslenaTrasa {
    const TTrasa* trasa = nullptr;
    QColor barva;
    QString pismeno;
    Qt::PenStyle styl = Qt::SolidLine;
};

// The student's route colour (as on the map in the window) and those of the versions B, C, D.
QColor barvaTrasy(int index);
// The cheapest route found: dashed in this colour, in print and in the window, clearly
// apart from the student's route and from rivers.
QColor barvaNalezene();

// The reports' fonts: DejaVu from the Debian package when present, so the PDF embeds a
// font that has every Czech letter.
QFont tiskoveFont(double points, bool bold = false);
QFont tiskoveFontPevne(double points);

// Sets A4 portrait, 600 units per inch and 15 mm margins; the area starts at (0, 0).
struct TStranka {
    QRectF plocha;  // the printable area, device units
};
TStranka nastavStranku(QPdfWriter& writer, const QString& nazev);

// Date, program name and version, and the page number at the bottom of the area.
void kresliPaticku(QPainter& p, const QRectF& plocha, int strana, int stran);

// A copy of the map part `cast` with every criterion drawn over it as in the window.
QImage mapaSKriterii(const QImage& mapa, const QRect& cast, const TState& state);

// The part of the map that holds the routes and a margin round them, grown to the aspect
// ratio of the target; the whole map when nothing is set or the part would nearly fill it.
QRect castMapy(const QSize& mapa, const std::vector<const TTrasa*>& trasy, double pomer);

// Draws the routes (start, points, target markers) over the map part shown in cil.
void kresliTrasy(QPainter& p, const QRect& cast, const QRectF& cil,
                 const std::vector<TKreslenaTrasa>& trasy, double sirka);

// Map pixel -> device unit of the map part shown in cil.
QPointF naStranku(TPoint bod, const QRect& cast, const QRectF& cil);

// A table of text rows in fixed columns (widths in device units); the first row is the
// heading when hlavicka is set. Numbers are right-aligned, or the columns set in vpravo when
// it is given; their cells are never shortened, so the widths must hold them. Other cells
// too long for their column are shortened in the middle. Returns the height used.
double kresliTabulku(QPainter& p, QPointF vlevoNahore, const std::vector<std::vector<std::string>>& radky,
                     const std::vector<double>& sirky, const QFont& font, bool hlavicka = true,
                     const std::vector<bool>& vpravo = {});

}  // namespace korvalin
