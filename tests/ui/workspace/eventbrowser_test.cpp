/*
 * Drives the browser of drawn records through a whole project window. The tests put records
 * straight into a stack or a route, bring the controls up to date with NASTAVUDALOSTI or a change
 * of page, then move the scroll bar or press buttons and read back titles, button states, stack
 * contents and map pixels. Page and kind of record are chosen before that update, because the
 * controls describe one stack at a time. Criteria stacks allow any record to be deleted as long as
 * no route lies over them, while a route can be shortened only from its end.
 */
#include "projectwindow.h"

#include "../canvas/pictures.h"
#include "ui/workspace/mapview.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace korvalin;

namespace {

// The colour of the empty map: a pixel that differs from it has something drawn on it.
const TColor White{255, 255, 255};

// Reads the picture held by the map view, not the screen, so x and y are map pixels.
TColor pixel(ProjectWindow& w, int x, int y) { return pictures::at(w.c().ScrollBox1->picture(), x, y); }

// The river of record n: a short vertical line, each in its own column.
void addRiver(TZasobnik& stack, int n) {
    // Columns run from 10 to 289 and then start over: record 1 stands at x 11, record 280 at x 10,
    // and record 281 shares x 11 with the first.
    const int x = 10 + n % 280;
    stack.SETRECORD(TPoint{x, 10}, TPoint{x, 20}, 2, "řeka" + std::to_string(n));
}

// Record numbers start at 1, so the loop runs up to and including GETSIZE.
std::vector<std::string> descriptions(const TZasobnik& stack) {
    std::vector<std::string> out;
    for (int i = 1; i <= stack.GETSIZE(); ++i) out.push_back(stack.GETRECORT(i).MPOPIS);
    return out;
}

}  // namespace

TEST(EventBrowser, StackBoxFollowsTheNumberOfRecords) {
    ProjectWindow w;
    TControls& c = w.c();
    w.showTab(0);
    c.RBReky->setChecked(true);
    const QColor normal = c.GBZasobnik->palette().color(QPalette::Window);
    // A stack is full at 400 records and the bar shows whole percents, rounded down: 1 record
    // gives 0, 4 give 1, and 363 give 90.75, shown as 90. Red starts at 91, with record 364. At
    // 400 the description field and its label disappear, as no further record can be entered.
    struct Case { int records; int progress; bool red; bool full; } cases[] = {
        {1, 0, false, false}, {4, 1, false, false}, {363, 90, false, false},
        {364, 91, true, false}, {400, 100, true, true},
    };
    TZasobnik& reky = *w.state.DBREKY;
    // The stack is only topped up and never emptied between rows, so the record counts in the
    // table have to rise.
    for (const Case& k : cases) {
        while (reky.GETSIZE() < k.records) addRiver(reky, reky.GETSIZE() + 1);
        // A description left half written must be wiped by the update below.
        c.eUdalost->setText(QStringLiteral("rozepsáno"));
        w.browser().NASTAVUDALOSTI(reky, true);

        const QString n = QString::number(k.records);
        EXPECT_FALSE(c.GBZasobnik->isHidden()) << k.records;
        EXPECT_EQ(c.GBZasobnik->title(), "Událost č." + n + " řeka" + n);
        EXPECT_EQ(c.STUdalost->text(), "Popis Ud.č." + QString::number(k.records + 1));
        EXPECT_EQ(c.BtnDelete->text(), "Smazat ud. č. " + n);
        // The update selects the newest record, so the position equals the maximum.
        EXPECT_EQ(std::pair(c.ScrollBar1->maximum(), c.ScrollBar1->value()), std::pair(k.records, k.records));
        EXPECT_EQ(c.TIProgressBar1->value(), k.progress) << k.records;
        EXPECT_EQ(c.GBZasobnik->palette().color(QPalette::Window), k.red ? QColor(255, 0, 0) : normal)
            << k.records;
        EXPECT_EQ(c.eUdalost->isHidden(), k.full) << k.records;
        EXPECT_EQ(c.STUdalost->isHidden(), k.full) << k.records;
        EXPECT_TRUE(c.eUdalost->text().isEmpty());
        EXPECT_TRUE(c.BtnDelete->isEnabled());
        EXPECT_TRUE(c.BUdalostShow->isEnabled());
    }
    EXPECT_TRUE(w.notifier.messages.empty());
}

