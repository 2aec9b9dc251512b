#include "print/prehled.h"

#include "core/model/state.h"
#include "core/report/porovnani.h"

#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace korvalin {

QString zapisPrehled(const TPrehledVstup& v, const QString& path, const std::function<bool(int)>& progress) {
    if (!v.state || v.mapa.isNull()) return QStringLiteral("Přehled nelze vytvořit: chybí mapa.");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("Soubor „%1“ nelze zapsat: %2").arg(path, file.errorString());
    QPdfWriter writer(&file);
    const QRectF plocha = nastavStranku(writer, QStringLiteral("Korvalin – přehled tras")).plocha;

    std::vector<TSloupec> sloupce;
    for (const auto& t : v.trasy) sloupce.push_back({t.soubor.toStdString(), t.polozky});
    const auto radky = PREHLED(sloupce, v.sep, v.reference);
    const std::vector<size_t> poradi = PORADI(sloupce);

    // The thumbnail: the whole map with its criteria, scaled once and shared by every row.
    const double nahledSirka = mm(30);
    const QSize mapa = v.mapa.size();
    const double nahledVyska = std::min(mm(30), nahledSirka * mapa.height() / mapa.width());
    const double k = std::min(nahledSirka / mapa.width(), nahledVyska / mapa.height());
    const QRectF nahledRam(0, 0, mapa.width() * k, mapa.height() * k);
    const QImage nahled = mapaSKriterii(v.mapa, QRect(QPoint(0, 0), mapa), *v.state)
                              .scaled(int(nahledRam.width() / 4), int(nahledRam.height() / 4),
                                      Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (progress && !progress(30)) return QStringLiteral("Zrušeno.");

    const double radek = std::max(nahledRam.height(), mm(10)) + mm(3);
    const double hlavicka = mm(22);
    const int naStranu = std::max(1, int((plocha.height() - hlavicka - mm(8)) / radek));
    const int tras = int(poradi.size());
    const int stran = std::max(1, (tras + naStranu - 1) / naStranu);

    const int cisel = int(radky.front().size()) - 2;
    const double cislo = cisel > 10 ? mm(10.5) : mm(11.5);
    std::vector<double> sirky{mm(11), plocha.width() - nahledSirka - mm(2) - mm(11) - cisel * cislo};
    for (int i = 0; i < cisel; ++i) sirky.push_back(cislo);
    const QFont font = tiskoveFont(6.5);

    QPainter p;
    if (!p.begin(&writer)) return QStringLiteral("Soubor „%1“ nelze zapsat.").arg(path);
    for (int strana = 1; strana <= stran; ++strana) {
        if (strana > 1) writer.newPage();
        p.setFont(tiskoveFont(14, true));
        p.drawText(QRectF(plocha.left(), plocha.top(), plocha.width(), mm(8)), Qt::AlignLeft,
                   QStringLiteral("Přehled tras"));
        p.setFont(tiskoveFont(9));
        p.drawText(QRectF(plocha.left(), plocha.top() + mm(8), plocha.width(), mm(5)), Qt::AlignLeft,
                   QStringLiteral("Mapa: %1; seřazeno podle celkové ceny (mil. Kč), délka v km")
                       .arg(QFileInfo(v.mapaSoubor).fileName()));
        const double x = plocha.left() + nahledSirka + mm(2);
        double y = plocha.top() + hlavicka - mm(6);
        kresliTabulku(p, QPointF(x, y), {radky.front()}, sirky, font);
        y += mm(6);
        for (int i = (strana - 1) * naStranu; i < std::min(tras, strana * naStranu); ++i) {
            const TPrehledTrasa& t = v.trasy[poradi[size_t(i)]];
            const QRectF ram = nahledRam.translated(plocha.left(), y);
            p.drawImage(ram, nahled);
            p.setPen(QPen(Qt::gray, mm(0.1)));
            p.drawRect(ram);
            kresliTrasy(p, QRect(QPoint(0, 0), mapa), ram, {{t.trasa, barvaTrasy(0), QString()}}, mm(0.45));
            p.setPen(Qt::black);
            kresliTabulku(p, QPointF(x, y), {radky[size_t(i) + 1]}, sirky, font, false);
            y += radek;
        }
        kresliPaticku(p, plocha, strana, stran);
        if (progress && !progress(30 + 70 * strana / stran)) return QStringLiteral("Zrušeno.");
    }
    if (!p.end()) return QStringLiteral("Soubor „%1“ nelze zapsat.").arg(path);
    if (!file.commit()) return QStringLiteral("Soubor „%1“ nelze zapsat: %2").arg(path, file.errorString());
    return {};
}

}  // namespace korvalin
