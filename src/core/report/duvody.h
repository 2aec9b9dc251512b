// Why the program refuses something or warns about it, in the words every edition shows,
// and the file names it offers when saving.
#pragma once

#include <string>
#include <vector>

namespace korvalin {

struct TState;

// Criteria, the scale and the DPI stay as they are once the route has a segment.
bool routeLocksCriteria(const TState& state);
std::string routeLocksCriteriaText();
// A press on the map's criteria while they are locked.
std::string criteriaPressRefusal();

// "" when the map is calibrated; else which of scale and DPI is missing and that lengths
// and prices do not hold without it.
std::string missingCalibration(const TState& state);

// "" when a picture of width x height can be a map; else why not, with its size and the limit.
std::string pictureRefusal(const std::string& name, int width, int height);

// A message of the model as a user reads it: the plain sentence and its kind, without the
// internal name the desktop's message ends with ("… Chyba vkládaných dat (chTTSetsPoint)."
// gives "… Chyba vkládaných dat.", "… počet objektů. setPoint" gives "… počet objektů.").
std::string withoutInternalCode(const std::string& message);

// A name for a file on any disk: Czech letters without their marks, blanks as "_", and
// anything else that is no letter, digit, "-" or "_" left out. "" when nothing remains.
std::string safeFileStem(const std::string& text);

// The route file's name offered: the file it was read from, else the student's name, else
// "trasa.mpt".
std::string offeredRouteName(const std::string& readFrom, const std::string& student);

// The annotated picture's name offered: never the map's own.
std::string offeredPictureName(const std::string& mapStem);

// The lines of "O programu", ending with the version given.
std::vector<std::string> aboutLines(const std::string& version);

}  // namespace korvalin
