// The recovery copy of a project with unsaved changes: the map picture's path, the lines
// its criteria and route files would hold, and when the copy was written. It is read as
// a project file is read: a regular file under the size limit, every value checked, and
// restored whole or not at all.
#pragma once

#include <string>
#include <vector>

namespace korvalin {

struct TKopieObnovy {
    std::string mapa;                   // absolute path of the map picture
    std::vector<std::string> kriteria;  // lines of a criteria file
    std::vector<std::string> trasa;     // lines of a route file
    std::string zapsano;                // local date and time, ISO 8601: 2026-12-15T11:30:05
};

std::string zapisKopii(const TKopieObnovy& kopie);

struct TState;

// False with a Czech reason (a sentence) when the bytes are not a whole copy: a wrong
// head or end, a date or count that does not read, a map path that is not absolute, or
// criteria or route lines that their own readers refuse to convert. The lines are tried
// on scratch when given (a state with a price map, stacks and a route; it is changed),
// else on a state of its own.
bool prectiKopii(const std::string& bytes, TKopieObnovy& kopie, std::string& duvod,
                 TState* scratch = nullptr);

}  // namespace korvalin
