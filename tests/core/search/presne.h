// The exact optimum of a small map, to hold the search against: Dijkstra over (pixel, set
// of one-time objects met), a move being any straight segment of up to `dosah` pixels along
// each axis, sampled as the route's costing samples it. Fees and rewards count when an
// object is first met (rewards at the target, so that no move costs less than nothing);
// a move through a forbidden centre is never made. The route found is then priced by the
// costing itself, with each vertex dropped where the costing does not rise.
#pragma once

#include "core/model/chuzeusekem.h"
#include "core/model/state.h"
#include "core/report/souhrn.h"
#include "core/search/hledani.h"

#include <cmath>
#include <numeric>
#include <queue>
#include <vector>

namespace korvalin {

struct TPresne {
    std::vector<TPoint> body;  // after the start; the last one is the target
    double celkem = INFINITY;  // priced by the costing
};

inline TPresne presnaTrasa(const TState& state, TPoint s, TPoint t, int dosah = 24) {
    const TCenovaMapa& mapa = *state.CENOVAMAPA;
    const TProfil& pr = *state.MPROF;
    const int w = mapa.HROZMER + 1, h = mapa.VROZMER + 1;
    const size_t bunek = size_t(w) * size_t(h);
    // Per cell: the per-km price, the objects it meets (bits), whether it is closed.
    std::vector<int> bit(3 * (MAXT + 1), -1);
    std::vector<double> hodnota;  // fee (+) or reward (-)
    auto objekt = [&](int slot, double v) {
        if (bit[size_t(slot)] < 0) bit[size_t(slot)] = int(hodnota.size()), hodnota.push_back(v);
        return 1u << bit[size_t(slot)];
    };
    std::vector<double> zaKm(bunek);
    std::vector<uint32_t> potka(bunek);
    std::vector<uint8_t> zavreno(bunek);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const TCENREC c = mapa.GET(x, y);
            const size_t i = size_t(y) * size_t(w) + size_t(x);
            zaKm[i] = pr.CENAREKY * c.REKA + pr.CENATEREN * c.FTP + pr.CENAENVIRO * c.ENP;
            zavreno[i] = c.ZKZC;
            if (c.PLPM) potka[i] |= objekt(c.PLPM, pr.CENAPOLITIKA);
            if (c.EKPM) potka[i] |= objekt(MAXT + 1 + c.EKPM, -pr.CENAEKONOM);
            if (c.CITY) {
                const TREOBJEKT& m = state.MESTA.OBJ(c.CITY);
                potka[i] |= objekt(2 * (MAXT + 1) + c.CITY,
                                   -(m.PERSONS * pr.CENACITYEKONOM + m.POLCITY * pr.CENACITYPOLITIKA));
            }
        }
    const size_t masek = size_t(1) << hodnota.size();
    const double km = pr.DPI > 0 ? 2.54 * pr.MERITKO / (pr.DPI * 100000.0) : 0;

    // Moves along primitive directions only: a longer one along the same line is the
    // shorter repeated. Each move's price and objects, from every cell, computed once.
    struct TSmer {
        int dx, dy;
        std::vector<float> cena;  // INFINITY where the move leaves the map or is closed
        std::vector<uint32_t> potka;
    };
    std::vector<TSmer> smery;
    for (int dy = -dosah; dy <= dosah; ++dy)
        for (int dx = -dosah; dx <= dosah; ++dx) {
            if (std::gcd(dx, dy) != 1) continue;
            TSmer sm{dx, dy, std::vector<float>(bunek, INFINITY), std::vector<uint32_t>(bunek)};
            const double delka = km * std::hypot(dx, dy);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    if (x + dx < 0 || y + dy < 0 || x + dx >= w || y + dy >= h) continue;
                    double perKm = 0;
                    uint32_t o = 0;
                    bool ven = false;
                    const int64_t n = projdiUsek({x, y}, {x + dx, y + dy}, [&](int px, int py) {
                        const size_t i = size_t(py) * size_t(w) + size_t(px);
                        perKm += zaKm[i];
                        o |= potka[i];
                        ven = ven || zavreno[i];
                        return !ven;
                    });
                    if (ven || zavreno[size_t(y + dy) * size_t(w) + size_t(x + dx)]) continue;
                    const size_t i = size_t(y) * size_t(w) + size_t(x);
                    sm.cena[i] = float(delka * pr.CENADELKA + perKm * delka / double(n));
                    sm.potka[i] = o;
                }
            smery.push_back(std::move(sm));
        }

    std::vector<double> vzd(bunek * masek, INFINITY);
    std::vector<uint32_t> odkud(bunek * masek, UINT32_MAX);
    using TPolozka = std::pair<double, uint32_t>;
    std::priority_queue<TPolozka, std::vector<TPolozka>, std::greater<>> fronta;
    const size_t s0 = size_t(s.Y) * size_t(w) + size_t(s.X), t0 = size_t(t.Y) * size_t(w) + size_t(t.X);
    vzd[s0] = 0;
    fronta.push({0, uint32_t(s0)});
    while (!fronta.empty()) {
        const auto [d, u] = fronta.top();
        fronta.pop();
        if (d > vzd[u]) continue;
        const size_t c = u % bunek;
        const uint32_t m = uint32_t(u / bunek);
        if (c == t0) continue;
        for (const TSmer& sm : smery) {
            const float cena = sm.cena[c];
            if (cena == INFINITY) continue;
            const uint32_t nova = sm.potka[c] & ~m;
            double k = d + cena;
            for (uint32_t b = nova; b; b &= b - 1)
                if (const double v = hodnota[size_t(__builtin_ctz(b))]; v > 0) k += v;
            const size_t v = size_t(m | nova) * bunek + c + size_t(sm.dy) * size_t(w) + size_t(sm.dx);
            if (k < vzd[v] - 1e-12) {
                vzd[v] = k;
                odkud[v] = u;
                fronta.push({k, uint32_t(v)});
            }
        }
    }
    size_t nejlepsi = SIZE_MAX;
    double nejmene = INFINITY;
    for (size_t m = 0; m < masek; ++m) {
        double celkem = vzd[m * bunek + t0];
        for (size_t o = 0; o < hodnota.size(); ++o)
            if ((m >> o & 1) && hodnota[o] < 0) celkem += hodnota[o];
        if (celkem < nejmene) nejmene = celkem, nejlepsi = m * bunek + t0;
    }
    TPresne r;
    if (nejlepsi == SIZE_MAX) return r;
    for (size_t v = nejlepsi; odkud[v] != UINT32_MAX; v = odkud[v])
        r.body.insert(r.body.begin(), TPoint{int(v % bunek % size_t(w)), int(v % bunek / size_t(w))});

    // Priced as the summary prices it; the costing's own rounding per segment may make
    // fewer vertices cheaper.
    THledani hledani(state);
    auto cena = [&](const std::vector<TPoint>& body) {
        const TCESTAREC c = hledani.cenaTrasy(s, body);
        return c.ZKZC > 0 ? INFINITY : POLOZKY(c, pr).celkem;
    };
    r.celkem = cena(r.body);
    for (size_t i = 0; i + 1 < r.body.size();) {
        std::vector<TPoint> bez = r.body;
        bez.erase(bez.begin() + ptrdiff_t(i));
        if (const double c = cena(bez); c <= r.celkem) {
            r.celkem = c;
            r.body = std::move(bez);
        } else {
            ++i;
        }
    }
    return r;
}

}  // namespace korvalin
