/*
 * Writes PDF reports and overviews into a temporary folder, then reads them back as text or as a
 * rendered page. The expected lines come from functions such as SOUHRN, USEKY and POROVNANI,
 * called with the same project, so most figures need not be copied into the tests. ReportFixture
 * holds the project, the map and a second route; vstup() prices the routes and gathers them into
 * the input for zapisZpravu. An empty string returned from writing means success, otherwise it is
 * the message for the user.
 */
#include "pdftools.h"

#include "core/project.h"
#include "core/model/cislo.h"
#include "core/report/porovnani.h"
#include "core/report/souhrn.h"
#include "core/search/citlivost.h"
#include "print/prehled.h"
#include "print/zprava.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>
#include <gtest/gtest.h>

using namespace korvalin;

namespace {

// A 600 x 400 map at 1:50000 and 100 DPI with a river and a city, the student's route of
// three segments and a version beside it.
struct ReportFixture : ::testing::Test {
    // The input made by vstup() keeps pointers to the state and the routes, so these members have
    // to outlive every report written from it.
    Project p{600, 400};
    TState& state = p.state;
    QTemporaryDir dir;
    QImage mapa{600, 400, QImage::Format_RGB32};
    std::unique_ptr<TTrasa> verze;

    void SetUp() override {
        mapa.fill(QColor(235, 235, 220));
        state.MPROF->MERITKO = 50000;
        state.MPROF->DPI = 100;
        state.DBREKY->SETRECORD({0, 150}, {599, 160}, 6, "reka");
        state.DBCITY->SETRECORD({250, 200}, 4, 7, false, "mesto");
        TTrasa& r = *state.DBCESTA;
        r.SETSTARTPOINT("100, 100");
        r.SETFINISHPOINT("450, 300");
        r.SETCESTA({200, 120}, "");
        r.SETCESTA({300, 220}, "přes město");
        r.SETCESTA({450, 300}, "");
        // Filled field by field, not through SETCESTA: the version runs (100, 100), (450, 100),
        // (450, 300), with PTRASA counted from 1. It shares start and target with the student's
        // route but leaves its line between them, which the colour test relies on.
        verze = std::make_unique<TTrasa>(state);
        verze->SPOINT = {100, 100};
        verze->FPOINT = {450, 300};
        verze->PTRASA[1].RCESTA = {450, 100};
        verze->PTRASA[2].RCESTA = {450, 300};
        verze->IDTRS = 2;
    }
    // Puts the student's route first as A and the version, if wanted, second as B. The order
    // matters, because tests read trasy[0] as A and trasy[1] as B.
    TZpravaVstup vstup(bool sVerzi) {
        TZpravaVstup v{&state, mapa, QStringLiteral("mapa.png"), {}, ","};
        v.trasy.push_back({"A", "", barvaTrasy(0), state.DBCESTA.get(), OCENTRASU(*state.DBCESTA, *state.MPROF).celkem});
        if (sVerzi) {
            const auto ceny = OCENTRASY(state, {verze.get()});
            v.trasy.push_back({"B", "b.mpt", barvaTrasy(1), verze.get(), ceny[0].celkem});
        }
        return v;
    }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};

}  // namespace

TEST_F(ReportFixture, SummaryAndSegmentsReadBackEqualThePanelsTexts) {
    TMapaNaStrance m;
    ASSERT_EQ(zapisZpravu(vstup(true), path("z.pdf"), {}, &m), QString());
    expectQpdfCheck(path("z.pdf"));

    const QStringList page1 = pdfLines(path("z.pdf"), 1);
    EXPECT_TRUE(holds(page1, "Mapa: mapa.png"));
    EXPECT_TRUE(holds(page1, "B – verze trasy (b.mpt)"));
    EXPECT_TRUE(holds(page1, "Měřítko 1 : 50000, 100 DPI"));
    // The bar under the map stands for a round length: "500 m", "2 km".
    EXPECT_FALSE(page1.filter(QRegularExpression(QStringLiteral("^\\s*[125]0* k?m\\s*$"))).isEmpty())
        << page1.join("\n").toStdString();

    const QStringList text = pdfLines(path("z.pdf"));
    for (const std::string& line : SOUHRN(*state.DBCESTA, *state.MPROF, ","))
        EXPECT_TRUE(holds(text, line)) << line;
    for (const auto& row : USEKY(*state.DBCESTA, *state.MPROF, ",")) {
        // The row is looked up as one piece, so its cells have to stand side by side and in this
        // order; finding each cell somewhere in the text would prove less.
        std::string joined;
        for (const auto& cell : row) joined += cell + " ";
        EXPECT_TRUE(holds(text, joined)) << joined;
    }
    const auto v = vstup(true);
    for (const std::string& line : POROVNANI({{"A", v.trasy[0].polozky}, {"B", v.trasy[1].polozky}}, ","))
        EXPECT_TRUE(holds(text, line)) << line;
    EXPECT_TRUE(holds(text, "Korvalin 1.0"));
}

