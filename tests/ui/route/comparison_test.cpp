#include "../commands/filewindow.h"

#include "ui/commands/reportcommand.h"
#include "ui/route/cheapestroute.h"
#include "ui/route/comparison.h"
#include "ui/summary/summarypanel.h"
#include "ui/workspace/eventbrowser.h"
#include "core/files/trasasoubor.h"
#include "core/model/cislo.h"
#include "core/report/porovnani.h"
#include "core/report/souhrn.h"
#include "print/stranka.h"

#include "../../print/pdftools.h"

#include <cmath>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QCheckBox>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>

using namespace korvalin;

namespace {

// The sample lesson window: map with criteria, the student's route, the route tab shown,
// and three route files to compare.
struct ComparisonWindow : FileWindow {
    ComparisonWindow() {
        openMap();
        addRecords();
        addRoute(2);
        c().PageControl1->setCurrentIndex(1);
    }
    TComparison& cmp() { return form.comparison(); }
    QString routeFile(const char* name, const char* body) {
        return file(QString::fromLatin1(name), QByteArray("S, 5, 5\r\nF, 290, 190\r\n") + body);
    }
    bool addByMenu(const QString& path) {
        const size_t before = cmp().layers().size();
        dialogs.paths.push_back(path);
        cmp().addAction()->trigger();
        return cmp().layers().size() > before;
    }
    // The usage marks of the three registries, in one list.
    std::vector<int> marks() {
        std::vector<int> out;
        for (TObjects* r : {&state.MESTA, &state.POLZONY, &state.EKNZONY})
            for (int i = 1; i <= r->count(); ++i) out.push_back(r->OBJ(i).USETRASA);
        return out;
    }
    QStringList memo() { return c().Memo1->toPlainText().split(QLatin1Char('\n')); }
    // True when a pixel next to (x, y) on the shown map has the colour.
    bool shownNear(int x, int y, QColor color) {
        const QImage shown = view().image()->grab().toImage();
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (shown.pixelColor(x + dx, y + dy) == color) return true;
        return false;
    }
};

}  // namespace

TEST(Comparison, ThreeLayersAddedHiddenAndRemovedLeaveTheStudentsRouteAlone) {
    ComparisonWindow w;
    const auto routeBefore = routeFileLines(w.state);
    const auto marksBefore = w.marks();
    ASSERT_FALSE(marksBefore.empty());
    const std::vector<std::string> summary = SOUHRN(*w.state.DBCESTA, *w.state.MPROF, QLocale::system().decimalPoint().toStdString());

    // B crosses the city and zones the student's route already counted; C and D run elsewhere.
    ASSERT_TRUE(w.addByMenu(w.routeFile("b.mpt", "U, 150, 100, \r\nU, 290, 190, \r\n")));
    ASSERT_TRUE(w.addByMenu(w.routeFile("c.mpt", "U, 5, 190, \r\nU, 290, 190, \r\n")));
    w.routeFile("d.mpt", "U, 290, 5, \r\nU, 290, 190, \r\n");
    ASSERT_TRUE(w.addByMenu(w.path("d")));  // ".mpt" added
    EXPECT_FALSE(w.addByMenu(w.routeFile("e.mpt", "U, 290, 190, \r\n")));
    EXPECT_EQ(w.notifier.messages.back(), "Porovnat lze nejvýše tři další trasy. Některou nejprve odeberte.");

    const auto& layers = w.cmp().layers();
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_EQ(layers[0].letter + layers[1].letter + layers[2].letter, QStringLiteral("BCD"));
    QStringList memo = w.memo();
    for (size_t i = 0; i < summary.size(); ++i) EXPECT_EQ(memo[qsizetype(i)].toStdString(), summary[i]);
    EXPECT_TRUE(memo.contains(QRegularExpression(QStringLiteral("^ +A +B +C +D$")))) << memo.join("\n").toStdString();
    EXPECT_TRUE(memo.contains(QStringLiteral("Rozdíl proti trase A:")));
    // B over the city counts its inhabitants as A does: a fresh run, not A's used-up marks.
    const QString eRow = memo.filter(QRegularExpression(QStringLiteral("^e "))).first();
    const QStringList e = eRow.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    ASSERT_EQ(e.size(), 5);
    EXPECT_NE(e[2], QStringLiteral("0"));

    // Each shown layer is drawn over the map in its colour, at a pixel on its route.
    EXPECT_TRUE(w.shownNear(290, 60, layers[2].color));
    EXPECT_TRUE(w.shownNear(5, 140, layers[1].color));

    w.cmp().rebuildMenu();
    QAction* hideC = w.cmp().menu()->findChild<QAction*>(QStringLiteral("miZobrazitC"));
    ASSERT_TRUE(hideC);
    hideC->setChecked(false);
    EXPECT_FALSE(layers[1].visible);
    EXPECT_TRUE(w.memo().contains(QRegularExpression(QStringLiteral("^ +A +B +D$"))));
    EXPECT_FALSE(w.shownNear(5, 140, layers[1].color));
    EXPECT_TRUE(w.shownNear(290, 60, layers[2].color));

    w.cmp().rebuildMenu();
    w.cmp().menu()->findChild<QAction*>(QStringLiteral("miOdebratB"))->trigger();
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_TRUE(w.memo().contains(QRegularExpression(QStringLiteral("^ +A +D$"))));
    ASSERT_TRUE(w.addByMenu(w.path("b.mpt")));  // the freed letter comes back
    EXPECT_EQ(layers[0].letter, QStringLiteral("B"));

    w.cmp().remove(0);
    w.cmp().remove(0);
    w.cmp().remove(0);
    EXPECT_TRUE(layers.empty());
    EXPECT_EQ(w.memo().size(), qsizetype(summary.size()));

    EXPECT_EQ(routeFileLines(w.state), routeBefore);
    EXPECT_EQ(w.marks(), marksBefore);
}

