// What the window draws while a gesture runs, and the view switches that only choose what
// is drawn. None of it is part of the project: the session never sees it.
#pragma once

#include "core/model/records.h"

namespace korvalin {

struct TDrawingState {
    // The band of a drag: OP the press point, EP the last pointer position (map pixels for
    // the criteria, viewport pixels for the route); ISDRAWING while a drag is in progress.
    TPoint OP = NO_POINT;
    TPoint EP = NO_POINT;
    bool ISDRAWING = false;
    bool LUPA = false;  // the magnifier follows the pointer
    int STEPGR = 50;    // the step of the grid drawn over the map, map pixels
    // The radii the ghost city was last drawn with: drawing it again with them removes it.
    int SCITYOLD = 0;
    int LEPCOLD = 0;

    // Forgets the drag in progress (its band is gone from the overlay).
    void POINTSTART() {
        OP = NO_POINT;
        EP = NO_POINT;
        ISDRAWING = false;
    }
};

}  // namespace korvalin
