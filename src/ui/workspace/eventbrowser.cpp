/*
 * Shows the records of the chosen criterion kind, or the segments of the route, one position at a
 * time, with the scroll bar value as the shared current position. Tab changes, radio buttons, the
 * scroll bar and session notices all lead to one of the two NASTAVUDALOSTI set-ups, which refresh
 * the controls through showList, redraw the map and emit projectChanged. Deleting goes to the
 * session alone; the display then follows from the session's notices. Signals are blocked where
 * the set-up moves the scroll bar, so that it does not start itself again.
 */
#include "ui/workspace/eventbrowser.h"

#include "ui/widgets/controls.h"
#include "ui/widgets/widgets.h"
#include "ui/workspace/mapview.h"
#include "core/model/state.h"
#include "core/session/session.h"
#include "ui/summary/statusbar.h"
#include "ui/workspace/mapworkspace.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QSignalBlocker>

#include <algorithm>
#include <array>

namespace korvalin {

namespace {

constexpr int RedAbove = 90;  // occupancy in percent above which the box turns red

}  // namespace

// normal_ copies the group box palette before anything can turn it red, and the box is later
// restored from it.
TEventBrowser::TEventBrowser(TSession& session, const TEventBrowserWidgets& widgets, TNotifier& notifier,
                             TMapWorkspace& workspace, TSegmentStatus& status, QObject* parent)
    : QObject(parent), session_(session), state_(session.state()), c_(widgets), notifier_(notifier),
      workspace_(workspace), status_(status), normal_(widgets.GBZasobnik->palette()) {
    for (QRadioButton* b : {c_.RBCity, c_.RBReky, c_.RBTeren, c_.RBEnviro, c_.RBEkonom, c_.RBPolitika})
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            // toggled also fires for the button that goes off; only the one switched on counts as
            // a choice.
            if (on) kindChosen();
        });
    connect(c_.PageControl1, &QTabWidget::currentChanged, this, &TEventBrowser::tabShown);
    // A newly opened map resets the browser just as a change of tab does.
    connect(&workspace_, &TMapWorkspace::mapOpened, this, &TEventBrowser::tabShown);
    TSessionObserver o;
    o.criteriaChanged = [this](TKriterium kind, int position) { showCriteria(kind, position); };
    o.routeChanged = [this] {
        if (routeTab() && state_.DBCESTA) NASTAVUDALOSTI(*state_.DBCESTA, true);
    };
    o.drawingChanged = [this] { ScrollBar1Change(); };
    observer_ = session_.subscribe(std::move(o));
    connect(c_.ScrollBar1, &QScrollBar::valueChanged, this, &TEventBrowser::ScrollBar1Change);
    connect(c_.BtnDelete, &QPushButton::clicked, this, &TEventBrowser::BtnDeleteClick);
    connect(c_.BUdalostShow, &QPushButton::toggled, this, &TEventBrowser::BUdalostShowChange);
}

// The observer's callbacks capture this object, so they must be gone from the session before it
// is.
TEventBrowser::~TEventBrowser() { session_.unsubscribe(observer_); }

// Starts the tab with no kind chosen and the list hidden. The radio buttons are cleared first:
// with none checked, selectedStack is null, and the change of BUdalostShow below redraws no
// criteria.
void TEventBrowser::tabShown() {
    uncheckRadios({c_.RBCity, c_.RBReky, c_.RBTeren, c_.RBEnviro, c_.RBEkonom, c_.RBPolitika});
    c_.GBZasobnik->hide();
    if (!routeTab()) return;
    c_.BUdalostShow->setChecked(true);
    c_.BUdalostShow->setEnabled(false);
    if (state_.DBCESTA) NASTAVUDALOSTI(*state_.DBCESTA, true);
}

void TEventBrowser::kindChosen() {
    const TZasobnik* stack = selectedStack();
    if (!stack) return;
    // If this switches the button on, its handler already runs a set-up that keeps the position;
    // the call after it then moves to the last record.
    c_.BUdalostShow->setChecked(true);
    NASTAVUDALOSTI(*stack, true);
}

