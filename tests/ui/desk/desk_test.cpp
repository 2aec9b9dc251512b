// The teacher's desk in the window: the student's name, the guide behind F1, the
// tooltips, and printing the report's pages.
#include "../commands/filewindow.h"
#include "print/pdftools.h"

#include "ui/commands/pricelist.h"
#include "ui/commands/reportcommand.h"
#include "ui/desk/guide.h"
#include "ui/route/scenarios.h"
#include "ui/route/sensitivity.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTest>
#include <QTextBrowser>

using namespace korvalin;

// The two files run in this order so that the second has a name to clear. After jmeno.mpt the
// field holds the name from the end of the S line; bez.mpt, whose S line stops after the
// coordinates, has to leave the field and the title without one.
TEST(StudentName, ReadFromTheRouteFileTypedAndTakenBackWithTheTitle) {
    FileWindow w;
    w.openMap();
    EXPECT_EQ(w.form.windowTitle(), QStringLiteral("  Korvalin – mapa.png *"));  // scale and DPI typed

    struct Step { const char* file; const char* text; QString field; } steps[] = {
        {"jmeno.mpt", "S, 5, 5, Jana Nováková\r\nF, 290, 190\r\n", QStringLiteral("Jana Nováková")},
        {"bez.mpt", "S, 5, 5\r\nF, 290, 190\r\n", QString()},  // as before: no name
    };
    for (const auto& s : steps) {
        w.loadRoute(w.file(QString::fromUtf8(s.file), QByteArray(s.text)));
        EXPECT_EQ(w.c().EStudent->text(), s.field) << s.file;
        // A name after the coordinates must not disturb them: both files give the point 5, 5, and
        // the field shows it with a leading space.
        EXPECT_EQ(w.route().GETSTARTPOINT(), (TPoint{5, 5})) << s.file;
        EXPECT_EQ(w.c().EStartTrans->text(), QStringLiteral(" 5, 5")) << s.file;
        EXPECT_EQ(w.form.windowTitle().contains(QStringLiteral("Jana")), !s.field.isEmpty()) << s.file;
    }

    w.c().EStudent->setText(QStringLiteral("Petr Dvořák"));
    // setText does not send editingFinished, so it is sent by hand, as leaving the field would do.
    emit w.c().EStudent->editingFinished();
    EXPECT_EQ(w.route().STUDENT, "Petr Dvořák");
    EXPECT_EQ(w.form.windowTitle(), QStringLiteral("  Korvalin – mapa.png – Petr Dvořák *"));
    // One undo goes back to the state after bez.mpt, which has no name. The name from jmeno.mpt,
    // two changes earlier, must not return.
    w.c().miUndo->trigger();
    EXPECT_EQ(w.route().STUDENT, "");
    EXPECT_EQ(w.c().EStudent->text(), QString());
    EXPECT_FALSE(w.form.windowTitle().contains(QStringLiteral("Petr")));
}