TEST(EventBrowser, DeletingKeepsTheSelectedNumberWithinTheStack) {
    // The number stays and the next record moves into it: deleting 3 of 5 leaves position 3 on
    // řeka4. Only deleting the last one has to step back, from 5 to 4, or the number would point
    // past the end.
    struct Case { int selected; int position; std::vector<std::string> left; } cases[] = {
        {3, 3, {"řeka1", "řeka2", "řeka4", "řeka5"}},
        {5, 4, {"řeka1", "řeka2", "řeka3", "řeka4"}},
        {1, 1, {"řeka2", "řeka3", "řeka4", "řeka5"}},
    };
    for (const Case& k : cases) {
        ProjectWindow w;
        TControls& c = w.c();
        w.showTab(0);
        c.RBReky->setChecked(true);
        for (int n = 1; n <= 5; ++n) addRiver(*w.state.DBREKY, n);
        w.browser().NASTAVUDALOSTI(*w.state.DBREKY, true);
        // The update has left 5 selected, so for the row with 5 this changes nothing and the
        // button text is the one set by the update.
        c.ScrollBar1->setValue(k.selected);
        EXPECT_EQ(c.BtnDelete->text(), "Smazat ud. č. " + QString::number(k.selected));

        c.BtnDelete->click();
        EXPECT_EQ(descriptions(*w.state.DBREKY), k.left) << k.selected;
        EXPECT_EQ(c.ScrollBar1->value(), k.position) << k.selected;
        // Positions count from 1 and the vector from 0, hence the minus one when looking up the
        // expected name.
        EXPECT_EQ(c.GBZasobnik->title(), QStringLiteral("Událost č.%1 ").arg(k.position) +
                                             QString::fromStdString(k.left[size_t(k.position - 1)]));
        // Four records are left whichever was deleted, so the next one entered would be number 5.
        EXPECT_EQ(c.STUdalost->text(), QStringLiteral("Popis Ud.č.5"));
    }
}

// Keys typed after a delete must never delete more: neither after a click nor after the
// button was reached by Tab and pressed with the space bar.
TEST(EventBrowser, KeysTypedAfterADeleteDeleteNothing) {
    ProjectWindow w;
    TControls& c = w.c();
    w.form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.form));
    w.about.close();  // greets on the first paint
    w.form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.form));
    w.showTab(0);
    c.RBReky->setChecked(true);
    for (int n = 1; n <= 5; ++n) addRiver(*w.state.DBREKY, n);
    w.browser().NASTAVUDALOSTI(*w.state.DBREKY, true);
    // 5 of 400 records are 1.25 percent, shown as 1.
    EXPECT_EQ(c.TIProgressBar1->text(), QStringLiteral("obsazeno 1 %"));  // a gauge, not a field
    EXPECT_EQ(c.TIProgressBar1->focusPolicy(), Qt::NoFocus);

    // Puts the cursor where a user would be typing. The click on the delete button must not take
    // the focus away, or the space and Return sent next would press the button again and the count
    // would fall below 4.
    c.eUdalost->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), c.eUdalost);
    QTest::mouseClick(c.BtnDelete, Qt::LeftButton);
    EXPECT_EQ(w.state.DBREKY->GETSIZE(), 4);
    EXPECT_EQ(QApplication::focusWidget(), c.eUdalost);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(w.state.DBREKY->GETSIZE(), 4);

    // Here the button really holds the focus, so the space bar rightly deletes one record, from 4
    // to 3. Afterwards it must hand the focus on; if it kept it, the next space would delete
    // another.
    c.BtnDelete->setFocus(Qt::TabFocusReason);
    QTest::keyClick(c.BtnDelete, Qt::Key_Space);
    EXPECT_EQ(w.state.DBREKY->GETSIZE(), 3);
    EXPECT_NE(QApplication::focusWidget(), c.BtnDelete);
    // The keys below are sent to whichever widget has the focus, so there must be one.
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(w.state.DBREKY->GETSIZE(), 3);
}

