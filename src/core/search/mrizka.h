// The additive part of a route's price on the pixel grid: base price, terrain, environment
// and river territory per km, and the fee of each political zone entered. Searches over it
// run off the interface thread; they read only the grid and stop when asked.
#pragma once

#include "core/model/records.h"
#include "core/model/velkablok.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

namespace korvalin {

class TCenovaMapa;
class TProfil;

// Cancel flag and progress of a long search; both may be left empty.
struct TRizeni {
    const std::atomic<bool>* zrusit = nullptr;
    std::function<void(double)> prubeh;  // share of the work done, 0..1
    bool zruseno() const { return zrusit && zrusit->load(std::memory_order_relaxed); }
};

constexpr uint32_t NEDOSAZITELNE = UINT32_MAX;

struct TMrizka {
    int sirka = 0;  // cells per row (the picture's width + 1)
    int vyska = 0;  // rows
    // A word per cell: in its low half the price of one straight step leaving the cell, in
    // units (0 = never entered: a forbidden centre), above it the cell's political zone (0
    // none). One word, so that a step reads both with one access to memory.
    TBlockVector<uint32_t> bunky;
    uint32_t poplatek = 0;       // units of one political zone's fee
    double jednotek = 0;         // units per mil. Kč; 0 when lengths are 0 (scale or DPI 0)
    uint16_t minCena = 1;        // the cheapest straight step
    uint16_t maxCena = 1;        // the dearest one

    uint16_t cena(size_t i) const { return uint16_t(bunky[i]); }
    uint16_t zona(size_t i) const { return uint16_t(bunky[i] >> 16); }
    void nastavCenu(size_t i, uint16_t c) { bunky[i] = (bunky[i] & 0xffff0000u) | c; }
    static uint32_t slovo(uint16_t cena, uint16_t zona) { return cena | uint32_t(zona) << 16; }

    size_t index(int x, int y) const { return size_t(y) * size_t(sirka) + size_t(x); }
    bool uvnitr(TPoint p) const { return p.X >= 0 && p.Y >= 0 && p.X < sirka && p.Y < vyska; }
    TPoint bod(size_t i) const { return {int32_t(i % size_t(sirka)), int32_t(i / size_t(sirka))}; }
};

// Political zones whose fee a route has paid already, by number; empty: none. A search
// over them charges no fee for entering them again.
using TZaplacene = std::vector<bool>;

// The grid of the map under the profile. Forbidden city centres are closed except the
// centre cells joined to a cell listed in otevrene (a start or target lying inside).
// soubezne: half the map per core; the grid is the same.
TMrizka vytvorMrizku(const TCenovaMapa& mapa, const TProfil& profil,
                     const std::vector<TPoint>& otevrene, bool soubezne = false);
// The same into m, over its buffers where they are of the map's size already: a search
// run again with other prices allocates nothing.
void vytvorMrizku(TMrizka& m, const TCenovaMapa& mapa, const TProfil& profil,
                  const std::vector<TPoint>& otevrene, bool soubezne = false);

// The sixteen steps: eight neighbours, then the eight knight's moves.
struct TKrok {
    int dx, dy;
};
extern const TKrok KROKY[16];

// A search's working memory over a box: for every cell the cheapest units to (or from)
// the source and the step that leads on; following cell - KROKY[smer] reaches the source.
constexpr uint8_t BEZ_KROKU = 0x1f;  // at the source and at unreached cells
struct TBunkaPole {
    uint32_t vzdalenost;
    uint16_t cena;   // the grid's, kept beside the distance: one memory access per step
    uint16_t znaky;  // the zone (9 bits), the step (5 bits) and whether it was relaxed
    static constexpr uint16_t ZONA = 0x1ff;
    static constexpr int SMER = 9;
    static constexpr uint16_t ROZVINUTO = 0x8000;
    uint16_t zona() const { return znaky & ZONA; }
    uint8_t smer() const { return uint8_t(znaky >> SMER & BEZ_KROKU); }
};
static_assert(sizeof(TBunkaPole) == 8);
struct TPracePole {
    TBlockVector<TBunkaPole> bunky;
    std::vector<uint8_t> dlazdice;  // which tiles of the box a search from one end has filled
};

// A cost field of the whole grid: for every cell the cheapest units to (or from) the source,
// four bytes a cell, the grid's price and zone read where they lie (two such fields live
// beside the price map and the grid). The way back is not kept: it follows the steps whose
// price makes up the difference.
struct TPole {
    TBlockVector<uint32_t> vzdalenosti;
    size_t zdroj = 0;
    bool kCili = false;
    TZaplacene zaplacene;
    uint32_t vzdalenost(size_t i) const { return vzdalenosti[i]; }
};

// Dijkstra over the whole grid. k_cili: the field holds the cost of reaching the source
// (along the route's own direction) instead of leaving it. False when cancelled.
// zaplacene: zones whose fee is paid already. vlaken: threads that share the work on a grid
// of kPoleProVlakna cells or more (on the desktop); the field is the same for any number.
constexpr size_t kPoleProVlakna = size_t(1) << 20;
bool spocitejPole(const TMrizka& m, TPoint zdroj, bool kCili, TPole& pole, const TRizeni& r,
                  const TZaplacene* zaplacene = nullptr, unsigned vlaken = 1);

// The pixel path from p along the field to its source (both ends included).
std::vector<TPoint> cestaPole(const TMrizka& m, const TPole& pole, TPoint p);

// Cost fields of the whole grid that sharpen A*'s estimate: from one point and to another.
struct TMeze {
    const TPole* zeStartu = nullptr;
    const TPole* doCile = nullptr;
};

// A* from a to b inside the rectangle [lh, pd] (inclusive); the pixel path a..b, empty when
// b cannot be reached or the search was cancelled. cena receives the path's units; prace,
// when given, is the box's working memory, kept from one search to the next; meze, when
// given, lets the search look at far fewer cells. Given neither on a large box, it searches
// from both ends (hledejObousmerne).
std::vector<TPoint> hledejCestu(const TMrizka& m, TPoint a, TPoint b, TPoint lh, TPoint pd,
                                const TRizeni& r, uint32_t* cena = nullptr, TPracePole* prace = nullptr,
                                const TMeze* meze = nullptr);

// The cheapest leg from a to b anywhere on the grid: searched in a box around the two that
// grows until no route leaving it can be cheaper than the one found inside. meze sharpen
// the search and the test at the box's edge; with zones paid already (zaplacene) they no
// longer bound anything and are left unused. Empty when b cannot be reached or on cancel.
std::vector<TPoint> hledejUsek(const TMrizka& m, TPoint a, TPoint b, const TRizeni& r,
                               uint32_t* cena = nullptr, TPracePole* prace = nullptr,
                               const TMeze* meze = nullptr, const TZaplacene* zaplacene = nullptr);

// The working memory of a search from both ends, kept from one search to the next.
struct TPraceObousmerne {
    TPracePole tam, zpet;
};

// The same search from both ends at once, one side per thread, over the grid's buckets (A*
// from one end when the grid has none, a map whose fees dwarf its steps).
std::vector<TPoint> hledejObousmerne(const TMrizka& m, TPoint a, TPoint b, TPoint lh, TPoint pd,
                                     const TRizeni& r, uint32_t* cena = nullptr,
                                     TPraceObousmerne* prace = nullptr);

}  // namespace korvalin
