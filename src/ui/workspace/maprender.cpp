// Drawing onto the map picture: the route view, its markers, the grid, grid snapping
// and the magnifier.
#include "ui/workspace/mapview.h"

#include "core/model/state.h"
#include "core/session/gestures.h"

#include <algorithm>

namespace korvalin {

void TMapView::KRESLINAVIEWER(bool city, bool ftp, bool enp, bool ekp, bool plp) {
    // Starting from the clean copy keeps repeated calls from piling up, and it also wipes whatever
    // else was drawn into the picture, a grid included.
    restoreClean();
    // The array order is the drawing order, so a later stack is drawn over an earlier one. A null
    // stack is skipped even when its flag is set.
    const std::pair<bool, const TZasobnik*> layers[] = {
        {city, state_.DBCITY.get()},     {ftp, state_.DBTEREN.get()},    {enp, state_.DBENVIRO.get()},
        {ekp, state_.DBEKONOM.get()}, {plp, state_.DBPOLITIKA.get()},
    };
    for (const auto& [shown, stack] : layers)
        if (shown && stack) stack->KRESLIALL(mapCanvas_);
    KRESLISTARTCIL();
    if (state_.DBCESTA) state_.DBCESTA->KRESLIALL(mapCanvas_);
    // Drawn after the route, so these lie on top of it.
    for (const TMapLayer* layer : layers_) layer->paintInto(picture());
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
    // The diamond reaches 3 pixels from P each way, hence 2 * 3 + 1 = 7: for P = (10, 10) the
    // repainted area runs from 7 to 13 on both axes.
    mapChanged(QRect(P.X - 3, P.Y - 3, 7, 7));
}

void TMapView::kresliGrid(int step) {
    // A step of 0 would divide by zero in the loop bounds below.
    if (step <= 0 || mpimg_.isNull()) return;
    const int W = mpimg_.width(), H = mpimg_.height();
    TCanvas& c = mapCanvas_;
    c.pen = TPen{TPenStyle::Solid, 1, TPenMode::NotXor, {166, 202, 240}};
    c.brush.style = TBrushStyle::Clear;
    // Starts at 1, so no line runs along the left edge: a width of 100 with step 30 gives 100 / 30
    // = 3 lines, at 30, 60 and 90.
    for (int k = 1; k <= W / step; ++k) c.line({k * step, 0}, {k * step, H});
    for (int k = 1; k <= H / step; ++k) c.line({0, k * step}, {W, k * step});
    mapChanged();
}

// The rectangle stored is the one shown: the core's snap.
TGRIDPOINTS TMapView::POINTSINGRID(TPoint OP, TPoint EP, int step) const {
    return snapToGrid(OP, EP, step, mpimg_.width(), mpimg_.height());
}

void TMapView::KRESLIDETAIL(int x, int y, TCanvas& target) const {
    constexpr int k = 11;
    target.pen = TPen{TPenStyle::Solid, 1, TPenMode::Copy, {0, 0, 0}};
    for (int i = 0; i <= 10; ++i)
        for (int j = 0; j <= 10; ++j) {
            // The middle cell, i = j = 5, is (x, y) itself. The range test comes before pixelAt,
            // so only pixels within the picture are read.
            const TPoint p{x - 5 + i, y - 5 + j};
            const bool inside = p.X >= 0 && p.Y >= 0 && p.X < mpimg_.width() && p.Y < mpimg_.height();
            const TColor c = inside ? mapCanvas_.pixelAt(p) : DETAIL_OUTSIDE;
            target.pen.color = c;
            target.brush = TBrush{TBrushStyle::Solid, c};
            target.rectangle({i * k, j * k}, {i * k + k, j * k + k});
        }
    // Square 5 starts at 55, and 55 + 11 / 2 is 60 in integer division. The arms break off at 53
    // and resume at 68, on either side of that square.
    constexpr int m = 5 * k + k / 2;  // 60
    target.pen.color = TColor{0, 0, 0};
    target.line({m, 11}, {m, 53});
    target.line({m, 68}, {m, 110});
    target.line({11, m}, {53, m});
    target.line({68, m}, {110, m});
}

}  // namespace korvalin
