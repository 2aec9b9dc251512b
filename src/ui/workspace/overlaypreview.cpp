// Previews of the gestures on the overlay. Each is drawn in not-xor mode, so calling
// it again with the same arguments removes it.
#include "ui/workspace/mapview.h"

#include "core/model/state.h"

namespace korvalin {

namespace {

TPoint toPoint(QPoint p) { return TPoint{p.x(), p.y()}; }

}  // namespace

void TMapView::KRESLICITY(int x, int y, int centreRadius, int ringWidth) {
    TCanvas& c = overlayCanvas_;
    const TPoint v = toPoint(toViewport(QPoint(x, y)));
    c.pen = TPen{TPenStyle::Dash, 1, TPenMode::NotXor, {0, 0, 0}};
    c.brush.style = TBrushStyle::Clear;
    const int r1 = state_.SCITYOLD, r2 = state_.SCITYOLD + state_.LEPCOLD;
    c.ellipse({v.X - r1, v.Y - r1}, {v.X + r1, v.Y + r1});
    c.pen.width = 3;
    c.ellipse({v.X - r2, v.Y - r2}, {v.X + r2, v.Y + r2});
    state_.SCITYOLD = centreRadius;
    state_.LEPCOLD = ringWidth;
}

void TMapView::KRESLITEREN(TPoint OP, TPoint EP, bool gridOn, int step) {
    if (gridOn) {
        const TGRIDPOINTS g = POINTSINGRID(OP, EP, step);
        OP = g.OP;
        EP = g.EP;
    }
    TCanvas& c = overlayCanvas_;
    c.pen = TPen{TPenStyle::Dash, 1, TPenMode::NotXor, {0, 0, 0}};
    c.brush = TBrush{TBrushStyle::Solid, {0, 0, 0}};
    c.rectangle(toPoint(toViewport(QPoint(OP.X, OP.Y))), toPoint(toViewport(QPoint(EP.X, EP.Y))));
}

void TMapView::KRESLIREKY(TPoint OP, TPoint EP, int width) {
    TCanvas& c = overlayCanvas_;
    c.pen = TPen{TPenStyle::Solid, width, TPenMode::NotXor, {0, 0, 0}};
    c.line(toPoint(toViewport(QPoint(OP.X, OP.Y))), toPoint(toViewport(QPoint(EP.X, EP.Y))));
}

void TMapView::KRESLIBEV(TPoint TP) {
    if (!state_.ISDRAWING) return;
    TCanvas& c = overlayCanvas_;
    c.pen = TPen{TPenStyle::Dash, 1, TPenMode::NotXor, {0, 0, 0}};
    c.brush.style = TBrushStyle::Clear;
    c.lineTo(TP);
}

}  // namespace korvalin
