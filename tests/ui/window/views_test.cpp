// Each part of the window shows what changed in the session, whoever changed it: here the
// session alone is driven, as the undo, a recovery or another front-end would.
#include "../workspace/projectwindow.h"

#include "core/report/souhrn.h"
#include "ui/route/comparison.h"

#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <functional>

using namespace korvalin;

namespace {

// Computes the summary anew from the present state, with the system's decimal point. Comparing the
// memo with it finds a text that was not refreshed, without fixing the wording of the summary in
// this test.
QString summaryOf(ProjectWindow& w) {
    QStringList lines;
    for (const std::string& l : SOUHRN(*w.state.DBCESTA, *w.state.MPROF, QLocale::system().decimalPoint().toStdString()))
        lines << QString::fromStdString(l);
    return lines.join(QLatin1Char('\n'));
}

// The cases share one session and build on each other: the segment needs the ends, the removal
// needs the version, and the undo expects the segment to be the last step it can take back. They
// cannot be reordered or run singly.
TEST(Views, EachPartFollowsTheSessionAlone) {
    ProjectWindow w;
    w.form.show();
    TSession& s = w.session;
    TRecord city;
    city.PBOD = {150, 60};
    city.MSTSTRED = 5;
    city.MSTEKONOM = 10;
    const QString version = w.dir.filePath(QStringLiteral("b.mpt"));
    QFile f(version);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // This version has the same ends as the session's route, 20, 60 and 280, 60, but passes
    // through 150, 100 where the session adds a segment to 150, 60.
    f.write("S, 20, 60\r\nF, 280, 60\r\nU, 150, 100, \r\nU, 280, 60, \r\n");
    f.close();

    const struct {
        const char* name;
        int tab;
        std::function<void()> change;
        std::function<void()> shown;
    } cases[] = {
        {"a city", 0, [&] { EXPECT_TRUE(s.addCriterion(TKriterium::City, city)); },
         [&] {
             EXPECT_TRUE(w.c().RBCity->isChecked());
             EXPECT_TRUE(w.c().GBZasobnik->isVisible());
             EXPECT_EQ(w.c().ScrollBar1->value(), 1);
         }},
        {"the ends", 1, [&] { EXPECT_TRUE(s.setStart("20, 60") && s.setTarget("280, 60")); },
         [&] {
             EXPECT_EQ(w.c().EStartTrans->text(), QStringLiteral("20, 60"));
             EXPECT_EQ(w.c().ECilTrans->text(), QStringLiteral("280, 60"));
             EXPECT_TRUE(w.c().GBZasobnik->isVisible());
             EXPECT_EQ(w.c().Memo1->toPlainText(), summaryOf(w));
         }},
        {"a segment", 1, [&] { EXPECT_TRUE(s.addSegment({150, 60}, "")); },
         [&] {
             EXPECT_EQ(w.c().ScrollBar1->maximum(), 1);
             EXPECT_EQ(w.c().Memo1->toPlainText(), summaryOf(w));
         }},
        {"a version", 1, [&] { EXPECT_EQ(s.addVersion(QFile::encodeName(version).toStdString()), 0); },
         [&] {
             ASSERT_EQ(w.form.comparison().layers().size(), 1u);
             EXPECT_TRUE(w.form.comparison().menu()->isEnabled());
             // The session's own summary stays unchanged at the front; the comparison follows
             // after an empty line.
             EXPECT_TRUE(w.c().Memo1->toPlainText().startsWith(summaryOf(w) + QStringLiteral("\n\n")));
             EXPECT_TRUE(w.c().Memo1->toPlainText().contains(QStringLiteral(" B")));
         }},
        {"the version removed", 1, [&] { s.removeVersion(0); },
         [&] {
             EXPECT_TRUE(w.form.comparison().layers().empty());
             EXPECT_FALSE(w.form.comparison().menu()->isEnabled());
             EXPECT_EQ(w.c().Memo1->toPlainText(), summaryOf(w));
         }},
        {"an undo", 1, [&] { s.undo(); },
         [&] {
             // The undo takes back the segment and not the removal of the version, which would
             // have left the size at 1.
             EXPECT_EQ(w.state.DBCESTA->GETSIZE(), 0);
             EXPECT_EQ(w.c().Memo1->toPlainText(), summaryOf(w));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The tab is opened before the change, so the page already on view has to refresh itself;
        // opening it afterwards could hide a missed update.
        w.showTab(c.tab);
        c.change();
        c.shown();
    }
    EXPECT_TRUE(w.notifier.messages.empty());
}

}  // namespace
