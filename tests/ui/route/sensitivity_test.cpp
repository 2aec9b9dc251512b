#include "../workspace/projectwindow.h"

#include "core/session/session.h"
#include "print/citlivostgraf.h"
#include "ui/route/sensitivity.h"
#include "ui/workspace/mapview.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTableWidget>

namespace korvalin {

// "Citlivost na cenu…": computed off the window's thread, shown as the words and the table
// of the core, a picked interval's route drawn on the map; the result goes with an edit.
TEST(SensitivityWindow, ComputedOffTheThreadShownAndDroppedByAnEdit) {
    ProjectWindow w;
    w.showTab(1);
    w.state.DBTEREN->SETRECORD({140, 20}, {160, 110}, 3, 0, "blok");
    w.state.MPROF->CENATEREN = 1;
    w.session.setStart("10, 60");
    w.session.setTarget("290, 60");
    w.session.addSegment({290, 60}, "");
    TSensitivity& s = w.form.sensitivity();
    ASSERT_TRUE(s.action()->isEnabled());
    ASSERT_NE(s.open(), nullptr);
    s.priceBox()->setCurrentIndex(1);  // CENATEREN
    EXPECT_EQ(s.fromBox()->value(), 0);
    EXPECT_EQ(s.toBox()->value(), 4);
    s.toBox()->setValue(40);

    QSignalSpy done(&s, &TSensitivity::finished);
    s.compute();
    EXPECT_TRUE(s.running());
    ASSERT_TRUE(done.wait(60000));
    const TCitlivost* c = s.result();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->doCeny, 40);
    ASSERT_GE(c->useky.size(), 2u);  // straight through the block while cheap, round it when dear
    const auto table = CITLIVOSTTABULKA(*c, QLocale::system().decimalPoint().toStdString());
    ASSERT_EQ(s.table()->rowCount(), int(table.size()) - 1);
    EXPECT_EQ(s.table()->item(0, 5)->text().toStdString(), table[1][5]);
    EXPECT_TRUE(s.words()->text().startsWith(QStringLiteral("Citlivost na cenu terénní překážky")));

    // The second interval's route on the map, in its colour, off the straight line.
    s.table()->selectRow(1);
    const QImage shown = w.c().ScrollBox1->image()->grab().toImage();
    const QColor colour = barvaTrasyCitlivosti(c->useky[1].trasa);
    int pixels = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) pixels += shown.pixelColor(x, y) == colour;
    EXPECT_GT(pixels, 100);

    w.session.setPrice("CENATEREN", 2);
    EXPECT_EQ(s.result(), nullptr);
    EXPECT_EQ(s.table()->rowCount(), 0);
}

}  // namespace korvalin
