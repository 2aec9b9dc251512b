/*
 * Plays mouse gestures on the map overlay of a real main window and checks what reaches the
 * criterion stacks, the price map, the overlay figures, the notifier and the controls. A test
 * builds a Gestures window, picks a kind by its radio button, then sends presses, moves and
 * releases. The kind and its parameters are set before the press, and the results are read back
 * from the shared state. Pointers to members of TState and TControls let one test body run over
 * several kinds, usually with a fresh window for each.
 */
#include "../shell.h"

#include "ui/gestures/criteriagestures.h"
#include "ui/workspace/mapview.h"
#include "ui/canvas/overlaycanvas.h"
#include "ui/widgets/panels.h"
#include "ui/widgets/widgets.h"
#include "../canvas/pictures.h"

#include <QApplication>
#include <QLocale>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace korvalin {
namespace {

using Stack = TOwned<TZasobnik> TState::*;
using Button = QRadioButton* TControls::*;

// The main window with a map open and shown, driven by the mouse on the overlay.
struct Gestures : TShell {
    // Lives as long as the window, because the fill flags test opens mapa.png from it a second
    // time.
    QTemporaryDir dir;

    // The path is queued before the open command is triggered, so that the dialog has an answer.
    // Checks here are EXPECT, since gtest's ASSERT macros return from the function and cannot
    // stand in a constructor.
    explicit Gestures(int w = 300, int h = 200) {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(QColor(200, 230, 180));
        const QString path = dir.filePath(QStringLiteral("mapa.png"));
        EXPECT_TRUE(img.save(path));
        dialogs.paths.push_back(path);
        c().miLoMap->trigger();
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
        about.close();
        c().PageControl1->setCurrentIndex(0);  // the window opens on the route tab
    }

