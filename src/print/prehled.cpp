/*
 * Lays out a paged PDF table with a small map picture beside every row. The texts come from
 * PREHLED and are paired by index with a list of routes, references first; the thumbnail size,
 * rows per page and column widths are all settled before the painter opens. Pages are then drawn
 * in turn, and the progress callback can stop the work by returning false. An empty result means
 * success, any other text is the message for the user.
 */
#include "print/prehled.h"

#include "core/model/state.h"
#include "core/report/porovnani.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QTextOption>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>
#include <utility>

namespace korvalin {

QString zapisPrehled(const TPrehledVstup& v, const QString& path, const std::function<bool(int)>& progress) {
    if (!v.state || v.mapa.isNull()) return QStringLiteral("Přehled nelze vytvořit: chybí mapa.");
    // QSaveFile writes to a temporary file until commit, so every early return below leaves an
    // existing file at path as it was. The writer and the painter are declared later and therefore
    // destroyed before it.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("Soubor „%1“ nelze zapsat: %2").arg(path, file.errorString());
    QPdfWriter writer(&file);
    const QRectF plocha = nastavStranku(writer, QStringLiteral("Korvalin – přehled tras")).plocha;

    std::vector<TSloupec> sloupce, reference;
    // Runs parallel to sloupce: the entry at i is the reference index of route i, or -1 for none.
    std::vector<int> kReferenci;
    for (const auto& t : v.trasy) {
        sloupce.push_back({t.soubor.toStdString(), t.polozky});
        kReferenci.push_back(t.reference);
    }
    for (const auto& r : v.reference) reference.push_back({r.soubor.toStdString(), r.polozky});
    // Row 0 is the heading, and the page loop takes row i + 1 for entry i of poradi. Both must
    // therefore keep the same order.
    const auto radky = PREHLED(sloupce, v.sep, reference, kReferenci);
    // The rows under the heading: the references, then the routes by total.
    std::vector<const TPrehledTrasa*> poradi;
    for (const auto& r : v.reference) poradi.push_back(&r);
    for (size_t i : PORADI(sloupce)) poradi.push_back(&v.trasy[i]);

    // The thumbnail: the whole map with its criteria, scaled once and shared by every row.
    const double nahledSirka = mm(30);
    const QSize mapa = v.mapa.size();
    // A 2000 x 1000 map gets a frame 30 mm wide and 15 mm high; a tall map is held to 30 mm in
    // height and becomes narrower instead.
    const double nahledVyska = std::min(mm(30), nahledSirka * mapa.height() / mapa.width());
    const double k = std::min(nahledSirka / mapa.width(), nahledVyska / mapa.height());
    const QRectF nahledRam(0, 0, mapa.width() * k, mapa.height() * k);
    // A quarter of the 600 units per inch, so 150 pixels per inch, keeps the picture small; the
    // routes are drawn over it later as vectors.
    const QImage nahled = mapaSKriterii(v.mapa, QRect(QPoint(0, 0), mapa), *v.state)
                              .scaled(int(nahledRam.width() / 4), int(nahledRam.height() / 4),
                                      Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (progress && !progress(30)) return QStringLiteral("Zrušeno.");

    // The row holds at least 10 mm even beside a very flat thumbnail, so that the wrapped name has
    // room, plus a 3 mm gap.
    const double radek = std::max(nahledRam.height(), mm(10)) + mm(3);
    const double hlavicka = v.reference.empty() ? mm(22) : mm(26);
    // The area is 267 mm high: less a 22 mm heading and 8 mm for the footer, 237 mm remain, and 18
    // mm rows fit 13 times. Fourteen rows then need (14 + 12) / 13 = 2 pages. Both lower limits of
    // 1 avoid a division by zero and a file without a page.
    const int naStranu = std::max(1, int((plocha.height() - hlavicka - mm(8)) / radek));
    const int tras = int(poradi.size());
    const int stran = std::max(1, (tras + naStranu - 1) / naStranu);

    // Every column as wide as its widest cell; the names take the rest and wrap. Huge
    // figures make the font smaller: a number is never cut.
    const double sirkaTabulky = plocha.width() - nahledSirka - mm(2);
    QFont font = tiskoveFont(6.5);
    std::vector<double> sirky(radky.front().size(), 0);
    std::vector<bool> vpravo(sirky.size(), true);
    vpravo[0] = vpravo[1] = false;
    // Widths depend on the font, so they are measured again after each reduction, ten times at
    // most. With 148 mm for the table and 200 mm needed beside the names, the factor is 0.97 * 130
    // / 200 = 0.63, and 6.5 points become about 4.1.
    for (int pokus = 0; pokus < 10; ++pokus) {
        QFont tucne = font;
        tucne.setBold(true);
        const QFontMetricsF pismo(font, &writer), pismoTucne(tucne, &writer);
        double ostatni = 0;
        for (size_t c = 0; c < sirky.size(); ++c) {
            if (c == 1) continue;
            // The heading is drawn in bold, so it is measured in bold.
            double w = pismoTucne.horizontalAdvance(QString::fromStdString(radky.front()[c]));
            for (size_t r = 1; r < radky.size(); ++r)
                w = std::max(w, pismo.horizontalAdvance(QString::fromStdString(radky[r][c])));
            // The 2.2 mm exceed the 0.8 mm that kresliTabulku leaves free on either side of a
            // cell.
            sirky[c] = std::max(w + mm(2.2), c == 0 ? 0.0 : mm(8));
            ostatni += sirky[c];
        }
        sirky[1] = std::max(mm(18), sirkaTabulky - ostatni);
        if (ostatni + sirky[1] <= sirkaTabulky) break;
        font.setPointSizeF(font.pointSizeF() * std::max(0.5, 0.97 * (sirkaTabulky - mm(18)) / ostatni));
    }

    QPainter p;
    if (!p.begin(&writer)) return QStringLiteral("Soubor „%1“ nelze zapsat.").arg(path);
    for (int strana = 1; strana <= stran; ++strana) {
        // The writer starts on its first page; a call before that one would leave it blank.
        if (strana > 1) writer.newPage();
        p.setFont(tiskoveFont(14, true));
        p.drawText(QRectF(plocha.left(), plocha.top(), plocha.width(), mm(8)), Qt::AlignLeft,
                   QStringLiteral("Přehled tras"));
        p.setFont(tiskoveFont(9));
        p.drawText(QRectF(plocha.left(), plocha.top() + mm(8), plocha.width(), mm(5)), Qt::AlignLeft,
                   QStringLiteral("Mapa: %1; seřazeno podle celkové ceny (mil. Kč), délka v km")
                       .arg(QFileInfo(v.mapaSoubor).fileName()));
        if (!v.reference.empty()) {
            p.setFont(tiskoveFont(8));
            p.drawText(QRectF(plocha.left(), plocha.top() + mm(13), plocha.width(), mm(5)), Qt::AlignLeft,
                       QStringLiteral("Rozdíl: celková cena trasy minus cena nejlevnější nalezené trasy "
                                      "(na náhledu čárkovaně) se stejným startem a cílem"));
        }
        const double x = plocha.left() + nahledSirka + mm(2);
        double y = plocha.top() + hlavicka - mm(6);
        kresliTabulku(p, QPointF(x, y), {radky.front()}, sirky, font, true, vpravo);
        y += mm(6);
        for (int i = (strana - 1) * naStranu; i < std::min(tras, strana * naStranu); ++i) {
            const TPrehledTrasa& t = *poradi[size_t(i)];
            // The references were put into poradi first, so the index alone tells them from the
            // routes.
            const bool nalezena = i < int(v.reference.size());
            const QRectF ram = nahledRam.translated(plocha.left(), y);
            p.drawImage(ram, nahled);
            p.setPen(QPen(Qt::gray, mm(0.1)));
            p.drawRect(ram);
            kresliTrasy(p, QRect(QPoint(0, 0), mapa), ram,
                        {{t.trasa, nalezena ? barvaNalezene() : barvaTrasy(0), QString(),
                          nalezena ? Qt::DashLine : Qt::SolidLine}},
                        mm(0.45));
            // The frame's grey pen is still set here, and the table text takes the painter's
            // current pen.
            p.setPen(Qt::black);
            std::vector<std::string> radek1 = radky[size_t(i) + 1];
            // Emptying the name cell keeps kresliTabulku from shortening the name; it is drawn
            // separately below, wrapped over the height of the row.
            const QString nazev = QString::fromStdString(std::exchange(radek1[1], std::string()));
            kresliTabulku(p, QPointF(x, y), {radek1}, sirky, font, false, vpravo);
            QTextOption zalom(Qt::AlignLeft | Qt::AlignTop);
            zalom.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            p.setFont(font);
            p.drawText(QRectF(x + sirky[0] + mm(0.8), y, sirky[1] - mm(1.6), radek - mm(3)), nazev, zalom);
            y += radek;
        }
        kresliPaticku(p, plocha, strana, stran);
        // Drawing takes the share from 30 to 100: after page 1 of 2 this reports 65.
        if (progress && !progress(30 + 70 * strana / stran)) return QStringLiteral("Zrušeno.");
    }
    // Ending the painter completes the PDF, so it must come before the commit that puts the file
    // in place.
    if (!p.end()) return QStringLiteral("Soubor „%1“ nelze zapsat.").arg(path);
    if (!file.commit()) return QStringLiteral("Soubor „%1“ nelze zapsat: %2").arg(path, file.errorString());
    return {};
}

}  // namespace korvalin