// Follows a change in the session to the record it concerns. On the route tab the criteria lists
// stay closed and only the route is set up again.
void TEventBrowser::showCriteria(TKriterium kind, int position) {
    if (routeTab()) {
        if (state_.DBCESTA) NASTAVUDALOSTI(*state_.DBCESTA, true);
        return;
    }
    const std::array<std::pair<TKriterium, QRadioButton*>, 6> buttons{{
        {TKriterium::City, c_.RBCity}, {TKriterium::Reky, c_.RBReky}, {TKriterium::Teren, c_.RBTeren},
        {TKriterium::Enviro, c_.RBEnviro}, {TKriterium::Ekonom, c_.RBEkonom}, {TKriterium::Politika, c_.RBPolitika},
    }};
    // Checking a button runs kindChosen, which jumps to the last record, so the wanted position
    // has to be set after this loop.
    for (const auto& [k, button] : buttons)
        if (k == kind && !button->isChecked()) button->setChecked(true);
    const TZasobnik& stack = *state_.stack(kind);
    {
        const QSignalBlocker quiet(c_.ScrollBar1);
        c_.ScrollBar1->setMaximum(std::max(stack.GETSIZE(), 1));
        // The position may lie outside the list after a delete: 5 with four records left becomes
        // 4, and with an empty list it becomes 1.
        c_.ScrollBar1->setValue(std::clamp(position, 1, std::max(stack.GETSIZE(), 1)));
    }
    // False keeps the position just set; true would jump to the end.
    NASTAVUDALOSTI(stack, false);
}

bool TEventBrowser::routeTab() const { return c_.PageControl1->currentIndex() == 1; }

// The stacks are looked up on every call, so no pointer to a replaced stack is kept. Null means
// that no kind is chosen or that its stack does not exist.
const TZasobnik* TEventBrowser::selectedStack() const {
    const std::array<std::pair<QRadioButton*, const TZasobnik*>, 6> kinds{{
        {c_.RBCity, state_.DBCITY.get()},
        {c_.RBReky, state_.DBREKY.get()},
        {c_.RBTeren, state_.DBTEREN.get()},
        {c_.RBEnviro, state_.DBENVIRO.get()},
        {c_.RBEkonom, state_.DBEKONOM.get()},
        {c_.RBPolitika, state_.DBPOLITIKA.get()},
    }};
    for (const auto& [button, stack] : kinds)
        if (button->isChecked()) return stack;
    return nullptr;
}

// Sets up what both kinds of list share and returns the position actually reached, which callers
// must use for titles and records. With SETPOSITION and size 3 the bar goes to 3, the description
// label announces number 4 and the button offers to delete 3. Without it the value stays, unless
// the new maximum pushes it down.
int TEventBrowser::showList(int size, int occupancy, bool SETPOSITION) {
    // The set-up moves the scroll bar itself; its change must not start a second set-up.
    const QSignalBlocker quiet(c_.ScrollBar1);
    c_.TIProgressBar1->setValue(occupancy);
    c_.ScrollBar1->setMaximum(std::max(size, 1));
    if (SETPOSITION) c_.ScrollBar1->setValue(size);  // 0 is brought up to the minimum 1
    const int position = c_.ScrollBar1->value();

    c_.eUdalost->clear();
    c_.STUdalost->setText(QStringLiteral("Popis Ud.č.%1").arg(size + 1));
    c_.BtnDelete->setText(QStringLiteral("Smazat ud. č. %1").arg(position));

    // Exactly 90 percent keeps the normal colour; 91 turns red.
    if (occupancy > RedAbove) {
        QPalette red = normal_;
        red.setColor(QPalette::Window, QColor(255, 0, 0));
        c_.GBZasobnik->setPalette(red);
    } else {
        c_.GBZasobnik->setPalette(normal_);
    }
    // A full list takes no further description.
    const bool full = c_.ScrollBar1->maximum() == MAXT;
    c_.eUdalost->setVisible(!full);
    c_.STUdalost->setVisible(!full);
    return position;
}