TEST(EventBrowser, DeletingFromAnEmptyStackOnlyTellsSo) {
    ProjectWindow w;
    TControls& c = w.c();
    w.showTab(0);
    c.RBTeren->setChecked(true);
    // The user's own choice, made while no rectangle exists that could dictate the grid.
    c.TBGrid->setChecked(true);
    w.browser().NASTAVUDALOSTI(*w.state.DBTEREN, true);
    // An empty stack is still shown as number 1, with nothing after the space because there is no
    // description.
    EXPECT_EQ(c.GBZasobnik->title(), QStringLiteral("Událost č.1 "));

    c.BtnDelete->click();
    EXPECT_EQ(w.notifier.messages, std::vector<std::string>{"Všechny objekty smazány"});
    EXPECT_EQ(w.state.DBTEREN->GETSIZE(), 0);
    EXPECT_TRUE(c.TBGrid->isChecked());  // the user's grid choice stays
    EXPECT_TRUE(c.TBGrid->isEnabled());
}

TEST(EventBrowser, CriteriaCannotBeDeletedUnderARoute) {
    ProjectWindow w;
    // One segment is enough to lock the criteria. The river added below gives the button something
    // to delete, so it can be disabled only because of the route.
    w.route("10, 60", "290, 60", {{60, 60}});
    w.showTab(0);
    w.c().RBReky->setChecked(true);
    addRiver(*w.state.DBREKY, 1);
    w.browser().NASTAVUDALOSTI(*w.state.DBREKY, true);
    EXPECT_FALSE(w.c().BtnDelete->isEnabled());
}

// All rectangles of a stack share the grid of its first one.
TEST(EventBrowser, FirstRectangleLocksTheGrid) {
    // A firstGrid of -1 adds no record at all, while 0 adds a rectangle that was drawn without a
    // grid. The gridBox and tbGrid columns tell whether the controls are enabled; locked tells
    // whether the grid is switched on by the first record.
    struct Case { int firstGrid; bool gridBox; bool tbGrid; bool locked; } cases[] = {
        {-1, true, true, false},  // empty stack: free choice
        {0, false, false, false},  // drawn freely: no grid for this kind
        {40, true, false, true},
    };
    for (const Case& k : cases) {
        ProjectWindow w;
        TControls& c = w.c();
        w.showTab(0);
        c.RBTeren->setChecked(true);
        if (k.firstGrid >= 0) w.state.DBTEREN->SETRECORD({40, 40}, {80, 80}, 3, k.firstGrid, "les");
        w.browser().NASTAVUDALOSTI(*w.state.DBTEREN, true);

        EXPECT_EQ(c.GridBox->isEnabled(), k.gridBox) << k.firstGrid;
        EXPECT_EQ(c.TBGrid->isEnabled(), k.tbGrid) << k.firstGrid;
        EXPECT_EQ(c.TBGrid->isChecked(), k.locked) << k.firstGrid;
        // The remaining checks concern the size taken over from the record, which only the row
        // with 40 has.
        if (!k.locked) continue;
        EXPECT_EQ(c.TBGrid->text(), QStringLiteral("Mřížka 40 px"));
        EXPECT_EQ(c.UDGrid->value(), 40);
        EXPECT_FALSE(c.UDGrid->isEnabled());
        EXPECT_TRUE(c.CBGrid->isChecked());
        // The grid of 40 pixels is drawn once over the restored map.
        EXPECT_NE(pixel(w, 200, 110), White);
        // With a step of 40 a line runs through x 200, while x 220 lies halfway to the next at
        // 240. The row 110 is no multiple of 40 either, so no horizontal line touches this pixel,
        // and both samples lie clear of the rectangle.
        EXPECT_EQ(pixel(w, 220, 110), White);
    }
}

