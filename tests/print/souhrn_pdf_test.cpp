// korvalin-souhrn --pdf and --prehled, run as a teacher runs it.
#include "pdftools.h"
#include "print/stranka.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstdlib>
#include <map>

using namespace korvalin;

namespace {

const QString kMapa = QStringLiteral(KORVALIN_EXAMPLES "/mapa.png");
const QString kTrasa = QStringLiteral(KORVALIN_EXAMPLES "/trasa.mpt");

// Writes a route file with a fixed start and finish, so that the routes of a test differ only in
// the U records of the body. The file is closed when f goes out of scope on return, which puts the
// bytes on disk before the program under test opens it. The check is an EXPECT because ASSERT
// cannot be used in a function that returns a value.
QString writeRoute(const QTemporaryDir& dir, const QString& name, const QByteArray& body) {
    QFile f(dir.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("S, 120, 600\r\nF, 1500, 380\r\n" + body);
    return f.fileName();
}

}  // namespace

// One run prints the text summary and writes both PDFs, so the report is compared with the text of
// the very same run. A second run with --csv supplies the totals that fix the expected order in
// the overview.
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
    // indexOf with a regular expression matches whole list items, so the trailing .* is needed to
    // find a heading that goes on after these words.
    const qsizetype end = out.indexOf(QRegularExpression(QStringLiteral("Úsek cesty.*")));
    // A missing heading gives -1, and a heading near the top would leave the loop below little to
    // compare. Both stop the test here instead of letting it pass on almost nothing.
    ASSERT_GT(end, 10);
    for (qsizetype i = 1; i < end; ++i) {
        if (out[i].isEmpty()) continue;
        EXPECT_TRUE(holds(report, out[i].toStdString())) << out[i].toStdString();
    }
    // Letters follow the order of the route arguments: kTrasa is A, primo is B and oklika is C.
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
    // Only the totals are compared, and the stable sort keeps routes of equal total in the order
    // of the CSV.
    std::stable_sort(totals.begin(), totals.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const QString overview = pdfLines(prehled).join(QLatin1Char('\n'));
    // Starting from -1 makes the first name count as found even at position 0. A missing name also
    // gives -1 and fails the comparison, so the loop checks both presence and order.
    qsizetype last = -1;
    for (const auto& [total, name] : totals) {
        const qsizetype at = overview.indexOf(name);
        EXPECT_GT(at, last) << name.toStdString();
        last = at;
    }
    keep(zprava, QStringLiteral("zprava"), 2);
    keep(prehled, QStringLiteral("prehled"), 1);
}

// Two kinds of failure have their own status: 2 for a report asked for without any route, 1 for a
// file that cannot be written, here because its folder does not exist.
TEST(SouhrnPdf, WrongRouteCountAndUnwritablePdfFail) {
    QTemporaryDir dir;
    const ToolRun none = run(QStringLiteral(KORVALIN_SOUHRN), {"--pdf", dir.filePath("z.pdf"), kMapa});
    EXPECT_EQ(none.code, 2);
    const ToolRun unwritable =
        run(QStringLiteral(KORVALIN_SOUHRN), {"--pdf", dir.filePath("chybi/z.pdf"), kMapa, kTrasa});
    EXPECT_EQ(unwritable.code, 1);
    EXPECT_TRUE(unwritable.err.contains(QStringLiteral("nelze zapsat"))) << unwritable.err.toStdString();
}

// Runs the program with and without the cheapest route, then follows that route through the CSV,
// the overview, the report's text and the drawn map. The second run shows that each trace of it
// goes away.
TEST(SouhrnPdf, OverviewAndReportCompareWithTheCheapestRouteFound) {
    QTemporaryDir dir;
    const QString primo = writeRoute(dir, QStringLiteral("přímá.mpt"), "U, 1500, 380, \r\n");
    const QString oklika = writeRoute(dir, QStringLiteral("oklika.mpt"), "U, 800, 1100, \r\nU, 1500, 380, \r\n");
    const QString zprava = dir.filePath(QStringLiteral("z.pdf")), prehled = dir.filePath(QStringLiteral("p.pdf"));
    const QString zpravaBez = dir.filePath(QStringLiteral("zb.pdf")), prehledBez = dir.filePath(QStringLiteral("pb.pdf"));
    const ToolRun s = run(QStringLiteral(KORVALIN_SOUHRN),
                          {"--csv", "--pdf", zprava, "--s-nejlevnejsi", "--prehled", prehled, kMapa, kTrasa, primo, oklika});
    ASSERT_EQ(s.code, 0) << s.err.toStdString();
    const ToolRun bez = run(QStringLiteral(KORVALIN_SOUHRN), {"--csv", "--bez-nejlevnejsi", "--pdf", zpravaBez,
                                                             "--prehled", prehledBez, kMapa, kTrasa, primo, oklika});
    ASSERT_EQ(bez.code, 0) << bez.err.toStdString();
    // Asking for the PDFs must leave standard output alone: with the cheapest route switched off,
    // the CSV equals that of a plain --csv run.
    EXPECT_EQ(bez.out, run(QStringLiteral(KORVALIN_SOUHRN), {"--csv", kMapa, kTrasa, primo, oklika}).out);
    expectQpdfCheck(zprava);
    expectQpdfCheck(prehled);

    // The CSV's differences and the found route's line, as the overview prints them.
    const QString found = QStringLiteral("Nejlevnější nalezená trasa (120, 600 → 1500, 380)");
    std::map<QString, QStringList> totals;
    for (const QString& row : s.out.split(QLatin1Char('\n'))) {
        // The found route's name contains commas, so its CSV field is quoted and the name is the
        // text between the first two quotes. In other rows it is the path before the first comma,
        // cut down to the file name.
        const QString name = row.startsWith(QLatin1Char('"')) ? row.section(QLatin1Char('"'), 1, 1)
                                                              : QFileInfo(row.section(QLatin1Char(','), 0, 0)).fileName();
        // Splitting at each comma also cuts the quoted name into pieces, so the fields are counted
        // from the end below: the last is the difference, the one before it the total.
        if (row.contains(QStringLiteral(",celkem,"))) totals[name] = row.split(QLatin1Char(','));
    }
    // Three route files and the found route. The check also guards the lookups by found, as
    // operator[] would quietly insert an empty list for a missing name.
    ASSERT_EQ(totals.size(), 4u) << s.out.toStdString();
    ASSERT_EQ(totals[found].last(), QStringLiteral("0"));
    const QString cheapest = totals[found][totals[found].size() - 2];
    // Decimal commas of the regional setting read as points.
    const QStringList overview = pdfLines(prehled).replaceInStrings(QStringLiteral(","), QStringLiteral("."));
    // Searched for without its points, because every comma in overview has been replaced: "120,
    // 600" now reads "120. 600".
    EXPECT_TRUE(holds(overview, "Nejlevnější nalezená trasa"));
    for (const auto& [name, fields] : totals) {
        if (name == found) continue;
        const double diff = fields.last().toDouble();
        // The difference and both totals were read back from printed decimals, so they are
        // compared within a small tolerance, not for equality.
        EXPECT_NEAR(diff, fields[fields.size() - 2].toDouble() - cheapest.toDouble(), 0.0015) << name.toStdString();
        // The overview puts a plus before a positive difference, which the CSV does not: "12.5" is
        // looked for as "+12.5". Zero and negative figures are taken as they stand.
        const QString shown = (diff > 0 ? QStringLiteral("+") : QString()) + fields.last();
        const QString routeName = name;  // clang 14 cannot capture a structured binding
        // The blanks around the name keep it from matching inside a longer one, and endsWith ties
        // the figure to the last column of that same line.
        EXPECT_TRUE(std::any_of(overview.begin(), overview.end(), [&](const QString& l) {
            return l.contains(QLatin1Char(' ') + routeName + QLatin1Char(' ')) &&
                   l.endsWith(QLatin1Char(' ') + shown);
        }))
            << name.toStdString() << ' ' << shown.toStdString();
    }
    const QStringList overviewBez = pdfLines(prehledBez);
    EXPECT_FALSE(holds(overviewBez, "Nejlevnější nalezená") || holds(overviewBez, "Rozdíl"));

    // The report asked for it: column N beside A, B, C, with the found route's total, and its
    // legend line.
    const QStringList report = pdfLines(zprava).replaceInStrings(QStringLiteral(","), QStringLiteral("."));
    EXPECT_TRUE(holds(report, "A B C N"));
    // N is the last column, so the line of totals has to end with the found route's total.
    EXPECT_TRUE(std::any_of(report.begin(), report.end(), [&](const QString& l) {
        return l.contains(QStringLiteral("Celkem ")) && l.endsWith(QLatin1Char(' ') + cheapest);
    })) << cheapest.toStdString();
    EXPECT_TRUE(holds(pdfLines(zprava, 1), "N – nejlevnější nalezená trasa"));
    EXPECT_FALSE(holds(pdfLines(zpravaBez), "nejlevnější nalezená"));
    // Drawn on page 1 in its own colour.
    auto foundPixels = [&](const QString& pdf) {
        // Each call renders to the same page.png in the scratch folder and loads it at once, so
        // the second PDF may overwrite the picture of the first.
        const QImage page = renderPage(pdf, 1, 100, dir.path());
        int n = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QColor c = page.pixelColor(x, y);
                const QColor f = barvaNalezene();
                // Adds 1 when the three channel distances sum to less than 30: 10 + 10 + 9 counts,
                // 10 + 10 + 10 does not. The slack takes in pixels slightly blended at the edge of
                // a line.
                n += std::abs(c.red() - f.red()) + std::abs(c.green() - f.green()) + std::abs(c.blue() - f.blue()) < 30;
            }
        return n;
    };
    EXPECT_GT(foundPixels(zprava), 100);
    // Exactly zero also requires that nothing else on page 1, the other routes included, comes
    // near this colour.
    EXPECT_EQ(foundPixels(zpravaBez), 0);
    keep(prehled, QStringLiteral("prehled-nejlevnejsi"), 1);
    keep(zprava, QStringLiteral("zprava-nejlevnejsi"), 2);
}
