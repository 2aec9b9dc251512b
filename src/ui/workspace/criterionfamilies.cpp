#include "ui/workspace/criterionfamilies.h"

#include "ui/widgets/widgets.h"
#include "ui/workspace/mapview.h"

#include <QPushButton>
#include <QSlider>

namespace korvalin {

TCityGesture::TCityGesture(const TFamilyWidgets& widgets, TMapView& view)
    : state_(view.drawing()), c_(widgets), view_(view) {}

// Where no ghost can be (no point yet, or after a cancel) only the sizes are taken over:
// a figure there would never show, yet would stay on the overlay.
void TCityGesture::draw(TPoint p) {
    const int centre = c_.tbsc->value() * CONSTATNTA_TBSC;
    const int ring = c_.tbEpc1->value() * CONSTATNTA_TBEPC1;
    if (p == NO_POINT) {
        state_.SCITYOLD = centre;
        state_.LEPCOLD = ring;
        return;
    }
    view_.KRESLICITY(p.X, p.Y, centre, ring);
}

void TCityGesture::move(int X, int Y) {
    draw(state_.EP);
    state_.EP = TPoint{X, Y};
    draw(state_.EP);
}

// The first call erases with the sizes the ghost was drawn with, the second draws the new sizes.
void TCityGesture::resize() {
    draw(state_.EP);
    draw(state_.EP);
}

void TCityGesture::erase() { draw(state_.EP); }

TRubberBand::TRubberBand(Shape shape, const TFamilyWidgets& widgets, TMapView& view)
    : shape_(shape), state_(view.drawing()), c_(widgets), view_(view) {}

void TRubberBand::draw() const {
    if (shape_ == Shape::Line)
        view_.KRESLIREKY(state_.OP, state_.EP, c_.UDReky->value());
    else
        view_.KRESLITEREN(state_.OP, state_.EP, c_.TBGrid->isChecked(), c_.UDGrid->value());
}

void TRubberBand::press(int X, int Y) {
    state_.ISDRAWING = true;
    state_.OP = TPoint{X, Y};
    state_.EP = state_.OP;
    draw();
}

void TRubberBand::move(int X, int Y) {
    if (!state_.ISDRAWING) return;
    draw();
    state_.EP = TPoint{X, Y};
    draw();
}

bool TRubberBand::release() {
    if (!state_.ISDRAWING) return false;
    draw();
    state_.ISDRAWING = false;
    return true;
}

void TRubberBand::cancel() {
    if (state_.ISDRAWING) draw();
    state_.POINTSTART();
}

}  // namespace korvalin
