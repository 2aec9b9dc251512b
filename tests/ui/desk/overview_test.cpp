// The class overview in the window: ranked as the command line ranks, sorted by any
// column, a row opened as a version, and exports equal to korvalin-souhrn --prehled's.
#include "../commands/filewindow.h"
#include "print/pdftools.h"

#include "ui/desk/overview.h"
#include "ui/route/comparison.h"
#include "core/files/kriteria.h"
#include "core/files/textsoubor.h"

#include <QTableWidget>
#include <QListWidget>

#include <algorithm>
#include <filesystem>
#include <fstream>

using namespace korvalin;

namespace {

// A class folder on disk: three routes that can be ranked and two that cannot, one with x for a
// coordinate and one without an S line. The map and its criteria lie beside them, so the window
// and the command line price from the same files.
struct Class : FileWindow {
    QStringList routes;
    Class() {
        openMap();
        addRecords();
        const std::string mpo = joinLines(criteriaFileLines(state));
        // The records so far exist only in the window's state; the command line tool can know them
        // only from this file.
        file(QStringLiteral("mapa.mpo"), QByteArray::fromStdString(mpo));
        const char* const files[][2] = {
            {"a.mpt", "S, 5, 5, Jana Nováková\r\nF, 290, 190\r\nU, 100, 60, les\r\nU, 290, 190, cil\r\n"},
            {"b.mpt", "S, 5, 5\r\nF, 290, 190\r\nU, 290, 190, rovne\r\n"},
            {"c.mpt", "S, 5, 5, Petr Dvořák\r\nF, 290, 190\r\nU, 5, 190, dolu\r\nU, 290, 190, cil\r\n"},
            {"rozbita.mpt", "S, 5, 5\r\nF, 290, 190\r\nU, x, 3, spatne\r\n"},
            {"bez_startu.mpt", "F, 290, 190\r\n"},
        };
        // The order of the table is kept, so routes[0] is a.mpt in the checks below.
        for (const auto& [name, text] : files) routes << file(QString::fromUtf8(name), QByteArray(text));
    }
};

// Reads the cells in the order now shown, so the same call gives another list after a sort.
QStringList column(const QTableWidget& t, int c) {
    QStringList out;
    for (int r = 0; r < t.rowCount(); ++r) out << t.item(r, c)->text();
    return out;
}

double total(const TOverview& o, int row) {
    // The row is matched by its file and not by index, since sorting moves the table's rows. A row
    // without a match is reported as a failure and counts as 0, so the caller can go on.
    for (const auto& r : o.radky())
        if (r.soubor == o.fileAt(row)) return r.polozky->celkem;
    ADD_FAILURE() << "no row " << row;
    return 0;
}

}  // namespace

TEST(ClassOverview, RanksSortsOpensAsVersionAndExportsAsTheCommandLine) {
    Class w;
    TOverview* o = w.form.PrehledClick();
    ASSERT_TRUE(o);
    ASSERT_TRUE(o->compute(w.routes));
    QTableWidget& t = *o->table();

    // Three routes ranked by total; the broken file and the route without a start apart.
    ASSERT_EQ(t.rowCount(), 3);
    EXPECT_EQ(column(t, TOverview::Poradi), (QStringList{"1", "2", "3"}));
    // Equal totals are allowed, so the check holds for ties.
    for (int r = 1; r < 3; ++r) EXPECT_LE(total(*o, r - 1), total(*o, r));
    EXPECT_TRUE(column(t, TOverview::Student).contains(QStringLiteral("Jana Nováková")));
    EXPECT_TRUE(column(t, TOverview::Student).contains(QStringLiteral("b.mpt")));  // no name: the file
    ASSERT_EQ(o->unranked()->count(), 2);
    EXPECT_TRUE(o->unranked()->item(0)->text().startsWith(QStringLiteral("rozbita.mpt: ")));
    EXPECT_EQ(o->unranked()->item(1)->text(), QStringLiteral("bez_startu.mpt: Trasa nemá platný počáteční bod."));
    for (int r = 0; r < 3; ++r) EXPECT_NE(t.item(r, TOverview::Rozdil)->text(), QStringLiteral("–"));

    // Any column sorts, numbers by value.
    struct Sort { int column; Qt::SortOrder order; } sorts[] = {
        {TOverview::Celkem, Qt::DescendingOrder}, {TOverview::Student, Qt::AscendingOrder},
        {TOverview::Delka, Qt::AscendingOrder}, {TOverview::Poradi, Qt::AscendingOrder}};
    // The sorts follow one another on one table. Poradi comes last to bring the ranking back,
    // which makes row 1 below the second in rank.
    for (const auto& s : sorts) {
        t.sortByColumn(s.column, s.order);
        if (s.column == TOverview::Celkem) {
            // Compared by the totals themselves: sorted as text, 9 would stand above 10.
            for (int r = 1; r < 3; ++r) EXPECT_GE(total(*o, r - 1), total(*o, r));
        }
        if (s.column == TOverview::Student) {
            const QStringList names = column(t, TOverview::Student);
            // QString compares by character code, so capitals come before small letters: Jana,
            // Petr, then b.mpt.
            EXPECT_TRUE(std::is_sorted(names.begin(), names.end())) << names.join(", ").toStdString();
        }
    }
    EXPECT_EQ(column(t, TOverview::Poradi), (QStringList{"1", "2", "3"}));

    // A row opened as a version becomes layer B of the window.
    t.selectRow(1);
    ASSERT_TRUE(o->openSelected(true));
    ASSERT_EQ(w.form.comparison().layers().size(), 1u);
    // The first version opened gets B, as A is the window's own route.
    EXPECT_EQ(w.form.comparison().layers()[0].letter, QStringLiteral("B"));
    EXPECT_EQ(w.form.comparison().layers()[0].file, o->fileAt(1));

    // Both exports equal the command line's.
    const QString csv = w.path(QStringLiteral("prehled.csv")), pdf = w.path(QStringLiteral("prehled.pdf"));
    ASSERT_TRUE(o->exportCsv(csv));
    ASSERT_TRUE(o->exportPdf(pdf));
    const QString cliPdf = w.path(QStringLiteral("cli.pdf"));
    const ToolRun cli = run(QStringLiteral(KORVALIN_SOUHRN),
                            QStringList{"--csv", "--prehled", cliPdf, w.path(QStringLiteral("mapa.png"))} + w.routes);
    EXPECT_EQ(QString::fromUtf8(w.read(QStringLiteral("prehled.csv"))), cli.out);
    // The CSV names a route by the path given to the tool, while the PDF checked below shows the
    // bare file name.
    EXPECT_TRUE(cli.out.contains(QStringLiteral("Jana Nováková (") + w.routes[0] + QStringLiteral("),celkem,")));
    const QStringList gui = pdfLines(pdf);
    EXPECT_EQ(gui, pdfLines(cliPdf));
    EXPECT_TRUE(holds(gui, "Jana Nováková (a.mpt)"));
    o->close();
}

