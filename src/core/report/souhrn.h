// The texts of the cost summary panel and of the segment status bar.
// Amounts are millions of Czech crowns (mil. Kč), lengths kilometres.
#pragma once

#include "core/model/records.h"

#include <array>
#include <string>
#include <vector>

namespace korvalin {

class TProfil;
class TTrasa;

// The eight cost items of priced figures, with the base figure a and the total.
struct TPolozky {
    double delka = 0;  // km
    double a = 0, b = 0, c = 0, d = 0, e = 0, f = 0, g = 0, h = 0;
    double celkem = 0;  // a+b+c-d-e-f+g+h, rounded to thousandths
    bool zakazanaZona = false;
};
TPolozky POLOZKY(const TCESTAREC& priced, const TProfil& profil);

// The summary lines of the whole route, numbers written with the decimal separator sep.
std::vector<std::string> SOUHRN(const TTrasa& trasa, const TProfil& profil, const std::string& sep);

// The lines shown right after the summary that name the prices differing from the defaults
// ("Ceník projektu: c, vodní díla 3,5 mil. Kč/km (výchozí 2)"), by the summary's item letter, one price a line; none when
// every price is the default.
std::vector<std::string> CENIKPROJEKTU(const TProfil& profil, const std::string& sep);

// The summary as the panel, the report and the command show it: SOUHRN, then, after an
// empty line, CENIKPROJEKTU when any price differs.
std::vector<std::string> SOUHRNSCENIKEM(const TTrasa& trasa, const TProfil& profil, const std::string& sep);

// The widest lines the summary can have, with the largest figures: a panel that shows these
// whole shows every summary whole.
std::vector<std::string> SOUHRNNEJSIRSI(const std::string& sep);

// The texts of status-bar panels 3..12 for one priced segment.
std::array<std::string, 10> USEKPANELY(const TCESTAREC& priced, const TProfil& profil,
                                       const std::string& sep);

}  // namespace korvalin
