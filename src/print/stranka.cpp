/*
 * Provides the page setup, fonts, map pictures, route lines and tables from which a PDF report is
 * put together. nastavStranku comes first, since mm() and the returned area count in the
 * resolution it sets. A map part is passed as the same rectangle to mapaSKriterii and kresliTrasy,
 * and naStranku converts between the two, which keeps the lines on top of the picture. The footer,
 * route and table functions save and restore the painter, so a caller's pen and font survive them.
 * The font functions share one registration guarded by a mutex.
 */
#include "print/stranka.h"

#include "print/painterkanvas.h"
#include "core/model/state.h"

#include <QDate>
#include <QFile>
#include <QFontDatabase>
#include <QMutex>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cctype>

#ifndef KORVALIN_VERSION
#define KORVALIN_VERSION "1.0"
#endif

namespace korvalin {

namespace {

// Loaded once; QFontDatabase is not safe to fill from two threads at once.
void loadFonts() {
    static QMutex mutex;
    static bool loaded = false;
    QMutexLocker lock(&mutex);
    if (loaded) return;
    // Set before the loop, so a machine without these files is not searched again on every font
    // request.
    loaded = true;
    for (const char* f : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSansMono.ttf"}) {
        const QString path = QStringLiteral("/usr/share/fonts/truetype/dejavu/") + QLatin1String(f);
        if (QFile::exists(path)) QFontDatabase::addApplicationFont(path);
    }
}

}  // namespace

QColor barvaTrasy(int index) {
    // The student's crimson stands apart from the brown of contour lines and every criterion.
    static const QColor barvy[] = {QColor(230, 0, 120), QColor(0, 90, 200), QColor(0, 150, 60),
                                   QColor(0, 130, 140)};
    // Indexes outside 0 to 3 take the nearest end, so a fifth route would share the colour of the
    // fourth.
    return barvy[std::clamp(index, 0, 3)];
}

QColor barvaNalezene() { return QColor(120, 0, 220); }  // no criterion is violet

QFont tiskoveFont(double points, bool bold) {
    loadFonts();
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QFont tiskoveFontPevne(double points) {
    loadFonts();
    QFont f(QStringLiteral("DejaVu Sans Mono"));
    // Lets Qt choose another fixed-pitch font when DejaVu is not installed, which keeps text
    // aligned by characters in its columns.
    f.setStyleHint(QFont::Monospace);
    f.setPointSizeF(points);
    return f;
}

TStranka nastavStranku(QPdfWriter& writer, const QString& nazev) {
    writer.setResolution(TISK_DPI);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
    writer.setTitle(nazev);
    writer.setCreator(QStringLiteral("Korvalin " KORVALIN_VERSION));
    // The paint rectangle is given relative to the whole sheet and starts about 354 units in, at
    // the 15 mm margins. The painter's origin already lies inside the margins, so the offset is
    // taken off again.
    return TStranka{QRectF(writer.pageLayout().paintRectPixels(TISK_DPI).translated(
        -writer.pageLayout().paintRectPixels(TISK_DPI).topLeft()))};
}

void kresliPaticku(QPainter& p, const QRectF& plocha, int strana, int stran) {
    p.save();
    p.setFont(tiskoveFont(7.5));
    p.setPen(QColor(90, 90, 90));
    const QRectF pruh(plocha.left(), plocha.bottom() - mm(5), plocha.width(), mm(5));
    p.drawLine(pruh.topLeft(), pruh.topRight());
    const QString datum = QDate::currentDate().toString(QStringLiteral("d. M. yyyy"));
    p.drawText(pruh, Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("Korvalin " KORVALIN_VERSION));
    p.drawText(pruh, Qt::AlignHCenter | Qt::AlignBottom, datum);
    p.drawText(pruh, Qt::AlignRight | Qt::AlignBottom,
               QStringLiteral("strana %1 z %2").arg(strana).arg(stran));
    p.restore();
}

QImage mapaSKriterii(const QImage& mapa, const QRect& cast, const TState& state) {
    QImage out = mapa.copy(cast).convertToFormat(QImage::Format_RGB32);
    QPainter p(&out);
    // Criteria keep their whole-map coordinates: with a part starting at (200, 100), the point
    // (250, 130) lands on (50, 30) of the picture.
    p.translate(-cast.topLeft());
    TPainterCanvas canvas(p);
    // Later stacks are drawn over earlier ones, so this order decides what stays visible where
    // criteria overlap. A stack that does not exist is skipped.
    for (const TZasobnik* z : {state.DBTEREN.get(), state.DBENVIRO.get(), state.DBEKONOM.get(),
                               state.DBPOLITIKA.get(), state.DBREKY.get(), state.DBCITY.get()})
        if (z) z->KRESLIALL(canvas);
    return out;
}

// Works in three steps: bounds of all set points, margin and aspect ratio, then a shift back onto
// the map. Null routes and unset points are left out, and a pomer of zero or less leaves the shape
// as it is.
QRect castMapy(const QSize& mapa, const std::vector<const TTrasa*>& trasy, double pomer) {
    const QRect cela(QPoint(0, 0), mapa);
    QRect r;
    auto add = [&r](TPoint b) {
        if (b == UNSET_POINT) return;
        r |= QRect(b.X, b.Y, 1, 1);
    };
    for (const TTrasa* t : trasy) {
        if (!t) continue;
        add(t->GETSTARTPOINT());
        add(t->GETFINISHPOINT());
        // Route points count from 1 to GETSIZE() inclusive; the start is kept apart from them.
        for (int i = 1; i <= t->GETSIZE(); ++i) add(t->PTRASA[size_t(i)].RCESTA);
    }
    if (r.isNull()) return cela;
    // Surroundings: a fifth of the route's extent, at least 100 pixels, on every side.
    const int okraj = std::max(100, std::max(r.width(), r.height()) / 5);
    r.adjust(-okraj, -okraj, okraj, okraj);
    if (pomer > 0) {
        // Only the side that is too short grows, so no point is lost. A 400 x 600 part with pomer
        // 1.5 becomes 900 wide, 250 more on either side; an odd remainder goes to the right or the
        // bottom.
        if (double(r.width()) / r.height() < pomer) {
            const int w = int(r.height() * pomer);
            r.adjust(-(w - r.width()) / 2, 0, (w - r.width() + 1) / 2, 0);
        } else {
            const int h = int(r.width() / pomer);
            r.adjust(0, -(h - r.height()) / 2, 0, (h - r.height() + 1) / 2);
        }
    }
    // Both sides must reach 80 percent: on a 1000 x 800 map, a part of 800 x 640 already gives the
    // whole map, while a long narrow one is still cut.
    if (r.width() >= mapa.width() * 8 / 10 && r.height() >= mapa.height() * 8 / 10) return cela;
    // Slide back onto the map before cutting, so the part keeps its size where it can.
    if (r.left() < 0) r.moveLeft(0);
    if (r.top() < 0) r.moveTop(0);
    if (r.right() > cela.right()) r.moveRight(cela.right());
    if (r.bottom() > cela.bottom()) r.moveBottom(cela.bottom());
    // A part larger than the map in one direction cannot be shifted into it and is trimmed here,
    // so the result may miss the requested ratio.
    return r & cela;
}

QPointF naStranku(TPoint bod, const QRect& cast, const QRectF& cil) {
    // One scale, taken from the width, serves both directions, so cil needs the proportions of
    // cast. The added half aims at the pixel's centre: with a part starting at 100 and a scale of
    // 2, X = 110 lands 21 units from the left edge.
    const double s = cil.width() / cast.width();
    return QPointF(cil.left() + (bod.X - cast.left() + 0.5) * s, cil.top() + (bod.Y - cast.top() + 0.5) * s);
}

void kresliTrasy(QPainter& p, const QRect& cast, const QRectF& cil, const std::vector<TKreslenaTrasa>& trasy,
                 double sirka) {
    p.save();
    // Routes may run beyond the shown part; the clip keeps them off the rest of the page.
    p.setClipRect(cil);
    p.setRenderHint(QPainter::Antialiasing);
    // The student's route last, so it stays on top of its versions.
    for (auto it = trasy.rbegin(); it != trasy.rend(); ++it) {
        const TTrasa* t = it->trasa;
        if (!t || t->GETSTARTPOINT() == UNSET_POINT) continue;
        QPolygonF line{naStranku(t->GETSTARTPOINT(), cast, cil)};
        for (int i = 1; i <= t->GETSIZE(); ++i) line << naStranku(t->PTRASA[size_t(i)].RCESTA, cast, cil);
        QPen pen(it->barva, sirka, it->styl, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(line);
        if (!it->pismeno.isEmpty()) {
            p.setFont(tiskoveFont(8, true));
            // The letter sits up and to the right of the last point, at a distance that grows with
            // the line width.
            const QPointF kde = line.back() + QPointF(sirka * 1.5, -sirka * 1.5);
            p.drawText(kde, it->pismeno);
        }
    }
    // Start and target: the red diamonds of the window, drawn larger.
    if (!trasy.empty() && trasy.front().trasa) {
        const double r = sirka * 2.5;
        p.setPen(QPen(Qt::red, sirka / 2));
        p.setBrush(Qt::NoBrush);
        // The markers come from the first route alone and are drawn after all the lines, so none
        // covers them.
        for (TPoint b : {trasy.front().trasa->GETSTARTPOINT(), trasy.front().trasa->GETFINISHPOINT()}) {
            if (b == UNSET_POINT) continue;
            const QPointF c = naStranku(b, cast, cil);
            p.drawPolygon(QPolygonF{c + QPointF(-r, 0), c + QPointF(0, -r), c + QPointF(r, 0), c + QPointF(0, r)});
        }
    }
    p.restore();
}

double kresliTabulku(QPainter& p, QPointF vlevoNahore, const std::vector<std::vector<std::string>>& radky,
                     const std::vector<double>& sirky, const QFont& font, bool hlavicka,
                     const std::vector<bool>& vpravo) {
    p.save();
    // Measured for the painter's device, since a point size covers far more units at 600 per inch
    // than on a screen.
    const double vyska = QFontMetricsF(font, p.device()).height() * 1.15;
    // A column is numeric when its first data cell is: its heading is then right-aligned too.
    auto numeric = [](const std::string& s) { return !s.empty() && (std::isdigit(static_cast<unsigned char>(s[0])) || s[0] == '-' || s[0] == '+'); };
    // Without data rows the heading itself is examined, so a lone heading needs vpravo to be
    // aligned like the rows drawn in a later call.
    const size_t prvni = hlavicka && radky.size() > 1 ? 1 : 0;
    double y = vlevoNahore.y();
    for (size_t r = 0; r < radky.size(); ++r) {
        QFont f = font;
        const bool nadpis = hlavicka && r == 0;
        f.setBold(nadpis);
        p.setFont(f);
        double x = vlevoNahore.x();
        for (size_t c = 0; c < radky[r].size() && c < sirky.size(); ++c) {
            // An entry in vpravo decides; columns beyond its end are guessed from their first data
            // cell, and column 0 is then left-aligned even if it holds numbers.
            const bool cislo = c < vpravo.size() ? vpravo[c]
                                                 : c > 0 && c < radky[prvni].size() && numeric(radky[prvni][c]);
            const QRectF cell(x + mm(0.8), y, sirky[c] - mm(1.6), vyska);
            // A number is never cut (a shortened "-1…69" reads as another number); text is.
            const QString text = QString::fromStdString(radky[r][c]);
            // A heading may be shortened even above numbers. The metrics use the painter's current
            // font, so a bold heading is measured in bold.
            const QString s = cislo && !nadpis ? text
                                               : QFontMetricsF(p.font(), p.device())
                                                     .elidedText(text, Qt::ElideMiddle, cell.width());
            p.drawText(cell, (cislo ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, s);
            x += sirky[c];
        }
        y += vyska;
        if (nadpis) {
            p.setPen(QPen(Qt::black, mm(0.15)));
            p.drawLine(QPointF(vlevoNahore.x(), y), QPointF(x, y));
        }
    }
    p.restore();
    return y - vlevoNahore.y();
}

}  // namespace korvalin
