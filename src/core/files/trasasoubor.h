// The route file (".mpt"): start, target and the route points with their descriptions.
// Only geometry and text are stored; the sums are recomputed when the file is read.
#pragma once

#include "core/files/kriteria.h"

#include <string>
#include <vector>

namespace korvalin {

struct TState;

// The whole route file as lines: the header block, then the lines of state.DBCESTA.
std::vector<std::string> routeFileLines(const TState& state);

// Applies the lines of a route file to the (fresh) state.DBCESTA; "S"/"F" lines also set
// state.EStartText / state.ECilText. Stops at a line that does not convert with
// TChybaSouboru naming fileName and the line; the segments read before stay. Returns
// how many lines the route refused (a start, target or route point it could not take).
int readRouteLines(TState& state, const std::vector<std::string>& lines,
                   const std::string& fileName, const TAtLine& atLine = {});

// Replaces the route by a new empty one, releasing the old one with DESTROY (every usage
// mark cleared), then reads routeFile when it exists. True when a file was read;
// refused, when given, gets the number of refused lines. Throws TChybaSouboru when the
// file cannot be read or a line does not convert; the previous route, its texts and
// the usage marks are then back as they were, so nothing half-read remains.
bool loadRouteFile(TState& state, const std::string& routeFile, int* refused = nullptr,
                   const TAtLine& atLine = {});
// As loadRouteFile with the file's lines read already; returns the lines refused.
int replaceRouteLines(TState& state, const std::vector<std::string>& lines, const std::string& fileName,
                      const TAtLine& atLine = {});

}  // namespace korvalin
