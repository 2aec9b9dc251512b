// A criteria stack: the records of one criterion kind, kept in step with the price map
// and the zone registries, refusing placements that collide within the stack.
#pragma once

#include "canvas.h"
#include "kriterium.h"
#include "records.h"

#include <array>
#include <string>
#include <vector>

namespace korvalin {

struct TState;
class TFootprint;

class TZasobnik {
public:
    // Creating a stack installs a fresh default profile as the state's MPROF.
    TZasobnik(TKriterium kind, TState& state);

    // River (SIZE is the line width) or zone (SIZE is the grid size).
    void SETRECORD(TPoint POINT1, TPoint POINT2, int SIZE, const std::string& POPIS);
    // Graded rectangle (terrain, environmental).
    void SETRECORD(TPoint POINT1, TPoint POINT2, int HODNOTA, int GSIZE, const std::string& POPIS);
    // City.
    void SETRECORD(TPoint POINT, int MSTSTRED, int MSTEKONOM, bool MSTPOL, const std::string& POPIS);

    void DELRECORD(int INDEX);
    // Puts a deleted record back at INDEX (1..size + 1) with the code it burnt, the later
    // records moving up; its cells come back as if it had never been deleted.
    void VLOZRECORD(int INDEX, const TRecord& r, int kod);
    // Appends a record that passed the placement test before, without testing it again.
    void OBNOVRECORD(const TRecord& r) { store(r); }
    // The code record INDEX burnt into the price map.
    int GETKOD(int INDEX) const { return INDEX >= 1 && INDEX <= MINDEX ? MKOD[INDEX] : 0; }
    // Whether the figure SP-EP may join this stack; a refusal is told through the notifier.
    bool TESTBOD(TPoint SP, TPoint EP);
    bool TESTAREA(TPoint SV, TPoint EV, TPoint TP);
    bool TESTAREA(TPoint SV, TPoint EV, TPoint SP, TPoint EP);

    TRecord GETRECORT(int INDEX) const;
    int GETSIZE() const { return MINDEX; }
    int GETOBSAZENOST() const { return MINDEX * 100 / MAXT; }

    void KRESLIONE(TCanvas& CANVAS, int INDEX) const;
    void KRESLIALL(TCanvas& CANVAS) const;
    void KRESLICITY(TCanvas& CANVAS, int INDEX, int TSET) const;
    void KRESLIREKY(TCanvas& CANVAS, int INDEX) const;
    void KRESLITEREN(TCanvas& CANVAS, int INDEX) const;
    void KRESLIENVIRO(TCanvas& CANVAS, int INDEX) const;
    void KRESLIEKONOM(TCanvas& CANVAS, int INDEX) const;
    void KRESLIPOLITIKA(TCanvas& CANVAS, int INDEX) const;

    // The criteria-file lines of this stack (defined with the file format in files/).
    void SAVERECORDS(std::vector<std::string>& STRLIST) const;
    void LOADRECORD(const std::string& S);

    const TKriterium KIND;
    const std::string MTYPE;  // the seed's name of the kind, druh(KIND).name

private:
    // Record INDEX in the one figure of its kind (a city's outer ring only).
    void kresliJeden(TCanvas& CANVAS, int INDEX) const;
    // Appends a checked record and writes it into the price map and registries.
    void store(TRecord r);
    // Writes record INDEX with the code it burnt when stored, within clip when given.
    void burn(int INDEX, const TFootprint* clip);
    TFootprint footprint(const TRecord& r) const;
    // Clears the stack's fields over `area`, then burns the records meeting it in stack order.
    void reburn(const TFootprint& area);

    TState& state_;
    std::array<TRecord, MAXT + 1> MRECORD;  // slots 1..MINDEX
    // The code each record burnt into the price map (zone or city object number, grade,
    // 1 for a river), so that a deletion can restore the records under it.
    std::array<int, MAXT + 1> MKOD{};
    int MINDEX = 0;
};

}  // namespace korvalin
