// Drawing onto the map picture: the route view, its markers, the grid, grid snapping
// and the magnifier.
#include "ui/workspace/mapview.h"

#include "core/model/state.h"

#include <algorithm>

namespace korvalin {

void TMapView::KRESLINAVIEWER(bool city, bool ftp, bool enp, bool ekp, bool plp) {
    restoreClean();
    const std::pair<bool, TZasobnik*> layers[] = {
        {city, state_.DBCITY.get()},     {ftp, state_.DBTEREN.get()},    {enp, state_.DBENVIRO.get()},
        {ekp, state_.DBEKONOM.get()}, {plp, state_.DBPOLITIKA.get()},
    };
    for (const auto& [shown, stack] : layers)
        if (shown && stack) stack->KRESLIALL(mapCanvas_);
    KRESLISTARTCIL();
    if (state_.DBCESTA) state_.DBCESTA->KRESLIALL(mapCanvas_);
    if (extraLayers) extraLayers(picture());
    mapChanged();
}

void TMapView::KRESLISTARTCIL() {
    if (!state_.DBCESTA) return;
    VYKRESLISC(state_.DBCESTA->GETSTARTPOINT());
    VYKRESLISC(state_.DBCESTA->GETFINISHPOINT());
}

void TMapView::VYKRESLISC(TPoint P) {
    // Drawn at (-1, -1) the diamond would reach into the picture's corner.
    if (P == UNSET_POINT) return;
    TCanvas& c = mapCanvas_;
    const TColor red{255, 0, 0}, blue{0, 0, 255};
    c.pen = TPen{TPenStyle::Solid, 1, TPenMode::Copy, red};
    c.brush.style = TBrushStyle::Clear;
    const auto dot = [&](int x, int y) { c.line({x, y}, {x + 1, y}); };
    c.moveTo({P.X - 3, P.Y});
    c.lineTo({P.X, P.Y - 3});
    c.lineTo({P.X + 3, P.Y});
    c.lineTo({P.X, P.Y + 3});
    c.lineTo({P.X - 3, P.Y});
    dot(P.X + 2, P.Y + 2);
    dot(P.X - 2, P.Y + 2);
    dot(P.X + 2, P.Y - 2);
    dot(P.X - 2, P.Y - 2);
    c.pen.color = blue;
    dot(P.X, P.Y);
    mapChanged(QRect(P.X - 3, P.Y - 3, 7, 7));
}

void TMapView::kresliGrid(int step) {
    if (step <= 0 || mpimg_.isNull()) return;
    const int W = mpimg_.width(), H = mpimg_.height();
    TCanvas& c = mapCanvas_;
    c.pen = TPen{TPenStyle::Solid, 1, TPenMode::NotXor, {166, 202, 240}};
    c.brush.style = TBrushStyle::Clear;
    for (int k = 1; k <= W / step; ++k) c.line({k * step, 0}, {k * step, H});
    for (int k = 1; k <= H / step; ++k) c.line({0, k * step}, {W, k * step});
    mapChanged();
}

TPoint TMapView::POINTGRID(TPoint P, int n, int step) const {
    TPoint r = P;
    if (n == 2 || n == 4) r.X += step;
    if (n == 3 || n == 4) r.Y += step;
    r.X = std::min(r.X, mpimg_.width());
    r.Y = std::min(r.Y, mpimg_.height());
    return r;
}

TGRIDPOINTS TMapView::POINTSINGRID(TPoint OP, TPoint EP, int step) const {
    TGRIDPOINTS best{OP, EP, SDELKAPX(OP, EP)};
    if (step <= 0) return best;
    const TPoint a0{OP.X / step * step, OP.Y / step * step};
    const TPoint b0{EP.X / step * step, EP.Y / step * step};
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j) {
            const TPoint a = POINTGRID(a0, j, step), b = POINTGRID(b0, i, step);
            const double d = SDELKAPX(a, b);
            if (d > best.DELKA) best = TGRIDPOINTS{a, b, d};
        }
    return best;
}

void TMapView::KRESLIDETAIL(int x, int y, TCanvas& target) const {
    constexpr int k = 11;
    target.pen = TPen{TPenStyle::Solid, 1, TPenMode::Copy, {0, 0, 0}};
    for (int i = 0; i <= 10; ++i)
        for (int j = 0; j <= 10; ++j) {
            const TPoint p{x - 5 + i, y - 5 + j};
            const bool inside = p.X >= 0 && p.Y >= 0 && p.X < mpimg_.width() && p.Y < mpimg_.height();
            const TColor c = inside ? mapCanvas_.pixelAt(p) : DETAIL_OUTSIDE;
            target.pen.color = c;
            target.brush = TBrush{TBrushStyle::Solid, c};
            target.rectangle({i * k, j * k}, {i * k + k, j * k + k});
        }
    constexpr int m = 5 * k + k / 2;  // 60
    target.pen.color = TColor{0, 0, 0};
    target.line({m, 11}, {m, 53});
    target.line({m, 68}, {m, 110});
    target.line({11, m}, {53, m});
    target.line({68, m}, {110, m});
}

}  // namespace korvalin
