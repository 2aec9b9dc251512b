// The cheapest route found between a start and a target: shortest paths over the grid's
// additive prices, waypoints through cities and industrial zones whose rewards pay for the
// detour, political zones paid once however often the route enters them, and straight
// segments priced by the route's own costing. It is proven the cheapest only where it
// reaches a bound no route can beat; otherwise the bound says how far it may be off.
#pragma once

#include "core/model/profil.h"
#include "core/model/records.h"
#include "core/report/prezentace.h"
#include "core/search/mrizka.h"

#include <memory>
#include <string>
#include <vector>

namespace korvalin {

struct TState;
class TTrasa;
class TProfil;

// The eight unit prices a search prices routes by (mil. Kč, as the profile holds them).
// They are parameters of the search: one search object runs again with other ones.
struct TCenyHledani {
    double CENADELKA = 0, CENATEREN = 0, CENAREKY = 0, CENAEKONOM = 0, CENACITYEKONOM = 0,
           CENACITYPOLITIKA = 0, CENAPOLITIKA = 0, CENAENVIRO = 0;
    static TCenyHledani zProfilu(const TProfil& p);
    void doProfilu(TProfil& p) const;
    // The same prices as a price list holds them (in the order of CENY()).
    static TCenyHledani zCeniku(const TCenik& cenik);
    bool operator==(const TCenyHledani&) const = default;
};

enum class TStavHledani { Nalezeno, Zruseno, Chyba };

struct TVysledekHledani {
    TStavHledani stav = TStavHledani::Chyba;
    std::string chyba;                  // why nothing was found (Czech)
    std::vector<std::string> poznamky;  // what the user should know about the result (Czech)
    TPoint start = UNSET_POINT;
    TPoint cil = UNSET_POINT;
    std::vector<TPoint> body;  // route points after the start; the last one is the target
    TCESTAREC cena;            // priced total of the route, as the summary computes it
    double celkem = 0;         // its total a+b+c-d-e-f+g+h, mil. Kč
    double dolniMez = 0;       // no route between start and target costs less (but rounding)
    bool overeno = false;      // the route reaches that bound: none is cheaper

    // The corridor, on the costs the route was found on: for every cell (row by row, sirka
    // per row) how much dearer than its leg the cheapest way through the cell is, the least
    // over the route's legs between its waypoints, where nejlevnejsi means not dearer at all.
    // The route's own pixels count as not dearer.
    int sirka = 0;
    int vyska = 0;
    TBlockVector<uint32_t> koridor;
    uint32_t nejlevnejsi = 0;
    // Whether the cell lies on a way at most procent % dearer than the route's leg there.
    bool vKoridoru(int x, int y, double procent) const;
};

// The threads a search uses unless told: the cores, at most twelve (more gained nothing on
// the benchmark map).
int vychoziVlakna();

// One search object runs any number of searches on its copy of the project, one at a time:
// it keeps the priced grid (priced again only when its prices change) and the picture-sized
// working memory from one run to the next, so a run after the first costs no more.
class THledani {
public:
    // Copies the price map, the registries and the profile, so the search may run on
    // another thread while the window goes on. Needs an open map.
    explicit THledani(const TState& state);
    // The same, but the state's price map is lent to the search until it ends instead of
    // copied: for a run that touches the state meanwhile no more (the command line), one
    // picture-sized array less.
    struct TPujcitMapu {};
    THledani(TState& state, TPujcitMapu);
    ~THledani();
    THledani(const THledani&) = delete;
    THledani& operator=(const THledani&) = delete;

    // Stops soon after the flag of rizeni is set (from any thread), with TStavHledani::Zruseno;
    // the object stays fit for the next run.
    TVysledekHledani najdi(TPoint start, TPoint cil, const TRizeni& rizeni);

    // The unit prices of the next runs and of cenaTrasy; at first the project's.
    void ceny(const TCenyHledani& ceny);
    TCenyHledani ceny() const;

    // The priced total of the route start, body... over the copied project (no usage mark
    // of the real project changes). At most MAXT points.
    TCESTAREC cenaTrasy(TPoint start, const std::vector<TPoint>& body);

    // Threads the search may use; the route found is the same for any number.
    void vlakna(int pocet) { vlaken_ = pocet > 1 ? pocet : 1; }
    // Whether the result carries the corridor (a picture-sized array, and a cost field or
    // two per waypoint); only the window draws it.
    void sKoridorem(bool ano) { sKoridorem_ = ano; }

private:
    struct TKopie;
    void kopirujZbytek(const TState& state);
    std::unique_ptr<TKopie> kopie_;
    TState* puvodni_ = nullptr;  // whose price map is lent
    int vlaken_ = vychoziVlakna();
    bool sKoridorem_ = true;
};

// How the result is named wherever it is shown; nothing said of a result not found.
TPopisNalezene POPISVYSLEDKU(const TVysledekHledani& v, const std::string& sep);

// Replaces the student's route by the found one: the old route is released with every
// usage mark cleared, and the new one is built point by point like a loaded route file.
void PREVEZMITRASU(TState& state, const TVysledekHledani& vysledek);

// The found route as a route of its own over the state's criteria, to draw and price beside
// the student's; the student's route and every usage mark stay as they were.
std::unique_ptr<TTrasa> TRASAVYSLEDKU(TState& state, const TVysledekHledani& vysledek);

}  // namespace korvalin