TEST(Comparison, UnreadableFileAddsNoLayerAndANewMapDropsThemAll) {
    ComparisonWindow w;
    const auto marksBefore = w.marks();
    EXPECT_FALSE(w.addByMenu(w.routeFile("zla.mpt", "U, 150, 100, \r\nU, x, 190, \r\n")));
    EXPECT_NE(w.notifier.messages.back().find("zla.mpt"), std::string::npos);
    EXPECT_FALSE(w.addByMenu(w.path("chybi.mpt")));
    EXPECT_TRUE(w.cmp().layers().empty());
    EXPECT_EQ(w.marks(), marksBefore);

    ASSERT_TRUE(w.addByMenu(w.routeFile("b.mpt", "U, 290, 190, \r\n")));
    w.notifier.answers.assign({TButton::No});  // no save before the other map
    w.open(w.picture(QStringLiteral("jina.png")));
    EXPECT_TRUE(w.cmp().layers().empty());
}

TEST(Comparison, ExportedReportHoldsThePanelsSummaryAndTheShownVersions) {
    ComparisonWindow w;
    ASSERT_TRUE(w.addByMenu(w.routeFile("b.mpt", "U, 150, 100, \r\nU, 290, 190, \r\n")));
    ASSERT_TRUE(w.addByMenu(w.routeFile("c.mpt", "U, 5, 190, \r\nU, 290, 190, \r\n")));
    w.cmp().setVisible(1, false);
    const QStringList memo = w.memo();

    w.dialogs.paths.push_back(w.path("zprava"));  // ".pdf" added
    w.form.report().action()->trigger();
    const QString pdf = w.path("zprava.pdf");
    ASSERT_TRUE(QFileInfo::exists(pdf)) << (w.notifier.messages.empty() ? "" : w.notifier.messages.back());
    expectQpdfCheck(pdf);
    const QStringList text = pdfLines(pdf);
    for (const QString& line : memo) EXPECT_TRUE(holds(text, line.toStdString())) << line.toStdString();
    EXPECT_TRUE(holds(text, "B – verze trasy (b.mpt)"));
    EXPECT_FALSE(holds(text, "c.mpt"));
    keep(pdf, QStringLiteral("zprava-okno"), 2);

    // A second export asks before replacing the file; "No" keeps it.
    const auto size = QFileInfo(pdf).size();
    w.notifier.answers.assign({TButton::No});
    w.dialogs.paths.push_back(pdf);
    w.form.report().action()->trigger();
    EXPECT_EQ(w.notifier.questions.back().text, "Soubor „zprava.pdf“ již existuje. Přejete si jej přepsat?");
    EXPECT_EQ(QFileInfo(pdf).size(), size);
}

