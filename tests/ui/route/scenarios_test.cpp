#include "../workspace/projectwindow.h"

#include "core/files/kriteria.h"
#include "core/session/session.h"
#include "ui/route/scenarios.h"
#include "ui/workspace/mapview.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>

namespace korvalin {

// "Scénáře…": the table edited and stored as one step that the criteria file keeps, each
// scenario's route found off the window's thread, its table from the core, each route
// hidden and shown on the map.
TEST(ScenariosWindow, EditedFoundShownAndHidden) {
    ProjectWindow w;
    w.showTab(1);
    w.state.DBTEREN->SETRECORD({140, 20}, {160, 110}, 3, 0, "blok");
    w.session.setStart("10, 60");
    w.session.setTarget("290, 60");
    w.session.addSegment({290, 60}, "");
    TScenarios& s = w.form.scenarios();
    ASSERT_NE(s.open(), nullptr);
    s.addButton()->click();
    s.addButton()->click();
    QTableWidget& e = *s.editor();
    ASSERT_EQ(e.rowCount(), 2);
    e.item(0, 0)->setText(QStringLiteral("levný terén"));
    e.item(0, 2)->setText(QStringLiteral("0"));
    e.item(1, 0)->setText(QStringLiteral("drahý terén"));
    e.item(1, 2)->setText(QStringLiteral("40"));
    ASSERT_TRUE(s.store());
    EXPECT_EQ(w.session.undoName(), "úprava scénářů");
    const auto lines = criteriaFileLines(w.state);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "k, drahý terén, CENATEREN, 40"), lines.end());

    QSignalSpy done(&s, &TScenarios::finished);
    s.compute();
    ASSERT_TRUE(done.wait(60000));
    ASSERT_NE(s.result(), nullptr);
    ASSERT_EQ(s.results()->rowCount(), 2);
    EXPECT_EQ(s.results()->item(0, 4)->text(), QStringLiteral("1. z 3"));
    EXPECT_EQ(s.results()->item(1, 4)->text(), QStringLiteral("2. z 3"));
    EXPECT_TRUE(s.shown(1));
    s.results()->item(1, 0)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(s.shown(1));

    w.session.undo();  // the scenarios go, and their routes with them
    EXPECT_EQ(s.result(), nullptr);
    EXPECT_EQ(s.editor()->rowCount(), 0);
}

}  // namespace korvalin
