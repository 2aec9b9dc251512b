/*
 * Turns mouse presses, moves and releases on the map view into criteria figures, or passes them to
 * the route editor when its tab is open. Before each step of a criteria gesture, follow copies the
 * chosen kind and the parameter widgets into tools_, which runs the gesture that the session
 * stores. The overlays city_, rectangle_ and river_ only draw it, and the tool and the overlay
 * have to begin and end together. The view's ISDRAWING flag is shared with other parts, which may
 * end a drag in between. The radio button handlers show the parameters of the new kind and remove
 * the drawing of the one left.
 */
#include "ui/gestures/criteriagestures.h"

#include "ui/widgets/panels.h"
#include "ui/widgets/widgets.h"
#include "ui/workspace/mapview.h"
#include "core/model/cislo.h"
#include "core/model/notifier.h"
#include "core/model/state.h"
#include "core/report/duvody.h"
#include "core/session/session.h"
#include "ui/route/routeeditor.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QEvent>
#include <QLocale>

namespace korvalin {

namespace {

// The values are page indexes of PageControl1 and have to match the order of its pages.
enum Tab { CriteriaTab = 0, RouteTab = 1 };

// Picks out the parameter widgets that all three overlays are built with.
TFamilyWidgets families(const TCriteriaGesturesWidgets& w) {
    return {.tbsc = w.tbsc, .tbEpc1 = w.tbEpc1, .TBGrid = w.TBGrid, .UDGrid = w.UDGrid, .UDReky = w.UDReky};
}

}  // namespace

// Every widget used below must already exist: ScrollBox1 is dereferenced in the initialiser list
// and the others in the connections.
TCriteriaGestures::TCriteriaGestures(TSession& session, const TCriteriaGesturesWidgets& widgets, TNotifier& notifier,
                                     TMapWorkspace& /*workspace*/, TRouteEditor& route, QObject* parent)
    : QObject(parent),
      session_(session),
      state_(session.state()),
      c_(widgets),
      notifier_(notifier),
      view_(*widgets.ScrollBox1),
      route_(route),
      tools_(session),
      city_(families(widgets), view_),
      rectangle_(TRubberBand::Shape::Rectangle, families(widgets), view_),
      river_(TRubberBand::Shape::Line, families(widgets), view_) {
    connect(&view_, &TMapView::mousePressed, this, &TCriteriaGestures::Bevel1MouseDown);
    connect(&view_, &TMapView::mouseMoved, this, &TCriteriaGestures::Bevel1MouseMove);
    connect(&view_, &TMapView::mouseReleased, this, &TCriteriaGestures::Bevel1MouseUp);

    // toggled fires for the button left as well as for the one chosen, so each handler has a
    // branch for either case.
    connect(c_.RBCity, &QRadioButton::toggled, this, &TCriteriaGestures::RBCityChange);
    connect(c_.RBReky, &QRadioButton::toggled, this, &TCriteriaGestures::RBRekyChange);
    connect(c_.RBTeren, &QRadioButton::toggled, this, &TCriteriaGestures::RBTerenChange);
    connect(c_.RBEnviro, &QRadioButton::toggled, this, &TCriteriaGestures::RBEnviroChange);
    connect(c_.RBEkonom, &QRadioButton::toggled, this, &TCriteriaGestures::RBEkonomChange);
    connect(c_.RBPolitika, &QRadioButton::toggled, this, &TCriteriaGestures::RBPolitikaChange);

    // Mouse releases on the two sliders are caught in eventFilter, which resizes the city circle.
    c_.tbsc->installEventFilter(this);
    c_.tbEpc1->installEventFilter(this);
    connect(c_.UDReky, &QSpinBox::valueChanged, this, &TCriteriaGestures::UDRekyClick);
    // clicked, unlike toggled, is not emitted when code sets a box, so only the user's own clicks
    // reach the session.
    for (QCheckBox* item : c_.CGFullItems)
        connect(item, &QCheckBox::clicked, this, &TCriteriaGestures::CGFullItemClick);
}

// Criteria can be drawn only while the route has no points; without a route object they are closed
// too.
bool TCriteriaGestures::criteriaOpen() const { return state_.DBCESTA && state_.DBCESTA->GETSIZE() == 0; }

std::string TCriteriaGestures::description() const { return c_.eUdalost->text().toStdString(); }

// ---- overlay events ----

std::optional<TKriterium> TCriteriaGestures::chosenKind() const {
    // Gives the kind of the checked button, or nullopt when none is checked; the mouse handlers
    // then start and draw no figure.
    const std::array<std::pair<QRadioButton*, TKriterium>, 6> kinds{{
        {c_.RBCity, TKriterium::City}, {c_.RBTeren, TKriterium::Teren}, {c_.RBEnviro, TKriterium::Enviro},
        {c_.RBEkonom, TKriterium::Ekonom}, {c_.RBPolitika, TKriterium::Politika}, {c_.RBReky, TKriterium::Reky},
    }};
    for (const auto& [button, kind] : kinds)
        if (button->isChecked()) return kind;
    return std::nullopt;
}

// Brings the tool in line with the widgets. It runs on every move, so tab and kind are set only
// when they differ, while the plain settings are copied each time.
void TCriteriaGestures::follow(TKriterium kind) {
    if (tools_.tab() != TGestures::Tab::Criteria) tools_.setTab(TGestures::Tab::Criteria);
    if (tools_.kind() != kind) tools_.setKind(kind);
    TGestureSettings& s = tools_.settings;
    // The grade is the number of the checked button, 1, 3 or 5, and 0 when none is checked, with
    // which an obstacle is refused.
    s.grade = c_.Val1->isChecked() ? 1 : c_.Val3->isChecked() ? 3 : c_.Val5->isChecked() ? 5 : 0;
    s.grid = c_.TBGrid->isChecked();
    s.gridSize = c_.UDGrid->value();
    s.cityCentre = c_.tbsc->value();
    s.cityEconomy = c_.tbEpc1->value();
    s.cityPolitical = c_.chPpc->isChecked();
    s.riverWidth = c_.UDReky->value();
    s.popis = description();
}

// Both rectangle shapes share one band. A null result stands for the circle of a city, which is
// not dragged out and is drawn by city_; callers must test for it.
TRubberBand* TCriteriaGestures::band(TKriterium kind) {
    switch (druh(kind).shape) {
        case TTvar::Kruh: return nullptr;
        case TTvar::Cara: return &river_;
        case TTvar::Obdelnik:
        case TTvar::HodnocenyObdelnik: return &rectangle_;
    }
    return nullptr;
}

// ---- overlay events ----

void TCriteriaGestures::Bevel1MouseDown(int X, int Y) {
    const int tab = c_.PageControl1->currentIndex();
    // The route editor gets its events whether or not the criteria are locked.
    if (tab == RouteTab) route_.VLDMOUSEDOWN(X, Y);
    if (tab != CriteriaTab) return;
    if (!criteriaOpen()) {
        // Said once per lock: a class clicking on should not be nagged at every press.
        if (!lockNoted_ && state_.DBCESTA)
            c_.StB1->showNote(QString::fromStdString(criteriaPressRefusal()));
        lockNoted_ = true;
        return;
    }
    // Reset by the first press that finds the criteria open, so the next lock is announced again.
    lockNoted_ = false;
    const std::optional<TKriterium> kind = chosenKind();
    if (!kind) return;
    // Has to come before press, so that the figure begins with the parameters now set.
    follow(*kind);
    const TPreview shown = tools_.press(TPoint{X, Y});
    // A drag the tool began is drawn; a refused one (an obstacle without its grade) is not.
    if (TRubberBand* b = band(*kind); b && shown.figure != TPreview::Figure::None) b->press(X, Y);
}

void TCriteriaGestures::Bevel1MouseMove(int X, int Y) {
    const int tab = c_.PageControl1->currentIndex();
    if (tab == RouteTab) route_.VLDMOUSEMOVE(X, Y);
    const std::optional<TKriterium> kind = chosenKind();
    if (tab == CriteriaTab && criteriaOpen() && kind) {
        follow(*kind);
        if (TRubberBand* b = band(*kind)) {
            // A drag another part ended (a kind or tab change, an undo) ends the tool's too.
            if (!view_.drawing().ISDRAWING) {
                tools_.cancel();
            } else {
                tools_.move(TPoint{X, Y});
                b->move(X, Y);
            }
        } else {
            // A city needs no drag: its circle follows every move event, without a look at
            // ISDRAWING.
            tools_.move(TPoint{X, Y});
            city_.move(X, Y);
        }
    }
    // Runs on either tab and also while the criteria are locked.
    showPointer(X, Y);
}

void TCriteriaGestures::Bevel1MouseUp(int X, int Y) {
    const int tab = c_.PageControl1->currentIndex();
    if (tab == RouteTab) route_.VLDMOUSEUP(X, Y);
    if (tab != CriteriaTab || !criteriaOpen()) return;
    const std::optional<TKriterium> kind = chosenKind();
    if (!kind) return;
    follow(*kind);
    if (TRubberBand* b = band(*kind)) {
        // No drag was left to finish, so the tool drops its figure as well. The description stays
        // in its field because nothing used it.
        if (!b->release()) {
            tools_.cancel();
            return;
        }
    } else {
        // There is no band to release for a city, so the flag is cleared here.
        view_.drawing().ISDRAWING = false;
    }
    tools_.release(TPoint{X, Y});  // the browser shows what the session stored
    c_.eUdalost->clear();          // the description was spent, also on a refused figure
}

void TCriteriaGestures::showPointer(int X, int Y) {
    if (view_.drawing().LUPA) {
        c_.PBDetail->show();
        TQtCanvas detail(c_.PBDetail->picture());
        view_.KRESLIDETAIL(X, Y, detail);
        c_.PBDetail->update();
    } else {
        c_.PBDetail->hide();
    }
    c_.StBUsek->setText(1, QStringLiteral("x= %1").arg(X));
    c_.StBUsek->setText(2, QStringLiteral("y= %1").arg(Y));

    const TCenovaMapa* map = state_.CENOVAMAPA.get();
    // MPROF is needed further down for the unit price, so without it no city value is shown.
    if (!map || !state_.MPROF) return;
    if (X < 0 || X > map->HROZMER || Y < 0 || Y > map->VROZMER) return;
    const int n = map->GET(X, Y).CITY;
    // City numbers start at 1, so with three cities 1 to 3 are valid. Any other number clears the
    // panel and never reaches OBJ.
    if (n <= 0 || n > state_.MESTA.count()) {
        c_.StB1->setText(7, QString());
        return;
    }
    // Millions of crowns: the city's weight at the unit price of its economic potential.
    const double value = state_.MESTA.OBJ(n).PERSONS * state_.MPROF->CENACITYEKONOM;
    const std::string text = CISLOTEXT(value, QLocale::system().decimalPoint().toStdString());
    c_.StB1->setText(7, QString::fromStdString(text) + QStringLiteral("mil.Kč"));
}

// ---- criterion kind and its parameters ----

void TCriteriaGestures::rectangleKindLeft() {
    c_.TBGrid->setChecked(false);
    c_.GridBox->hide();
}

void TCriteriaGestures::RBCityChange() {
    if (c_.RBCity->isChecked()) {
        c_.MestoBox->show();
        view_.drawing().POINTSTART();
    } else {
        c_.MestoBox->hide();
        city_.erase();
        view_.drawing().POINTSTART();
    }
}

void TCriteriaGestures::RBRekyChange() {
    if (c_.RBReky->isChecked()) {
        view_.drawing().POINTSTART();
        c_.RekyBox->show();
    } else {
        river_.cancel();
        c_.RekyBox->hide();
    }
}

// Shares ValueBox and GridBox with RBEnviroChange. On a switch between the two, the hiding must
// run before the showing; Qt's exclusive buttons report the unchecked one first.
void TCriteriaGestures::RBTerenChange() {
    if (c_.RBTeren->isChecked()) {
        view_.drawing().POINTSTART();
        c_.ValueBox->show();
        c_.GridBox->show();
    } else {
        rectangle_.cancel();
        c_.ValueBox->hide();
        rectangleKindLeft();
    }
}

void TCriteriaGestures::RBEnviroChange() {
    if (c_.RBEnviro->isChecked()) {
        view_.drawing().POINTSTART();
        c_.ValueBox->show();
        c_.GridBox->show();
    } else {
        rectangle_.cancel();
        c_.ValueBox->hide();
        rectangleKindLeft();
    }
}

// Shows the grid but not ValueBox, as do the political areas; the grade belongs to terrain and
// environment.
void TCriteriaGestures::RBEkonomChange() {
    if (c_.RBEkonom->isChecked()) {
        view_.drawing().POINTSTART();
        c_.GridBox->show();
    } else {
        rectangle_.cancel();
        rectangleKindLeft();
    }
}

void TCriteriaGestures::RBPolitikaChange() {
    if (c_.RBPolitika->isChecked()) {
        view_.drawing().POINTSTART();
        c_.GridBox->show();
    } else {
        rectangle_.cancel();
        rectangleKindLeft();
    }
}

// Serves both city sliders, tbsc and tbEpc1.
void TCriteriaGestures::tbscClick() { city_.resize(); }

void TCriteriaGestures::UDRekyClick() { c_.STReky->setText(QString::number(c_.UDReky->value())); }

// The boxes are passed by position, so their order in CGFullItems has to match the parameters of
// setFills.
void TCriteriaGestures::CGFullItemClick() {
    if (!state_.MPROF) return;
    session_.setFills(c_.CGFullItems[0]->isChecked(), c_.CGFullItems[1]->isChecked(),
                      c_.CGFullItems[2]->isChecked(), c_.CGFullItems[3]->isChecked());
}

// The circle is resized once, when the mouse button is let go. The event is then passed on, so the
// slider still handles its own release.
bool TCriteriaGestures::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && (watched == c_.tbsc || watched == c_.tbEpc1))
        tbscClick();
    return QObject::eventFilter(watched, event);
}

}  // namespace korvalin
