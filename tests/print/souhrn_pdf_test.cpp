// korvalin-souhrn --pdf and --prehled, run as a teacher runs it.
#include "pdftools.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <map>

using namespace korvalin;

namespace {

const QString kMapa = QStringLiteral(KORVALIN_EXAMPLES "/mapa.png");
const QString kTrasa = QStringLiteral(KORVALIN_EXAMPLES "/trasa.mpt");

QString writeRoute(const QTemporaryDir& dir, const QString& name, const QByteArray& body) {
    QFile f(dir.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("S, 120, 600\r\nF, 1500, 380\r\n" + body);
    return f.fileName();
}

}  // namespace

TEST(SouhrnPdf, ReportAndOverviewHoldTheFiguresOfTheTextReport) {
    QTemporaryDir dir;
    const QString primo = writeRoute(dir, QStringLiteral("přímá.mpt"), "U, 1500, 380, \r\n");
    const QString oklika = writeRoute(dir, QStringLiteral("oklika.mpt"), "U, 800, 1100, \r\nU, 1500, 380, \r\n");
    const QString zprava = dir.filePath(QStringLiteral("zpráva.pdf")), prehled = dir.filePath(QStringLiteral("přehled.pdf"));

    const ToolRun text = run(QStringLiteral(KORVALIN_SOUHRN),
                         {"--pdf", zprava, "--prehled", prehled, kMapa, kTrasa, primo, oklika});
    ASSERT_EQ(text.code, 0) << text.err.toStdString();
    expectQpdfCheck(zprava);
    expectQpdfCheck(prehled);

    // Every line of the first route's summary, as printed on the command line.
    const QStringList report = pdfLines(zprava);
    const QStringList out = text.out.split(QLatin1Char('\n'));
    const qsizetype end = out.indexOf(QRegularExpression(QStringLiteral("Úsek cesty.*")));
    ASSERT_GT(end, 10);
    for (qsizetype i = 1; i < end; ++i) {
        if (out[i].isEmpty()) continue;
        EXPECT_TRUE(holds(report, out[i].toStdString())) << out[i].toStdString();
    }
    EXPECT_TRUE(holds(report, "C – verze trasy (oklika.mpt)"));

    // The overview: one line per route, by total as the CSV gives it.
    const ToolRun csv = run(QStringLiteral(KORVALIN_SOUHRN), {"--csv", kMapa, kTrasa, primo, oklika});
    ASSERT_EQ(csv.code, 0);
    std::vector<std::pair<double, QString>> totals;
    for (const QString& row : csv.out.split(QLatin1Char('\n')))
        if (row.contains(QStringLiteral(",celkem,")))
            totals.push_back({row.section(QLatin1Char(','), -1).toDouble(),
                              QFileInfo(row.section(QLatin1Char(','), 0, 0)).fileName()});
    ASSERT_EQ(totals.size(), 3u);
    std::stable_sort(totals.begin(), totals.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const QString overview = pdfLines(prehled).join(QLatin1Char('\n'));
    qsizetype last = -1;
    for (const auto& [total, name] : totals) {
        const qsizetype at = overview.indexOf(name);
        EXPECT_GT(at, last) << name.toStdString();
        last = at;
    }
    keep(zprava, QStringLiteral("zprava"), 2);
    keep(prehled, QStringLiteral("prehled"), 1);
}

TEST(SouhrnPdf, WrongRouteCountAndUnwritablePdfFail) {
    QTemporaryDir dir;
    const ToolRun none = run(QStringLiteral(KORVALIN_SOUHRN), {"--pdf", dir.filePath("z.pdf"), kMapa});
    EXPECT_EQ(none.code, 2);
    const ToolRun unwritable =
        run(QStringLiteral(KORVALIN_SOUHRN), {"--pdf", dir.filePath("chybi/z.pdf"), kMapa, kTrasa});
    EXPECT_EQ(unwritable.code, 1);
    EXPECT_TRUE(unwritable.err.contains(QStringLiteral("nelze zapsat"))) << unwritable.err.toStdString();
}
