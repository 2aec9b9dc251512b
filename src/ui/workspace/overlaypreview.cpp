// Previews of the gestures on the overlay. Each is drawn in not-xor mode, so calling
// it again with the same arguments removes it.
#include "ui/workspace/mapview.h"

#include "core/model/state.h"

#include <algorithm>

namespace korvalin {

namespace {

TPoint toPoint(QPoint p) { return TPoint{p.x(), p.y()}; }

}  // namespace

// The circle of map radius r round map pixel (x, y), in viewport pixels.
void TMapView::previewCircle(int x, int y, int r) {
    const QPoint a = toViewport(QPoint(x - r, y - r)), b = toViewport(QPoint(x + r, y + r));
    overlayCanvas_.ellipse(toPoint(a), toPoint(b));
}

void TMapView::KRESLICITY(int x, int y, int centreRadius, int ringWidth) {
    TCanvas& c = overlayCanvas_;
    c.pen = TPen{TPenStyle::Dash, 1, TPenMode::NotXor, {0, 0, 0}};
    c.brush.style = TBrushStyle::Clear;
    const int r1 = drawing_.SCITYOLD, r2 = drawing_.SCITYOLD + drawing_.LEPCOLD;
    previewCircle(x, y, r1);
    c.pen.width = 3;
    previewCircle(x, y, r2);
    drawing_.SCITYOLD = centreRadius;
    drawing_.LEPCOLD = ringWidth;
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
    // The width at the view's scale, never thinner than a pixel.
    const int shown = toViewport(QPoint(width, 0)).x() - toViewport(QPoint(0, 0)).x();
    c.pen = TPen{TPenStyle::Solid, std::max(shown, 1), TPenMode::NotXor, {0, 0, 0}};
    c.line(toPoint(toViewport(QPoint(OP.X, OP.Y))), toPoint(toViewport(QPoint(EP.X, EP.Y))));
}

void TMapView::KRESLIBEV(TPoint TP) {
    if (!drawing_.ISDRAWING) return;
    TCanvas& c = overlayCanvas_;
    c.pen = TPen{TPenStyle::Dash, 1, TPenMode::NotXor, {0, 0, 0}};
    c.brush.style = TBrushStyle::Clear;
    c.lineTo(TP);
}

}  // namespace korvalin
