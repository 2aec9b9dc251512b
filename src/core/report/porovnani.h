// Routes side by side over one map's criteria: the student's route and the versions shown
// beside it. Each version is priced in its own fresh usage-mark run, so a city or zone
// counted by one route is still counted by the next.
#pragma once

#include "core/report/souhrn.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace korvalin {

struct TState;
class TTrasa;

// For its lifetime the usage marks of the three registries are clear; afterwards they are
// what they were, together with the walk's scratch copies.
class TCistyBeh {
public:
    explicit TCistyBeh(TState& state);
    ~TCistyBeh();
    TCistyBeh(const TCistyBeh&) = delete;
    TCistyBeh& operator=(const TCistyBeh&) = delete;

private:
    TState& state_;
    std::vector<int> mesta_, polzony_, eknzony_;
    std::array<int, MAXT + 1> tempPol_{}, tempEkn_{}, tempMesta_{};
};

// The figures of one route: the whole route and each segment.
struct TOcenenaTrasa {
    TPolozky celkem;
    std::vector<TPolozky> useky;
};

// The figures of a route as its segments were walked.
TOcenenaTrasa OCENTRASU(const TTrasa& trasa, const TProfil& profil);

// Reads a route file into a route of its own over the state's criteria, in a fresh run.
// The student's route, its marks and the start and target texts stay as they were.
// Throws TChybaSouboru when the file cannot be read or a line does not convert.
std::unique_ptr<TTrasa> NACTIVERZI(TState& state, const std::string& file);

// The start point and then every route point, in map pixels.
std::vector<TPoint> BODYTRASY(const TTrasa& trasa);

// Walks every route again over the current criteria, each in its own fresh run, and
// returns their figures in the same order. The routes themselves are not changed, and
// nothing is asked about a missing scale or DPI.
std::vector<TOcenenaTrasa> OCENTRASY(TState& state, const std::vector<const TTrasa*>& trasy);

// One column of the comparison: its heading (a letter) and the route's figures.
struct TSloupec {
    std::string nazev;
    TPolozky polozky;
};

// The comparison table: a column per route, rows a–h, the length and the total, then
// the differences of every further column to the first one as their effect on the total
// ("dražší o 5,8", "levnější o 5"), and a word when a total is below zero. Numbers use sep.
enum class TCastPorovnani { Vse, Cisla, Rozdily };
// cast picks the figures alone or the differences alone (without the word on negative totals),
// so a narrow panel can split each table by its own width.
std::vector<std::string> POROVNANI(const std::vector<TSloupec>& sloupce, const std::string& sep,
                                   TCastPorovnani cast = TCastPorovnani::Vse);

// The word on totals below zero, naming those routes; nothing when none is.
std::vector<std::string> ZAPORNECELKEM(const std::vector<TSloupec>& sloupce);

// The places of the routes with the cheapest total first; equal totals keep their order.
std::vector<size_t> PORADI(const std::vector<TSloupec>& trasy);

// The class overview: a heading row, then one row per route with the cheapest total first
// (equal totals keep their order): name, items a–h, length, total, and with a reference
// (the cheapest route found over the map) the difference of the total to it.
std::vector<std::vector<std::string>> PREHLED(const std::vector<TSloupec>& trasy, const std::string& sep,
                                              const TPolozky* reference = nullptr);

// The class overview against the cheapest routes found, one per start and target: after the
// heading a row per reference (its name and figures, "–" for the rank, difference 0), then
// the routes as above, each with the difference of its total to its reference
// kReferenci[i] (an index into reference; -1 or missing for none, shown "–").
std::vector<std::vector<std::string>> PREHLED(const std::vector<TSloupec>& trasy, const std::string& sep,
                                              const std::vector<TSloupec>& reference,
                                              const std::vector<int>& kReferenci);

// The segment table: a heading row, then per segment its number, start and end point,
// length and items a–h. Numbers use sep.
std::vector<std::vector<std::string>> USEKY(const TTrasa& trasa, const TProfil& profil, const std::string& sep);

// A difference of one item as its effect on the total: znamenko is how the item enters
// the total (+1, -1 for d, e, f), 0 for the length. "dražší o 5,817", "levnější o 5",
// "delší o 1,2", "stejně".
std::string VLIV(double rozdil, int znamenko, const std::string& sep);

// A difference as text: "+1,5", "-0,25", "0".
std::string ROZDIL(double value, const std::string& sep);

}  // namespace korvalin
