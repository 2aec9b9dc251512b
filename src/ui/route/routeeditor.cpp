#include "ui/route/routeeditor.h"

#include "ui/widgets/widgets.h"
#include "ui/workspace/mapview.h"
#include "core/model/notifier.h"
#include "core/model/state.h"
#include "core/session/session.h"
#include "ui/summary/statusbar.h"

#include <QEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStringList>

namespace korvalin {

TRouteEditor::TRouteEditor(TSession& session, const TRouteEditorWidgets& widgets, TNotifier& notifier,
                           TMapWorkspace& /*workspace*/, TSegmentStatus& status, QObject* parent)
    : QObject(parent),
      session_(session),
      state_(session.state()),
      c_(widgets),
      notifier_(notifier),
      view_(*widgets.ScrollBox1),
      status_(status),
      tool_(session, settings_) {
    for (Field f : {Field::Start, Field::Target}) {
        QLineEdit* e = field(f);
        connect(e, &QLineEdit::textChanged, this, [this, f] { textChanged(f); });
        connect(e, &QLineEdit::editingFinished, this, [this, f] { editingFinished(f); });
        e->installEventFilter(this);
    }
    // An undo, a route taken over: the fields show the route's ends as the session has them.
    TSessionObserver o;
    o.routeChanged = [this] { showPointTexts(); };
    observer_ = session_.subscribe(std::move(o));
}

TRouteEditor::~TRouteEditor() { session_.unsubscribe(observer_); }

// ---- the point fields ----

QLineEdit* TRouteEditor::field(Field f) const { return f == Field::Start ? c_.EStartTrans : c_.ECilTrans; }

// Without a route the answer is UNSET_POINT, so a text recorded at that time is applied again at
// the next end of editing once a route has a different point.
TPoint TRouteEditor::routePoint(Field f) const {
    if (!state_.DBCESTA) return UNSET_POINT;
    return f == Field::Start ? state_.DBCESTA->GETSTARTPOINT() : state_.DBCESTA->GETFINISHPOINT();
}

void TRouteEditor::EStartTransChange() { apply(Field::Start); }
void TRouteEditor::ECilTransChange() { apply(Field::Target); }

void TRouteEditor::apply(Field f) {
    const QString text = field(f)->text();
    const std::string s = text.toStdString();
    if (f == Field::Start)
        session_.setStart(s);
    else
        session_.setTarget(s);
    applied(f) = TApplied{text, routePoint(f)};
}

void TRouteEditor::showPointTexts() {
    for (Field f : {Field::Start, Field::Target}) {
        const QString text = QString::fromStdString(f == Field::Start ? state_.EStartText : state_.ECilText);
        QLineEdit* e = field(f);
        if (e->text() != text) {
            // An unblocked setText() would emit textChanged with the field unmodified, which
            // textChanged() takes for a program's edit and applies.
            const QSignalBlocker quiet(e);
            e->setText(text);
        }
        // Recorded even when the text was already right, since the point may have moved under it.
        applied(f) = TApplied{text, routePoint(f)};
    }
}

// isModified() is true only for the user's edits: setText() clears it.
void TRouteEditor::textChanged(Field f) {
    if (!field(f)->isModified()) apply(f);
}

// Enter and leaving the field both finish editing; a text already given to this route is
// not given again, so a bad text is reported once.
void TRouteEditor::editingFinished(Field f) {
    // The text alone is not enough: after the route is replaced the field may show the same text
    // while the route's point differs, and then it has to be applied again.
    const TApplied& last = applied(f);
    if (field(f)->text() == last.text && routePoint(f) == last.point) return;
    apply(f);
}

void TRouteEditor::setText(Field f, const QString& text) {
    QLineEdit* e = field(f);
    // QLineEdit emits textChanged only for a text that differs, so an unmodified field already
    // showing this one is applied directly.
    if (e->text() == text && !e->isModified())
        apply(f);
    else
        e->setText(text);  // textChanged applies it
}

void TRouteEditor::setStartText(const QString& text) { setText(Field::Start, text); }
void TRouteEditor::setTargetText(const QString& text) { setText(Field::Target, text); }

void TRouteEditor::EStartTransDblClick() {
    tool_.pickStart();
}

void TRouteEditor::ECilTransDblClick() {
    tool_.pickTarget();
}

bool TRouteEditor::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == c_.EStartTrans) EStartTransDblClick();
        else if (watched == c_.ECilTrans) ECilTransDblClick();
    }
    // The event is passed on, so the field still does its own double-click work, such as selecting
    // a word.
    return QObject::eventFilter(watched, event);
}

// ---- dragging the route ----

void TRouteEditor::followBand() {
    if (!view_.drawing().ISDRAWING && tool_.drawing()) tool_.cancel();
}

void TRouteEditor::toggleRubberBand() {
    view_.overlayCanvas().moveTo(view_.drawing().OP);
    view_.KRESLIBEV(view_.drawing().EP);
}

void TRouteEditor::VLDMOUSEDOWN(int X, int Y) {
    if (!state_.DBCESTA) return;
    followBand();
    const bool drawing = tool_.drawing();
    const TPreview shown = tool_.press(TPoint{X, Y});
    if (drawing || !tool_.drawing()) return;
    // The band starts at the route's end; the first move draws it.
    const QPoint v = view_.toViewport(QPoint(shown.a.X, shown.a.Y));
    view_.drawing().OP = TPoint{v.x(), v.y()};
    view_.drawing().EP = view_.drawing().OP;
    view_.drawing().ISDRAWING = true;
}

void TRouteEditor::VLDMOUSEMOVE(int X, int Y) {
    if (!state_.DBCESTA) return;
    followBand();
    const TPreview shown = tool_.move(TPoint{X, Y});
    if (shown.figure != TPreview::Figure::Segment) return;
    toggleRubberBand();
    const QPoint v = view_.toViewport(QPoint(X, Y));
    view_.drawing().EP = TPoint{v.x(), v.y()};
    toggleRubberBand();
    if (shown.price) status_.ZOBRAZSTBUSEK(*shown.price);
}

void TRouteEditor::VLDMOUSEUP(int X, int Y) {
    if (!state_.DBCESTA) return;
    followBand();
    const bool drawing = tool_.drawing();
    const bool pickStart = tool_.pickingStart(), pickTarget = tool_.pickingTarget();
    settings_.popis = c_.eUdalost->text().toStdString();
    tool_.release(TPoint{X, Y});
    if (drawing) {
        // Outside the picture the drag goes on: a later release inside still places the point.
        if (tool_.drawing()) return;
        toggleRubberBand();
        view_.drawing().ISDRAWING = false;
        emit dragEnded();
    }
    if (!pickStart && !pickTarget) return;
    showPointTexts();
    // A release in pick mode moves an end of the route, perhaps far from where the user
    // looks: the status bar says where it went.
    const QString picked = QStringLiteral("%1, %2").arg(X).arg(Y);
    QStringList moved;
    if (pickStart && routePoint(Field::Start) == TPoint{X, Y})
        moved << QStringLiteral("Počáteční bod přesunut na %1.").arg(picked);
    if (pickTarget && routePoint(Field::Target) == TPoint{X, Y})
        moved << QStringLiteral("Cílový bod přesunut na %1.").arg(picked);
    if (!moved.isEmpty()) c_.StB1->showNote(moved.join(QLatin1Char(' ')));
}

}  // namespace korvalin