TEST(ClassOverview, FolderGivesItsRouteFilesAndNothingExportsBeforeReading) {
    Class w;
    TOverview o(w.path(QStringLiteral("mapa.png")), w.notifier, w.dialogs);
    // The two unusable routes count as well, since files are picked here without being read; the
    // map and mapa.mpo in the same folder do not.
    EXPECT_EQ(TOverview::routeFilesIn(w.dir.path()).size(), 5);
    // Without a compute() there is nothing to write: the export returns false and must not leave
    // even an empty file behind.
    EXPECT_FALSE(o.exportCsv(w.path(QStringLiteral("x.csv"))));
    EXPECT_FALSE(QFile::exists(w.path(QStringLiteral("x.csv"))));
}

// Route files whose names are not UTF-8 (Latin-2 from an old disk) are read and ranked by
// their bytes, or listed apart with the reason; none is left out. The window cannot open
// one by its name and says why.
TEST(ClassOverview, FolderNamesThatAreNotUtf8AreReadOrListedApart) {
    Class w;
    const std::string dir = QFile::encodeName(w.dir.path()).toStdString();
    const std::string latin2 = dir + "/tras\xe9.mpt", broken = dir + "/vadn\xe9.mpt";
    std::ofstream(latin2, std::ios::binary) << "S, 5, 5, Eva Malá\r\nF, 290, 190\r\nU, 290, 190, rovne\r\n";
    std::ofstream(broken, std::ios::binary) << "S, 5, 5\r\nU, x, 3, spatne\r\n";
    std::ofstream(dir + "/.skryta.mpt") << "S, 5, 5\r\n";  // hidden, as a file manager hides it
    const std::vector<std::string> files = TOverview::routeFilesIn(w.dir.path());
    ASSERT_EQ(files.size(), 7u);
    EXPECT_TRUE(std::is_sorted(files.begin(), files.end()));

    TOverview* o = w.form.PrehledClick();
    ASSERT_TRUE(o);
    ASSERT_TRUE(o->compute(files));
    QTableWidget& t = *o->table();
    ASSERT_EQ(t.rowCount(), 4);
    int row = 0;
    while (row < 4 && t.item(row, TOverview::Student)->text() != QStringLiteral("Eva Malá")) ++row;
    ASSERT_LT(row, 4);
    EXPECT_EQ(t.item(row, TOverview::Student)->toolTip(), QString::fromStdString(dir + "/tras\\xE9.mpt"));
    QStringList apart;
    for (int i = 0; i < o->unranked()->count(); ++i) apart << o->unranked()->item(i)->text();
    EXPECT_EQ(apart.size(), 3) << apart.join('\n').toStdString();
    EXPECT_TRUE(apart.filter(QStringLiteral("vadn\\xE9.mpt: ")).size() == 1) << apart.join('\n').toStdString();

    // The row opens in the window by the bytes of its name.
    t.selectRow(row);
    w.notifier.messages.clear();
    EXPECT_TRUE(o->openSelected(false));
    EXPECT_TRUE(w.notifier.messages.empty()) << w.notifier.messages.front();
    EXPECT_EQ(w.state.DBCESTA->STUDENT, "Eva Malá");
    o->close();
    for (const std::string& f : {latin2, broken}) std::filesystem::remove(f);
}

// The criteria file gone after the reading: each export says why and leaves no file.
TEST(ClassOverview, ExportsWithoutTheCriteriaFileSayWhyAndWriteNothing) {
    Class w;
    TOverview* o = w.form.PrehledClick();
    ASSERT_TRUE(o);
    ASSERT_TRUE(o->compute(w.routes));
    ASSERT_TRUE(QFile::remove(w.path(QStringLiteral("mapa.mpo"))));
    for (const char* name : {"prehled.csv", "prehled.pdf"}) {
        SCOPED_TRACE(name);
        w.notifier.messages.clear();
        const QString path = w.path(QString::fromUtf8(name));
        EXPECT_FALSE(QString::fromUtf8(name).endsWith(QStringLiteral(".csv")) ? o->exportCsv(path)
                                                                               : o->exportPdf(path));
        ASSERT_EQ(w.notifier.messages.size(), 1u);
        EXPECT_NE(w.notifier.messages[0].find("mapa.mpo"), std::string::npos) << w.notifier.messages[0];
        EXPECT_FALSE(QFileInfo::exists(path));
    }
    o->close();
}
