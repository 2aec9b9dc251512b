/*
 * Draws the chart of totals against price in one pass: it finds the range of totals, builds the
 * mappings from price and total to device units, then paints frame, marks, lines and legend. Later
 * steps paint over earlier ones, so their order decides what stays visible. Pen widths and gaps
 * scale with the caller's unit or the font's metrics, which lets the same code serve devices of
 * different resolution. The route colours come from one function, so a line and its legend entry
 * match.
 */
#include "print/citlivostgraf.h"

#include "core/model/cislo.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>

namespace korvalin {

QColor barvaTrasyCitlivosti(size_t trasa) {
    // Apart from each other and from the student's black line, also in grey print.
    static const std::array<QColor, 6> barvy{QColor(0, 114, 178), QColor(213, 94, 0), QColor(0, 158, 115),
                                            QColor(204, 121, 167), QColor(230, 159, 0), QColor(86, 180, 233)};
    // The colours repeat after six routes: route 6 gets the colour of route 0, route 7 that of
    // route 1.
    return barvy[trasa % barvy.size()];
}

void kresliCitlivost(QPainter& p, const QRectF& r, const TCitlivost& c, const std::string& sep, const QFont& font,
                     double unit) {
    // Without pieces or with an empty price range nothing is drawn; X below divides by that range.
    // The negated comparison also rejects a NaN bound.
    if (c.useky.empty() || !(c.doCeny > c.od)) return;
    p.save();
    p.setFont(font);
    // Measured for the painter's device, so text widths come in the same units as the rectangle.
    const QFontMetricsF fm(font, p.device());
    const double line = fm.lineSpacing();
    auto text = [](const std::string& s) { return QString::fromStdString(s); };

    // The totals the chart must show: the envelope and the student's line at both ends.
    double lo = c.obalka(c.od), hi = lo;
    // The envelope is straight between the ends of its pieces, so its extremes lie at these prices
    // and no others need testing.
    std::vector<double> body{c.od, c.doCeny};
    for (const TUsekObalky& u : c.useky) body.push_back(u.doCeny);
    for (double x : body) {
        lo = std::min(lo, c.obalka(x));
        hi = std::max(hi, c.obalka(x));
    }
    if (c.student)
        for (double x : {c.od, c.doCeny}) {
            lo = std::min(lo, c.celkem(*c.student, x));
            hi = std::max(hi, c.celkem(*c.student, x));
        }
    // A flat chart would make Y divide by zero. With every total 500 the range becomes 500 to 501,
    // and the padding below widens it to 499.95 to 501.05.
    if (hi - lo < 1e-9) hi = lo + 1;
    const double okraj = (hi - lo) * 0.05;
    lo -= okraj;
    hi += okraj;

    // Room left of the axis for a long sample number, so the labels of the totals fit beside it.
    const double vlevo = fm.horizontalAdvance(text(CISLOTEXT(-88888.888, sep))) + 2 * unit;
    // One line stays free above the frame and three and a half below: the price ends at 1 line,
    // the axis name at 2 and the legend at 3.3.
    const QRectF g(r.left() + vlevo, r.top() + line, r.width() - vlevo - unit, r.height() - 4.5 * line);
    auto X = [&](double v) { return g.left() + (v - c.od) / (c.doCeny - c.od) * g.width(); };
    // Device y grows downwards, so the lowest total maps to the bottom edge.
    auto Y = [&](double v) { return g.bottom() - (v - lo) / (hi - lo) * g.height(); };

    // Axes with their ends and the total 0 where it lies in view.
    p.setPen(QPen(Qt::black, 0.25 * unit));
    p.drawRect(g);
    p.drawText(QPointF(r.left(), g.top() - 0.3 * line), text(TEXTYCITLIVOSTI().osaY));
    // Taking the padding off again labels the real lowest and highest total, not the edges of the
    // frame.
    for (double v : {lo + okraj, hi - okraj}) {
        const QString t = text(CASTKATEXT(v, sep));
        p.drawText(QPointF(g.left() - unit - fm.horizontalAdvance(t), Y(v) + fm.ascent() / 3), t);
        p.drawLine(QPointF(g.left() - 0.6 * unit, Y(v)), QPointF(g.left(), Y(v)));
    }
    if (lo < 0 && hi > 0) {
        p.setPen(QPen(Qt::gray, 0.2 * unit, Qt::DotLine));
        p.drawLine(QPointF(g.left(), Y(0)), QPointF(g.right(), Y(0)));
    }
    p.setPen(QPen(Qt::black, 0.25 * unit));
    for (double v : {c.od, c.doCeny}) {
        const QString t = text(CISLOTEXT(v, sep));
        const double w = fm.horizontalAdvance(t);
        // Each label is centred under its end of the axis, then pushed inwards so that it stays
        // within r. The clamp needs r to be at least as wide as the label.
        p.drawText(QPointF(std::clamp(X(v) - w / 2, r.left(), r.right() - w), g.bottom() + line), t);
    }
    const QString osa = text(OSACENY(c));
    p.drawText(QPointF(g.center().x() - fm.horizontalAdvance(osa) / 2, g.bottom() + 2 * line), osa);

    // Where the student's route would be the cheapest: a band along the bottom.
    if (c.studentNejlevnejsi) {
        const QRectF band(QPointF(X(c.studentNejlevnejsi->first), g.bottom() - 1.2 * unit),
                          QPointF(X(c.studentNejlevnejsi->second), g.bottom()));
        // A very narrow band gains 0.3 mm on each side, so even a single price, with width 0,
        // shows as a 0.6 mm mark.
        p.fillRect(band.width() < 0.6 * unit ? band.adjusted(-0.3 * unit, 0, 0.3 * unit, 0) : band,
                   QColor(0, 0, 0, 90));
    }
    // The project's price.
    if (c.hodnota >= c.od && c.hodnota <= c.doCeny) {
        p.setPen(QPen(QColor(120, 120, 120), 0.3 * unit, Qt::DashLine));
        p.drawLine(QPointF(X(c.hodnota), g.top()), QPointF(X(c.hodnota), g.bottom()));
    }
    p.setClipRect(g);
    // The student's line, then the envelope over it.
    if (c.student) {
        p.setPen(QPen(Qt::black, 0.35 * unit, Qt::DashDotLine));
        p.drawLine(QPointF(X(c.od), Y(c.student->celkemOd)), QPointF(X(c.doCeny), Y(c.student->celkemDo)));
    }
    for (const TUsekObalky& u : c.useky) {
        const TPrimkaTrasy& t = c.trasy[u.trasa];
        p.setPen(QPen(barvaTrasyCitlivosti(u.trasa), 0.9 * unit, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(X(u.od), Y(c.celkem(t, u.od))), QPointF(X(u.doCeny), Y(c.celkem(t, u.doCeny))));
    }
    // The legend lies below the frame and would be cut off if the clip stayed on.
    p.setClipping(false);

    // The legend under the axis: the routes of the envelope, the student's line, the price.
    double x = r.left();
    const double y = g.bottom() + 3.3 * line;
    // Draws a 5 mm sample, the text from 6 mm on, and moves x past both with a 2 mm gap, so the
    // order of the calls is the order in the legend.
    auto polozka = [&](const QPen& pen, const QString& t) {
        p.setPen(pen);
        p.drawLine(QPointF(x, y - fm.ascent() / 3), QPointF(x + 5 * unit, y - fm.ascent() / 3));
        p.setPen(Qt::black);
        p.drawText(QPointF(x + 6 * unit, y), t);
        x += 8 * unit + fm.horizontalAdvance(t);
    };
    // Each route is listed once, in the order its first piece appears: pieces of routes 2, 0, 2
    // give 2, 0.
    std::vector<size_t> ukazane;
    for (const TUsekObalky& u : c.useky)
        if (std::find(ukazane.begin(), ukazane.end(), u.trasa) == ukazane.end()) ukazane.push_back(u.trasa);
    for (size_t t : ukazane)
        polozka(QPen(barvaTrasyCitlivosti(t), 0.9 * unit), text(NAZEVTRASYCITLIVOSTI(t)));
    if (c.student) polozka(QPen(Qt::black, 0.35 * unit, Qt::DashDotLine), text(TEXTYCITLIVOSTI().student));
    polozka(QPen(QColor(120, 120, 120), 0.3 * unit, Qt::DashLine),
            text(TEXTYCITLIVOSTI().hodnota + " " + CISLOTEXT(c.hodnota, sep)));
    p.restore();
}

}  // namespace korvalin