// The set-up for criteria. showList comes first because it settles the position; lockGrid comes
// before the drawing because it can change the grid settings that the drawing reads.
void TEventBrowser::NASTAVUDALOSTI(const TZasobnik& ZSBNK, bool SETPOSITION) {
    c_.GBZasobnik->show();
    const int position = showList(ZSBNK.GETSIZE(), ZSBNK.GETOBSAZENOST(), SETPOSITION);
    c_.GBZasobnik->setTitle(QStringLiteral("Událost č.%1 ").arg(position) +
                            QString::fromStdString(ZSBNK.GETRECORT(position).MPOPIS));
    // Criteria cannot be deleted under a route, just as they cannot be drawn.
    const bool open = !state_.DBCESTA || state_.DBCESTA->GETSIZE() == 0;
    c_.BtnDelete->setEnabled(open);
    setLockedTip(c_.BtnDelete, open ? QString() : routeLocksCriteria());
    c_.BUdalostShow->setEnabled(true);
    lockGrid(ZSBNK);
    VYKRESLIZASOBNIK(ZSBNK);
    emit projectChanged();
}

// All rectangles of one stack share the first one's grid, or none.
void TEventBrowser::lockGrid(const TZasobnik& ZSBNK) {
    c_.GridBox->setEnabled(true);
    if (ZSBNK.GETSIZE() == 0) {
        c_.TBGrid->setEnabled(true);
        return;
    }
    // Records count from 1. A first record with grid size 0 switches the whole grid box off; one
    // with 50 sets the value to 50, checks the button and locks both against change.
    const int grid = ZSBNK.GETRECORT(1).GRIDSIZE;
    if (grid == 0) {
        c_.GridBox->setEnabled(false);
        return;
    }
    // The value is set before the button is checked, so that the button's handler already finds
    // the right size.
    c_.UDGrid->setValue(grid);
    c_.TBGrid->setChecked(true);  // the grid handler also shows the grid
    c_.TBGrid->setText(TMapWorkspace::gridOnText(grid));
    c_.TBGrid->setEnabled(false);
    c_.UDGrid->setEnabled(false);
}

// Starts from the clean map on each call, since the records are painted into the map canvas and
// earlier ones would remain. The grid comes after the records and so lies over them; mapChanged
// follows once the picture is complete.
void TEventBrowser::VYKRESLIZASOBNIK(const TZasobnik& ZSBNK) {
    TMapView& view = *c_.ScrollBox1;
    if (!view.hasMap()) return;
    view.restoreClean();
    if (c_.BUdalostShow->isChecked())
        ZSBNK.KRESLIALL(view.mapCanvas());
    else
        ZSBNK.KRESLIONE(view.mapCanvas(), c_.ScrollBar1->value());
    if (c_.CBGrid->isChecked()) view.kresliGrid(view.drawing().STEPGR);
    view.mapChanged();
}

// The set-up for the route. While ZADANEES() is false the list and the segment bar stay hidden,
// but the map and the fields below are still brought up to date.
void TEventBrowser::NASTAVUDALOSTI(const TTrasa& ZSBNK, bool SETPOSITION) {
    if (ZSBNK.ZADANEES()) {
        c_.GBZasobnik->show();
        c_.StBUsek->show();
        const int position = showList(ZSBNK.GETSIZE(), ZSBNK.GETOBSAZENOST(), SETPOSITION);
        c_.GBZasobnik->setTitle(QStringLiteral("Událost č.%1 ").arg(position) +
                                QString::fromStdString(ZSBNK.GETUSEK(position).MPOPIS));
        {
            // The route is always shown whole; no stack is redrawn for this.
            const QSignalBlocker quiet(c_.BUdalostShow);
            c_.BUdalostShow->setChecked(true);
        }
        c_.BUdalostShow->setEnabled(false);
        status_.OBNOVSTBUSEK(position);
        c_.StBUsek->setText(0, QStringLiteral("Úsek cesty č.%1").arg(position));
        // Only the last segment can be deleted.
        c_.BtnDelete->setEnabled(position == ZSBNK.GETSIZE());
        setLockedTip(c_.BtnDelete, position == ZSBNK.GETSIZE() || ZSBNK.GETSIZE() == 0
                                       ? QString()
                                       : QStringLiteral("Smazat lze jen poslední úsek trasy (č. %1); "
                                                        "přejděte na něj posuvníkem.").arg(ZSBNK.GETSIZE()));
    } else {
        c_.GBZasobnik->hide();
        c_.StBUsek->hide();
    }
    const bool noSegment = ZSBNK.GETSIZE() == 0;
    // The two end fields can be changed only while the route has no segment.
    c_.EStartTrans->setEnabled(noSegment);
    c_.ECilTrans->setEnabled(noSegment);
    workspace_.KRESLINAVIEWER();
    workspace_.MPDRAWMERITKO();
    emit projectChanged();
}

