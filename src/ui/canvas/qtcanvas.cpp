/*
 * Draws shapes straight into the 32-bit pixels of a picture, whose top left pixel lies at a given
 * origin in canvas coordinates. Each shape is broken into horizontal spans, or single points for a
 * thin line, and handed to a clipped view of the picture that is set up anew for each call. There
 * the pen mode decides how colour and old pixel combine. As one of the modes undoes itself when
 * repeated, a shape must not touch a pixel twice within one call, and the span limits are chosen
 * to keep to that. Text alone goes through QPainter.
 */
#include "ui/canvas/qtcanvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>

namespace korvalin {

namespace {

constexpr uint32_t ALPHA = 0xff000000u;
constexpr double EPS = 1e-9;

// Which x (mod 8) of row y a brush paints: bit k stands for x & 7 == k. 0xff is solid.
uint8_t brushRow(TBrushStyle style, int y) {
    // y & 7 also works for negative rows, -1 giving 7. In row 3 the two diagonals are bit 3 and
    // bit 5, as 5 + 3 = 8.
    const int r = y & 7;
    const uint8_t horizontal = r == 0 ? 0xff : 0;
    const uint8_t vertical = 0x01;
    const uint8_t forward = uint8_t(1u << r);               // "\": x - y = 0 (mod 8)
    const uint8_t backward = uint8_t(1u << ((8 - r) & 7));  // "/": x + y = 0 (mod 8)
    switch (style) {
        case TBrushStyle::Solid: return 0xff;
        case TBrushStyle::Clear: return 0;
        case TBrushStyle::Horizontal: return horizontal;
        case TBrushStyle::Vertical: return vertical;
        case TBrushStyle::FDiagonal: return forward;
        case TBrushStyle::BDiagonal: return backward;
        case TBrushStyle::Cross: return horizontal | vertical;
        case TBrushStyle::DiagCross: return forward | backward;
    }
    return 0;
}

// Reduces the position to one dash period. The added period and second remainder bring negative
// positions into range: -1 becomes DASH_PERIOD - 1, so the pattern runs on through zero.
bool dashOn(double position) {
    const long p = long(std::floor(position));
    const long m = ((p % TQtCanvas::DASH_PERIOD) + TQtCanvas::DASH_PERIOD) % TQtCanvas::DASH_PERIOD;
    return m < TQtCanvas::DASH_ON;
}

// Four pixels at a time (SSE2 is the x86-64 baseline); the tail one by one.
using Pixels4 = uint32_t __attribute__((vector_size(16)));

// Applies op to n pixels. op has to accept both a vector and a single value, hence the generic
// lambdas below. memcpy lets a run start at any pixel, aligned to 16 bytes or not.
template <class Op>
void applyRows(uint32_t* p, int n, Op op) {
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        Pixels4 v;
        std::memcpy(&v, p + i, sizeof v);
        v = op(v);
        std::memcpy(p + i, &v, sizeof v);
    }
    for (; i < n; ++i) p[i] = op(p[i]);
}

void applyRun(uint32_t* p, int n, TPenMode mode, uint32_t rgb) {
    switch (mode) {
        case TPenMode::Copy:
            std::fill_n(p, n, rgb);
            break;
        case TPenMode::Mask:
            applyRows(p, n, [rgb](auto d) { return d & rgb; });
            break;
        // Drawing twice restores the pixel: for 0x0F under 0xF0 the first pass gives 0x00 and the
        // second 0x0F. ALPHA keeps the top byte opaque.
        case TPenMode::NotXor:
            applyRows(p, n, [rgb](auto d) { return ~(d ^ rgb) | ALPHA; });
            break;
    }
}

// Must give the same colours as applyRun, as hatched and dashed pixels go through here and solid
// runs there.
void applyOne(uint32_t& p, TPenMode mode, uint32_t rgb) {
    switch (mode) {
        case TPenMode::Copy: p = rgb; break;
        case TPenMode::Mask: p &= rgb; break;
        case TPenMode::NotXor: p = ~(p ^ rgb) | ALPHA; break;
    }
}

// Canvas pixels x whose centre x + 0.5 lies in [lo, hi].
void centresIn(double lo, double hi, int& first, int& last) {
    // For [2, 5] this gives 2 to 4, whose centres are 2.5 to 4.5. EPS keeps a centre that rounding
    // pushes just outside an edge. A narrow interval may hold no centre, and first then exceeds
    // last.
    first = int(std::ceil(lo - 0.5 - EPS));
    last = int(std::floor(hi - 0.5 + EPS));
}

}  // namespace

