// TCanvas over a QPainter, for drawing the criteria into the report's copy of the map.
// Antialiasing stays off so the figures look as they do in the window.
#pragma once

#include "core/model/canvas.h"

class QPainter;

namespace korvalin {

class TPainterCanvas : public TCanvas {
public:
    explicit TPainterCanvas(QPainter& painter) : p_(painter) {}

    void line(TPoint a, TPoint b) override;
    void rectangle(TPoint a, TPoint b) override;
    void ellipse(TPoint a, TPoint b) override;
    void pixel(TPoint p, TColor c) override;
    // The report never reads the picture back.
    TColor pixelAt(TPoint) const override { return {}; }
    void text(TPoint p, const std::string& s) override;

private:
    void applyPen();
    void applyBrush();
    QPainter& p_;
};

}  // namespace korvalin