TEST(Comparison, CheapestRouteFoundIsColumnNWhileShownAndInTheReport) {
    ComparisonWindow w;
    TCheapestRoute& cheap = w.form.cheapest();
    auto search = [&] {
        QSignalSpy done(&cheap, &TCheapestRoute::hotovo);
        cheap.najdi();
        return done.wait(60000) && cheap.vysledek();
    };
    ASSERT_TRUE(w.addByMenu(w.routeFile("b.mpt", "U, 150, 100, \r\nU, 290, 190, \r\n")));
    const auto routeBefore = routeFileLines(w.state);
    const auto marksBefore = w.marks();
    const QStringList withoutFound = w.memo();
    ASSERT_TRUE(search());

    // The student's summary and route stay; the table gains column N with the found route's
    // figures and its differences to A, and the losses are told in words.
    const std::string sep = QLocale::system().decimalPoint().toStdString();
    const TPolozky a = POLOZKY(w.state.DBCESTA->GETCELATRASACENA(), *w.state.MPROF);
    const TPolozky n = POLOZKY(cheap.vysledek()->cena, *w.state.MPROF);
    const QStringList memo = w.memo();
    const std::vector<std::string> summary = SOUHRN(*w.state.DBCESTA, *w.state.MPROF, sep);
    for (size_t i = 0; i < summary.size(); ++i) EXPECT_EQ(memo[qsizetype(i)].toStdString(), summary[i]);
    auto row = [&](const char* label) {
        for (const QString& l : memo)
            if (l.startsWith(QLatin1String(label))) return l.simplified();
        return QString();
    };
    EXPECT_TRUE(std::any_of(memo.begin(), memo.end(), [](const QString& l) { return l.simplified() == "A B N"; }));
    EXPECT_TRUE(row("Celkem").endsWith(QString::fromStdString(" " + CISLOTEXT(n.celkem, sep))));
    EXPECT_TRUE(memo.contains(QStringLiteral("Rozdíl proti trase A:")));
    const qsizetype second = memo.lastIndexOf(QRegularExpression(QStringLiteral("Celkem .*")));
    ASSERT_GT(second, memo.indexOf(QStringLiteral("Rozdíl proti trase A:")));
    EXPECT_TRUE(memo[second].endsWith(QString::fromStdString(" " + VLIV(n.celkem - a.celkem, 1, sep))));
    // Named for what it is: proven the cheapest, or found.
    const std::string nazev = "N – " + POPISVYSLEDKU(*cheap.vysledek(), ",").nazev;
    EXPECT_TRUE(std::any_of(memo.begin(), memo.end(), [&](const QString& l) { return l.toStdString().starts_with(nazev); }))
        << nazev;

    // The segments that lose most are named; a click on one's line marks it on the map,
    // as stepping to it in the event browser does.
    const qsizetype named = memo.indexOf(QRegularExpression(QStringLiteral("^Úsek [12] .*")));
    ASSERT_GE(named, 0) << memo.join("\n").toStdString();
    const int k = memo[named].mid(5, 1).toInt();
    QTextCursor cursor(w.c().Memo1->document()->findBlockByNumber(int(named)));
    w.c().Memo1->setTextCursor(cursor);
    EXPECT_EQ(w.cmp().highlightedSegment(), k);
    w.form.browser().NASTAVUDALOSTI(*w.state.DBCESTA, true);  // the fixture drew the route directly
    w.c().ScrollBar1->setValue(k);
    w.c().ScrollBar1->setValue(3 - k);
    EXPECT_EQ(w.cmp().highlightedSegment(), 3 - k);
    // Six screen pixels beside the middle of the picked segment, under the route's casing:
    // the highlight.
    const QPointF from = 3 - k == 1 ? QPointF(5, 5) : QPointF(100, 60);
    const QPointF to = 3 - k == 1 ? QPointF(100, 60) : QPointF(290, 190);
    const QPointF d = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
    const QPointF beside = (from + to) / 2 * w.view().zoom() + QPointF(-d.y(), d.x()) * 6;
    EXPECT_TRUE(w.shownNear(int(beside.x()), int(beside.y()), TComparison::highlightColor()));
    EXPECT_EQ(routeFileLines(w.state), routeBefore);
    EXPECT_EQ(w.marks(), marksBefore);

    // The report takes it as the shown layers are taken.
    w.dialogs.paths.push_back(w.path("n.pdf"));
    w.form.report().action()->trigger();
    const QStringList text = pdfLines(w.path("n.pdf"));
    EXPECT_TRUE(holds(text, nazev));
    EXPECT_TRUE(holds(text, memo[named].toStdString()));
    EXPECT_TRUE(holds(text, memo[memo.indexOf(QRegularExpression(QStringLiteral("Celkem .*")))].toStdString()));

    // Hidden, it leaves the comparison as a hidden version does; shown, it is back.
    cheap.ukazatTrasu()->setChecked(false);
    EXPECT_EQ(w.memo(), withoutFound);
    cheap.ukazatTrasu()->setChecked(true);
    EXPECT_EQ(w.memo(), memo);
    // A new search drops the old result at once; a new map drops it for good.
    QSignalSpy done(&cheap, &TCheapestRoute::hotovo);
    cheap.najdi();
    EXPECT_EQ(cheap.vysledek(), nullptr);
    EXPECT_EQ(w.memo(), withoutFound);
    ASSERT_TRUE(done.wait(60000));
    EXPECT_EQ(w.memo(), memo);
    w.notifier.answers.assign({TButton::No});
    w.open(w.picture(QStringLiteral("jina.png")));
    EXPECT_EQ(cheap.vysledek(), nullptr);
    EXPECT_FALSE(w.memo().join(QLatin1Char('\n')).contains(QStringLiteral("nalezen")));
}