// Also runs on the session's drawingChanged, so the position need not have moved. After the set-up
// it scrolls the map to the picked record or segment; an empty list has position 1 but size 0 and
// scrolls nothing.
void TEventBrowser::ScrollBar1Change() {
    const int position = c_.ScrollBar1->value();
    if (routeTab()) {
        if (!state_.DBCESTA) return;
        NASTAVUDALOSTI(*state_.DBCESTA, false);
        const TTrasa& trasa = *state_.DBCESTA;
        if (position >= 1 && position <= trasa.GETSIZE()) {
            // A segment runs from the end of the one before to its own: segment 3 lies between
            // PTRASA[2] and PTRASA[3]. The first has none before it and begins at the start point.
            const TPoint a = position > 1 ? trasa.PTRASA[size_t(position) - 1].RCESTA : trasa.GETSTARTPOINT();
            const TPoint b = trasa.PTRASA[size_t(position)].RCESTA;
            c_.ScrollBox1->bringIntoView(QRect(QPoint(a.X, a.Y), QPoint(b.X, b.Y)));
            emit segmentPicked(position);
        }
    } else if (const TZasobnik* stack = selectedStack()) {
        NASTAVUDALOSTI(*stack, false);
        if (position >= 1 && position <= stack->GETSIZE()) {
            const TRecord r = stack->GETRECORT(position);
            // A city is its centre and rings; the other kinds span PBOD to EBOD.
            const bool city = stack == state_.DBCITY.get();
            const TPoint e = city ? r.PBOD : r.EBOD;
            // The larger radius becomes a margin on all four sides, never below zero: 20 and 35
            // give 35 around the centre. Rectangles get no margin; they are normalized because
            // EBOD may lie left of or above PBOD.
            const int ring = city ? std::max({0, r.MSTSTRED, r.MSTEKONOM}) : 0;
            c_.ScrollBox1->bringIntoView(QRect(QPoint(r.PBOD.X, r.PBOD.Y), QPoint(e.X, e.Y))
                                             .normalized()
                                             .adjusted(-ring, -ring, ring, ring));
        }
    }
}

void TEventBrowser::BUdalostShowChange() {
    // Does nothing while no kind is chosen.
    if (const TZasobnik* stack = selectedStack()) NASTAVUDALOSTI(*stack, false);
}

void TEventBrowser::BtnDeleteClick() {
    // Reached by Tab and pressed from the keyboard, the button hands the focus to the map
    // so that the next key deletes nothing.
    if (c_.BtnDelete->hasFocus()) c_.ScrollBox1->setFocus(Qt::OtherFocusReason);
    // Read before the delete, because the session's notice moves the scroll bar while the delete
    // is still running.
    const int position = c_.ScrollBar1->value();
    if (routeTab()) {
        if (!state_.DBCESTA) return;
        session_.deleteSegment();  // only the last segment can go; the lists follow the session
        return;
    }
    const TZasobnik* stack = selectedStack();
    if (!stack) return;
    // Kept for comparison, since the delete shrinks this same stack. Only a drop from some records
    // to none unchecks the grid button; a stack that was already empty leaves it alone.
    const int before = stack->GETSIZE();
    if (const std::optional<TKriterium> kind = kindNamed(stack->MTYPE)) session_.deleteCriterion(*kind, position);
    // Deleting the last record frees the grid choice again; a refused delete changes nothing.
    if (before > 0 && stack->GETSIZE() == 0) c_.TBGrid->setChecked(false);
}

}  // namespace korvalin
