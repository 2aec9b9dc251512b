// TCanvas over a QImage of Format_RGB32, rasterised by our own span painter so that
// every pen mode (copy, mask, not-xor) and every hatch behaves alike: hatch gaps and
// dash gaps leave the picture as it is, and each pixel of one figure is touched once,
// so a not-xor figure drawn twice restores the picture exactly.
#pragma once

#include "core/model/canvas.h"

#include <QImage>
#include <QPoint>

#include <cstdint>

namespace korvalin {

class TQtCanvas : public TCanvas {
public:
    // Draws into `image` (not owned; must outlive the canvas and stay Format_RGB32).
    // A canvas point p lands on image pixel p - origin; hatches stay aligned to canvas
    // points, so a canvas over a piece of a bigger surface hatches like the whole.
    explicit TQtCanvas(QImage& image, QPoint origin = {});

    void setOrigin(QPoint origin) { origin_ = origin; }
    QPoint origin() const { return origin_; }

    void line(TPoint a, TPoint b) override;
    void rectangle(TPoint a, TPoint b) override;
    void ellipse(TPoint a, TPoint b) override;
    void pixel(TPoint p, TColor c) override;
    // Black outside the image.
    TColor pixelAt(TPoint p) const override;
    // Pen colour, top-left at p, transparent background, copy mode.
    void text(TPoint p, const std::string& s) override;

    // Image pixel <-> TColor.
    static uint32_t toRgb32(TColor c);
    static TColor fromRgb32(uint32_t v);

    // Screen-pixel period of a dashed pen and the length of its dash.
    static constexpr int DASH_PERIOD = 24;
    static constexpr int DASH_ON = 18;

private:
    struct Ink {
        TPenMode mode;
        uint32_t rgb;
    };
    struct Surface;

    Surface surface() const;

    QImage& image_;
    QPoint origin_;
};

}  // namespace korvalin
