// Calibration, unit prices and drawing styles of the criteria.
// Amounts are millions of Czech crowns (mil. Kč).
#pragma once

#include "canvas.h"

namespace korvalin {

class TProfil {
public:
    double CENAREKY = 2;            // per km through river territory
    double CENAPOLITIKA = 3;        // per political-obstacle zone reached
    double CENAEKONOM = 5;          // per economic-potential zone reached (a saving)
    double CENATEREN = 1;           // per km of terrain obstacle, before the grade weight
    double CENAENVIRO = 1;          // per km of environmental obstacle, before the grade weight
    double CENACITYPOLITIKA = 3;    // per reached city that is a political centre
    double CENACITYEKONOM = 0.015;  // per unit of economic potential of the cities reached
    double CENADELKA = 0.5;         // base construction price per km
    int32_t MERITKO = 1;            // scale denominator, 0 when the field is empty
    int32_t DPI = 1;                // pixels per inch, 0 when the field is empty
    bool FULLENV = true;
    bool FULLEKONOM = false;
    bool FULLPOLITIKA = false;
    bool FULLTEREN = true;

    // Each sets pen and brush properties of the canvas and draws nothing; a property
    // not mentioned by the style keeps its value.
    void SETDRAWREKY(TCanvas& c) const;
    void SETDRAWCITY(TCanvas& c, int styl) const;
    void SETDRAWTEREN(TCanvas& c, int stupen) const;
    void SETDRAWENVIRO(TCanvas& c, int stupen) const;
    void SETDRAWEKONOM(TCanvas& c) const;
    void SETDRAWPOLITIKA(TCanvas& c) const;
};

}  // namespace korvalin
