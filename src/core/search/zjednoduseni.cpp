/*
 * Turns a pixel path into a route of few straight segments without raising its price or losing
 * rewards. A segment's price comes from one function that walks its pixels, and the other steps
 * compare its results. A greedy pass first takes long segments, an optional pass then moves or
 * splits the corners, and a separate function cuts the points down to a limit.
 */
#include "zjednoduseni.h"

#include "core/model/cenovamapa.h"
#include "core/model/chuzeusekem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace korvalin {

// Average cell price times length, plus fees: four walked pixels of 1000 on a segment of length 5
// give 4000 * 5 / 4 = 5000. A closed cell makes the whole segment NEDOSAZITELNE.
double jednotkyUseku(const TMrizka& m, const TCenovaMapa& mapa, TPoint a, TPoint b,
                     std::vector<uint32_t>* odmeny, const TZaplacene* zaplacene) {
    auto platit = [zaplacene](uint16_t z) { return !zaplacene || z >= zaplacene->size() || !(*zaplacene)[z]; };
    uint64_t vaha = 0;
    uint32_t poplatky = 0;
    // The zone a lies in counts as entered already. Coming back to a zone after leaving it is
    // charged again.
    uint16_t zona = m.zona(m.index(a.X, a.Y));
    bool zavreno = false;
    const int64_t n = projdiUsek(a, b, [&](int x, int y) {
        const size_t c = m.index(x, y);
        if (m.cena(c) == 0) {
            zavreno = true;
            return false;
        }
        vaha += m.cena(c);
        const uint16_t z = m.zona(c);
        if (z && z != zona && platit(z)) ++poplatky;
        zona = z;
        if (odmeny) {
            if (uint32_t o = odmenaBunky(mapa, c, true)) odmeny->push_back(o);
            if (uint32_t o = odmenaBunky(mapa, c, false)) odmeny->push_back(o);
        }
        return true;
    });
    if (zavreno) return NEDOSAZITELNE;
    // The end pixel adds no price or rewards here, but it may be closed or be the first pixel of a
    // new zone.
    const size_t konec = m.index(b.X, b.Y);
    if (m.cena(konec) == 0) return NEDOSAZITELNE;
    if (m.zona(konec) && m.zona(konec) != zona && platit(m.zona(konec))) ++poplatky;
    const double dx = double(b.X) - a.X, dy = double(b.Y) - a.Y;
    const double delka = std::sqrt(dx * dx + dy * dy);
    return (n ? double(vaha) * delka / double(n) : 0) + double(poplatky) * m.poplatek;
}


