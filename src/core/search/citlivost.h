// How the cheapest route answers one unit price: as the price runs over a range, the
// cheapest total is the lower envelope of the routes' totals, each a straight line in the
// price. Found exactly (as exactly as the search finds): a search at both ends, and where
// the routes of two neighbouring searches differ, one where their lines cross, until no
// new route appears.
#pragma once

#include "core/model/profil.h"
#include "core/model/records.h"
#include "core/search/hledani.h"

#include <optional>
#include <string>
#include <vector>

namespace korvalin {

// A route's total as a line in the price: celkemOd at od, celkemDo at do (mil. Kč).
struct TPrimkaTrasy {
    std::vector<TPoint> body;  // route points after the start, the last one the target
    double celkemOd = 0;
    double celkemDo = 0;
    double delka = 0;  // km
};

// One piece of the envelope: over [od, do] route trasa is the cheapest found.
struct TUsekObalky {
    double od = 0;
    double doCeny = 0;
    size_t trasa = 0;  // index into TCitlivost::trasy
};

struct TCitlivost {
    TStavHledani stav = TStavHledani::Chyba;
    std::string chyba;  // why there is none (Czech)
    size_t cena = 0;    // index into CENY()
    double od = 0, doCeny = 0;
    double hodnota = 0;  // the project's price
    TPoint start = UNSET_POINT;
    std::vector<TPrimkaTrasy> trasy;  // every route the searches found, in the order found
    std::vector<TUsekObalky> useky;   // left to right, covering [od, do]
    int hledani = 0;                  // searches run
    bool mez = false;                 // the bound on searches was reached: pieces may be missing
    std::optional<TPrimkaTrasy> student;
    // Where the student's route is as cheap as the envelope (within half a thousandth):
    // from, to; nothing when it never is within the range.
    std::optional<std::pair<double, double>> studentNejlevnejsi;

    double celkem(const TPrimkaTrasy& t, double p) const;
    double obalka(double p) const;  // the envelope's total at p
};

// The default range of a price: 0 to four times its value (its default's when it is 0).
std::pair<double, double> ROZSAHCITLIVOSTI(const TCena& cena, double hodnota);

constexpr int MAX_HLEDANI_CITLIVOSTI = 40;

// The sensitivity of price cena (index into CENY()) over [od, do] for the route start .. cil
// on the search's copy of the project (its prices otherwise cenik); student, when not
// empty, the student's route points after the start. Cancelled: stav Zruseno.
TCitlivost CITLIVOST(THledani& hledani, const TCenik& cenik, size_t cena, double od, double doCeny, TPoint start,
                     TPoint cil, const std::vector<TPoint>& student, const TRizeni& rizeni,
                     int maxHledani = MAX_HLEDANI_CITLIVOSTI);

// The table of the intervals as the command prints it: a heading, a line per piece (from,
// to, total at both ends, length), then the student's route over the whole range. CSV
// with a decimal point.
std::vector<std::string> CITLIVOSTCSV(const TCitlivost& c);
// What is said of it in words: the price, the range, the searches, the bound when reached,
// where the student's route would be the cheapest.
std::vector<std::string> CITLIVOSTPOPIS(const TCitlivost& c, const std::string& sep);

// The table of the intervals as the window, the page and the report show it: a heading
// row, then per piece its price from and to, its totals there, its length and which route.
std::vector<std::vector<std::string>> CITLIVOSTTABULKA(const TCitlivost& c, const std::string& sep);

// The chart's words.
struct TTextyCitlivosti {
    std::string nadpis;    // the chart's and the report section's heading
    std::string osaY;      // the total, up
    std::string student;   // the student's line in the legend
    std::string hodnota;   // the project's price, marked
    std::string obalka;    // the envelope in the legend
};
const TTextyCitlivosti& TEXTYCITLIVOSTI();
// The axis across: the price's name and unit.
std::string OSACENY(const TCitlivost& c);
// How a route of the envelope is named: "trasa 1".
std::string NAZEVTRASYCITLIVOSTI(size_t trasa);

}  // namespace korvalin
