// The cheapest routes found between the starts and targets of many route files: one search
// per distinct pair, shared by every table and report that compares the routes with them.
#pragma once

#include "core/model/records.h"
#include "core/report/vypis.h"
#include "core/search/hledani.h"

#include <deque>
#include <ostream>
#include <string>

namespace korvalin {

struct TState;

class TNejlevnejsiPary {
public:
    // Why a pair has no route is told on err, once per pair.
    explicit TNejlevnejsiPary(std::ostream& err) : err_(err) {}

    // The cheapest route found from start to cil, searched over the state's criteria the
    // first time the pair is asked for; nullptr when there is none. soubor names the route
    // file in the message.
    const TVysledekHledani* najdi(const TState& state, TPoint start, TPoint cil, const std::string& soubor);

    // For the CSV of the report: the found route for the route read into a state, named and
    // priced as its line in the overview.
    TReferenceTrasy reference();

    // How many searches ran.
    int hledani() const { return hledani_; }

    // Threads of each search: one where the program can start none of its own.
    void vlakna(int pocet) { vlaken_ = pocet; }

    // The name of a found route's line, with its start and target:
    // "Nejlevnější nalezená trasa (120, 600 → 1500, 380)".
    static std::string nazev(const TVysledekHledani& v);

private:
    struct TPar {
        TPoint start, cil;
        TVysledekHledani vysledek;
    };
    std::ostream& err_;
    std::deque<TPar> pary_;  // a deque: the results handed out stay where they are
    int hledani_ = 0;
    int vlaken_ = vychoziVlakna();
};

}  // namespace korvalin