TEST(Comparison, TablesAndLossesShowWholeInTheNarrowPanel) {
    ComparisonWindow w;
    w.state.MPROF->MERITKO = 20000000;  // figures of many digits
    for (const char* f : {"b.mpt", "c.mpt", "d.mpt"})
        ASSERT_TRUE(w.addByMenu(w.routeFile(f, f[0] == 'c' ? "U, 5, 190, \r\nU, 290, 190, \r\n" : "U, 290, 190, \r\n")));
    QSignalSpy done(&w.form.cheapest(), &TCheapestRoute::hotovo);
    w.form.cheapest().najdi();
    ASSERT_TRUE(done.wait(60000));

    // Every line fits the panel's text width; the columns no table could take beside A
    // stand in a further table, again beside A.
    const QPlainTextEdit& memo = *w.c().Memo1;
    const QFontMetrics metrics(memo.font());
    QString letters;
    int tables = 0;
    for (const QString& line : w.memo()) {
        EXPECT_LE(metrics.horizontalAdvance(line), TSummaryPanel::textWidth(memo)) << line.toStdString();
        if (line.simplified().startsWith(QStringLiteral("A "))) {
            letters += line.simplified().mid(2).remove(QLatin1Char(' '));
            ++tables;
        }
    }
    EXPECT_EQ(letters, QStringLiteral("BCDN"));
    EXPECT_GT(tables, 1);
}

// The student's route lies on top of every route layer, wide at every zoom; a version
// that starts elsewhere is compared, with a warning.
TEST(Comparison, StudentsRouteOnTopAndOtherEndsWarned) {
    ComparisonWindow w;
    // C runs under the student's first segment.
    ASSERT_TRUE(w.addByMenu(w.routeFile("b.mpt", "U, 150, 100, \r\nU, 290, 190, \r\n")));
    ASSERT_TRUE(w.addByMenu(w.routeFile("c.mpt", "U, 100, 60, \r\nU, 290, 190, \r\n")));
    EXPECT_TRUE(w.notifier.messages.empty());
    for (double zoom : {0.25, 1.0, 4.0}) {
        w.view().setZoom(zoom, QPoint(0, 0));
        QApplication::processEvents();
        const QImage shown = w.view().image()->grab().toImage();
        // Across the first segment's middle, the route's colour runs at least 3 pixels.
        const QPoint mid((5 + 100) * zoom / 2, (5 + 60) * zoom / 2);
        int run = 0;
        for (int dy = -8; dy <= 8; ++dy) run += shown.pixelColor(mid.x(), mid.y() + dy) == barvaTrasy(0);
        EXPECT_GE(run, 3) << zoom;
    }
    w.view().setZoom(1.0, QPoint(0, 0));

    w.notifier.messages.clear();
    ASSERT_TRUE(w.addByMenu(w.file(QStringLiteral("d.mpt"), "S, 20, 5\r\nF, 290, 190\r\nU, 290, 190, \r\n")));
    ASSERT_EQ(w.notifier.messages.size(), 1u);
    EXPECT_EQ(w.notifier.messages[0],
              "Trasa D má jiný počáteční bod 20, 5 (u trasy A 5, 5). Porovnání tras s různými konci je jen orientační.");
}