// The image seen through the canvas origin, clipped to the image. All coordinates
// given to it are canvas coordinates; spans are inclusive.
struct TQtCanvas::Surface {
    uchar* bits = nullptr;
    qsizetype bpl = 0;
    int w = 0;
    int h = 0;
    int ox = 0;
    int oy = 0;

    // Canvas rows that lie on the image.
    int top() const { return oy; }
    int bottom() const { return oy + h - 1; }

    uint32_t* row(int y) const {
        const int iy = y - oy;
        if (!bits || iy < 0 || iy >= h) return nullptr;
        return reinterpret_cast<uint32_t*>(bits + iy * bpl);
    }

    bool clip(int& x0, int& x1) const {
        // Turns the canvas limits into picture columns in place, so callers index the row with
        // them directly. With ox = 10 and w = 100, 5 to 200 becomes 0 to 99.
        x0 = std::max(x0 - ox, 0);
        x1 = std::min(x1 - ox, w - 1);
        return x0 <= x1;
    }

    void fill(int y, int x0, int x1, Ink ink, uint8_t pattern) const {
        uint32_t* r = row(y);
        if (!r || !pattern || !clip(x0, x1)) return;
        if (pattern == 0xff) {
            applyRun(r + x0, x1 - x0 + 1, ink.mode, ink.rgb);
            return;
        }
        for (int k = 0; k < 8; ++k) {
            if (!(pattern >> k & 1)) continue;
            // The hatch is tied to canvas columns, so ox is added back before the step to the
            // first match. From canvas column 5 with k = 3, (3 - 5) & 7 = 6 leads to 11, and 11 &
            // 7 = 3.
            for (int ix = x0 + ((k - (x0 + ox)) & 7); ix <= x1; ix += 8) applyOne(r[ix], ink.mode, ink.rgb);
        }
    }

    // A pen span: solid, or dashed by the position `along(x, y)` of each pixel.
    template <class Along>
    void penSpan(int y, int x0, int x1, Ink ink, bool dashed, Along along) const {
        if (!dashed) {
            fill(y, x0, x1, ink, 0xff);
            return;
        }
        uint32_t* r = row(y);
        if (!r || !clip(x0, x1)) return;
        for (int ix = x0; ix <= x1; ++ix)
            if (dashOn(along(ix + ox, y))) applyOne(r[ix], ink.mode, ink.rgb);
    }

    void plot(int x, int y, Ink ink) const {
        uint32_t* r = row(y);
        const int ix = x - ox;
        if (r && ix >= 0 && ix < w) applyOne(r[ix], ink.mode, ink.rgb);
    }
};

TQtCanvas::TQtCanvas(QImage& image, QPoint origin) : image_(image), origin_(origin) {}

uint32_t TQtCanvas::toRgb32(TColor c) { return ALPHA | uint32_t(c.R) << 16 | uint32_t(c.G) << 8 | c.B; }

TColor TQtCanvas::fromRgb32(uint32_t v) { return TColor{uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)}; }

TQtCanvas::Surface TQtCanvas::surface() const {
    Surface s;
    if (image_.isNull()) return s;
    s.bits = image_.bits();
    s.bpl = image_.bytesPerLine();
    s.w = image_.width();
    s.h = image_.height();
    s.ox = origin_.x();
    s.oy = origin_.y();
    return s;
}

