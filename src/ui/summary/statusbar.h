// The segment status bar StBUsek: the priced figures of one segment, stored or previewed.
#pragma once

#include "core/model/records.h"

namespace korvalin {

struct TControls;
struct TState;

class TSegmentStatus {
public:
    TSegmentStatus(TState& state, TControls& controls);

    // Stored segment i of the route.
    void OBNOVSTBUSEK(int i);
    // Preview of a segment from start to end, priced on a temporary route that is
    // released without clearing usage marks.
    void OBNOVSTBUSEK(TPoint start, TPoint end);
    // Panels 3 to 12 from a priced segment.
    void ZOBRAZSTBUSEK(const TCESTAREC& U);

private:
    TState& state_;
    TControls& c_;
};

}  // namespace korvalin
