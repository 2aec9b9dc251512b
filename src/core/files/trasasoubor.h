// The route file (".mpt"): start, target and the route points with their descriptions.
// Only geometry and text are stored; the sums are recomputed when the file is read.
#pragma once

#include <string>
#include <vector>

namespace korvalin {

struct TState;

// The whole route file as lines: the header block, then the lines of state.DBCESTA.
std::vector<std::string> routeFileLines(const TState& state);

// Applies the lines of a route file to the (fresh) state.DBCESTA; "S"/"F" lines also set
// state.EStartText / state.ECilText. Stops at a line that does not convert with
// TChybaSouboru naming fileName and the line; the segments read before stay.
void readRouteLines(TState& state, const std::vector<std::string>& lines,
                    const std::string& fileName);

// Replaces the route by a new empty one, releasing the old one with DESTROY (every usage
// mark cleared), then reads routeFile when it exists. True when a file was read.
// Throws TChybaSouboru when the file cannot be read or a line does not convert.
bool loadRouteFile(TState& state, const std::string& routeFile);

}  // namespace korvalin
