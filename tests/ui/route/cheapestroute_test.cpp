#include "../workspace/projectwindow.h"

#include "ui/route/cheapestroute.h"
#include "print/stranka.h"
#include "ui/workspace/mapview.h"

#include <QCheckBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>

namespace korvalin {

namespace {

struct CheapestWindow : ProjectWindow {
    explicit CheapestWindow(int w = 300, int h = 120) : ProjectWindow(w, h) { showTab(1); }
    TCheapestRoute& cheap() { return form.cheapest(); }
    // Runs a search and waits for its end.
    bool search() {
        QSignalSpy done(&cheap(), &TCheapestRoute::hotovo);
        cheap().najdi();
        return done.wait(60000);
    }
    // Pixels of the found route's colour on row y of the map as shown (the route is a layer
    // over the map, not part of its picture).
    int routePixels(int y) {
        const QImage img = c().ScrollBox1->image()->grab().toImage();
        int n = 0;
        for (int x = 0; x < img.width(); ++x) n += img.pixelColor(x, y) == barvaNalezene();
        return n;
    }
};

}  // namespace

TEST(CheapestRoute, RunsOffTheWindowThreadAndComparesInTheSummary) {
    CheapestWindow w;
    w.route("10, 60", "290, 60", {{150, 20}, {290, 60}});
    QSignalSpy done(&w.cheap(), &TCheapestRoute::hotovo);
    w.cheap().najdi();
    // The command returns at once; the window keeps its events while the worker runs.
    EXPECT_TRUE(w.cheap().bezi());
    EXPECT_FALSE(w.cheap().tlacitkoNajdi()->isEnabled());
    EXPECT_TRUE(w.cheap().tlacitkoZrus()->isEnabled());
    ASSERT_TRUE(done.wait(60000));
    ASSERT_NE(w.cheap().vysledek(), nullptr);
    EXPECT_EQ(w.cheap().prubeh()->value(), 100);
    EXPECT_TRUE(w.cheap().tlacitkoNajdi()->isEnabled());
    EXPECT_EQ(w.state.DBCESTA->GETSIZE(), 2);  // the student's route is left alone

    const QString memo = w.c().Memo1->toPlainText();
    EXPECT_TRUE(memo.startsWith(QStringLiteral("Souhrnná kalkulace cesty:")));
    // The words follow what the route is.
    const TVysledekHledani& v = *w.cheap().vysledek();
    EXPECT_TRUE(memo.contains(QString::fromStdString("N – " + POPISVYSLEDKU(v, ",").nazev)));
    EXPECT_TRUE(memo.contains(v.overeno ? QStringLiteral("Srovnání s nejlevnější trasou:")
                                        : QStringLiteral("Srovnání s nejlevnější nalezenou trasou:")));
    EXPECT_TRUE(memo.contains(QStringLiteral("Nejvíc ztrácíte na:")));
}

TEST(CheapestRoute, CancelStopsTheSearchAndSaysSo) {
    CheapestWindow w(2500, 2500);
    w.route("0, 0", "2500, 2500", {});
    QSignalSpy done(&w.cheap(), &TCheapestRoute::hotovo);
    w.cheap().najdi();
    w.cheap().tlacitkoZrus()->click();
    ASSERT_TRUE(done.wait(60000));
    EXPECT_EQ(w.cheap().vysledek(), nullptr);
    EXPECT_EQ(w.notifier.messages.back(), "Hledání nejlevnější trasy bylo zrušeno.");
    EXPECT_FALSE(w.cheap().tlacitkoPrevezmi()->isEnabled());
}

TEST(CheapestRoute, LayerTogglesWithItsCheckBox) {
    CheapestWindow w;
    w.route("10, 60", "290, 60", {});
    ASSERT_TRUE(w.search());
    EXPECT_GT(w.routePixels(60), 100);
    w.cheap().ukazatTrasu()->setChecked(false);
    EXPECT_EQ(w.routePixels(60), 0);
    w.cheap().ukazatKoridor()->setChecked(true);
    const QImage& img = w.c().ScrollBox1->picture();
    EXPECT_NE(img.pixelColor(150, 60), QColor(Qt::white));  // tinted: on the cheapest line
    EXPECT_EQ(img.pixelColor(150, 5), QColor(Qt::white));   // far off it
}

TEST(CheapestRoute, TakingOverAsksBeforeReplacingSegments) {
    CheapestWindow w;
    w.route("10, 60", "290, 60", {{150, 20}, {290, 60}});
    ASSERT_TRUE(w.search());
    const TVysledekHledani found = *w.cheap().vysledek();

    w.notifier.answers = {TButton::No};
    w.cheap().tlacitkoPrevezmi()->click();
    ASSERT_EQ(w.notifier.questions.size(), 1u);
    EXPECT_EQ(w.notifier.questions[0].caption, "Převzít trasu");
    EXPECT_EQ(w.state.DBCESTA->GETUSEK(1).RCESTA, (TPoint{150, 20}));

    w.notifier.answers = {TButton::Yes};
    w.state.DBCESTA->STUDENT = "Jana Nováková";
    w.cheap().tlacitkoPrevezmi()->click();
    const TTrasa& route = *w.state.DBCESTA;
    EXPECT_EQ(route.STUDENT, "Jana Nováková");  // the student's own route still
    ASSERT_EQ(route.GETSIZE(), int(found.body.size()));
    EXPECT_EQ(route.GETUSEK(route.GETSIZE()).RCESTA, (TPoint{290, 60}));
    EXPECT_EQ(route.GETCELATRASACENA(), found.cena);
    EXPECT_EQ(w.c().EStartTrans->text(), QStringLiteral("10, 60"));

    // Taking over is one edit: undo brings the student's route back.
    w.c().miUndo->trigger();
    ASSERT_EQ(w.state.DBCESTA->GETSIZE(), 2);
    EXPECT_EQ(w.state.DBCESTA->GETUSEK(1).RCESTA, (TPoint{150, 20}));
    w.c().miRedo->trigger();
    EXPECT_EQ(w.state.DBCESTA->GETSIZE(), int(found.body.size()));

    // A route without segments is replaced without a question.
    w.state.DBCESTA->DELUSEK(1);
    while (w.state.DBCESTA->GETSIZE() > 0) w.state.DBCESTA->DELUSEK(w.state.DBCESTA->GETSIZE());
    w.cheap().tlacitkoPrevezmi()->click();
    EXPECT_EQ(w.notifier.questions.size(), 2u);
    EXPECT_EQ(w.state.DBCESTA->GETSIZE(), int(found.body.size()));
}

}  // namespace korvalin
