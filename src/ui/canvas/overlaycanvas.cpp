/*
 * Records shapes in a list in which each distinct figure stands at most once. A shape call builds
 * a figure from the current pen and brush and passes it to one toggle step, which adds or removes
 * it and then reports the area to repaint. Painting happens later, when the list is replayed onto
 * another canvas.
 */
#include "ui/canvas/overlaycanvas.h"

#include <algorithm>

namespace korvalin {

TOverlayCanvas::TOverlayCanvas(std::function<void(const QRect&)> changed) : changed_(std::move(changed)) {}

void TOverlayCanvas::line(TPoint a, TPoint b) { toggle({Kind::Line, a, b, pen, brush, {}}); }
void TOverlayCanvas::rectangle(TPoint a, TPoint b) { toggle({Kind::Rectangle, a, b, pen, brush, {}}); }
void TOverlayCanvas::ellipse(TPoint a, TPoint b) { toggle({Kind::Ellipse, a, b, pen, brush, {}}); }
void TOverlayCanvas::pixel(TPoint p, TColor c) { toggle({Kind::Pixel, p, p, pen, brush, c}); }
TColor TOverlayCanvas::pixelAt(TPoint) const { return TColor{}; }
void TOverlayCanvas::text(TPoint, const std::string&) {}

void TOverlayCanvas::toggle(const Figure& f) {
    // A figure that paints nothing is not listed: twice nothing is nothing.
    const bool flat = f.a.X == f.b.X || f.a.Y == f.b.Y;
    if ((f.kind == Kind::Line && f.a == f.b) || ((f.kind == Kind::Rectangle || f.kind == Kind::Ellipse) && flat))
        return;
    // The brush is no part of a line.
    Figure key = f;
    // Fields the shape does not use are reset, so a line drawn again after the brush has changed
    // still matches and is removed.
    if (key.kind == Kind::Line || key.kind == Kind::Pixel) key.brush = TBrush{};
    if (key.kind == Kind::Pixel) key.pen = TPen{};
    const auto it = std::find(figures_.begin(), figures_.end(), key);
    if (it != figures_.end()) figures_.erase(it);
    else figures_.push_back(key);
    // Reported for adding and removing alike, since both change the screen.
    if (changed_) changed_(bounds(key));
}

void TOverlayCanvas::render(TCanvas& target) const {
    for (const Figure& f : figures_) {
        target.pen = f.pen;
        target.brush = f.brush;
        switch (f.kind) {
            case Kind::Line: target.line(f.a, f.b); break;
            case Kind::Rectangle: target.rectangle(f.a, f.b); break;
            case Kind::Ellipse: target.ellipse(f.a, f.b); break;
            case Kind::Pixel: target.pixel(f.a, f.color); break;
        }
    }
}

QRect TOverlayCanvas::bounds(const Figure& f) {
    // Half the pen width plus 2 pixels of slack: width 3 gives 1 + 2 = 3 on each side.
    const int margin = f.kind == Kind::Pixel ? 0 : std::max(f.pen.width, 1) / 2 + 2;
    const int x0 = std::min(f.a.X, f.b.X), x1 = std::max(f.a.X, f.b.X);
    const int y0 = std::min(f.a.Y, f.b.Y), y1 = std::max(f.a.Y, f.b.Y);
    return QRect(QPoint(x0, y0), QPoint(x1, y1)).adjusted(-margin, -margin, margin, margin);
}

}  // namespace korvalin