void TQtCanvas::line(TPoint a, TPoint b) {
    // Besides painting nothing, equal ends would make len zero and the division below meaningless.
    if (a == b) return;
    const Surface s = surface();
    const Ink ink{pen.mode, toRgb32(pen.color)};
    const bool dashed = pen.style == TPenStyle::Dash;
    const int width = std::max(pen.width, 1);

    if (width == 1) {
        // Bresenham, the end pixel left out.
        const int dx = std::abs(b.X - a.X), dy = -std::abs(b.Y - a.Y);
        const int sx = a.X < b.X ? 1 : -1, sy = a.Y < b.Y ? 1 : -1;
        int err = dx + dy, x = a.X, y = a.Y;
        // i counts steps for the dash, also over pixels outside the picture, so clipping does not
        // shift the pattern. From (0, 0) to (3, 1) the pixels are (0, 0), (1, 0) and (2, 1).
        for (int i = 0; x != b.X || y != b.Y; ++i) {
            if (!dashed || dashOn(i)) s.plot(x, y, ink);
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y += sy;
            }
        }
        return;
    }

    // Wide pen: every pixel whose centre lies within width/2 of the segment (round caps).
    // Odd widths centre the segment on pixel centres, even widths on pixel corners, so
    // that no pixel centre lies exactly on the edge of a horizontal or vertical line.
    const double c = width % 2 ? 0.5 : 0.0;
    // A horizontal line of width 3 at row 10 centres on 10.5 and paints rows 9 to 11; width 2
    // centres on 10 and paints rows 9 and 10.
    const double ax = a.X + c, ay = a.Y + c, bx = b.X + c, by = b.Y + c;
    const double R = width / 2.0;
    const double len = std::hypot(bx - ax, by - ay);
    const double ux = (bx - ax) / len, uy = (by - ay) / len;
    const auto along = [&](int x, int y) { return (x + 0.5 - ax) * ux + (y + 0.5 - ay) * uy; };

    const int yTop = std::max(int(std::floor(std::min(ay, by) - R)), s.top());
    const int yBottom = std::min(int(std::ceil(std::max(ay, by) + R)), s.bottom());
    for (int y = yTop; y <= yBottom; ++y) {
        const double py = y + 0.5;
        // The pixels of one row form a single interval, because the shape is convex. It starts
        // empty and is widened by each cap and by the band.
        double lo = INFINITY, hi = -INFINITY;
        const auto widen = [&](double l, double h) {
            if (l > h) return;
            lo = std::min(lo, l);
            hi = std::max(hi, h);
        };
        for (const auto& [ex, ey] : {std::pair{ax, ay}, std::pair{bx, by}}) {
            const double d = py - ey;
            if (std::abs(d) <= R) {
                const double half = std::sqrt(R * R - d * d);
                widen(ex - half, ex + half);
            }
        }
        // The band: 0 <= along <= len and |across| <= R, both linear in px.
        double l = -INFINITY, h = INFINITY;
        const auto limit = [&](double k, double c0, double min, double max) {
            // min <= k * px + c0 <= max
            if (std::abs(k) < EPS) {
                // With k near zero px does not matter: the row either meets this limit as a whole
                // or is ruled out by an empty interval.
                if (c0 < min || c0 > max) l = INFINITY;
                return;
            }
            double p1 = (min - c0) / k, p2 = (max - c0) / k;
            if (p1 > p2) std::swap(p1, p2);
            l = std::max(l, p1);
            h = std::min(h, p2);
        };
        limit(ux, -ax * ux + (py - ay) * uy, 0, len);
        limit(uy, -ax * uy - (py - ay) * ux, -R, R);
        widen(l, h);
        if (lo > hi) continue;
        int x0, x1;
        centresIn(lo, hi, x0, x1);
        if (x0 <= x1) s.penSpan(y, x0, x1, ink, dashed, along);
    }
}

void TQtCanvas::rectangle(TPoint a, TPoint b) {
    // The right and bottom edges are left out: (0, 0) to (10, 5) has border pixels in columns 0 to
    // 9 and rows 0 to 4.
    const int x0 = std::min(a.X, b.X), x1 = std::max(a.X, b.X) - 1;
    const int y0 = std::min(a.Y, b.Y), y1 = std::max(a.Y, b.Y) - 1;
    if (x1 < x0 || y1 < y0) return;
    const Surface s = surface();
    const Ink penInk{pen.mode, toRgb32(pen.color)};
    const Ink brushInk{pen.mode, toRgb32(brush.color)};
    const bool dashed = pen.style == TPenStyle::Dash;
    const int width = std::max(pen.width, 1);

    // The outline is a band of `width` around the border pixels; even widths grow inwards.
    const int out = (width - 1) / 2, in = width / 2;
    const int X0 = x0 - out, X1 = x1 + out, Y0 = y0 - out, Y1 = y1 + out;
    const int leftEnd = x0 + in, rightStart = x1 - in;
    const int W = X1 - X0, H = Y1 - Y0;
    // Runs clockwise from the top left corner without a jump, so dashes pass the corners evenly.
    // With W = 9, H = 4 and a pen of width 1, the bottom right corner is at 13 and the bottom left
    // at 22, whichever side they are reached from.
    const auto along = [&](int x, int y) -> double {
        if (y <= y0 + in) return x - X0;
        if (y >= y1 - in) return W + H + (X1 - x);
        if (x >= rightStart) return W + (y - Y0);
        return 2 * W + H + (Y1 - y);
    };

    for (int y = std::max(Y0, s.top()); y <= std::min(Y1, s.bottom()); ++y) {
        // Rows without an interior are one span. Elsewhere the two sides and the filling do not
        // overlap, which NotXor needs.
        if (y <= y0 + in || y >= y1 - in || leftEnd + 1 >= rightStart) {
            s.penSpan(y, X0, X1, penInk, dashed, along);
            continue;
        }
        s.penSpan(y, X0, leftEnd, penInk, dashed, along);
        s.penSpan(y, rightStart, X1, penInk, dashed, along);
        s.fill(y, leftEnd + 1, rightStart - 1, brushInk, brushRow(brush.style, y));
    }
}

