// The project's scenarios answered: for each named price list its cheapest route found
// between the route's start and target, the student's route priced under it, and how the
// student's route ranks among the scenarios' routes there.
#pragma once

#include "core/model/profil.h"
#include "core/search/hledani.h"

#include <string>
#include <vector>

namespace korvalin {

struct TVysledekScenare {
    std::string nazev;
    TStavHledani stav = TStavHledani::Chyba;
    std::string chyba;
    std::vector<TPoint> body;  // the route found: points after the start
    double nejlevnejsi = 0;    // its total under the scenario, mil. Kč
    bool student = false;      // whether a student's route was given
    double celkemStudenta = 0; // the student's route under the scenario
    int poradi = 0;            // 1 + how many of the scenarios' routes are cheaper there
};

struct TScenareVysledek {
    TStavHledani stav = TStavHledani::Chyba;  // Zruseno when cancelled
    TPoint start = UNSET_POINT;
    std::vector<TVysledekScenare> scenare;
};

// On the search's copy of the project; student the student's route points after the start
// (empty: none).
TScenareVysledek SCENARE(THledani& hledani, const std::vector<TScenar>& scenare, TPoint start, TPoint cil,
                         const std::vector<TPoint>& student, const TRizeni& rizeni);

// The table as the window, the page and the report show it: a heading row, then a row per
// scenario: its name, the student's route's total, the cheapest found, the difference and
// the rank of the student's route.
std::vector<std::vector<std::string>> SCENARETABULKA(const TScenareVysledek& v, const std::string& sep);

}  // namespace korvalin
