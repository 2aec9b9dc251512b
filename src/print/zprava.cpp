/*
 * Lays out the project report page by page and paints it, either with a painter the caller has
 * already begun or into a PDF file that is committed only at the very end. The file route sets up
 * the page and the painter, then hands over to the same painting function the caller could use
 * directly. Text blocks on page 2 and after are stacked by height: a helper returns how far it
 * reached and the next block starts from there. An empty string means success all the way up; any
 * other text ends the work and goes to the caller as the reason.
 */
#include "print/zprava.h"

#include "print/citlivostgraf.h"

#include "core/model/state.h"
#include "core/model/cislo.h"
#include "core/model/kalibrace.h"
#include "core/report/porovnani.h"
#include "core/report/souhrn.h"
#include "core/report/prezentace.h"
#include "core/report/srovnani.h"

#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <cmath>

namespace korvalin {

namespace {

constexpr int RADKU_USEKU = 80;  // segment rows per page after the first table page

QString zrusenoText() { return QStringLiteral("Zrušeno."); }

// Without a usable scale or DPI only the message is printed, since no length can be worked out;
// when MERITKOBAR finds no fitting length, nothing is drawn. The painter's state is saved, so each
// early return has to restore it.
void kresliMeritko(QPainter& p, const TProfil& profil, const QRect& cast, const QRectF& cil, QPointF kde) {
    p.save();
    p.setFont(tiskoveFont(8));
    if (profil.MERITKO <= 0 || profil.DPI <= 0) {
        p.drawText(kde + QPointF(0, mm(4)), QString::fromStdString(MERITKOZPRAVY(profil)));
        p.restore();
        return;
    }
    // The same round lengths as the window's bar, from a fifth to a half of the map's width.
    const auto meritko =
        MERITKOBAR(profil.MERITKO, profil.DPI, cil.width() / cast.width(), cil.width() / 5, cil.width() / 2);
    if (!meritko) {
        p.restore();
        return;
    }
    const double delka = meritko->delka;
    const QRectF bar(kde.x(), kde.y() + mm(1), delka, mm(1.5));
    p.setPen(QPen(Qt::black, mm(0.2)));
    // The left half is filled and the outline spans the whole length, so the bar's middle can be
    // read as well.
    p.fillRect(QRectF(bar.left(), bar.top(), delka / 2, bar.height()), Qt::black);
    p.setBrush(Qt::NoBrush);
    p.drawRect(bar);
    p.drawText(QPointF(bar.right() + mm(2), bar.bottom()), QString::fromStdString(meritko->popis));
    p.drawText(QPointF(bar.left(), bar.bottom() + mm(4)), QString::fromStdString(MERITKOZPRAVY(profil)));
    p.restore();
}

// Returns the height used, from kde down to the next free baseline: one ascent plus a line spacing
// per row. An empty list therefore still returns the ascent, not 0. Metrics come from the
// painter's device, so the spacing fits its resolution.
double kresliRadky(QPainter& p, QPointF kde, const std::vector<std::string>& radky, const QFont& font) {
    p.setFont(font);
    const double vyska = QFontMetricsF(font, p.device()).lineSpacing();
    double y = kde.y() + QFontMetricsF(font, p.device()).ascent();
    for (const std::string& r : radky) {
        p.drawText(QPointF(kde.x(), y), QString::fromStdString(r));
        y += vyska;
    }
    return y - kde.y();
}

// Fills m with the map part and the rectangle it takes on the page. The headings use the top 19 mm
// and 42 mm stay free below the map: with four routes the legend takes 4 mm of gap, 4 × 5 mm of
// rows and the start and target row, about 29 mm.
void stranaMapy(QPainter& p, const TZpravaVstup& v, const QRectF& plocha, TMapaNaStrance& m) {
    const TState& s = *v.state;
    p.setFont(tiskoveFont(14, true));
    p.drawText(QRectF(plocha.left(), plocha.top(), plocha.width(), mm(8)), Qt::AlignLeft | Qt::AlignTop,
               QString::fromStdString(TEXTYZPRAVY().nadpis));
    p.setFont(tiskoveFont(9));
    p.drawText(QRectF(plocha.left(), plocha.top() + mm(8), plocha.width(), mm(5)), Qt::AlignLeft,
               QString::fromStdString(MAPAZPRAVY(v.mapaSoubor.toStdString())));
    p.setFont(tiskoveFont(7.5));
    p.drawText(QRectF(plocha.left(), plocha.top() + mm(13), plocha.width(), mm(5)), Qt::AlignLeft,
               QString::fromStdString(KRITERIAZPRAVY(s)));

    // The map area: the width of the page, down to the legend.
    const QRectF oblast(plocha.left(), plocha.top() + mm(19), plocha.width(), plocha.height() - mm(19 + 42));
    std::vector<const TTrasa*> trasy;
    for (const auto& t : v.trasy) trasy.push_back(t.trasa);
    m.cast = castMapy(v.mapa.size(), trasy, oblast.width() / oblast.height());
    // Device units per map pixel. The smaller ratio keeps the whole part inside the area
    // undistorted: a 500 × 400 part in an area of 2000 × 1000 units gets min(4, 2.5) = 2.5 and
    // fills 1250 × 1000.
    const double k = std::min(oblast.width() / m.cast.width(), oblast.height() / m.cast.height());
    m.cil = QRectF(oblast.left(), oblast.top(), m.cast.width() * k, m.cast.height() * k);
    p.drawImage(m.cil, mapaSKriterii(v.mapa, m.cast, s));
    p.setPen(QPen(Qt::black, mm(0.2)));
    p.drawRect(m.cil);

    // A single route gets no letter on the map, as there is nothing to tell it from. A found route
    // is dashed, here and in the legend alike.
    std::vector<TKreslenaTrasa> kreslene;
    for (const auto& t : v.trasy)
        kreslene.push_back({t.trasa, t.barva, v.trasy.size() > 1 ? t.pismeno : QString(),
                            t.nalezena ? Qt::DashLine : Qt::SolidLine});
    kresliTrasy(p, m.cast, m.cil, kreslene, mm(0.8));

    // Legend and scale bar under the map.
    double y = m.cil.bottom() + mm(4);
    p.setFont(tiskoveFont(8.5));
    for (size_t i = 0; i < v.trasy.size(); ++i) {
        const TTiskTrasa& t = v.trasy[i];
        p.setPen(QPen(t.barva, mm(0.8), t.nalezena ? Qt::DashLine : Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(plocha.left(), y + mm(2)), QPointF(plocha.left() + mm(10), y + mm(2)));
        p.setPen(Qt::black);
        // The first place decides before the found mark does, so the order of v.trasy matters.
        const TDruhTrasy druh = i == 0 ? TDruhTrasy::Studenta : t.nalezena ? TDruhTrasy::Nalezena : TDruhTrasy::Verze;
        const std::string nazev = t.nalezena ? POPISVYSLEDKU(*t.nalezena, v.sep).nazev : std::string();
        p.drawText(QPointF(plocha.left() + mm(13), y + mm(3)),
                   QString::fromStdString(LEGENDATRASY(t.pismeno.toStdString(), druh, t.soubor.toStdString(), nazev)));
        y += mm(5);
    }
    p.setPen(QPen(Qt::red, mm(0.4)));
    const QPointF c(plocha.left() + mm(5), y + mm(2));
    const double r = mm(1.6);
    p.drawPolygon(QPolygonF{c + QPointF(-r, 0), c + QPointF(0, -r), c + QPointF(r, 0), c + QPointF(0, r)});
    p.setPen(Qt::black);
    p.drawText(QPointF(plocha.left() + mm(13), y + mm(3)), QString::fromStdString(TEXTYZPRAVY().startCil));
    kresliMeritko(p, *s.MPROF, m.cast, m.cil, QPointF(plocha.left() + plocha.width() / 2, m.cil.bottom() + mm(3)));
}

// Checked by both entry points before anything else, so the painting code may dereference state,
// its profile and the first route freely.
bool lzeZpravu(const TZpravaVstup& v) {
    return v.state && v.state->MPROF && !v.trasy.empty() && v.trasy.front().trasa && !v.mapa.isNull();
}

QString chybiZprava() { return QString::fromStdString(TEXTYZPRAVY().chybi); }

}  // namespace

QString kresliZpravu(QPainter& p, const std::function<bool()>& novaStrana, const TZpravaVstup& v,
                     const QRectF& plocha, const std::function<bool(int)>& progress, TMapaNaStrance* mapaNaStrance) {
    auto dal = [&](int pct) { return !progress || progress(pct); };
    if (!lzeZpravu(v)) return chybiZprava();
    const QString nelze = QStringLiteral("Zprávu nelze dokončit.");

    const TTrasa& hlavni = *v.trasy.front().trasa;
    const auto useky = USEKY(hlavni, *v.state->MPROF, v.sep);
    // Page 2 holds the summary and the first rows of segments; further pages the rest.
    constexpr int naDruhe = 30;
    // Row 0 of useky is the heading, hence the - 1.
    const int zbyva = std::max(0, int(useky.size()) - 1 - naDruhe);
    const bool sCitlivosti = v.citlivost && !v.citlivost->useky.empty();
    const bool seScenari = v.scenare && !v.scenare->scenare.empty();
    // The page count is needed before page 1 is finished, as its footer prints it, so it must
    // agree with the loop that paints the table. With 130 segments zbyva is 100, which rounds up
    // to 2 further pages, 4 in all, or 5 with the sensitivity or scenarios page.
    const int stran = 2 + (zbyva + RADKU_USEKU - 1) / RADKU_USEKU + (sCitlivosti || seScenari ? 1 : 0);

    if (!dal(5)) return zrusenoText();
    TMapaNaStrance m;
    stranaMapy(p, v, plocha, m);
    kresliPaticku(p, plocha, 1, stran);
    // Handed over as soon as page 1 is painted, so it is filled even if a later page is cancelled.
    if (mapaNaStrance) *mapaNaStrance = m;
    if (!dal(40)) return zrusenoText();

    if (!novaStrana()) return nelze;
    p.setPen(Qt::black);
    p.setFont(tiskoveFont(14, true));
    p.drawText(QRectF(plocha.left(), plocha.top(), plocha.width(), mm(8)), Qt::AlignLeft | Qt::AlignTop,
               QString::fromStdString(TEXTYZPRAVY().souhrn));
    const QFont pevne = tiskoveFontPevne(7.5);
    const double vlevo = kresliRadky(p, plocha.topLeft() + QPointF(0, mm(10)), SOUHRN(hlavni, *v.state->MPROF, v.sep), pevne);
    // vyska is measured from 10 mm below the page top, where both columns start. Blocks below
    // start at 14 mm + vyska, which leaves 4 mm between them: after 60 mm of columns the next
    // block starts at 74 mm, and if it is 20 mm high, vyska becomes 84 mm and the one after starts
    // at 98 mm.
    double vyska = vlevo;
    if (v.trasy.size() > 1) {
        std::vector<TSloupec> sloupce;
        std::vector<std::string> pod;
        for (const auto& t : v.trasy) {
            sloupce.push_back({t.pismeno.toStdString(), t.polozky});
            if (!t.nalezena) continue;
            const auto nalezena = NALEZENARADKY(POPISVYSLEDKU(*t.nalezena, v.sep));
            pod.insert(pod.end(), nalezena.begin(), nalezena.end());
        }
        std::vector<std::string> radky = POROVNANI(sloupce, v.sep);
        if (!pod.empty()) radky.emplace_back();
        radky.insert(radky.end(), pod.begin(), pod.end());
        // The taller column decides where the blocks across the page begin.
        vyska = std::max(vyska, kresliRadky(p, plocha.topLeft() + QPointF(plocha.width() / 2, mm(10)), radky, pevne));
    }

    // Across the page under both columns: its lines are wider than the summary's.
    if (const auto cenik = CENIKPROJEKTU(*v.state->MPROF, v.sep); !cenik.empty())
        vyska += mm(4) + kresliRadky(p, plocha.topLeft() + QPointF(0, mm(14) + vyska), cenik, pevne);

    // Against the route found: the losses in words and the segments that lose most, as in the window.
    for (const auto& t : v.trasy) {
        if (!t.nalezena) continue;
        const auto radky = ZTRATYPROTINALEZENE(SROVNANI(v.trasy.front().polozky, t.polozky), t.nalezena->overeno,
                                               OCENTRASU(hlavni, *v.state->MPROF).useky, BODYTRASY(hlavni), v.sep);
        vyska += mm(4) + kresliRadky(p, plocha.topLeft() + QPointF(0, mm(14) + vyska), radky, pevne);
        // Only the first found route in the list is compared.
        break;
    }

    // The segment table: number, start, end, length and the items a–h.
    std::vector<double> sirky{mm(10), mm(22), mm(22), mm(16)};
    // The first four columns take 70 mm together; the eight items share the rest equally.
    for (int i = 0; i < 8; ++i) sirky.push_back((plocha.width() - mm(70)) / 8);
    const QFont tabulka = tiskoveFont(6.5);
    double y = plocha.top() + mm(14) + vyska;
    p.setFont(tiskoveFont(10, true));
    p.drawText(QPointF(plocha.left(), y), QString::fromStdString(TEXTYZPRAVY().useky));
    y += mm(2);
    size_t od = 1;
    int strana = 2;
    // Paints the heading row again and up to kolik segments from od, at the current y. od moves on
    // by the full kolik even when fewer rows were left, which is what ends the loop below.
    auto blok = [&](size_t kolik) {
        std::vector<std::vector<std::string>> radky{useky.front()};
        for (size_t i = od; i < std::min(useky.size(), od + kolik); ++i) radky.push_back(useky[i]);
        kresliTabulku(p, QPointF(plocha.left(), y), radky, sirky, tabulka);
        od += kolik;
    };
    blok(naDruhe);
    kresliPaticku(p, plocha, strana, stran);
    while (od < useky.size()) {
        // strana is still the page just finished, so the value stays under 95 and below the 96
        // that follows: page 2 of 4 gives 40 + 110 / 4 = 67.
        if (!dal(40 + 55 * strana / stran)) return zrusenoText();
        if (!novaStrana()) return nelze;
        ++strana;
        y = plocha.top();
        blok(RADKU_USEKU);
        kresliPaticku(p, plocha, strana, stran);
    }
    // Sensitivity and scenarios share one page, so it is turned once for both, just as stran
    // counts it.
    if (sCitlivosti || seScenari) {
        if (!dal(96)) return zrusenoText();
        if (!novaStrana()) return nelze;
        ++strana;
    }
    // The scenarios start here: at the page top when they stand alone, otherwise 6 mm below the
    // sensitivity table.
    double yPosledni = plocha.top();
    if (sCitlivosti) {
        const TCitlivost& c = *v.citlivost;
        p.setPen(Qt::black);
        p.setFont(tiskoveFont(14, true));
        p.drawText(QRectF(plocha.left(), plocha.top(), plocha.width(), mm(8)), Qt::AlignLeft | Qt::AlignTop,
                   QString::fromStdString(TEXTYCITLIVOSTI().nadpis));
        double y = plocha.top() + mm(10);
        y += kresliRadky(p, QPointF(plocha.left(), y), CITLIVOSTPOPIS(c, v.sep), tiskoveFont(8));
        y += mm(3);
        kresliCitlivost(p, QRectF(plocha.left(), y, plocha.width(), mm(95)), c, v.sep, tiskoveFont(7), mm(1));
        y += mm(100);
        const auto radky = CITLIVOSTTABULKA(c, v.sep);
        const double w = plocha.width() / 6;
        y += kresliTabulku(p, QPointF(plocha.left(), y), radky, std::vector<double>(6, w), tiskoveFont(7));
        yPosledni = y + mm(6);
    }
    if (seScenari) {
        p.setPen(Qt::black);
        p.setFont(tiskoveFont(12, true));
        p.drawText(QPointF(plocha.left(), yPosledni + mm(4)), QStringLiteral("Scénáře projektu"));
        const auto radky = SCENARETABULKA(*v.scenare, v.sep);
        kresliTabulku(p, QPointF(plocha.left(), yPosledni + mm(6)), radky,
                      {mm(40), mm(32), mm(38), mm(28), mm(40)}, tiskoveFont(7));
    }
    if (sCitlivosti || seScenari) kresliPaticku(p, plocha, strana, stran);
    return {};
}

// An early return leaves the file uncommitted, and QSaveFile then keeps whatever was at path
// before. The painter is declared after the writer and the file, so it is destroyed first, while
// both still exist.
QString zapisZpravu(const TZpravaVstup& v, const QString& path, const std::function<bool(int)>& progress,
                    TMapaNaStrance* mapaNaStrance) {
    if (!lzeZpravu(v)) return chybiZprava();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("Soubor „%1“ nelze zapsat: %2").arg(path, file.errorString());
    QPdfWriter writer(&file);
    const TStranka stranka = nastavStranku(writer, QStringLiteral("Korvalin – ") + QFileInfo(v.mapaSoubor).fileName());
    QPainter p;
    if (!p.begin(&writer)) return QStringLiteral("Soubor „%1“ nelze zapsat.").arg(path);
    const QString chyba = kresliZpravu(p, [&writer] { return writer.newPage(); }, v, stranka.plocha, progress,
                                       mapaNaStrance);
    if (!chyba.isEmpty()) return chyba;
    // The painter has to end before the commit, because that is when the PDF's closing data are
    // written.
    if (!p.end()) return QStringLiteral("Soubor „%1“ nelze zapsat.").arg(path);
    // The last chance to cancel: after this call the commit replaces the target.
    if (progress && !progress(100)) return zrusenoText();
    if (!file.commit()) return QStringLiteral("Soubor „%1“ nelze zapsat: %2").arg(path, file.errorString());
    return {};
}

}  // namespace korvalin