// The route found is named as the window names it: proven, or found with how far off it may be.
TEST_F(ReportFixture, TheRouteFoundIsNamedAsInTheWindow) {
    // `other` is wording of the opposite case: a proven route must not be headed as merely found,
    // nor an unproven one marked (ověřeno). The second result has a lower bound of 0.5 under its
    // total of 1, so a gap remains.
    struct Case { bool overeno; double dolniMez; const char* heading; const char* other; } cases[] = {
        {true, 0, "Srovnání s nejlevnější trasou:", "nalezenou"},
        {false, 0.5, "Srovnání s nejlevnější nalezenou trasou:", "(ověřeno)"},
    };
    for (const Case& c : cases) {
        TVysledekHledani vysledek;
        vysledek.stav = TStavHledani::Nalezeno;
        vysledek.overeno = c.overeno;
        vysledek.celkem = 1;
        vysledek.dolniMez = c.dolniMez;
        TZpravaVstup v = vstup(false);
        // The drawn route and its prices are the fixture's version; vysledek has a made-up total
        // of 1 and serves the naming. The input points to vysledek, so the report has to be
        // written within this pass of the loop.
        v.trasy.push_back({"N", "", barvaNalezene(), verze.get(), OCENTRASY(state, {verze.get()})[0].celkem, &vysledek});
        ASSERT_EQ(zapisZpravu(v, path("n.pdf")), QString());
        const QStringList text = pdfLines(path("n.pdf"));
        const TPopisNalezene popis = POPISVYSLEDKU(vysledek, ",");
        EXPECT_TRUE(holds(pdfLines(path("n.pdf"), 1), "N – " + popis.nazev)) << c.heading;
        for (const std::string& line : NALEZENARADKY(popis)) EXPECT_TRUE(holds(text, line)) << line;
        EXPECT_TRUE(holds(text, c.heading));
        EXPECT_FALSE(holds(text, c.other)) << c.other;
    }
}

TEST_F(ReportFixture, FirstPageShowsTheRoutesInTheirColours) {
    TMapaNaStrance m;
    ASSERT_EQ(zapisZpravu(vstup(true), path("z.pdf"), {}, &m), QString());
    constexpr int dpi = 100;
    const QImage page = renderPage(path("z.pdf"), 1, dpi, dir.path());
    ASSERT_FALSE(page.isNull());
    // Device units of the area start at the 15 mm margin.
    auto at = [&](TPoint mapPoint) {
        // naStranku places the point within the page's area, using the cast and cil that the
        // writing filled into `m`. Adding the margin and scaling from TISK_DPI to 100 DPI gives
        // the pixel; the margin alone makes 15 / 25.4 * 100 = 59 pixels.
        const QPointF d = naStranku(mapPoint, m.cast, m.cil) + QPointF(mm(15), mm(15));
        return page.pixelColor(int(std::lround(d.x() * dpi / TISK_DPI)), int(std::lround(d.y() * dpi / TISK_DPI)));
    };
    // Drawing and rendering may shift a colour a little, so the three channel differences together
    // may reach 39: 13 in each channel passes, 14 in each makes 42 and fails.
    auto near = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 40;
    };
    // (150, 110) is the middle of A's first segment and (450, 200) the middle of B's second one.
    // (550, 50) lies away from both routes, the river and the city, so the plain map colour has to
    // show there.
    const QColor a = at({150, 110}), b = at({450, 200}), map = at({550, 50});
    EXPECT_TRUE(near(a, barvaTrasy(0))) << a.name().toStdString();
    EXPECT_TRUE(near(b, barvaTrasy(1))) << b.name().toStdString();
    EXPECT_TRUE(near(map, QColor(235, 235, 220))) << map.name().toStdString();
}

