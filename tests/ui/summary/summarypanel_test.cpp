/*
 * Checks the text of the route summary as whole lines, including the blank ones, and that the
 * panel is wide enough to show them uncut. The expected text is built by summary() and compared
 * with the memo split at its line ends, so a changed blank or a missing line fails too. The memo
 * is rewritten when the route tab is opened, which is why the tests switch from tab 0 to tab 1
 * after changing data.
 */
#include "../workspace/projectwindow.h"

#include <QApplication>
#include <QFontMetrics>
#include <QScrollBar>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

using namespace korvalin;

namespace {

// Terms b, c, d, g and h are fixed at 0, so this serves only routes that touch nothing but a city.
// The result has 18 lines, or 20 with the warning and the blank line before it.
QStringList summary(const char* length, const char* a, const char* e, const char* f, bool forbidden,
                    const char* total) {
    const QString rule(48, '-');
    auto pad = [](int n) { return QString(n, ' '); };
    QStringList lines{
        QStringLiteral("Souhrnná kalkulace cesty:"),
        rule,
        "Délka cesty:" + pad(22) + shown(length) + " km",
        QString(),
        "Cena za výstavbu cesty" + pad(12) + "(mil. Kč)",
        rule,
        "a, Základní:" + pad(25) + shown(a),
        "b, Terénní překážky:" + pad(11) + "0",
        "c, Vodní díla:" + pad(24) + "0",
        "d, Industriální zóny:" + pad(12) + "0",
        "e, Populační obslužnost:" + pad(6) + shown(e),
        "f, Spolufinancování měst:" + pad(4) + shown(f),
        "g, Politické překážky:" + pad(11) + "0",
        "h, Enviromentální dopad:" + pad(5) + "0",
    };
    if (forbidden) lines << QString() << QStringLiteral("!!! Průchod zakázanou zónou města !!!");
    // The plus signs bind before <<, so the label with its ten trailing blanks is one line and the
    // total stands on the next.
    lines << QString() << rule << "Celková cena a+b+c-d-e-f+g+h:" + pad(10) << pad(46) + shown(total);
    return lines;
}

QStringList memoLines(ProjectWindow& w) { return w.c().Memo1->toPlainText().split(QLatin1Char('\n')); }

}  // namespace

TEST(SummaryPanel, RouteTabWritesTheWholeRouteAndCriteriaTabClearsIt) {
    ProjectWindow w;
    w.state.DBCITY->SETRECORD(TPoint{200, 60}, 2, 5, true, "Brno");
    w.route("10, 60", "290, 60", {{110, 60}, {290, 60}});

    w.showTab(0);
    EXPECT_TRUE(w.c().Memo1->toPlainText().isEmpty());
    w.showTab(1);
    // Both segments are summed: 1.27 + 2.286 = 3.556 and 0.635 + 1.143 = 1.778; the total is 1.778
    // - 0.075 - 3 = -1.297.
    EXPECT_EQ(memoLines(w), summary("3.556", "1.778", "0.075", "3", true, "-1.297"));

    // Deleting the last segment rewrites it.
    w.c().BtnDelete->click();
    // What is left is the first segment, which misses the city, so terms e and f fall to 0 and the
    // warning goes.
    EXPECT_EQ(memoLines(w), summary("1.27", "0.635", "0", "0", false, "0.635"));
}

TEST(SummaryPanel, EmptyRouteSumsToZero) {
    ProjectWindow w;  // opening the map shows the route tab
    EXPECT_EQ(memoLines(w), summary("0", "0", "0", "0", false, "0"));
}

// At the window's default size every line is whole, the forbidden-zone warning and the
// longest figures too; a wider window gives the panel more room as well.
TEST(SummaryPanel, ShowsEveryLineWholeAndGrowsWithTheWindow) {
    ProjectWindow w;
    w.state.DBCITY->SETRECORD(TPoint{200, 60}, 2, 5, true, "Brno");
    w.route("10, 60", "290, 60", {{110, 60}, {290, 60}});
    w.state.MPROF->MERITKO = 2000000000;  // lengths and costs of many digits
    w.form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.form));
    w.about.close();
    w.showTab(0);
    w.showTab(1);
    QPlainTextEdit& memo = *w.c().Memo1;
    const QStringList lines = memoLines(w);
    ASSERT_TRUE(lines.contains(QStringLiteral("!!! Průchod zakázanou zónou města !!!")));
    const QFontMetrics metrics(memo.font());
    // The document keeps its margin on the left and on the right, so text has the viewport's width
    // less twice that margin.
    const int room = memo.viewport()->width() - 2 * int(memo.document()->documentMargin());
    for (const QString& line : lines) EXPECT_LE(metrics.horizontalAdvance(line), room) << line.toStdString();
    EXPECT_FALSE(memo.horizontalScrollBar()->isVisible());

    const int before = w.c().Panel2->width();
    w.form.resize(w.form.width() + 600, w.form.height());
    QApplication::processEvents();
    EXPECT_GT(w.c().Panel2->width(), before);
}
