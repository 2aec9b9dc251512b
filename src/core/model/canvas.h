// The drawing surface the model draws on. The GUI implements it over a QImage;
// tests use RecordingCanvas. Coordinates are those of the surface (map pixels for
// the map picture, viewport pixels for the overlay).
#pragma once

#include "records.h"

#include <cstdint>
#include <string>

namespace korvalin {

struct TColor {
    uint8_t R = 0;
    uint8_t G = 0;
    uint8_t B = 0;
    // The toolkit's packing: red in the low byte, then green, then blue.
    constexpr uint32_t value() const { return uint32_t(R) | uint32_t(G) << 8 | uint32_t(B) << 16; }
    static constexpr TColor fromValue(uint32_t v) {
        return TColor{uint8_t(v & 0xff), uint8_t(v >> 8 & 0xff), uint8_t(v >> 16 & 0xff)};
    }
    friend bool operator==(const TColor&, const TColor&) = default;
};

enum class TPenStyle { Solid, Dash };

// Copy replaces the picture; Mask ANDs the colour into it; NotXor inverts so that
// drawing the same figure twice restores the picture.
enum class TPenMode { Copy, Mask, NotXor };

// Forward diagonal runs from top left down to bottom right, backward diagonal from
// bottom left up to top right.
enum class TBrushStyle { Solid, Clear, Horizontal, Vertical, FDiagonal, BDiagonal, Cross, DiagCross };

struct TPen {
    TPenStyle style = TPenStyle::Solid;
    int width = 1;
    TPenMode mode = TPenMode::Copy;
    TColor color{0, 0, 0};
    friend bool operator==(const TPen&, const TPen&) = default;
};

struct TBrush {
    TBrushStyle style = TBrushStyle::Solid;
    TColor color{255, 255, 255};
    friend bool operator==(const TBrush&, const TBrush&) = default;
};

class TCanvas {
public:
    virtual ~TCanvas() = default;

    TPen pen;
    TBrush brush;

    // From a up to, but not including, b.
    virtual void line(TPoint a, TPoint b) = 0;
    // Outline with the pen, inside filled with the brush; covers x a.X .. b.X-1, y a.Y .. b.Y-1.
    virtual void rectangle(TPoint a, TPoint b) = 0;
    // The ellipse inscribed in the rectangle a, b.
    virtual void ellipse(TPoint a, TPoint b) = 0;
    virtual void pixel(TPoint p, TColor c) = 0;
    virtual TColor pixelAt(TPoint p) const = 0;
    virtual void text(TPoint p, const std::string& s) = 0;

    void moveTo(TPoint p) { penPos = p; }
    void lineTo(TPoint p) {
        line(penPos, p);
        penPos = p;
    }
    TPoint penPos;
};

}  // namespace korvalin
