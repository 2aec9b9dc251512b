// The segment status bar StBUsek: the priced figures of one segment, stored or previewed.
#pragma once

#include "core/model/records.h"

namespace korvalin {

struct TState;
class TSession;
class TStatusBar;

// The status bar's own widget.
struct TSegmentStatusWidgets {
    TStatusBar* StBUsek = nullptr;
};

class TSegmentStatus {
public:
    TSegmentStatus(TSession& session, const TSegmentStatusWidgets& widgets);

    // Stored segment i of the route.
    void OBNOVSTBUSEK(int i);
    // Preview of a segment from start to end, priced on a temporary route that is
    // released without clearing usage marks.
    void OBNOVSTBUSEK(TPoint start, TPoint end);
    // Panels 3 to 12 from a priced segment.
    void ZOBRAZSTBUSEK(const TCESTAREC& U);

private:
    TSession& session_;
    const TState& state_;
    TSegmentStatusWidgets w_;
};

}  // namespace korvalin
