// korvalin-souhrn --nejlevnejsi: the cheapest route found over a map, written as a route
// file, with its summary and, for a student's route, the comparison of the two.
#pragma once

#include "core/report/vypis.h"

#include <ostream>
#include <string>

namespace korvalin {

// Exit codes as runVypis (VYPIS_PROBLEMY after refused records or lines, or a missing scale
// or DPI), and VYPIS_BEZ_TRASY when no route is found. The output file is
// written only for a found route, whole or not at all.
int runNejlevnejsi(const TVypisVolby& volby, int width, int height, const std::string& sep,
                   std::ostream& out, std::ostream& err);

// --citlivost NAME[:FROM:TO]: the intervals of the sensitivity as CSV on out, its words on
// err. Exit codes as runNejlevnejsi; VYPIS_CHYBA_VOLEB for an unknown price or a bad range.
int runCitlivost(const TVypisVolby& volby, int width, int height, const std::string& sep, std::ostream& out,
                 std::ostream& err);

}  // namespace korvalin
