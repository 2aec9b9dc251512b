// Turning a pixel path into straight segments: a segment replaces a stretch of the path
// where it costs no more on the grid and reaches every city and industrial zone the stretch
// reaches.
#pragma once

#include "core/model/cenovamapa.h"
#include "core/model/records.h"
#include "core/search/mrizka.h"

#include <vector>

namespace korvalin {

// Units of the straight segment a-b sampled as the route's walk samples it (the end pixel
// priced only for the fee of a zone it enters); NEDOSAZITELNE over a closed cell.
// odmeny, when given, receives the rewarding objects the segment samples; entering a zone
// of zaplacene costs no fee.
double jednotkyUseku(const TMrizka& m, const TCenovaMapa& mapa, TPoint a, TPoint b,
                     std::vector<uint32_t>* odmeny = nullptr, const TZaplacene* zaplacene = nullptr);

// The rewarding object of a cell: 0 none, else a city or industrial zone code. Inline: a
// pass over the whole map asks it of every cell.
inline uint32_t odmenaBunky(const TCenovaMapa& mapa, size_t i, bool mesto) {
    const TCENREC c = TCenovaMapa::unpack(mapa.raw(i));
    if (mesto) return c.CITY ? c.CITY : 0;
    return c.EKPM ? 0x10000u | c.EKPM : 0;
}

// The vertices of a pixel path (first and last pixel kept) as few straight segments. A path
// found with zones paid in advance must be straightened with them paid too: else a segment
// across an obstacle, saving a re-entry fee the route never pays, replaces the way round.
// posunout: each vertex then slides along the path, or splits in two on it, where the grid
// prices its two segments lower.
std::vector<TPoint> zjednodus(const TMrizka& m, const TCenovaMapa& mapa, const std::vector<TPoint>& pixely,
                              const TZaplacene* zaplacene = nullptr, bool posunout = false);

// Drops the vertices whose removal raises the grid price least until at most nejvice
// segments are left (the first and last vertex stay).
void omezPocet(const TMrizka& m, const TCenovaMapa& mapa, std::vector<TPoint>& vrcholy,
               int nejvice, const TZaplacene* zaplacene = nullptr);

}  // namespace korvalin
