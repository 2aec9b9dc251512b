// The pixels a segment's costing samples: one per step along the longer axis, the start
// pixel in and the end pixel out; the shorter axis follows the nearest pixel of the line.
// The costing and the search's simplification both walk this way, so they price alike.
#pragma once

#include "core/model/records.h"

#include <cstdint>
#include <cstdlib>

namespace korvalin {

// Calls f(x, y) for each sampled pixel in order while it returns true; the number of
// pixels the whole segment samples (the steps of the longer axis).
template <class F>
int64_t projdiUsek(TPoint S, TPoint E, F&& f) {
    const int64_t dx = int64_t(E.X) - S.X;
    const int64_t dy = int64_t(E.Y) - S.Y;
    const int64_t ax = std::llabs(dx);
    const int64_t ay = std::llabs(dy);
    const bool xMajor = ax >= ay;
    const int64_t n = xMajor ? ax : ay;
    const int64_t minor = xMajor ? ay : ax;
    const int stepX = dx < 0 ? -1 : 1;
    const int stepY = dy < 0 ? -1 : 1;
    int64_t x = S.X;
    int64_t y = S.Y;
    int64_t acc = n / 2;
    for (int64_t i = 0; i < n; ++i) {
        if (!f(int(x), int(y))) break;
        acc += minor;
        if (xMajor) {
            x += stepX;
            if (acc >= n) { acc -= n; y += stepY; }
        } else {
            y += stepY;
            if (acc >= n) { acc -= n; x += stepX; }
        }
    }
    return n;
}

}  // namespace korvalin
