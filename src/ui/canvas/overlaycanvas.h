// The overlay canvas (MYCNVS) in viewport pixels. It keeps no pixels: it keeps the
// figures drawn on it, and drawing a figure that is already listed removes it, which is
// the not-xor contract of the previews (drawing the same figure twice restores the
// screen). The map view renders the listed figures over the map when it paints.
#pragma once

#include "core/model/canvas.h"

#include <QRect>

#include <functional>
#include <vector>

namespace korvalin {

class TOverlayCanvas : public TCanvas {
public:
    enum class Kind { Line, Rectangle, Ellipse, Pixel };
    struct Figure {
        Kind kind;
        TPoint a;
        TPoint b;
        TPen pen;
        TBrush brush;
        TColor color;  // Pixel only
        friend bool operator==(const Figure&, const Figure&) = default;
    };

    // `changed` gets the viewport rectangle a toggled figure covers.
    explicit TOverlayCanvas(std::function<void(const QRect&)> changed);

    void line(TPoint a, TPoint b) override;
    void rectangle(TPoint a, TPoint b) override;
    void ellipse(TPoint a, TPoint b) override;
    void pixel(TPoint p, TColor c) override;
    // The overlay holds no pixels of its own: always black.
    TColor pixelAt(TPoint p) const override;
    // Texts are not previews; ignored.
    void text(TPoint p, const std::string& s) override;

    const std::vector<Figure>& figures() const { return figures_; }
    // Forgets every figure without reporting them (the caller repaints everything).
    void clear() { figures_.clear(); }
    // Draws the listed figures, each with its own pen and brush, onto `target`.
    void render(TCanvas& target) const;

    // Viewport pixels a figure may touch.
    static QRect bounds(const Figure& f);

private:
    void toggle(const Figure& f);

    std::function<void(const QRect&)> changed_;
    std::vector<Figure> figures_;
};

}  // namespace korvalin
