/*
 * Turns presses, moves and releases over the map into previews to draw and, on release, into
 * criteria, route segments and route ends in the session. TGestures chooses a tool for each event
 * by the tab and the kind of criterion and passes the event on. Rectangles and rivers share the
 * drag of TDragTool and supply only their shape and what is stored. The city tool keeps no drag,
 * and the route tool runs its own, which can outlast a release.
 */
#include "gestures.h"

#include "core/model/notifier.h"
#include "core/model/state.h"
#include "session.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace korvalin {

namespace {

const char* const MSG_NO_GRADE = "Není zvoleno ohodnocení ";
const char* const MSG_PICK_START = "Kliknutím v mapě zvolíte vybraný bod počátečním bodem trasy.";
const char* const MSG_PICK_TARGET = "Kliknutím v mapě zvolíte vybraný bod cílovým bodem trasy.";
const char* const MSG_NO_ENDS = "Není zadán počáteční nebo cílový bod cesty.";
const char* const MSG_OUTSIDE = "Nepovolené umístění bodu trasy.";
const char* const MSG_REACHED = "Cílový bod je již dosažen.";

double pixels(TPoint a, TPoint b) {
    // Converted before subtracting, so distant points cannot overflow an integer.
    const double dx = double(a.X) - b.X, dy = double(a.Y) - b.Y;
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

// Tries the 16 pairs of corners of the cells under a and b and keeps the longest, which spans both
// cells. With step 10, (12, 13) and (27, 34) give (10, 10) and (30, 40). The ends are not sorted:
// when both points are (12, 13), the first longest pair is (20, 20) and (10, 10).
TGRIDPOINTS snapToGrid(TPoint a, TPoint b, int step, int width, int height) {
    TGRIDPOINTS best{a, b, pixels(a, b)};
    // Without a usable step the points stay as they are; this also keeps the divisions below from
    // a zero divisor.
    if (step <= 0) return best;
    // Corner n of the grid cell at p: 1 top-left, 2 top-right, 3 bottom-left, 4 bottom-right,
    // kept on the picture.
    auto corner = [&](TPoint p, int n) {
        if (n == 2 || n == 4) p.X += step;
        if (n == 3 || n == 4) p.Y += step;
        // A cell cut by the edge of the picture ends there: at width 105 and step 10, a corner at
        // 110 becomes 105.
        return TPoint{std::min(p.X, width), std::min(p.Y, height)};
    };
    const TPoint a0{a.X / step * step, a.Y / step * step};
    const TPoint b0{b.X / step * step, b.Y / step * step};
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j) {
            const TPoint p = corner(a0, j), q = corner(b0, i);
            const double d = pixels(p, q);
            if (d > best.DELKA) best = TGRIDPOINTS{p, q, d};
        }
    return best;
}

TPreview TMapTool::cancel() { return {}; }

// ---- city ----

TPreview TCityTool::ghost(TPoint p) const {
    TPreview v;
    v.figure = TPreview::Figure::City;
    v.a = p;
    v.size = settings_.cityCentre * CONSTATNTA_TBSC;
    v.ring = settings_.cityEconomy * CONSTATNTA_TBEPC1;
    return v;
}

TPreview TCityTool::press(TPoint p) { return ghost(p); }
TPreview TCityTool::move(TPoint p) { return ghost(p); }

// Needs no press before it: the city goes where the button is released.
TPreview TCityTool::release(TPoint p) {
    TRecord r;
    r.PBOD = p;
    r.MSTSTRED = settings_.cityCentre;
    r.MSTEKONOM = settings_.cityEconomy;
    r.MSTPOL = settings_.cityPolitical;
    r.MPOPIS = settings_.popis;
    session_.addCriterion(TKriterium::City, r);
    return ghost(p);
}

// ---- drags ----

TPreview TDragTool::press(TPoint p) {
    // After a refusal drawing_ stays false, so the moves and the release that follow do nothing.
    if (!mayStart()) return {};
    drawing_ = true;
    from_ = to_ = p;
    return shape();
}

TPreview TDragTool::move(TPoint p) {
    if (!drawing_) return {};
    to_ = p;
    return shape();
}

// The release point is not taken: the figure is what the last move showed.
TPreview TDragTool::release(TPoint) {
    if (!drawing_) return {};
    // Ends the drag but leaves from_ and to_ alone, since store() reads them next.
    drawing_ = false;
    store();
    return {};
}

TPreview TDragTool::cancel() {
    drawing_ = false;
    from_ = to_ = NO_POINT;
    return {};
}

void TRectangleTool::setKind(TKriterium kind) {
    // A drag begun for the old kind must not be stored under the new one.
    cancel();
    kind_ = kind;
}

bool TRectangleTool::mayStart() {
    // A graded kind needs grade 1, 3 or 5; with another the drag does not start and the user is
    // told.
    if (!isGraded(kind_) || settings_.grade == 1 || settings_.grade == 3 || settings_.grade == 5) return true;
    session_.notifier().message(MSG_NO_GRADE);
    return false;
}

TGRIDPOINTS TRectangleTool::corners() const {
    // shape() and store() both take their corners from here, so with unchanged settings the stored
    // rectangle is the one last shown.
    if (!settings_.grid) return TGRIDPOINTS{from_, to_, pixels(from_, to_)};
    const TCenovaMapa& map = *session_.state().CENOVAMAPA;
    return snapToGrid(from_, to_, settings_.gridSize, map.HROZMER, map.VROZMER);
}

TPreview TRectangleTool::shape() const {
    const TGRIDPOINTS c = corners();
    TPreview v;
    v.figure = TPreview::Figure::Rectangle;
    v.a = c.OP;
    v.b = c.EP;
    return v;
}

void TRectangleTool::store() {
    const TGRIDPOINTS c = corners();
    TRecord r;
    r.PBOD = c.OP;
    r.EBOD = c.EP;
    // Kinds without a grade store 0, and a rectangle drawn without the grid stores grid size 0.
    r.HODNOTA = isGraded(kind_) ? settings_.grade : 0;
    r.GRIDSIZE = settings_.grid ? settings_.gridSize : 0;
    r.MPOPIS = settings_.popis;
    session_.addCriterion(kind_, r);
}

TPreview TRiverTool::shape() const {
    TPreview v;
    v.figure = TPreview::Figure::Line;
    v.a = from_;
    v.b = to_;
    v.size = settings_.riverWidth;
    return v;
}

void TRiverTool::store() {
    TRecord r;
    r.PBOD = from_;
    r.EBOD = to_;
    r.HODNOTA = settings_.riverWidth;
    r.MPOPIS = settings_.popis;
    session_.addCriterion(TKriterium::Reky, r);
}

// ---- the route ----

bool TRouteTool::insidePicture(TPoint p) const {
    const TCenovaMapa& map = *session_.state().CENOVAMAPA;
    // The far edges count as inside: with HROZMER 800, an X of 800 is accepted.
    return p.X >= 0 && p.Y >= 0 && p.X <= map.HROZMER && p.Y <= map.VROZMER;
}

TPreview TRouteTool::segment() const {
    TPreview v;
    v.figure = TPreview::Figure::Segment;
    // The segment starts at the end of the route, wherever the button was pressed.
    v.a = session_.state().DBCESTA->GETENDTRASPOINT();
    v.b = to_;
    return v;
}

TPreview TRouteTool::press(TPoint) {
    if (!session_.hasMap()) return {};
    const TTrasa& route = *session_.state().DBCESTA;
    const bool picking = pickStart_ || pickTarget_;
    // While an end is being picked, a press starts no drag: the release gives the point. A drag
    // already under way keeps its preview.
    if (picking) return drawing_ ? segment() : TPreview{};
    if (!route.ZADANEES()) {
        session_.notifier().message(MSG_NO_ENDS);
        return {};
    }
    // A press during a drag that went on after a release outside keeps its last point.
    if (!drawing_) {
        drawing_ = true;
        to_ = route.GETENDTRASPOINT();
    }
    return segment();
}

TPreview TRouteTool::move(TPoint p) {
    if (!drawing_ || !session_.hasMap()) return {};
    to_ = p;
    TPreview v = segment();
    // Outside the picture the segment is shown without a price being asked for.
    if (insidePicture(p)) v.price = session_.priceSegment(v.a, p);
    return v;
}

TPreview TRouteTool::release(TPoint p) {
    if (!session_.hasMap()) return {};
    const TTrasa& route = *session_.state().DBCESTA;
    if (drawing_) {
        // Outside the picture the drag goes on: a later release inside still places the point.
        if (!insidePicture(p)) {
            session_.notifier().message(MSG_OUTSIDE);
            return segment();
        }
        drawing_ = false;
        const TPoint target = route.GETFINISHPOINT();
        // A route that has reached its target takes no further segment; the drag just ends.
        if (route.GETENDTRASPOINT() == target) {
            session_.notifier().message(MSG_REACHED);
        } else {
            // Each axis is compared on its own, so the catching area is a square around the
            // target. Storing the exact target matters: the test above for a finished route
            // compares the points for equality.
            const bool snaps = std::abs(p.X - target.X) <= SNAP && std::abs(p.Y - target.Y) <= SNAP;
            session_.addSegment(snaps ? target : p, settings_.popis);
        }
    }
    const std::string picked = std::to_string(p.X) + ", " + std::to_string(p.Y);
    // Each pick lasts for one release. If both are pending, the same point becomes start and
    // target.
    if (pickStart_) {
        pickStart_ = false;
        session_.setStart(picked);
    }
    if (pickTarget_) {
        pickTarget_ = false;
        session_.setTarget(picked);
    }
    return {};
}

TPreview TRouteTool::cancel() {
    // Only the drag is dropped; a pending pick of the start or target survives a cancel and so
    // also a change of tab.
    drawing_ = false;
    return {};
}

void TRouteTool::pickStart() {
    session_.notifier().message(MSG_PICK_START);
    pickStart_ = true;
}

void TRouteTool::pickTarget() {
    session_.notifier().message(MSG_PICK_TARGET);
    pickTarget_ = true;
}

// ---- the active tool ----

TGestures::TGestures(TSession& session)
    : session_(session), city_(session, settings), rectangle_(session, settings, TKriterium::Teren),
      river_(session, settings), route_(session, settings) {}

TMapTool* TGestures::criteriaTool() {
    // Criteria can be drawn only while the route is empty, so its segments are not left over
    // changed criteria. The map is tested first, before the route is read.
    if (!session_.hasMap() || session_.state().DBCESTA->GETSIZE() > 0) return nullptr;
    switch (druh(kind_).shape) {
        case TTvar::Kruh: return &city_;
        case TTvar::Cara: return &river_;
        case TTvar::Obdelnik:
        case TTvar::HodnocenyObdelnik: return &rectangle_;
    }
    return nullptr;
}

// Worked out anew for each event. The route tool is returned even without a map, and its handlers
// test for one themselves.
TMapTool* TGestures::active() { return tab_ == Tab::Route ? &route_ : criteriaTool(); }

TPreview TGestures::cancel() {
    // All the tools are cancelled, not just the active one, as the choice may already have
    // changed: setTab and setKind store it before they call this.
    city_.cancel();
    rectangle_.cancel();
    river_.cancel();
    route_.cancel();
    return {};
}

TPreview TGestures::setTab(Tab tab) {
    tab_ = tab;
    return cancel();
}

TPreview TGestures::setKind(TKriterium kind) {
    kind_ = kind;
    cancel();
    // Other kinds leave the rectangle tool with its former kind, which is not used until a
    // rectangle is chosen again.
    if (isRectangle(kind)) rectangle_.setKind(kind);
    return {};
}

TPreview TGestures::press(TPoint p) {
    TMapTool* t = active();
    // With no tool for the present state the event is dropped and the empty preview clears the
    // figure.
    return t ? t->press(p) : TPreview{};
}

TPreview TGestures::move(TPoint p) {
    TMapTool* t = active();
    return t ? t->move(p) : TPreview{};
}

TPreview TGestures::release(TPoint p) {
    TMapTool* t = active();
    return t ? t->release(p) : TPreview{};
}

}  // namespace korvalin
