// Calibration, unit prices and drawing styles of the criteria.
// Amounts are millions of Czech crowns (mil. Kč).
#pragma once

#include "canvas.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvalin {

// The eight unit prices of a price list, in the order of CENY() (the summary's items a to h).
using TCenik = std::array<double, 8>;

// A named price list of the project ("ekologický"), its prices from the defaults up.
struct TScenar {
    std::string nazev;  // without commas, not empty
    TCenik cenik{};
    friend bool operator==(const TScenar&, const TScenar&) = default;
};
constexpr size_t MAXSCENARU = 4;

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
    // The project's scenarios, at most MAXSCENARU.
    std::vector<TScenar> SCENARE;

    // Each sets pen and brush properties of the canvas and draws nothing; a property
    // not mentioned by the style keeps its value.
    void SETDRAWREKY(TCanvas& c) const;
    void SETDRAWCITY(TCanvas& c, int styl) const;
    void SETDRAWTEREN(TCanvas& c, int stupen) const;
    void SETDRAWENVIRO(TCanvas& c, int stupen) const;
    void SETDRAWEKONOM(TCanvas& c) const;
    void SETDRAWPOLITIKA(TCanvas& c) const;
};

// One of the eight unit prices a project may set: its name in the criteria file, where the
// profile keeps it, its default and how the texts shown name it.
struct TCena {
    const char* jmeno;          // "CENAREKY"
    double TProfil::*clen;
    double vychozi;
    const char* nazev;          // "vodní díla", as the summary's item names it
    const char* jednotka;       // "mil. Kč/km"; the terrain and environment prices before the grade weight
    char polozka;               // the summary's item it prices: 'c'
};

// The highest price a project may set (mil. Kč per its unit).
constexpr double MAXCENA = 1000;

// The eight in the order of the summary's items a to h.
const std::array<TCena, 8>& CENY();
// The price of that name, or nullptr.
const TCena* cenaJmenem(std::string_view jmeno);
// Why value cannot be a price ("" when it can): not a number, negative or over MAXCENA.
std::string duvodCeny(double value);

// The eight prices of a profile, in the order of CENY().
TCenik cenikProfilu(const TProfil& profil);
void nastavCenik(TProfil& profil, const TCenik& cenik);

}  // namespace korvalin