TEST(Guide, OpensAtTheContentsAndSearchKeepsThePagesWithTheWords) {
    TShell s;
    s.form.NapovedaClick();
    TGuide& g = s.form.guide();
    EXPECT_TRUE(g.isVisible());
    EXPECT_EQ(g.currentPage(), QStringLiteral("01-obsah.html"));
    const QStringList all = g.pageTitles();
    EXPECT_EQ(all.size(), 10);

    struct Case { const char* words; QStringList some, none; } cases[] = {
        {"koridor", {"Nejlevnější trasa, koridor a porovnání verzí"}, {"Kritéria a co stojí"}},
        {"přehled třídy csv", {"Zprávy, tisk a přehled třídy"}, {"Hodina krok za krokem"}},
        {"obnova", {"Soubory projektu a obnova po pádu"}, {"Souhrn ceny: položky a až h"}},
        {"citlivost scénáře", {"Ceník, citlivost na cenu a scénáře"}, {"Hodina krok za krokem"}},
        {"SCORM", {"Zadání pro třídu a balíček pro Moodle"}, {"Kritéria a co stojí"}},
        {"úložiště prohlížeče", {"Korvalin v prohlížeči"}, {"Souhrn ceny: položky a až h"}},
        {"slovo-co-v-příručce-není", {}, all},
    };
    for (const auto& c : cases) {
        g.search(QString::fromUtf8(c.words));
        for (const QString& t : c.some) EXPECT_TRUE(g.pageTitles().contains(t)) << c.words;
        for (const QString& t : c.none) EXPECT_FALSE(g.pageTitles().contains(t)) << c.words;
    }
    g.search({});
    EXPECT_EQ(g.pageTitles(), all);

    // Every link of the contents leads to a page that exists.
    QFile contents(TGuide::folder() + QStringLiteral("/01-obsah.html"));
    ASSERT_TRUE(contents.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(contents.readAll());
    QSet<QString> links;
    for (const auto& m : QRegularExpression(QStringLiteral("href=\"([^\"]+)\"")).globalMatch(html)) {
        EXPECT_TRUE(QFile::exists(TGuide::folder() + QLatin1Char('/') + m.captured(1))) << m.captured(1).toStdString();
        links << m.captured(1);
    }
    EXPECT_EQ(links.size(), all.size() - 1);  // the contents name every other page
}

namespace {

QString withoutMnemonic(QString text) { return text.remove(QLatin1Char('&')); }

// The action titled text among a menu's, or of the menu bar's; "Zpět" is also "Zpět: what".
QAction* actionTitled(const QList<QAction*>& actions, const QString& text) {
    for (QAction* a : actions)
        if (const QString t = withoutMnemonic(a->text()); t == text || t.startsWith(text + QStringLiteral(": ")))
            return a;
    return nullptr;
}

}  // namespace

// The guide names the window's commands as <b class="okno">: a path through the menus
// ("Nástroje → Ceník…") or the label of a control in the window or one of its dialogs.
// A command renamed or moved must take the guide with it.
TEST(Guide, EveryCommandItNamesIsInTheWindowUnderThatName) {
    FileWindow w;
    w.openMap();
    // The dialogs the guide walks through, so that their controls exist.
    ASSERT_TRUE(w.form.priceList().open());
    ASSERT_TRUE(w.form.sensitivity().open());
    ASSERT_TRUE(w.form.scenarios().open());
    ASSERT_TRUE(w.form.PrehledClick());
    QStringList labels;
    for (QWidget* x : QApplication::allWidgets()) {
        if (auto* b = qobject_cast<QAbstractButton*>(x)) labels << withoutMnemonic(b->text());
        if (auto* g = qobject_cast<QGroupBox*>(x)) labels << g->title();
        if (auto* l = qobject_cast<QLabel*>(x)) labels << withoutMnemonic(l->text());
    }

    const QString dir = TGuide::folder();
    const QRegularExpression named(QStringLiteral("<b class=\"[^\"]*\\bokno\\b[^\"]*\">([^<]+)</b>"));
    int checked = 0;
    for (const QString& file : QDir(dir).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name)) {
        QFile f(dir + QLatin1Char('/') + file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
        const QString html = QString::fromUtf8(f.readAll());
        for (const auto& m : named.globalMatch(html)) {
            const QString text = m.captured(1).simplified();
            const QStringList steps = text.split(QStringLiteral(" → "));
            const std::string where = (file + QStringLiteral(": ") + text).toStdString();
            ++checked;
            if (steps.size() == 1) {
                EXPECT_TRUE(labels.contains(text) || actionTitled(w.form.menuBar()->actions(), text)) << where;
                continue;
            }
            QAction* step = actionTitled(w.form.menuBar()->actions(), steps.front());
            for (qsizetype i = 1; step && i < steps.size(); ++i)
                step = step->menu() ? actionTitled(step->menu()->actions(), steps[i]) : nullptr;
            EXPECT_TRUE(step) << where;
        }
    }
    EXPECT_GT(checked, 30);  // the marks are read at all
}

TEST(ToolTips, EveryControlOfTheWindowHasOne) {
    FileWindow w;
    w.openMap();
    // The kinds of widget a user works; each named one of the window must say what it does.
    const std::vector<std::pair<const char*, std::function<bool(QWidget*)>>> kinds = {
        {"button", [](QWidget* x) { return qobject_cast<QAbstractButton*>(x) != nullptr; }},
        {"edit field", [](QWidget* x) { return qobject_cast<QLineEdit*>(x) != nullptr; }},
        {"slider or scroll bar", [](QWidget* x) { return qobject_cast<QAbstractSlider*>(x) != nullptr; }},
        {"spin box", [](QWidget* x) { return qobject_cast<QAbstractSpinBox*>(x) != nullptr; }},
        {"progress bar", [](QWidget* x) { return qobject_cast<QProgressBar*>(x) != nullptr; }},
        {"text panel", [](QWidget* x) { return qobject_cast<QPlainTextEdit*>(x) != nullptr; }},
    };
    int checked = 0;
    for (QWidget* x : w.form.findChildren<QWidget*>()) {
        // Widgets without a name, or with Qt's own qt_ names, are passed over, so a new control is
        // checked here once it has an objectName.
        if (x->objectName().isEmpty() || x->objectName().startsWith(QStringLiteral("qt_"))) continue;
        if (x->window() != &w.form) continue;  // the About box and other windows
        // The parts Qt composes: a spin box's own field, the tab bar's scroll arrows.
        if (qobject_cast<QAbstractSpinBox*>(x->parentWidget()) || qobject_cast<QTabBar*>(x->parentWidget()))
            continue;
        for (const auto& [kind, is] : kinds)
            if (is(x)) {
                EXPECT_FALSE(x->toolTip().isEmpty()) << kind << " " << x->objectName().toStdString();
                ++checked;
            }
    }
    // The lower bound keeps the test from passing when the filters above let through few widgets
    // or none.
    EXPECT_GE(checked, 40);
    // Tab tooltips belong to the tab bar by index and are not widgets, so the walk above does not
    // meet them.
    for (int i = 0; i < 2; ++i) EXPECT_FALSE(w.c().PageControl1->tabToolTip(i).isEmpty());
}

TEST(Printing, PrintsTheSamePagesAsThePdf) {
    FileWindow w;
    w.openMap();
    w.addRecords();
    w.addRoute();
    w.route().STUDENT = "Jana Nováková";
    const QString pdf = w.path(QStringLiteral("zprava.pdf"));
    ASSERT_TRUE(w.form.report().exportTo(pdf));
    QPrinter printer(QPrinter::HighResolution);
    // With the PDF format no real printer is needed, and the printed pages can be read back like
    // the exported ones.
    printer.setOutputFormat(QPrinter::PdfFormat);  // the printer's pages, kept as a file
    printer.setOutputFileName(w.path(QStringLiteral("tisk.pdf")));
    // Paper and margins decide where lines and pages break, so another layout here could make the
    // two texts differ though the report is the same.
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                                      QPageLayout::Millimeter));
    ASSERT_TRUE(w.form.report().printTo(printer));
    const QStringList printed = pdfLines(w.path(QStringLiteral("tisk.pdf")));
    EXPECT_EQ(printed.join(QLatin1Char('\n')).toStdString(), pdfLines(pdf).join(QLatin1Char('\n')).toStdString());
    // Two empty results would compare equal above; this line proves that the text was really read
    // and carries the student's name.
    EXPECT_TRUE(holds(printed, "A – trasa studenta (Jana Nováková)"));
}