TEST(EventBrowser, GridStaysLockedWhileTheFirstRectangleStaysFirst) {
    ProjectWindow w;
    TControls& c = w.c();
    w.showTab(0);
    c.RBTeren->setChecked(true);
    TZasobnik& teren = *w.state.DBTEREN;
    teren.SETRECORD({40, 40}, {80, 80}, 3, 40, "les");
    teren.SETRECORD({120, 40}, {160, 80}, 1, 40, "skály");
    w.browser().NASTAVUDALOSTI(teren, true);

    c.BtnDelete->click();  // the second one
    EXPECT_EQ(teren.GETSIZE(), 1);
    // The first rectangle is still there, so its grid stays in force although the newer one is
    // gone.
    EXPECT_EQ(c.TBGrid->text(), QStringLiteral("Mřížka 40 px"));
    EXPECT_FALSE(c.TBGrid->isEnabled());

    c.BtnDelete->click();  // the only one left frees the choice
    EXPECT_EQ(teren.GETSIZE(), 0);
    // Deleting the last rectangle switches the grid off, because the lock came from the record.
    // Pressing delete on a stack that was empty all along leaves the user's grid as it was.
    EXPECT_FALSE(c.TBGrid->isChecked());
    EXPECT_EQ(c.TBGrid->text(), QStringLiteral("Mřížka vyp."));
    EXPECT_TRUE(c.TBGrid->isEnabled());
    EXPECT_TRUE(c.GridBox->isEnabled());
    // Emptying the stack is no error; the message about deleted objects comes only when delete is
    // pressed with nothing left.
    EXPECT_TRUE(w.notifier.messages.empty());
}

TEST(EventBrowser, ShowAllOffShowsOnlyTheSelectedRecord) {
    ProjectWindow w;
    TControls& c = w.c();
    w.showTab(0);
    c.RBTeren->setChecked(true);
    w.state.DBTEREN->SETRECORD({10, 10}, {50, 50}, 3, 0, "první");
    w.state.DBTEREN->SETRECORD({100, 10}, {140, 50}, 3, 0, "druhá");
    w.browser().NASTAVUDALOSTI(*w.state.DBTEREN, true);

    // Samples the middle of each rectangle, (30, 30) in the first and (120, 30) in the second, and
    // answers whether each is drawn.
    auto shownRecords = [&] { return std::pair(pixel(w, 30, 30) != White, pixel(w, 120, 30) != White); };
    EXPECT_EQ(shownRecords(), std::pair(true, true));
    // The update left the newest record selected, so the second rectangle is the one that remains.
    c.BUdalostShow->setChecked(false);
    EXPECT_EQ(shownRecords(), std::pair(false, true));
    // With the button off, moving the bar has to redraw the map: the old record goes and the
    // selected one appears.
    c.ScrollBar1->setValue(1);
    EXPECT_EQ(shownRecords(), std::pair(true, false));
    EXPECT_EQ(c.GBZasobnik->title(), QStringLiteral("Událost č.1 první"));
    c.BUdalostShow->setChecked(true);
    EXPECT_EQ(shownRecords(), std::pair(true, true));
    EXPECT_TRUE(w.notifier.messages.empty());
}

