/*
 * Drives the route editor through a real window and checks what dragging and typing leave behind.
 * The tests build a RouteDrive, whose constructor writes a plain map with its criteria file, opens
 * it and turns to the route tab. Start and target are then given through the editor or the two
 * point fields, and mouse events on the overlay place segments. Checks read the route, the shared
 * state, the recorded messages, the overlay figures and the widgets, so a slip in any link between
 * them shows up. Dragging needs both ends first, which is why most drag tests call ends before the
 * mouse moves.
 */
#include "routedrive.h"

#include "ui/widgets/widgets.h"
#include "core/report/souhrn.h"

#include <QLocale>
#include <QScrollBar>

namespace korvalin {

// Googletest looks for PrintTo in the namespace of the argument's type, so this stays outside the
// unnamed namespace below; failures then show coordinates instead of raw bytes.
inline void PrintTo(const TPoint& p, std::ostream* os) { *os << "(" << p.X << ", " << p.Y << ")"; }

namespace {

// Scale 1 : 50000 at 100 DPI makes one pixel 0.254 mm on paper, or 12.7 m of ground. Expected
// lengths rest on these two lines.
const QByteArray Calibrated = "m, 50000\r\nd, 100\r\n";
// A city whose centre lies on the line y = 100 between the start and the target.
const QByteArray WithCity = "m, 50000\r\nd, 100\r\nC, 150, 100, 2, 2, 0, Lhota\r\n";

// Messages are compared whole with what the notifier recorded, so these four texts must match the
// program's wording to the last accent and full stop.
const char* const NoEnds = "Není zadán počáteční nebo cílový bod cesty.";
const char* const Outside = "Nepovolené umístění bodu trasy.";
const char* const Reached = "Cílový bod je již dosažen.";
const char* const BadFormat = "Chybný formát souřadnic vkládaného bodu. Př. x, y";

using Messages = std::vector<std::string>;

// Expected figures take the decimal mark from the system locale, so the tests pass on a machine
// set to a comma as well as to a point.
std::string sep() { return QLocale::system().decimalPoint().toStdString(); }

// Puts breaks between lines but none after the last, the form in which the memo's plain text comes
// back.
QString joined(const std::vector<std::string>& lines) {
    QStringList out;
    for (const std::string& l : lines) out << QString::fromStdString(l);
    return out.join(QLatin1Char('\n'));
}

// Snapping needs both distances to be at most 4. A release at 203, 96 is 3 and 4 pixels off and is
// stored as 200, 100, while 205, 100 is 5 off on one axis and stays as it was released.
TEST(RouteDrag, ReleaseNearTheTargetSnapsToIt) {
    struct Case {
        QPoint release;
        TPoint placed;
    };
    const Case cases[] = {
        {{203, 96}, {200, 100}},   // within 4 pixels on both axes
        {{196, 104}, {200, 100}},
        {{205, 100}, {205, 100}},  // |dx| = 5
        {{200, 95}, {200, 95}},    // |dy| = 5
        {{300, 50}, {300, 50}},    // x equal to the picture's width is inside
        {{120, 200}, {120, 200}},  // so is y equal to its height
    };
    // Each case gets its own window, since a placed segment would change where the next drag
    // starts.
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.release.x() << ", " << k.release.y());
        RouteDrive d(300, 200, Calibrated);
        d.ends("20, 100", "200, 100");
        d.c().eUdalost->setText(QStringLiteral("přes most"));
        d.drag(k.release);

        EXPECT_EQ(d.notifier.messages, Messages{});
        ASSERT_EQ(d.route().GETSIZE(), 1);
        EXPECT_EQ(d.route().GETUSEK(1).RCESTA, k.placed);
        EXPECT_EQ(d.route().GETUSEK(1).MPOPIS, "přes most");
        EXPECT_FALSE(d.drawing.ISDRAWING);
        EXPECT_TRUE(d.figures().empty());  // the rubber band is gone
        EXPECT_TRUE(d.c().eUdalost->text().isEmpty());
        // The expected text is computed from the route as it now stands: this proves that the memo
        // is up to date, not that the prices in it are right.
        EXPECT_EQ(d.c().Memo1->toPlainText(), joined(SOUHRN(d.route(), *d.state.MPROF, sep())));
    }
}