TEST_F(ReportFixture, LongRouteRunsOnOverFurtherPages) {
    // The added points zigzag between y = 50 and y = 350. Their x follows the current size, from
    // 109 at size 3 to 547 at size 149, and so stays inside the 600 pixel wide map.
    TTrasa& r = *state.DBCESTA;
    while (r.GETSIZE() < 150) r.SETCESTA({100 + r.GETSIZE() * 3, r.GETSIZE() % 2 ? 50 : 350}, "");
    ASSERT_EQ(zapisZpravu(vstup(false), path("dlouha.pdf")), QString());
    expectQpdfCheck(path("dlouha.pdf"));
    const QStringList text = pdfLines(path("dlouha.pdf"));
    EXPECT_TRUE(holds(text, "strana 4 z 4"));
    const auto rows = USEKY(r, *state.MPROF, ",");
    // Index 150 needs at least 151 rows, one more than there are segments, so the samples start at
    // 1 and reach the last segment.
    for (size_t i : {size_t(1), size_t(30), size_t(31), size_t(111), size_t(150)}) {
        std::string joined;
        for (const auto& cell : rows[i]) joined += cell + " ";
        EXPECT_TRUE(holds(text, joined)) << joined;
    }
}

TEST_F(ReportFixture, CancelledOrUnwritableReportLeavesTheOldFile) {
    QFile old(path("z.pdf"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("stará zpráva");
    old.close();
    int calls = 0;
    // The callback agrees at its first call and refuses at the second, so the writing stops after
    // it has begun. A report written straight into z.pdf could by then have destroyed the old
    // content.
    EXPECT_EQ(zapisZpravu(vstup(false), path("z.pdf"), [&](int) { return ++calls < 2; }), QStringLiteral("Zrušeno."));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(old.readAll()), QStringLiteral("stará zpráva"));
    old.close();

    const QString chyba = zapisZpravu(vstup(false), path("chybi/z.pdf"));
    EXPECT_TRUE(chyba.contains(QStringLiteral("nelze zapsat"))) << chyba.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path("chybi/z.pdf")));
}

// The largest project: a 4000 x 4000 map and a route of 400 segments (the time is measured
// by bench_report).
TEST(ReportSize, FullMapAndFullRouteStayUnder15MB) {
    Project p{4000, 4000};
    p.state.MPROF->MERITKO = 50000;
    p.state.MPROF->DPI = 100;
    QImage mapa(4000, 4000, QImage::Format_RGB32);
    for (int y = 0; y < 4000; ++y) {
        auto* line = reinterpret_cast<QRgb*>(mapa.scanLine(y));
        // A flat colour would compress to almost nothing and the size limit would prove little.
        // The channels stay within a byte: red ends at 120 + 119 = 239, green at 160 + 89 = 249,
        // blue at 90 + 59 = 149.
        for (int x = 0; x < 4000; ++x) line[x] = qRgb(120 + (x * 7 + y * 3) % 120, 160 + (x ^ y) % 90, 90 + (x * y) % 60);
    }
    TTrasa& r = *p.state.DBCESTA;
    r.SETSTARTPOINT("10, 10");
    // With 400 segments the last x is 10 + 400 * 9 = 3610, still on the map, while each segment
    // crosses nearly its whole height.
    for (int i = 1; i <= MAXT; ++i) r.SETCESTA({10 + i * 9, i % 2 ? 3990 : 10}, "");
    ASSERT_EQ(r.GETSIZE(), MAXT);
    QTemporaryDir dir;
    TZpravaVstup v{&p.state, mapa, QStringLiteral("velka.png"), {}, ","};
    v.trasy.push_back({"A", "", barvaTrasy(0), &r, OCENTRASU(r, *p.state.MPROF).celkem});
    ASSERT_EQ(zapisZpravu(v, dir.filePath("velka.pdf")), QString());
    EXPECT_LE(QFileInfo(dir.filePath("velka.pdf")).size(), 15 * 1000 * 1000);
}

