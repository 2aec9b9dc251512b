#include "footprint.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace korvalin {

namespace {

// Largest h with h * h <= v, for v >= 0.
int64_t isqrt(int64_t v) {
    auto h = int64_t(std::sqrt(double(v)));
    while (h > 0 && h * h > v) --h;
    while ((h + 1) * (h + 1) <= v) ++h;
    return h;
}

bool reachable(int64_t v) { return v >= -TFootprint::LIMIT && v <= TFootprint::LIMIT; }

// Narrows [lo, hi] to the u with a * u + b within [from, to].
void narrow(double a, double b, double from, double to, double& lo, double& hi) {
    if (a == 0) {
        if (b < from || b > to) {
            lo = 1;
            hi = 0;
        }
        return;
    }
    double u1 = (from - b) / a;
    double u2 = (to - b) / a;
    if (u1 > u2) std::swap(u1, u2);
    lo = std::max(lo, u1);
    hi = std::min(hi, u2);
}

}  // namespace

TFootprint TFootprint::rect(TPoint P1, TPoint P2) {
    TFootprint f;
    f.kind_ = Kind::Rect;
    f.left = std::min(P1.X, P2.X);
    f.right = int64_t(std::max(P1.X, P2.X)) - 1;
    f.top = std::min(P1.Y, P2.Y);
    f.bottom = int64_t(std::max(P1.Y, P2.Y)) - 1;
    return f;
}

TFootprint TFootprint::disc(TPoint C, int64_t R) {
    TFootprint f;
    f.kind_ = Kind::Disc;
    if (R < 0 || !reachable(C.X) || !reachable(C.Y)) return f;
    R = std::min(R, WIDTH_CAP);  // covers every cell of any picture all the same
    f.ax_ = C.X;
    f.ay_ = C.Y;
    f.r_ = R;
    f.left = C.X - R;
    f.right = C.X + R;
    f.top = C.Y - R;
    f.bottom = C.Y + R;
    return f;
}

TFootprint TFootprint::band(TPoint P1, TPoint P2, int W) {
    TFootprint f;
    f.kind_ = Kind::Band;
    if (W < 0 || !reachable(P1.X) || !reachable(P1.Y) || !reachable(P2.X) || !reachable(P2.Y))
        return f;
    // Half of WIDTH_CAP reaches every cell of any picture from ends within reach, so a
    // wider band covers the same cells; the cap keeps the distance test within 64 bits.
    W = int(std::min<int64_t>(W, WIDTH_CAP));
    f.ax_ = P1.X;
    f.ay_ = P1.Y;
    f.bx_ = P2.X;
    f.by_ = P2.Y;
    f.w2_ = int64_t(W) * W;
    const int64_t h = W / 2;  // no cell further than W/2 on either axis
    f.left = std::min(f.ax_, f.bx_) - h;
    f.right = std::max(f.ax_, f.bx_) + h;
    f.top = std::min(f.ay_, f.by_) - h;
    f.bottom = std::max(f.ay_, f.by_) + h;
    return f;
}

bool TFootprint::contains(int64_t x, int64_t y) const {
    if (empty() || x < left || x > right || y < top || y > bottom) return false;
    switch (kind_) {
    case Kind::Rect:
        return true;
    case Kind::Disc: {
        const int64_t dx = x - ax_, dy = y - ay_;
        return dx * dx + dy * dy <= r_ * r_;
    }
    case Kind::Band:
        break;
    }
    // Exact integer distance test, symmetric in the two ends: 4 d^2 <= W^2.
    const int64_t qx = x - ax_, qy = y - ay_;
    const int64_t dx = bx_ - ax_, dy = by_ - ay_;
    const int64_t len2 = dx * dx + dy * dy;
    const int64_t dot = qx * dx + qy * dy;
    if (len2 == 0 || dot <= 0) return 4 * (qx * qx + qy * qy) <= w2_;
    if (dot >= len2) {
        const int64_t px = x - bx_, py = y - by_;
        return 4 * (px * px + py * py) <= w2_;
    }
    const int64_t cross = qx * dy - qy * dx;
    return 4 * cross * cross <= w2_ * len2;
}

bool TFootprint::row(int64_t y, int64_t& x0, int64_t& x1) const {
    if (empty() || y < top || y > bottom) return false;
    switch (kind_) {
    case Kind::Rect:
        x0 = left;
        x1 = right;
        return true;
    case Kind::Disc: {
        const int64_t dy = y - ay_;
        const int64_t h = isqrt(r_ * r_ - dy * dy);
        x0 = ax_ - h;
        x1 = ax_ + h;
        return true;
    }
    case Kind::Band:
        break;
    }
    return bandRow(y, x0, x1);
}

bool TFootprint::bandRow(int64_t y, int64_t& x0, int64_t& x1) const {
    // A close estimate of the run in floating point, then its ends settled by the exact
    // test; the band is convex, so the cells of a row form one run.
    const double r = std::sqrt(double(w2_)) / 2;
    double lo = std::numeric_limits<double>::infinity();
    double hi = -lo;
    auto addDisc = [&](int64_t cx, int64_t cy) {
        const double dy = double(y - cy);
        const double v = r * r - dy * dy;
        if (v < 0) return;
        const double h = std::sqrt(v);
        lo = std::min(lo, double(cx) - h);
        hi = std::max(hi, double(cx) + h);
    };
    addDisc(ax_, ay_);
    addDisc(bx_, by_);
    const double dx = double(bx_ - ax_), dy = double(by_ - ay_);
    const double len2 = dx * dx + dy * dy;
    if (len2 > 0) {
        // u = x - ax; the part beside the segment: 0 <= dot <= len2, |cross| <= r |D|.
        const double qy = double(y - ay_);
        const double reach = r * std::sqrt(len2);
        double ulo = -std::numeric_limits<double>::infinity();
        double uhi = -ulo;
        narrow(dx, qy * dy, 0, len2, ulo, uhi);
        narrow(dy, -qy * dx, -reach, reach, ulo, uhi);
        if (ulo <= uhi) {
            lo = std::min(lo, double(ax_) + ulo);
            hi = std::max(hi, double(ax_) + uhi);
        }
    }
    if (!(lo <= hi + 1)) return false;

    int64_t a = std::clamp(int64_t(std::ceil(lo)), left, right);
    int64_t b = std::clamp(int64_t(std::floor(hi)), left, right);
    if (b < a) b = a;
    if (contains(a, y)) {
        while (contains(a - 1, y)) --a;
    } else {
        while (a <= right && !contains(a, y)) ++a;
        if (a > right) return false;
        b = std::max(a, b);
    }
    if (contains(b, y)) {
        while (contains(b + 1, y)) ++b;
    } else {
        while (b > a && !contains(b, y)) --b;
    }
    x0 = a;
    x1 = b;
    return true;
}

}  // namespace korvalin