TEST(EventBrowser, ShowAllOffOnAnEmptyStackTellsThereIsNothing) {
    ProjectWindow w;
    w.showTab(0);
    w.c().RBEnviro->setChecked(true);
    // Choosing the kind and releasing the button is enough here; no record is added and
    // NASTAVUDALOSTI is not called by the test.
    w.c().BUdalostShow->setChecked(false);
    EXPECT_EQ(w.notifier.messages, std::vector<std::string>{"Všechny objekty smazány, nelze je zobrazit"});
}

TEST(RouteBrowser, OnlyTheLastSegmentCanBeDeleted) {
    ProjectWindow w;
    TControls& c = w.c();
    w.route("10, 60", "290, 60", {{60, 60}, {110, 60}, {160, 60}});
    // Goes by way of page 0 so that the move to page 1 is a real change of page, which is what
    // refreshes the route controls here.
    w.showTab(0);
    w.showTab(1);
    EXPECT_FALSE(c.GBZasobnik->isHidden());
    EXPECT_FALSE(c.StBUsek->isHidden());
    EXPECT_TRUE(c.BUdalostShow->isChecked());
    EXPECT_FALSE(c.BUdalostShow->isEnabled());
    // Start and target are fixed while any segment exists, since the segments were laid between
    // them. They open up again below, once the last segment is deleted.
    EXPECT_FALSE(c.EStartTrans->isEnabled());
    EXPECT_FALSE(c.ECilTrans->isEnabled());
    EXPECT_EQ(c.STUdalost->text(), QStringLiteral("Popis Ud.č.4"));
    // The route view and the scale bar are redrawn.
    EXPECT_EQ(pixel(w, 85, 60), (TColor{130, 40, 0}));
    EXPECT_GT(c.Panel2->barLength(), 0);

    // Segment 3 comes twice on purpose: the second visit shows that the button is enabled again
    // after being disabled, and it leaves the last segment selected for the deletion below.
    struct Case { int selected; bool deletable; } cases[] = {{3, true}, {2, false}, {1, false}, {3, true}};
    for (const Case& k : cases) {
        c.ScrollBar1->setValue(k.selected);
        const QString n = QString::number(k.selected);
        EXPECT_EQ(c.GBZasobnik->title(), "Událost č." + n + " úsek" + n);
        EXPECT_EQ(c.StBUsek->text(0), "Úsek cesty č." + n);
        EXPECT_EQ(c.BtnDelete->text(), "Smazat ud. č. " + n);
        EXPECT_EQ(c.BtnDelete->isEnabled(), k.deletable) << k.selected;
    }

    c.BtnDelete->click();
    EXPECT_EQ(w.state.DBCESTA->GETSIZE(), 2);
    EXPECT_EQ(c.ScrollBar1->value(), 2);
    EXPECT_EQ(c.GBZasobnik->title(), QStringLiteral("Událost č.2 úsek2"));
    EXPECT_TRUE(c.BtnDelete->isEnabled());
    // The two segments left run from x 10 to x 110, so 100 pixels of route remain and the summary
    // must already give the shorter length.
    EXPECT_TRUE(c.Memo1->toPlainText().contains("Délka cesty:" + QString(22, ' ') + shown("1.27") + " km"));

    // Each deletion selects the new last segment, so the button stays usable and two more clicks
    // take the route from 2 segments to 0.
    c.BtnDelete->click();
    c.BtnDelete->click();
    EXPECT_EQ(w.state.DBCESTA->GETSIZE(), 0);
    // An empty route disables the button, unlike an empty criteria stack, where the click still
    // goes through and brings up a message.
    EXPECT_FALSE(c.BtnDelete->isEnabled());
    EXPECT_TRUE(c.EStartTrans->isEnabled());
    EXPECT_TRUE(c.ECilTrans->isEnabled());
    EXPECT_TRUE(w.notifier.messages.empty());
}

