// The cells a criterion covers on the price map, row by row. Every figure the map knows
// (rectangle, disc, thick line) is convex, so each row it touches holds one run of cells.
#pragma once

#include "records.h"

#include <cstdint>

namespace korvalin {

class TFootprint {
public:
    // Cells x min..max-1, y min..max-1 of the two corners; empty when a side is 0.
    static TFootprint rect(TPoint P1, TPoint P2);
    // Cells whose distance from C is at most R map pixels; empty for a negative R and,
    // like a band, for a centre out of reach.
    static TFootprint disc(TPoint C, int64_t R);
    // Cells whose distance from the segment P1-P2 is at most W/2 map pixels (round ends).
    // Ends beyond +-LIMIT lie outside every picture's reach; such a band is empty.
    static TFootprint band(TPoint P1, TPoint P2, int W);

    static constexpr int64_t LIMIT = 2 * MAXI;
    // Widths and radii beyond this cover every picture cell from within reach.
    static constexpr int64_t WIDTH_CAP = 4 * LIMIT;

    bool empty() const { return top > bottom || left > right; }
    bool meets(const TFootprint& o) const {
        return !empty() && !o.empty() && left <= o.right && o.left <= right && top <= o.bottom &&
               o.top <= bottom;
    }
    // The run x0..x1 of row y; false when the row holds no cell of the figure.
    bool row(int64_t y, int64_t& x0, int64_t& x1) const;
    // Whether the cell (x, y) belongs to the figure.
    bool contains(int64_t x, int64_t y) const;

    // Bounding box, inclusive.
    int64_t left = 0;
    int64_t top = 0;
    int64_t right = -1;
    int64_t bottom = -1;

private:
    enum class Kind { Rect, Disc, Band };
    bool bandRow(int64_t y, int64_t& x0, int64_t& x1) const;

    Kind kind_ = Kind::Rect;
    int64_t ax_ = 0, ay_ = 0, bx_ = 0, by_ = 0;  // disc: centre in a; band: ends a, b
    int64_t r_ = 0;                              // disc radius
    int64_t w2_ = 0;                             // band: W squared (distance test is 4d^2 <= W^2)
};

}  // namespace korvalin
