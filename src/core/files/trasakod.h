// The route as a short code, for a learning system that keeps a few thousand characters of
// the student's work (SCORM's suspend data): start, target and the points as differences
// from the point before, then the student's name and the points' descriptions.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace korvalin {

struct TState;

// What a learning system keeps at most of the student's work.
constexpr size_t ROUTE_CODE_LIMIT = 4096;

struct TKodTrasy {
    std::string code;
    bool complete = true;  // false when descriptions were left out to keep within the limit
};

// The route of state.DBCESTA in at most limit characters (UTF-16 units, as the learning
// system counts them). The points always fit (400 points take at most 2,800 characters);
// the name and then the descriptions in order are kept while they fit, the rest left empty.
TKodTrasy routeCode(const TState& state, size_t limit = ROUTE_CODE_LIMIT);

// The lines of a route file ("S", "F", "U") that the code stands for, to be read as a route
// file is. Throws TChybaPrevodu when the code is not one routeCode writes.
std::vector<std::string> routeCodeLines(const std::string& code);

// Characters of text as UTF-16 counts them.
size_t utf16Length(const std::string& text);

}  // namespace korvalin