TEST(RouteBrowser, HiddenUntilStartAndTargetAreSet) {
    // Either end alone is not enough; the boxes appear only in the row where both are set.
    struct Case { const char* start; const char* target; bool shown; } cases[] = {
        {"", "", false}, {"10, 60", "", false}, {"", "290, 60", false}, {"10, 60", "290, 60", true},
    };
    for (const Case& k : cases) {
        ProjectWindow w;
        TControls& c = w.c();
        w.route(k.start, k.target, {});
        // Both boxes are shown by force first, so finding them hidden afterwards is the work of
        // the update and not of their state at the start.
        c.GBZasobnik->show();
        c.StBUsek->show();
        w.browser().NASTAVUDALOSTI(*w.state.DBCESTA, true);
        EXPECT_EQ(c.GBZasobnik->isHidden(), !k.shown) << k.start << " / " << k.target;
        EXPECT_EQ(c.StBUsek->isHidden(), !k.shown) << k.start << " / " << k.target;
        // No segment has been laid in any row, so the start can still be changed even when both
        // ends are set.
        EXPECT_TRUE(c.EStartTrans->isEnabled());
        if (k.shown) {
            // A route without segments is labelled with number 1, not 0.
            EXPECT_EQ(c.StBUsek->text(0), QStringLiteral("Úsek cesty č.1"));
        }
    }
}

// Stepping to a record or a segment off screen scrolls the map to it; one in view stays put.
TEST(EventBrowser, SteppingScrollsTheMapToAnEventOffScreen) {
    // The map has to be larger than the visible part, or nothing would ever lie off screen.
    ProjectWindow w(3000, 2400);
    w.form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.form));
    w.about.close();
    TControls& c = w.c();
    TMapView& view = *c.ScrollBox1;
    w.showTab(0);
    c.RBReky->setChecked(true);
    TZasobnik& reky = *w.state.DBREKY;
    reky.SETRECORD(TPoint{20, 20}, TPoint{20, 40}, 2, "blízko");
    reky.SETRECORD(TPoint{2900, 2300}, TPoint{2950, 2350}, 2, "daleko");
    w.browser().NASTAVUDALOSTI(reky, false);
    // At zoom 1 scroll positions and map pixels are the same, which inView depends on. The view
    // starts at the top left corner, away from the second river.
    view.setZoom(1.0, QPoint(0, 0));
    // Both end points belong to the box: 2900 to 2950 makes 51 pixels.
    const QRect far(2900, 2300, 51, 51);
    // One common pixel counts as being in view; the event need not fit in whole.
    auto inView = [&](const QRect& r) { return QRect(view.scrollPos(), view.viewport()->size()).intersects(r); };
    ASSERT_FALSE(inView(far));
    c.ScrollBar1->setValue(2);
    EXPECT_TRUE(inView(far));
    // Stepping to record 1 takes the view to the other corner of the map, and coming back to
    // record 2 must end at this same place.
    const QPoint at = view.scrollPos();
    c.ScrollBar1->setValue(1);
    EXPECT_TRUE(inView(QRect(20, 20, 1, 21)));
    c.ScrollBar1->setValue(2);
    EXPECT_EQ(view.scrollPos(), at);  // already in view: not moved

    w.state.DBCESTA->SETSTARTPOINT("10, 10");
    w.state.DBCESTA->SETFINISHPOINT("2990, 2390");
    // The first segment runs from the start at (10, 10) to this point, which gives the 91 pixel
    // box used below. The second ends at the target in the opposite corner.
    w.state.DBCESTA->SETCESTA({100, 100}, "");
    w.state.DBCESTA->SETCESTA({2990, 2390}, "");
    w.showTab(1);
    view.setZoom(1.0, QPoint(0, 0));
    // Scrolls to the bottom right corner so that the first segment is out of sight; the assertion
    // below confirms it before the step is tried.
    view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum());
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
    ASSERT_FALSE(inView(QRect(10, 10, 91, 91)));
    c.ScrollBar1->setValue(1);
    EXPECT_TRUE(inView(QRect(10, 10, 91, 91)));
}