void TQtCanvas::ellipse(TPoint a, TPoint b) {
    const int x0 = std::min(a.X, b.X), x1 = std::max(a.X, b.X);
    const int y0 = std::min(a.Y, b.Y), y1 = std::max(a.Y, b.Y);
    if (x1 <= x0 || y1 <= y0) return;
    const Surface s = surface();
    const Ink penInk{pen.mode, toRgb32(pen.color)};
    const Ink brushInk{pen.mode, toRgb32(brush.color)};
    const bool dashed = pen.style == TPenStyle::Dash;
    const int width = std::max(pen.width, 1);

    // The ellipse inscribed in the box x0..x1, y0..y1 (pixel edges); the outline is its
    // inner band of `width` pixels, the brush fills what lies inside the band.
    const double cx = (x0 + x1) / 2.0, cy = (y0 + y1) / 2.0;
    const double rx = (x1 - x0) / 2.0, ry = (y1 - y0) / 2.0;
    const double rxi = rx - width, ryi = ry - width;
    const auto half = [](double r, double rr, double d) {
        const double q = 1 - (d / rr) * (d / rr);
        return q < 0 ? -1.0 : r * std::sqrt(q);
    };
    // Angle times the mean radius stands for the arc length, exact for a circle's outer edge and
    // approximate otherwise.
    const double arc = (rx + ry) / 2;
    const auto along = [&](int x, int y) {
        const double t = std::atan2(y + 0.5 - cy, x + 0.5 - cx) + std::numbers::pi;
        return t * arc;
    };

    for (int y = std::max(y0, s.top()); y <= std::min(y1 - 1, s.bottom()); ++y) {
        const double dy = y + 0.5 - cy;
        const double hw = half(rx, ry, dy);
        if (hw < 0) continue;
        int lo, hi;
        centresIn(cx - hw, cx + hw, lo, hi);
        if (lo > hi) continue;
        // Starts as an empty interval, so a row that crosses the outline alone, or a pen too wide
        // to leave an interior, is drawn wholly by the pen.
        int ilo = 1, ihi = 0;
        if (rxi > 0 && ryi > 0) {
            const double hwi = half(rxi, ryi, dy);
            if (hwi >= 0) {
                // EPS has the opposite sign here than in centresIn: a centre on the inner edge
                // belongs to the pen.
                ilo = int(std::ceil(cx - hwi - 0.5 + EPS));
                ihi = int(std::floor(cx + hwi - 0.5 - EPS));
            }
        }
        if (ilo > ihi) {
            s.penSpan(y, lo, hi, penInk, dashed, along);
            continue;
        }
        s.penSpan(y, lo, ilo - 1, penInk, dashed, along);
        s.penSpan(y, ihi + 1, hi, penInk, dashed, along);
        s.fill(y, ilo, ihi, brushInk, brushRow(brush.style, y));
    }
}

void TQtCanvas::pixel(TPoint p, TColor c) { surface().plot(p.X, p.Y, Ink{TPenMode::Copy, toRgb32(c)}); }

TColor TQtCanvas::pixelAt(TPoint p) const {
    const QPoint ip(p.X - origin_.x(), p.Y - origin_.y());
    if (!image_.rect().contains(ip)) return TColor{};
    const auto* r = reinterpret_cast<const uint32_t*>(image_.constScanLine(ip.y()));
    return fromRgb32(r[ip.x()]);
}

void TQtCanvas::text(TPoint p, const std::string& s) {
    if (image_.isNull() || s.empty()) return;
    QPainter painter(&image_);
    painter.setPen(QColor(pen.color.R, pen.color.G, pen.color.B));
    const QFontMetrics metrics(painter.font());
    // drawText takes the baseline, so the ascent is added to make p the top left corner.
    painter.drawText(QPoint(p.X - origin_.x(), p.Y - origin_.y() + metrics.ascent()), QString::fromStdString(s));
}

}  // namespace korvalin
