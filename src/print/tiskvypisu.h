// The PDF outputs of korvalin-souhrn (--pdf, --prehled) over one map picture.
#pragma once

#include "core/report/vypis.h"

#include <QImage>

#include <ostream>
#include <string>

namespace korvalin {

class TNejlevnejsiPary;

// Reads the criteria beside volby.mapa and every route file, each in its own usage-mark
// run, and writes the PDFs asked for. Messages of reading go to hlaseni (the text report
// has shown them already), a PDF that cannot be written to err. A route that fails is left
// out; the result is then VYPIS_CHYBA_SOUBORU, as it is for a PDF not written. A route
// without a start is left out as the summary leaves it out (VYPIS_PROBLEMY). Every route
// keeps the letter of its place among the files, so the report is not written when the
// first one, the student's, is left out. With pary
// the report with --s-nejlevnejsi compares the first route with the cheapest route found
// between its start and target too, and the overview (unless --bez-nejlevnejsi) every route
// with the one between its own.
int runTiskVypisu(const TVypisVolby& volby, const QImage& mapa, const std::string& sep, std::ostream& err,
                  std::ostream& hlaseni, TNejlevnejsiPary* pary = nullptr);

}  // namespace korvalin
