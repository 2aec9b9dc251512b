// The criteria file (".mpo" beside the map picture): scale, DPI and the records of the
// six criteria stacks, one line each.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace korvalin {

struct TState;

// Empties SL and fills it with the 19 lines of the header block shared by both project
// files (17 framed lines of 57 characters, then two empty lines).
std::vector<std::string>& HEADERLIST(std::vector<std::string>& SL);

// The whole criteria file as lines: header, "m, " + state.EMerText, "d, " + state.EDpiText,
// "c, NAME, VALUE" for each price that differs from its default, then a block per stack
// that holds records.
std::vector<std::string> criteriaFileLines(const TState& state);

// Told the 1-based number of each line before it is applied, so that the messages of
// the model can name it.
using TAtLine = std::function<void(int line)>;

// Applies the lines of a criteria file to the (fresh) stacks and the scale and DPI texts.
// Stops at a line that does not convert with TChybaSouboru naming fileName and the line;
// what was read before stays. A price line ("c, CENAREKY, 3.5") sets the profile's price;
// one whose value is refused is told with the file, the line and the reason, and the price
// stays. Returns how many record lines the stacks refused (off the map, overlapping, over
// the capacity) and price lines refused.
int readCriteriaLines(TState& state, const std::vector<std::string>& lines,
                      const std::string& fileName, const TAtLine& atLine = {});

// Starts a new project on the open price map: new stacks (and with them a default
// profile), a new empty route (the old one released without clearing usage marks), then
// reads GETFILENAME(mapPath) + ".mpo" when it exists. True when a criteria file was read;
// refused, when given, gets the number of refused record lines.
// Throws TChybaSouboru when the file cannot be read or a line does not convert.
bool LOADCENMAP(TState& state, const std::string& mapPath, int* refused = nullptr,
                const TAtLine& atLine = {});

}  // namespace korvalin
