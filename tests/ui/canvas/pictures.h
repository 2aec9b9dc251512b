// Small pictures and printers shared by the workspace tests.
#pragma once

#include "ui/canvas/qtcanvas.h"

#include <QImage>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <vector>

namespace korvalin {

inline void PrintTo(const TPoint& p, std::ostream* os) { *os << "(" << p.X << ", " << p.Y << ")"; }
inline void PrintTo(const TColor& c, std::ostream* os) {
    *os << "rgb(" << int(c.R) << ", " << int(c.G) << ", " << int(c.B) << ")";
}

namespace pictures {

inline QImage filled(int w, int h, TColor c) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(TQtCanvas::toRgb32(c));
    return img;
}

// Neighbouring pixels differ, so that any stray write shows.
inline QImage noisy(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, TQtCanvas::toRgb32(TColor{uint8_t(x * 7 + y), uint8_t(y * 13), uint8_t(x ^ y)}));
    return img;
}

inline bool same(const QImage& a, const QImage& b) {
    return a.size() == b.size() && std::memcmp(a.constBits(), b.constBits(), size_t(a.sizeInBytes())) == 0;
}

inline TColor at(const QImage& img, int x, int y) { return TQtCanvas::fromRgb32(img.pixel(x, y)); }

// Pixels that differ from the reference picture, sorted by x, then y.
inline std::vector<TPoint> changed(const QImage& img, const QImage& ref) {
    std::vector<TPoint> out;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != ref.pixel(x, y)) out.push_back({x, y});
    std::sort(out.begin(), out.end(), [](TPoint a, TPoint b) { return a.X != b.X ? a.X < b.X : a.Y < b.Y; });
    return out;
}

}  // namespace pictures
}  // namespace korvalin