    TMapView& view() { return *c().ScrollBox1; }
    QWidget* overlay() { return view().overlay(); }
    // The cast to a reference throws std::bad_cast if the overlay canvas is of another type, so a
    // mismatch fails the test at once.
    const std::vector<TOverlayCanvas::Figure>& figures() {
        return dynamic_cast<TOverlayCanvas&>(view().overlayCanvas()).figures();
    }
    // Overlay widget points are map pixels while the map is not scrolled.
    void press(QPoint p) { QTest::mousePress(overlay(), Qt::LeftButton, {}, p); }
    // QTest takes the point (0, 0) for "the middle of the widget": send the event itself.
    void move(QPoint p) {
        // No button is reported as held, even in the middle of a drag. The band tests therefore
        // depend on what the window remembers from the press, not on the buttons in the move
        // event.
        QMouseEvent e(QEvent::MouseMove, p, overlay()->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(overlay(), &e);
    }
    void release(QPoint p) { QTest::mouseRelease(overlay(), Qt::LeftButton, {}, p); }
    void drag(QPoint from, QPoint to) {
        press(from);
        move(to);
        release(to);
    }
    // The pointer arrives before the press, so nothing moves between press and release. This is
    // what makes it a click and not a short drag.
    void click(QPoint p) {
        move(p);
        press(p);
        release(p);
    }
    // Sums the six criterion stacks only. The route stack DBCESTA is left out, so a window with
    // one route segment and no criteria still gives 0.
    int stored() const {
        int n = 0;
        for (Stack s : {&TState::DBREKY, &TState::DBCITY, &TState::DBTEREN, &TState::DBENVIRO,
                        &TState::DBEKONOM, &TState::DBPOLITIKA})
            n += (state.*s)->GETSIZE();
        return n;
    }
};

// One row ties a kind's radio button to the stack its record goes to and to the price map field it
// marks.
struct KindCase {
    const char* name;
    Button kind;
    Button grade;  // nullptr: no grade to choose
    Stack stack;
    bool city;     // a click instead of a drag
    // Compared for the dragged kinds only; the city row's 0 is not read, as its branch checks
    // MSTSTRED, MSTEKONOM and MSTPOL instead.
    int HODNOTA;   // expected grade, or river width
    // A plain function pointer is enough, because the lambdas in the table capture nothing. Each
    // converts its own field to int so that one comparison serves every kind.
    int (*cell)(const TCENREC&);
    int cellValue;
};

// For graded kinds the grade button, HODNOTA and cellValue must agree, as in Val3, 3, 3. The river
// stores its width 6 in the record but marks the map with 1, as do the kinds without a grade.
const KindCase Kinds[] = {
    {"city", &TControls::RBCity, nullptr, &TState::DBCITY, true, 0, [](const TCENREC& c) { return int(c.CITY); }, 1},
    {"river", &TControls::RBReky, nullptr, &TState::DBREKY, false, 6, [](const TCENREC& c) { return int(c.REKA); }, 1},
    {"terrain", &TControls::RBTeren, &TControls::Val3, &TState::DBTEREN, false, 3,
     [](const TCENREC& c) { return int(c.FTP); }, 3},
    {"enviro", &TControls::RBEnviro, &TControls::Val5, &TState::DBENVIRO, false, 5,
     [](const TCENREC& c) { return int(c.ENP); }, 5},
    {"ekonom", &TControls::RBEkonom, nullptr, &TState::DBEKONOM, false, 0,
     [](const TCENREC& c) { return int(c.EKPM); }, 1},
    {"politika", &TControls::RBPolitika, nullptr, &TState::DBPOLITIKA, false, 0,
     [](const TCENREC& c) { return int(c.PLPM); }, 1},
};

TEST(CriteriaGestures, EachKindIsDrawnIntoItsStackAndThePriceMap) {
    for (const KindCase& k : Kinds) {
        SCOPED_TRACE(k.name);
        Gestures g;
        TControls& c = g.c();
        (c.*k.kind)->setChecked(true);
        if (k.grade) (c.*k.grade)->setChecked(true);
        // The parameters of city and river are set for every row, whatever its kind. A terrain
        // record must still end with its grade 3 and not with the river width 6.
        c.tbsc->setValue(4);
        c.tbEpc1->setValue(2);
        c.chPpc->setChecked(true);
        c.UDReky->setValue(6);
        c.eUdalost->setText(QStringLiteral("Lesní úsek"));

        if (k.city)
            g.click({80, 60});
        else
            g.drag({40, 30}, {120, 90});

        EXPECT_TRUE(g.notifier.messages.empty());
        ASSERT_EQ(g.stored(), 1);
        // Records count from 1. The size is asserted first, so this read is not reached with an
        // empty stack.
        const TRecord r = (g.state.*k.stack)->GETRECORT(1);
        EXPECT_EQ(r.MPOPIS, "Lesní úsek");
        if (k.city) {
            EXPECT_EQ(r.PBOD, (TPoint{80, 60}));
            EXPECT_EQ(std::tuple(r.MSTSTRED, r.MSTEKONOM, r.MSTPOL), std::tuple(4, 2, true));
        } else {
            EXPECT_EQ(r.PBOD, (TPoint{40, 30}));
            EXPECT_EQ(r.EBOD, (TPoint{120, 90}));
            EXPECT_EQ(r.HODNOTA, k.HODNOTA);
            EXPECT_EQ(r.GRIDSIZE, 0);
            // The rubber band is gone once the figure is stored.
            EXPECT_TRUE(g.figures().empty());
        }
        // (80, 60) is both the clicked city point and the middle of the drag: (40 + 120) / 2 = 80
        // and (30 + 90) / 2 = 60. One cell thus serves city, river line and rectangles, while
        // (250, 180) lies outside them all.
        EXPECT_EQ(k.cell(g.state.CENOVAMAPA->GET(80, 60)), k.cellValue);
        EXPECT_EQ(k.cell(g.state.CENOVAMAPA->GET(250, 180)), 0);
        // The browser was set up for the new record and took the description.
        EXPECT_FALSE(c.GBZasobnik->isHidden());
        EXPECT_TRUE(c.eUdalost->text().isEmpty());
    }
}

TEST(CriteriaGestures, RefusedPlacementStoresNothingAndLosesTheDescription) {
    for (Button kind : {&TControls::RBTeren, &TControls::RBEkonom}) {
        Gestures g;
        TControls& c = g.c();
        (c.*kind)->setChecked(true);
        c.Val1->setChecked(true);
        g.drag({40, 30}, {120, 90});
        ASSERT_EQ(g.stored(), 1);
        c.eUdalost->setText(QStringLiteral("přes"));
        // Overlaps the first rectangle between (60, 50) and (120, 90), which is why the placement
        // is refused.
        g.drag({60, 50}, {200, 150});
        // Comparing the whole list also proves that the first, accepted drag reported nothing.
        EXPECT_EQ(g.notifier.messages, std::vector<std::string>{"Nepovolená pozice vkládaného objektu"});
        EXPECT_EQ(g.stored(), 1);
        EXPECT_TRUE(c.eUdalost->text().isEmpty());
        EXPECT_TRUE(g.figures().empty());
    }
}

TEST(CriteriaGestures, SnappedRectangleKeepsTheGridSize) {
    for (Button kind : {&TControls::RBTeren, &TControls::RBPolitika}) {
        Gestures g;
        TControls& c = g.c();
        (c.*kind)->setChecked(true);
        c.Val1->setChecked(true);
        // Asserted before the click because click() does nothing on a disabled button.
        ASSERT_TRUE(c.TBGrid->isEnabled());
        c.TBGrid->click();
        ASSERT_TRUE(c.TBGrid->isChecked());
        ASSERT_EQ(c.UDGrid->value(), 50);

        g.press({60, 70});
        g.move({130, 20});
        // The band shows the snapped rectangle while dragging.
        ASSERT_EQ(g.figures().size(), 1u);
        // Both corners move outward to multiples of 50, so the result covers the whole drag: x
        // runs from 60 down to 50 and from 130 up to 150, y from 70 up to 100 and from 20 down to
        // 0. The press corner stays first, although its y is the larger.
        EXPECT_EQ(g.figures()[0].a, (TPoint{50, 100}));
        EXPECT_EQ(g.figures()[0].b, (TPoint{150, 0}));
        g.release({130, 20});

        const TZasobnik& stack = c.RBTeren->isChecked() ? *g.state.DBTEREN : *g.state.DBPOLITIKA;
        ASSERT_EQ(stack.GETSIZE(), 1);
        const TRecord r = stack.GETRECORT(1);
        EXPECT_EQ(r.PBOD, (TPoint{50, 100}));
        EXPECT_EQ(r.EBOD, (TPoint{150, 0}));
        EXPECT_EQ(r.GRIDSIZE, 50);
        EXPECT_TRUE(g.figures().empty());
    }
}

TEST(CriteriaGestures, NoGradeIsReportedOnceAtThePressAndNothingIsStored) {
    for (Button kind : {&TControls::RBTeren, &TControls::RBEnviro}) {
        Gestures g;
        TControls& c = g.c();
        (c.*kind)->setChecked(true);
        g.drag({40, 30}, {120, 90});
        // The trailing space belongs to the expected text. A single entry after press, move and
        // release shows that the later two steps do not repeat the message.
        EXPECT_EQ(g.notifier.messages, std::vector<std::string>{"Není zvoleno ohodnocení "});
        EXPECT_EQ(g.stored(), 0);
        EXPECT_TRUE(g.figures().empty());

        c.Val5->setChecked(true);
        g.drag({40, 30}, {120, 90});
        // Still the one message from the first drag: with a grade chosen, the same drag passes
        // silently.
        EXPECT_EQ(g.notifier.messages.size(), 1u);
        ASSERT_EQ(g.stored(), 1);
        const TZasobnik& stack = c.RBTeren->isChecked() ? *g.state.DBTEREN : *g.state.DBENVIRO;
        EXPECT_EQ(stack.GETRECORT(1).HODNOTA, 5);
    }
}

TEST(CriteriaGestures, ClickWithoutMovementStoresAPointFigure) {
    const struct {
        Button kind;
        Stack stack;
    } cases[] = {{&TControls::RBTeren, &TState::DBTEREN},
                 {&TControls::RBEkonom, &TState::DBEKONOM},
                 {&TControls::RBReky, &TState::DBREKY}};
    for (const auto& k : cases) {
        Gestures g;
        (g.c().*k.kind)->setChecked(true);
        // Terrain needs a grade, otherwise the click would be refused and store nothing; the other
        // two kinds have none to choose.
        g.c().Val1->setChecked(true);
        g.click({70, 70});
        ASSERT_EQ((g.state.*k.stack)->GETSIZE(), 1);
        const TRecord r = (g.state.*k.stack)->GETRECORT(1);
        EXPECT_EQ(r.PBOD, (TPoint{70, 70}));
        EXPECT_EQ(r.EBOD, (TPoint{70, 70}));
        // A rectangle with equal corners covers no area, so its cell stays 0. One sum serves
        // terrain and ekonom, and the river is exempt from this check.
        if (k.stack != &TState::DBREKY) {
            const TCENREC cell = g.state.CENOVAMAPA->GET(70, 70);
            EXPECT_EQ(cell.FTP + cell.EKPM, 0);
        }
    }
}

// Corners are stored in the order they were drawn, not sorted, so code reading PBOD and EBOD must
// not take PBOD for the upper left one. The price map is filled all the same, here at (80, 60).
TEST(CriteriaGestures, DragUpAndLeftKeepsThePressPointFirst) {
    Gestures g;
    g.c().RBTeren->setChecked(true);
    g.c().Val1->setChecked(true);
    g.drag({120, 90}, {40, 30});
    ASSERT_EQ(g.state.DBTEREN->GETSIZE(), 1);
    const TRecord r = g.state.DBTEREN->GETRECORT(1);
    EXPECT_EQ(r.PBOD, (TPoint{120, 90}));
    EXPECT_EQ(r.EBOD, (TPoint{40, 30}));
    EXPECT_EQ(g.state.CENOVAMAPA->GET(80, 60).FTP, 1);
}

TEST(CriteriaGestures, ScrollingDuringADragCancelsIt) {
    for (Button kind : {&TControls::RBTeren, &TControls::RBReky}) {
        // The map has to be larger than the window: a scroll bar clamps setValue to its range, so
        // with a map that fits the value 40 could not be reached.
        Gestures g(2000, 1500);
        (g.c().*kind)->setChecked(true);
        g.c().Val1->setChecked(true);
        g.press({100, 100});
        g.move({200, 150});
        ASSERT_TRUE(g.drawing.ISDRAWING);
        ASSERT_EQ(g.figures().size(), 1u);
        g.view().horizontalScrollBar()->setValue(40);
        EXPECT_FALSE(g.drawing.ISDRAWING);
        EXPECT_TRUE(g.figures().empty());
        // Widget points are now map points minus the scroll; nothing follows the pointer.
        g.move({210, 160});
        g.release({210, 160});
        EXPECT_TRUE(g.figures().empty());
        EXPECT_EQ(g.stored(), 0);
        EXPECT_TRUE(g.notifier.messages.empty());
    }
}

TEST(CriteriaGestures, NoCriterionOnceTheRouteHasASegment) {
    for (const KindCase& k : Kinds) {
        SCOPED_TRACE(k.name);
        Gestures g;
        g.state.DBCESTA->SETSTARTPOINT("10, 10");
        g.state.DBCESTA->SETFINISHPOINT("250, 150");
        g.state.DBCESTA->SETCESTA({50, 50}, "úsek");
        ASSERT_EQ(g.state.DBCESTA->GETSIZE(), 1);
        (g.c().*k.kind)->setChecked(true);
        // Both gestures are tried for every kind, so the city is tested with its click and the
        // others with their drag.
        g.drag({40, 30}, {120, 90});
        g.click({80, 60});
        EXPECT_EQ(g.stored(), 0);
        EXPECT_TRUE(g.figures().empty());
        EXPECT_TRUE(g.notifier.messages.empty());
        // No box to click away, but the status bar says why and what to do.
        EXPECT_TRUE(g.c().StB1->note().contains(QStringLiteral("smažte nejprve úseky trasy")));
    }
}

// Controls greyed out under a route say why; free again they lose the reason.
TEST(CriteriaGestures, GreyedControlsSayWhy) {
    Gestures g;
    TControls& c = g.c();
    g.state.DBCESTA->SETSTARTPOINT("10, 10");
    g.state.DBCESTA->SETFINISHPOINT("250, 150");
    g.state.DBCESTA->SETCESTA({50, 50}, "úsek");
    // The segment was put straight into the state, not entered through the window. Leaving the
    // tab, returning and choosing a kind come before the checks, to let the controls catch up.
    c.PageControl1->setCurrentIndex(1);
    c.PageControl1->setCurrentIndex(0);
    c.RBTeren->setChecked(true);
    // The element type is spelled out because a braced list of pointers to different widget
    // classes has no common type to deduce.
    for (QWidget* w : std::initializer_list<QWidget*>{c.EMer, c.EDpi, c.BtnDelete}) {
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_EQ(w->toolTip(), routeLocksCriteria()) << w->objectName().toStdString();
    }
    g.state.DBCESTA->DELUSEK(1);
    c.PageControl1->setCurrentIndex(1);
    c.PageControl1->setCurrentIndex(0);
    // A different kind than before, since checking the already checked RBTeren again would emit no
    // toggled signal.
    c.RBReky->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*>{c.EMer, c.EDpi, c.BtnDelete}) {
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_NE(w->toolTip(), routeLocksCriteria()) << w->objectName().toStdString();
    }
}

TEST(CriteriaGestures, PointerReadoutsOnEitherTab) {
    Gestures g;
    TControls& c = g.c();
    c.RBCity->setChecked(true);
    c.tbsc->setValue(2);
    c.tbEpc1->setValue(10);  // a city of PERSONS 10
    g.click({100, 80});
    ASSERT_EQ(g.state.MESTA.OBJ(1).PERSONS, 10);
    // Built with the system's decimal separator, so the expected text holds on machines with a
    // comma as well as with a point.
    const QString value = QStringLiteral("0") + QLocale::system().decimalPoint() + QStringLiteral("15mil.Kč");

    for (int tab : {0, 1}) {
        c.PageControl1->setCurrentIndex(tab);
        // Far from the city, so the value must be empty. In the second round this also proves that
        // the value left from the first tab is cleared.
        g.move({0, 0});
        EXPECT_EQ(c.StBUsek->text(1), QStringLiteral("x= 0"));
        EXPECT_EQ(c.StBUsek->text(2), QStringLiteral("y= 0"));
        EXPECT_EQ(c.StB1->text(7), QString());
        // Only 3 and 2 pixels off the city's centre at (100, 80), so the pointer counts as being
        // over it.
        g.move({103, 78});
        EXPECT_EQ(c.StBUsek->text(1), QStringLiteral("x= 103"));
        EXPECT_EQ(c.StB1->text(7), value);
        // Outside the picture (a drag held beyond the map) the value stays.
        g.form.gestures().Bevel1MouseMove(-4, 301);
        EXPECT_EQ(c.StBUsek->text(1), QStringLiteral("x= -4"));
        EXPECT_EQ(c.StB1->text(7), value);
    }
}

TEST(CriteriaGestures, MagnifierFollowsThePointerWhileOn) {
    Gestures g;
    TControls& c = g.c();
    g.move({20, 20});
    EXPECT_TRUE(c.PBDetail->isHidden());
    c.CBLupa->setChecked(true);
    g.move({30, 40});
    EXPECT_FALSE(c.PBDetail->isHidden());
    EXPECT_EQ(pictures::at(c.PBDetail->picture(), 60, 60), pictures::at(g.view().picture(), 30, 40));
    // Pins the fill colour itself, so that two pictures wrong in the same way cannot pass the
    // comparison above.
    EXPECT_EQ(pictures::at(c.PBDetail->picture(), 60, 60), (TColor{200, 230, 180}));
    c.CBLupa->setChecked(false);
    g.move({31, 40});
    EXPECT_TRUE(c.PBDetail->isHidden());
}

TEST(CriteriaGestures, ChoosingAKindShowsItsParameters) {
    const struct {
        Button kind;
        bool city, river, grade, grid;
    } cases[] = {{&TControls::RBCity, true, false, false, false},
                 {&TControls::RBReky, false, true, false, false},
                 {&TControls::RBTeren, false, false, true, true},
                 {&TControls::RBEnviro, false, false, true, true},
                 {&TControls::RBEkonom, false, false, false, true},
                 {&TControls::RBPolitika, false, false, false, true}};
    // One window serves all rows, so each choice must also hide the boxes of the kind before it.
    Gestures g;
    TControls& c = g.c();
    for (const auto& k : cases) {
        // Switched off before each choice, so that finding it checked afterwards proves the choice
        // turned it on.
        c.BUdalostShow->setChecked(false);
        (c.*k.kind)->setChecked(true);
        // isHidden() tells whether the box itself was hidden, while isVisible() would also depend
        // on its parents being shown.
        EXPECT_EQ(!c.MestoBox->isHidden(), k.city);
        EXPECT_EQ(!c.RekyBox->isHidden(), k.river);
        EXPECT_EQ(!c.ValueBox->isHidden(), k.grade);
        EXPECT_EQ(!c.GridBox->isHidden(), k.grid);
        EXPECT_TRUE(c.BUdalostShow->isChecked());
        EXPECT_FALSE(c.GBZasobnik->isHidden());
        if (k.grid) c.TBGrid->setChecked(true);
    }
    // Leaving a rectangle kind switches snapping off.
    ASSERT_TRUE(c.TBGrid->isChecked());
    c.RBCity->setChecked(true);
    EXPECT_FALSE(c.TBGrid->isChecked());
    EXPECT_FALSE(c.CBGrid->isChecked());
}

TEST(CriteriaGestures, LeavingAKindDuringADragRemovesItsBand) {
    for (Button kind : {&TControls::RBEkonom, &TControls::RBReky}) {
        Gestures g;
        (g.c().*kind)->setChecked(true);
        g.press({40, 30});
        g.move({120, 90});
        ASSERT_EQ(g.figures().size(), 1u);
        g.c().RBPolitika->setChecked(true);  // as the arrow keys do in the radio group
        EXPECT_TRUE(g.figures().empty());
        EXPECT_FALSE(g.drawing.ISDRAWING);
        // The release that ends the abandoned drag must store nothing, neither for the old kind
        // nor for the new one.
        g.release({120, 90});
        EXPECT_EQ(g.stored(), 0);
    }
}

TEST(CriteriaGestures, CityGhostFollowsThePointerAndTheSliderClicks) {
    Gestures g;
    TControls& c = g.c();
    c.RBCity->setChecked(true);
    auto radii = [&g] {
        std::vector<int> r;
        // Half the width of a circle's bounding box: corners at x 85 and 135 give radius 25.
        for (const auto& f : g.figures()) r.push_back((f.b.X - f.a.X) / 2);
        return r;
    };
    g.move({100, 80});
    g.move({110, 90});
    // Two circles after two moves: the ghost is replaced, not added to.
    ASSERT_EQ(g.figures().size(), 2u);
    EXPECT_EQ(g.figures()[0].a, (TPoint{110 - 25, 90 - 25}));
    EXPECT_EQ(radii(), (std::vector<int>{25, 40}));

    // A change from the keyboard shows nothing; the next move shows the new size.
    c.tbsc->setValue(8);
    EXPECT_EQ(radii(), (std::vector<int>{25, 40}));
    g.move({111, 90});
    // The inner radius grows from 25 to 40 with the slider; the outer stays 15 beyond it, as
    // tbEpc1 has not changed yet.
    EXPECT_EQ(radii(), (std::vector<int>{40, 55}));

    // A click on a slider redraws the ghost in place with the sliders' sizes.
    c.tbEpc1->setValue(12);
    EXPECT_EQ(radii(), (std::vector<int>{40, 55}));
    QTest::mouseClick(c.tbEpc1, Qt::LeftButton, {}, QPoint(c.tbEpc1->width() / 2, c.tbEpc1->height() / 2));
    // Read after the click, because clicking a slider can change its value, so the 12 set above
    // may no longer hold.
    const int ring = c.tbEpc1->value() * CONSTATNTA_TBEPC1;
    EXPECT_EQ(radii(), (std::vector<int>{40, 40 + ring}));
    // The ghost keeps the last pointer position, (111, 90), although the mouse was used on the
    // slider meanwhile.
    EXPECT_EQ(g.figures()[0].a, (TPoint{111 - 40, 90 - 40}));

    // Another kind takes the ghost away.
    c.RBReky->setChecked(true);
    EXPECT_TRUE(g.figures().empty());
    EXPECT_EQ(g.stored(), 0);
}

TEST(CriteriaGestures, RiverWidthIsShown) {
    Gestures g;
    g.c().UDReky->stepBy(3);
    EXPECT_EQ(g.c().STReky->text(), QStringLiteral("8"));
}

TEST(CriteriaGestures, FillFlagsAreCopiedOnEveryClick) {
    Gestures g;
    TControls& c = g.c();
    c.CGFullItems[2]->click();
    const TProfil* p = g.state.MPROF.get();
    // One click sets all four flags from the boxes, not just the clicked one: the first two boxes
    // were checked from the start.
    EXPECT_EQ(std::tuple(p->FULLTEREN, p->FULLENV, p->FULLEKONOM, p->FULLPOLITIKA),
              std::tuple(true, true, true, false));
    c.CGFullItems[0]->click();
    EXPECT_EQ(std::tuple(p->FULLTEREN, p->FULLENV, p->FULLEKONOM, p->FULLPOLITIKA),
              std::tuple(false, true, true, false));

    // A new map brings a default profile; the boxes keep the choice until the next click.
    g.dialogs.paths.push_back(g.dir.filePath(QStringLiteral("mapa.png")));
    c.miLoMap->trigger();
    // Fetched again because the new map comes with a new profile, and the earlier pointer must not
    // be used after that.
    p = g.state.MPROF.get();
    EXPECT_TRUE(p->FULLTEREN);
    EXPECT_FALSE(p->FULLEKONOM);
    c.CGFullItems[3]->click();
    // Only box 3 was clicked, yet FULLTEREN drops to false and FULLEKONOM rises to true, since the
    // click copies the whole remembered choice into the new profile.
    EXPECT_EQ(std::tuple(p->FULLTEREN, p->FULLENV, p->FULLEKONOM, p->FULLPOLITIKA),
              std::tuple(false, true, true, true));
}

}  // namespace
}  // namespace korvalin