// Figures far beyond a lesson's: the font gets smaller, a number is never cut.
TEST_F(ReportFixture, OverviewCellsHoldHugeFiguresWhole) {
    // The parts are all positive and the total is negative, so it cannot be their sum: the
    // overview has to print the figures as they are handed over.
    const TPolozky velke{.delka = 1234567.891, .a = 617283.946, .b = 98765432.125, .c = 4444444.444,
                         .d = 55555555.5, .e = 666666.666, .f = 7777777.777, .g = 88888888.8,
                         .h = 999999999.999, .celkem = -1234567890.125};
    TPrehledVstup v{&state, mapa, QStringLiteral("mapa.png"), {}, ",", {}};
    v.trasy.push_back({QStringLiteral("velká.mpt"), state.DBCESTA.get(), velke});
    v.trasy.push_back({QStringLiteral("malá.mpt"), verze.get(), TPolozky{.a = 1, .celkem = 1}});
    ASSERT_EQ(zapisPrehled(v, path("p.pdf")), QString());
    const QString text = pdfLines(path("p.pdf")).join(QLatin1Char('\n'));
    EXPECT_FALSE(text.contains(QStringLiteral("…"))) << text.toStdString();
    for (double x : {velke.delka, velke.a, velke.b, velke.c, velke.d, velke.e, velke.f, velke.g, velke.h, velke.celkem})
        EXPECT_TRUE(text.contains(QString::fromStdString(CASTKATEXT(x, ",")))) << CASTKATEXT(x, ",") << '\n'
                                                                               << text.toStdString();
}

// The project's prices are named after the summary, and a sensitivity computed for the
// project gets a last page: its words, the chart and the table of intervals.
TEST_F(ReportFixture, PriceListAndSensitivityPage) {
    state.MPROF->CENAREKY = 3.5;
    THledani h(state);
    // CITLIVOST takes the price as an index, which is the distance of cenaJmenem's pointer from
    // the start of the table CENY(). This holds only for a name found in that table.
    const size_t cena = size_t(cenaJmenem("CENAREKY") - CENY().data());
    std::vector<TPoint> student;
    // Segments count from 1 and each holds its end point, so the list becomes (200, 120), (300,
    // 220), (450, 300); the start is passed separately.
    for (int i = 1; i <= state.DBCESTA->GETSIZE(); ++i) student.push_back(state.DBCESTA->PTRASA[size_t(i)].RCESTA);
    const TCitlivost c = CITLIVOST(h, cenikProfilu(*state.MPROF), cena, 0, 14, state.DBCESTA->GETSTARTPOINT(),
                                   state.DBCESTA->GETFINISHPOINT(), student, {});
    ASSERT_EQ(c.stav, TStavHledani::Nalezeno) << c.chyba;
    TZpravaVstup v = vstup(false);
    // One input is written twice and only the sensitivity pointer changes in between, so the
    // heading missing from bez.pdf at the end shows that the extra page depends on it.
    ASSERT_EQ(zapisZpravu(v, path("bez.pdf")), QString());
    v.citlivost = &c;
    ASSERT_EQ(zapisZpravu(v, path("s.pdf")), QString());
    expectQpdfCheck(path("s.pdf"));

    const QStringList page2 = pdfLines(path("s.pdf"), 2);
    for (const std::string& line : CENIKPROJEKTU(*state.MPROF, ",")) EXPECT_TRUE(holds(page2, line)) << line;
    const QStringList last = pdfLines(path("s.pdf"), 3);  // three segments: the summary's page holds them
    EXPECT_TRUE(holds(last, TEXTYCITLIVOSTI().nadpis)) << last.join("\n").toStdString();
    for (const std::string& line : CITLIVOSTPOPIS(c, ",")) EXPECT_TRUE(holds(last, line)) << line;
    for (const auto& row : CITLIVOSTTABULKA(c, ",")) {
        std::string joined;
        for (const auto& cell : row) joined += cell + " ";
        EXPECT_TRUE(holds(last, joined)) << joined;
    }
    EXPECT_TRUE(holds(last, OSACENY(c)));
    EXPECT_FALSE(holds(pdfLines(path("bez.pdf")), TEXTYCITLIVOSTI().nadpis));
}