TEST(RouteDrag, SegmentsFollowOneAnotherToTheTarget) {
    RouteDrive d(300, 200, Calibrated);
    d.ends("20, 100", "200, 100");
    // The last release is 2 and 1 pixels from the target, so it snaps and closes the route.
    for (QPoint p : {QPoint(80, 40), QPoint(140, 160), QPoint(202, 101)}) d.drag(p);
    ASSERT_EQ(d.route().GETSIZE(), 3);
    EXPECT_EQ(d.route().GETUSEK(2).RCESTA, (TPoint{140, 160}));
    EXPECT_EQ(d.route().GETENDTRASPOINT(), (TPoint{200, 100}));
    // The second segment ran from the first point: 60 x 120 pixels.
    EXPECT_EQ(d.route().GETUSEK(2).RPOCELT.DELKA, d.route().SDELKA(80, 40, 140, 160));
    EXPECT_EQ(d.c().Memo1->toPlainText(), joined(SOUHRN(d.route(), *d.state.MPROF, sep())));
    EXPECT_EQ(d.notifier.messages, Messages{});
}

TEST(RouteDrag, RefusedReleases) {
    struct Case {
        const char* name;
        const char* start;
        const char* target;
        QPoint release;
        // Must hold at least one message, because the loop reads the first one to decide whether
        // the memo should be filled.
        Messages messages;
        // True only for releases outside the picture: those leave the drag open, while the other
        // refusals end it.
        bool stillDrawing;
    };
    const Case cases[] = {
        {"no target", "20, 100", "", {100, 100}, {NoEnds}, false},
        {"no start", "", "200, 100", {100, 100}, {NoEnds}, false},
        {"right of the picture", "20, 100", "200, 100", {301, 50}, {Outside}, true},
        {"below the picture", "20, 100", "200, 100", {50, 201}, {Outside}, true},
        {"left of the picture", "20, 100", "200, 100", {-3, 50}, {Outside}, true},
        {"start is the target", "200, 100", "200, 100", {100, 100}, {Reached}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        RouteDrive d(300, 200, Calibrated);
        d.ends(k.start, k.target);
        // Drops whatever filling in the fields reported or wrote, so the checks below see the
        // effect of the drag alone.
        d.notifier.messages.clear();
        d.c().Memo1->clear();
        d.drag(k.release);

        EXPECT_EQ(d.notifier.messages, k.messages);
        EXPECT_EQ(d.route().GETSIZE(), 0);
        EXPECT_EQ(d.drawing.ISDRAWING, k.stillDrawing);
        // The summary is rewritten only when a drag ended inside the picture.
        EXPECT_EQ(d.c().Memo1->toPlainText().isEmpty(), k.messages.front() != Reached);
    }
}

TEST(RouteDrag, AReleaseOutsideKeepsTheDragForTheNextRelease) {
    RouteDrive d(300, 200, Calibrated);
    d.ends("20, 100", "200, 100");
    d.drag({350, 50});
    // No new press comes before this move: the drag begun by the refused release at 350, 50 is
    // still open and this one finishes it.
    d.move({120, 60});
    d.release({120, 60});
    EXPECT_EQ(d.notifier.messages, Messages{Outside});
    ASSERT_EQ(d.route().GETSIZE(), 1);
    EXPECT_EQ(d.route().GETUSEK(1).RCESTA, (TPoint{120, 60}));
    EXPECT_TRUE(d.figures().empty());
}

TEST(RouteDrag, ATargetReachedTakesNoFurtherPoint) {
    RouteDrive d(300, 200, Calibrated);
    d.ends("20, 100", "200, 100");
    d.drag({203, 96});
    // Emptied so that the last check can pass only if the refused second drag writes the summary
    // again.
    d.c().Memo1->clear();
    d.drag({250, 150});
    EXPECT_EQ(d.notifier.messages, Messages{Reached});
    EXPECT_EQ(d.route().GETSIZE(), 1);
    EXPECT_FALSE(d.drawing.ISDRAWING);
    EXPECT_TRUE(d.figures().empty());
    EXPECT_EQ(d.c().Memo1->toPlainText(), joined(SOUHRN(d.route(), *d.state.MPROF, sep())));
}

TEST(RouteDrag, ThePreviewPricesTheSegmentWithoutMarkingTheCity) {
    RouteDrive d(300, 200, WithCity);
    ASSERT_EQ(d.state.MESTA.count(), 1);
    d.ends("20, 100", "200, 100");
    // QTest turns the point 0, 0 into the middle of the overlay. That does no harm here, as the
    // band and the price start from the route's end, 20, 100, and not from the press.
    d.press({0, 0});
    d.move({170, 100});

    // A second route on the same state prices the same stretch independently, giving the texts the
    // preview should show.
    TTrasa scratch(d.state);
    const auto expected = USEKPANELY(scratch.GETUSEKCENA({20, 100}, {170, 100}), *d.state.MPROF, sep());
    TStatusBar& bar = *d.c().StBUsek;
    // Panels 3 to 12 hold the ten price texts in order, so panel 3 is compared with entry 0 and
    // panel 12 with entry 9.
    for (int i = 3; i <= 12; ++i) EXPECT_EQ(bar.text(i).toStdString(), expected[size_t(i - 3)]) << "panel " << i;
    // 150 pixels at 1 : 50000 and 100 DPI.
    EXPECT_EQ(bar.text(11).toStdString(), "1" + sep() + "905");
    EXPECT_NE(bar.text(7), QStringLiteral("0"));  // the city's population service
    // The preview counts the city in its price but must not mark it as used; otherwise merely
    // moving the mouse would alter the state that later segments are priced from.
    EXPECT_EQ(d.state.MESTA.OBJ(1).USETRASA, 0);

    // The rubber band runs from the route's end to the pointer, in viewport pixels.
    ASSERT_EQ(d.figures().size(), 1u);
    EXPECT_EQ(d.figures()[0].a, (TPoint{20, 100}));
    EXPECT_EQ(d.figures()[0].b, (TPoint{170, 100}));

    // Outside the picture the last preview stays.
    d.move({320, 100});
    EXPECT_EQ(bar.text(11).toStdString(), "1" + sep() + "905");
    EXPECT_EQ(d.figures().size(), 1u);
    // The band still follows the pointer past the 300 pixel edge, though the price stays that of
    // 170, 100. Nothing is reported until a release.
    EXPECT_EQ(d.figures()[0].b, (TPoint{320, 100}));
    EXPECT_EQ(d.notifier.messages, Messages{});

    d.release({170, 100});
    // Placing the segment is what marks the city, the counterpart of the zero checked during the
    // preview.
    EXPECT_EQ(d.state.MESTA.OBJ(1).USETRASA, 1);
}

TEST(RouteDrag, TheRubberBandStartsAtTheRouteEndAsSeenOnTheScrolledScreen) {
    RouteDrive d(3000, 2000, Calibrated);
    d.ends("400, 300", "2500, 1500");
    d.view().horizontalScrollBar()->setValue(100);
    d.view().verticalScrollBar()->setValue(50);
    // If the view could not scroll this far, the offsets below would be meaningless, so the test
    // stops here.
    ASSERT_EQ(d.view().scrollPos(), QPoint(100, 50));
    d.press({420, 320});
    d.move({500, 400});
    ASSERT_EQ(d.figures().size(), 1u);
    // Figures are in viewport pixels, the map point less the scroll position: 400 - 100 and 300 -
    // 50 give 300, 250. The route itself keeps map pixels, as the stored 500, 400 shows at the
    // end.
    EXPECT_EQ(d.figures()[0].a, (TPoint{300, 250}));
    EXPECT_EQ(d.figures()[0].b, (TPoint{400, 350}));
    d.release({500, 400});
    ASSERT_EQ(d.route().GETSIZE(), 1);
    EXPECT_EQ(d.route().GETUSEK(1).RCESTA, (TPoint{500, 400}));
}

TEST(RouteDrag, ScrollingOrATabSwitchEndsTheDrag) {
    for (bool tabSwitch : {false, true}) {
        SCOPED_TRACE(tabSwitch ? "tab switch" : "scrolling");
        RouteDrive d(3000, 2000, Calibrated);
        d.ends("400, 300", "2500, 1500");
        d.press({420, 320});
        d.move({500, 400});
        if (tabSwitch) {
            // Leaves the route tab and returns, so the release below happens on the right tab and
            // can fail to place a point only because the drag has ended.
            d.c().PageControl1->setCurrentIndex(0);
            d.c().PageControl1->setCurrentIndex(1);
        } else {
            d.view().horizontalScrollBar()->setValue(100);
        }
        EXPECT_FALSE(d.drawing.ISDRAWING);
        EXPECT_TRUE(d.figures().empty());
        d.release({600, 400});
        EXPECT_EQ(d.route().GETSIZE(), 0);
    }
}

// ---- the point fields ----

struct FieldCase {
    const char* name;
    // Pointers to members let one test body run against either field, along with the tool query,
    // route getter and state text that belong to it.
    QLineEdit* TControls::*field;
    bool (TRouteTool::*picking)() const;
    const char* pickMessage;
    TPoint (TTrasa::*point)() const;
    std::string TState::*text;
    const char* beyondMessage;
    const char* movedNote;
};

// The texts have the 300 x 200 map and the points 900, 45 and 120, 45 written into them; changing
// the test's map size or points means changing these too.
const FieldCase Fields[] = {
    {"start", &TControls::EStartTrans, &TRouteTool::pickingStart,
     "Kliknutím v mapě zvolíte vybraný bod počátečním bodem trasy.", &TTrasa::GETSTARTPOINT, &TState::EStartText,
     "Počáteční bod 900, 45 leží mimo mapu 300 × 200. Chyba vkládaných dat (chTTSetsPoint).",
     "Počáteční bod přesunut na 120, 45."},
    {"target", &TControls::ECilTrans, &TRouteTool::pickingTarget,
     "Kliknutím v mapě zvolíte vybraný bod cílovým bodem trasy.", &TTrasa::GETFINISHPOINT, &TState::ECilText,
     "Cílový bod 900, 45 leží mimo mapu 300 × 200. Chyba vkládaných dat (chTTSetfPoint).",
     "Cílový bod přesunut na 120, 45."},
};

TEST(PointFields, ADoubleClickThenAClickOnTheMapPicksThePoint) {
    for (const FieldCase& f : Fields) {
        SCOPED_TRACE(f.name);
        RouteDrive d(300, 200, Calibrated);
        QLineEdit* field = d.c().*f.field;
        QTest::mouseDClick(field, Qt::LeftButton);
        EXPECT_EQ(d.notifier.messages, Messages{f.pickMessage});
        EXPECT_TRUE((d.editor().tool().*f.picking)());

        d.press({120, 45});
        d.release({120, 45});
        EXPECT_EQ(field->text(), QStringLiteral("120, 45"));
        EXPECT_EQ((d.route().*f.point)(), (TPoint{120, 45}));
        EXPECT_EQ(d.state.*f.text, "120, 45");
        EXPECT_FALSE((d.editor().tool().*f.picking)());
        EXPECT_FALSE(d.drawing.ISDRAWING);
        // The click that picks a point must not also begin a segment.
        EXPECT_EQ(d.route().GETSIZE(), 0);
        EXPECT_EQ(d.notifier.messages, Messages{f.pickMessage});  // no "not set" message while picking
        // The status bar says where the point went, as it may lie far from the route's end.
        EXPECT_EQ(d.c().StB1->note(), QString::fromUtf8(f.movedNote));
    }
}

TEST(PointFields, APickedStartLetsTheRouteBeDragged) {
    RouteDrive d(300, 200, Calibrated);
    d.editor().setTargetText(QStringLiteral("200, 100"));
    QTest::mouseDClick(d.c().EStartTrans, Qt::LeftButton);
    d.press({20, 100});
    d.release({20, 100});
    d.drag({150, 60});
    ASSERT_EQ(d.route().GETSIZE(), 1);
    EXPECT_EQ(d.route().GETUSEK(1).RCESTA, (TPoint{150, 60}));
    // With a segment the fields are closed.
    EXPECT_FALSE(d.c().EStartTrans->isEnabled());
}

TEST(PointFields, TypedTextAppliesWhenEditingEnds) {
    struct Case {
        const char* typed;
        TPoint point;
        bool bad;  // the field's own refusal, shown once
        bool beyond;
    };
    const Case cases[] = {
        {"120, 45", {120, 45}, false, false},
        {"12x, 45", UNSET_POINT, true, false},
        {"900, 45", UNSET_POINT, false, true},
    };
    for (const FieldCase& f : Fields) {
        for (const Case& k : cases) {
            SCOPED_TRACE(testing::Message() << f.name << " " << k.typed);
            RouteDrive d(300, 200, Calibrated);
            QLineEdit* field = d.c().*f.field;
            QTest::keyClicks(field, QString::fromUtf8(k.typed));
            EXPECT_EQ(d.notifier.messages, Messages{});  // nothing while typing
            // The route ignores half-typed text: the point stays unset until Return or loss of
            // focus ends the editing.
            EXPECT_EQ((d.route().*f.point)(), UNSET_POINT);

            QTest::keyClick(field, Qt::Key_Return);
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(field, &out);  // leaving the field finishes it again

            Messages expected;
            if (k.bad) expected.push_back(BadFormat);
            if (k.beyond) expected.push_back(f.beyondMessage);
            EXPECT_EQ(d.notifier.messages, expected);
            EXPECT_EQ((d.route().*f.point)(), k.point);
            // The state keeps the text as typed even when the point was refused, so text and point
            // may disagree.
            EXPECT_EQ(d.state.*f.text, k.typed);
        }
    }
}

TEST(PointFields, AProgramSetTextAppliesAtOnce) {
    for (const FieldCase& f : Fields) {
        SCOPED_TRACE(f.name);
        RouteDrive d(300, 200, Calibrated);
        QLineEdit* field = d.c().*f.field;
        // Setting the text from code brings no end of editing, so the field has to react to the
        // change itself.
        field->setText(QStringLiteral("50, 60"));
        EXPECT_EQ((d.route().*f.point)(), (TPoint{50, 60}));
        EXPECT_EQ(d.state.*f.text, "50, 60");
        // A fresh route takes the same text again when it is set once more.
        d.state.DBCESTA = std::make_unique<TTrasa>(d.state);
        // Goes through the editor because QLineEdit signals no change when given the text it
        // already holds; the new route would otherwise keep its point unset.
        if (f.field == &TControls::EStartTrans) d.editor().setStartText(QStringLiteral("50, 60"));
        else d.editor().setTargetText(QStringLiteral("50, 60"));
        EXPECT_EQ((d.route().*f.point)(), (TPoint{50, 60}));
        EXPECT_EQ(d.notifier.messages, Messages{});
    }
}

TEST(PointFields, BothEndsShowTheSegmentBarAndTheMarkers) {
    RouteDrive d(300, 200, Calibrated);
    d.ends("20, 100", "200, 100");
    // isHidden asks about the widget's own flag, not whether it can be seen on screen at this
    // moment.
    EXPECT_FALSE(d.c().StBUsek->isHidden());
    EXPECT_FALSE(d.c().GBZasobnik->isHidden());
    // The start marker's blue centre is on the map.
    EXPECT_EQ(d.view().picture().pixelColor(20, 100), QColor(0, 0, 255));
    // Markers are painted into the view's picture at the map point itself; without one, this pixel
    // would have the plain fill colour 200, 230, 180.
    EXPECT_EQ(d.view().picture().pixelColor(200, 100), QColor(0, 0, 255));
}

}  // namespace
}  // namespace korvalin