std::vector<TPoint> zjednodus(const TMrizka& m, const TCenovaMapa& mapa,
                              const std::vector<TPoint>& pixely, const TZaplacene* zaplacene, bool posunout) {
    const size_t n = pixely.size();
    if (n < 2) return pixely;
    // Units along the path, and the rewards each pixel of it reaches.
    std::vector<double> soucet(n, 0);
    // Running sums, so the path's price between any two pixels is a single subtraction.
    for (size_t i = 1; i < n; ++i)
        soucet[i] = soucet[i - 1] + jednotkyUseku(m, mapa, pixely[i - 1], pixely[i], nullptr, zaplacene);
    std::vector<uint32_t> mesto(n), zona(n);
    for (size_t i = 0; i < n; ++i) {
        const size_t c = m.index(pixely[i].X, pixely[i].Y);
        mesto[i] = odmenaBunky(mapa, c, true);
        zona[i] = odmenaBunky(mapa, c, false);
    }

    std::vector<uint32_t> odmeny;
    // Whether a straight segment may replace the path from a to b: no dearer, and reaching every
    // reward of pixels a to b - 1. Pixel b is left to the next segment. The slack only absorbs
    // rounding: a path of 3000 allows about 3000.000004.
    auto staci = [&](size_t a, size_t b) {
        odmeny.clear();
        const double u = jednotkyUseku(m, mapa, pixely[a], pixely[b], &odmeny, zaplacene);
        if (u > (soucet[b] - soucet[a]) * (1 + 1e-9) + 1e-6) return false;
        std::sort(odmeny.begin(), odmeny.end());
        for (size_t i = a; i < b; ++i)
            for (uint32_t o : {mesto[i], zona[i]})
                if (o && !std::binary_search(odmeny.begin(), odmeny.end(), o)) return false;
        return true;
    };

    std::vector<size_t> vrcholy{0};
    size_t a = 0;
    // The next pixel is accepted untested, being a step of the path itself, so each round
    // advances. From a = 0 the tries are 2, 4, 8; if 8 fails, 6 is next, then 5 or 7.
    while (a + 1 < n) {
        // Gallop outwards while the segment holds, then halve back to the farthest one.
        size_t dobre = a + 1, krok = 2;
        size_t spatne = n;
        while (a + krok < n) {
            if (staci(a, a + krok)) {
                dobre = a + krok;
                krok *= 2;
            } else {
                spatne = a + krok;
                break;
            }
        }
        if (spatne == n && dobre != n - 1 && staci(a, n - 1)) dobre = n - 1;
        else {
            // No try failed before the end, so the last pixel is the bound: either it has just
            // failed or dobre is already there, which ends the halving at once.
            if (spatne == n) spatne = n - 1 > dobre ? n - 1 : dobre;
            while (spatne > dobre + 1) {
                const size_t s = dobre + (spatne - dobre) / 2;
                if (staci(a, s)) dobre = s;
                else spatne = s;
            }
        }
        vrcholy.push_back(dobre);
        a = dobre;
    }

    // The farthest reach is not the best corner: each vertex slides along the path, or
    // splits in two on it, where that lowers the price of its two segments and they still
    // reach every reward between their ends.
    auto odmenyDrzi = [&](size_t a, size_t b) {
        odmeny.clear();
        if (jednotkyUseku(m, mapa, pixely[a], pixely[b], &odmeny, zaplacene) >= NEDOSAZITELNE) return false;
        std::sort(odmeny.begin(), odmeny.end());
        for (size_t i = a; i < b; ++i)
            for (uint32_t o : {mesto[i], zona[i]})
                if (o && !std::binary_search(odmeny.begin(), odmeny.end(), o)) return false;
        return true;
    };
    auto u = [&](size_t a, size_t b) { return jednotkyUseku(m, mapa, pixely[a], pixely[b], nullptr, zaplacene); };
    // The first and last vertices are never moved, so the route keeps its ends.
    for (size_t k = 1; posunout && k + 1 < vrcholy.size(); ++k) {
        const size_t od = vrcholy[k - 1], po = vrcholy[k + 1];
        double nejlepe = u(od, vrcholy[k]) + u(vrcholy[k], po);
        std::vector<size_t> lepsi;
        // Limits the tries on long spans: 480 pixels give a step of 10 and 47 positions. The pairs
        // below use a coarser step of 40, giving 55 pairs.
        const size_t krok = std::max<size_t>(1, (po - od) / 48);
        for (size_t j = od + krok; j < po; j += krok)
            if (const double c = u(od, j) + u(j, po); c < nejlepe - 1e-9 && odmenyDrzi(od, j) && odmenyDrzi(j, po)) {
                nejlepe = c;
                lepsi = {j};
            }
        const size_t krok2 = std::max<size_t>(1, (po - od) / 12);
        for (size_t i = od + krok2; i < po; i += krok2)
            for (size_t j = i + krok2; j < po; j += krok2)
                if (const double c = u(od, i) + u(i, j) + u(j, po);
                    c < nejlepe - 1e-9 && odmenyDrzi(od, i) && odmenyDrzi(i, j) && odmenyDrzi(j, po)) {
                    nejlepe = c;
                    lepsi = {i, j};
                }
        if (lepsi.empty()) continue;
        // After a split the next round takes the second new vertex, between the first one and the
        // old neighbour.
        vrcholy.erase(vrcholy.begin() + ptrdiff_t(k));
        vrcholy.insert(vrcholy.begin() + ptrdiff_t(k), lepsi.begin(), lepsi.end());
    }
    std::vector<TPoint> body;
    for (size_t i : vrcholy) body.push_back(pixely[i]);
    return body;
}

void omezPocet(const TMrizka& m, const TCenovaMapa& mapa, std::vector<TPoint>& v, int nejvice,
               const TZaplacene* zaplacene) {
    auto u = [&](TPoint a, TPoint b) { return jednotkyUseku(m, mapa, a, b, nullptr, zaplacene); };
    // At least one segment must remain: with only two points left there is no inner vertex, and
    // the erase would take the end.
    if (nejvice < 1) nejvice = 1;
    while (v.size() > size_t(nejvice) + 1) {
        size_t nejlepsi = 1;
        double prirustek = INFINITY;
        for (size_t i = 1; i + 1 < v.size(); ++i) {
            // The change in price if point i is dropped, negative when the shortcut is cheaper:
            // 5500 in place of 3000 + 4000 gives -1500. A shortcut through a closed cell costs
            // NEDOSAZITELNE, which makes it a last choice. Each removal changes the neighbours, so
            // all are priced again.
            const double d = u(v[i - 1], v[i + 1]) - u(v[i - 1], v[i]) - u(v[i], v[i + 1]);
            if (d < prirustek) {
                prirustek = d;
                nejlepsi = i;
            }
        }
        v.erase(v.begin() + ptrdiff_t(nejlepsi));
    }
}

}  // namespace korvalin
