// The criteria file (".mpo" beside the map picture): scale, DPI and the records of the
// six criteria stacks, one line each.
#pragma once

#include <string>
#include <vector>

namespace korvalin {

struct TState;

// Empties SL and fills it with the 19 lines of the header block shared by both project
// files (17 framed lines of 57 characters, then two empty lines).
std::vector<std::string>& HEADERLIST(std::vector<std::string>& SL);

// The whole criteria file as lines: header, "m, " + state.EMerText, "d, " + state.EDpiText,
// then a block per stack that holds records.
std::vector<std::string> criteriaFileLines(const TState& state);

// Applies the lines of a criteria file to the (fresh) stacks and the scale and DPI texts.
// Stops at a line that does not convert with TChybaSouboru naming fileName and the line;
// what was read before stays.
void readCriteriaLines(TState& state, const std::vector<std::string>& lines,
                       const std::string& fileName);

// Starts a new project on the open price map: new stacks (and with them a default
// profile), a new empty route (the old one released without clearing usage marks), then
// reads GETFILENAME(mapPath) + ".mpo" when it exists. True when a criteria file was read.
// Throws TChybaSouboru when the file cannot be read or a line does not convert.
bool LOADCENMAP(TState& state, const std::string& mapPath);

}  // namespace korvalin
