#include "../workspace/projectwindow.h"

#include "core/session/session.h"
#include "ui/commands/pricelist.h"
#include "ui/route/cheapestroute.h"
#include "ui/summary/summarypanel.h"

#include <QDoubleSpinBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>

namespace korvalin {

namespace {

QDoubleSpinBox* field(TPriceListDialog& d, const char* name) {
    return d.findChild<QDoubleSpinBox*>(QString::fromLatin1(name));
}

}  // namespace

// "Nástroje → Ceník…" with a route drawn: accepted, the prices are one step, the summary is
// priced again and names them, undo brings the old figures back.
TEST(PriceList, TheDialogSetsThePricesAsOneStepWhileARouteExists) {
    ProjectWindow w;
    w.showTab(1);
    w.route("10, 60", "290, 60", {{150, 20}, {290, 60}});
    w.form.summary().VYPISSOUHRN();
    EXPECT_TRUE(w.c().miEvent->actions().contains(w.form.priceList().action()));
    EXPECT_TRUE(w.form.priceList().action()->isEnabled());
    const QString before = w.c().Memo1->toPlainText();
    EXPECT_FALSE(before.contains(QStringLiteral("Ceník projektu")));

    TPriceListDialog* d = w.form.priceList().open();
    ASSERT_NE(d, nullptr);
    ASSERT_NE(field(*d, "CENADELKA"), nullptr);
    EXPECT_EQ(field(*d, "CENADELKA")->value(), 0.5);
    field(*d, "CENADELKA")->setValue(1);
    d->accept();
    EXPECT_EQ(w.state.MPROF->CENADELKA, 1);
    EXPECT_EQ(w.session.undoName(), "úprava ceníku");
    EXPECT_TRUE(w.session.unsaved());
    const QString after = w.c().Memo1->toPlainText();
    // Wider than the panel, the price line goes on in the next (indented) line.
    EXPECT_TRUE(after.simplified().contains(QStringLiteral("Ceník projektu: a, základní cena 1 mil. Kč/km (výchozí ") +
                                            shown("0.5") + ")"))
        << after.toStdString();
    EXPECT_NE(after, before);

    w.c().miUndo->trigger();
    EXPECT_EQ(w.state.MPROF->CENADELKA, 0.5);
    EXPECT_EQ(w.c().Memo1->toPlainText(), before);
}

// A price the fields cannot show whole stays exact unless its field is changed; "Výchozí
// ceny" puts every default back; a cancelled dialog changes nothing.
TEST(PriceList, FieldsLeftAloneKeepTheirExactPrice) {
    ProjectWindow w;
    w.session.setPrice("CENAENVIRO", 1.0 / 3);
    const int steps = w.session.historySize();

    TPriceListDialog* d = w.form.priceList().open();
    ASSERT_NE(d, nullptr);
    field(*d, "CENAREKY")->setValue(2.5);
    TCenik want = cenikProfilu(*w.state.MPROF);
    want[2] = 2.5;
    EXPECT_EQ(d->cenik(), want);
    d->reject();
    EXPECT_EQ(w.session.historySize(), steps);

    d = w.form.priceList().open();
    d->findChild<QPushButton*>(QStringLiteral("BtnVychoziCeny"))->click();
    d->accept();
    EXPECT_EQ(cenikProfilu(*w.state.MPROF), cenikProfilu(TProfil{}));
}

// The route found under the old prices need not be the cheapest under the new ones.
TEST(PriceList, NewPricesDropTheRouteFound) {
    ProjectWindow w;
    w.showTab(1);
    w.route("10, 60", "290, 60", {{290, 60}});
    QSignalSpy done(&w.form.cheapest(), &TCheapestRoute::hotovo);
    w.form.cheapest().najdi();
    ASSERT_TRUE(done.wait(60000));
    ASSERT_NE(w.form.cheapest().vysledek(), nullptr);
    w.session.setPrice("CENADELKA", 2);
    EXPECT_EQ(w.form.cheapest().vysledek(), nullptr);
    EXPECT_FALSE(w.form.cheapest().tlacitkoPrevezmi()->isEnabled());
}

}  // namespace korvalin
