// What the front-ends show of a project beside the summary, as values: the comparison of
// the routes with its columns A, B–D and N, the route found and how it is named, where the
// student's route loses against it, the rules of the versions compared and the texts of the
// report. The window, the page and the printed report only lay these out.
#pragma once

#include "core/model/records.h"
#include "core/report/porovnani.h"
#include "core/report/srovnani.h"

#include <string>
#include <vector>

namespace korvalin {

struct TState;
class TProfil;
class TTrasa;

// ---- the columns ----

inline constexpr int MAX_VERZI = 3;  // versions compared beside the student's route
std::string PISMENOSTUDENTA();       // "A"
std::string PISMENOVERZE(int i);     // "B", "C", "D" for i = 0, 1, 2
std::string PISMENONALEZENE();       // "N"

// ---- the route found ----

struct TPopisNalezene {
    bool overeno = false;
    std::string nazev;     // "nejlevnější trasa (ověřeno)" or "nejlevnější nalezená trasa"
    std::string odchylka;  // "nejvýš o 0,25 mil. Kč dražší než nejlevnější možná", or empty
};

// From the search's verdict: proven the cheapest, or its total and the bound no route beats
// (no deviation when that bound is not finite).
TPopisNalezene POPISNALEZENE(bool overeno, double celkem, double dolniMez, const std::string& sep);

// The route found in one sentence: "Nejlevnější nalezená trasa: 12,5 mil. Kč, nejvýš o …."
std::string VETANALEZENE(const TPopisNalezene& popis, double celkem, const std::string& sep);

// The route found under the comparison: "N – <name>", with a comma when the deviation follows
// on a line of its own, indented by four spaces.
std::vector<std::string> NALEZENARADKY(const TPopisNalezene& popis);

// Where the student's route loses against the route found: a heading naming the route as
// proven or found, the items in words (or that it loses in none), then after an empty line
// the segments that lose most. useky and body as ZTRATYUSEKU takes them.
std::vector<std::string> ZTRATYPROTINALEZENE(const TSrovnani& s, bool overeno, const std::vector<TPolozky>& useky,
                                             const std::vector<TPoint>& body, const std::string& sep);

// ---- the comparison ----

struct TVerzeKPorovnani {
    std::string pismeno;
    const TTrasa* trasa = nullptr;
};

struct TPorovnaniTras {
    std::vector<TSloupec> sloupce;      // A, the versions given, N; none when nothing is compared
    std::vector<std::string> nalezena;  // NALEZENARADKY, or none without a route found
    std::vector<std::string> ztraty;    // ZTRATYPROTINALEZENE, or none without a route found
};

// The student's route beside the versions shown and the route found (either may be absent),
// each walked again over the current criteria in a run of its own: they may have changed
// since the file was read or the route found. The lines on the route found come only with
// its popis. Nothing without the state's route and profile.
TPorovnaniTras POROVNANITRAS(TState& state, const std::vector<TVerzeKPorovnani>& verze, const TTrasa* nalezena,
                             const TPopisNalezene* popis, const std::string& sep);

// ---- the versions' rules ----

// Why no further version can be added, or empty: none without an open map, none past MAX_VERZI.
std::string VERZINELZEPRIDAT(bool mapa, int verzi);

// The warning when a version runs between other ends than the student's route, or empty.
std::string JINEKONCE(const TTrasa& verze, const TTrasa& vlastni, const std::string& pismeno);

// The corridor of nearly as cheap routes, as its control explains it.
std::string KORIDORPOPIS();

// ---- the report: the PDF, the printed page and the browser's print ----

enum class TDruhTrasy { Studenta, Verze, Nalezena };

struct TTextyZpravy {
    std::string nadpis;     // over the map part
    std::string souhrn;     // over the summary and the comparison
    std::string useky;      // over the segment table
    std::string startCil;   // the legend's mark of the two ends
    std::string chybi;      // why there is no report
    std::string bezMeritka; // instead of the scale bar when the map has no calibration
};
const TTextyZpravy& TEXTYZPRAVY();

// "Mapa: mapa.png"
std::string MAPAZPRAVY(const std::string& soubor);
// How many criteria of each kind the project holds, in one line.
std::string KRITERIAZPRAVY(const TState& state);
// A route in the legend: "A – trasa studenta (Jana)", "B – verze trasy (b.mpt)", "N – <name>";
// odkud may be empty.
std::string LEGENDATRASY(const std::string& pismeno, TDruhTrasy druh, const std::string& odkud,
                         const std::string& nazevNalezene = {});
// The calibration under the scale bar, or why there is no bar.
std::string MERITKOZPRAVY(const TProfil& profil);

}  // namespace korvalin
