#include "mrizka.h"

#include "core/model/cenovamapa.h"
#include "core/model/profil.h"

#include <algorithm>
#include <cmath>

namespace korvalin {

const TKrok KROKY[16] = {{1, 0},  {-1, 0}, {0, 1},  {0, -1}, {1, 1},   {1, -1},  {-1, 1},  {-1, -1},
                         {2, 1},  {2, -1}, {-2, 1}, {-2, -1}, {1, 2},  {1, -2},  {-1, 2},  {-1, -2}};

namespace {

// The walk samples every pixel of a step but the last at the step's length divided by the
// pixel count: a diagonal pixel costs sqrt 2, each of a knight's two sqrt 5 / 2.
// Fixed point with 12 fraction bits.
constexpr uint32_t NASOBEK[3] = {4096, 5793, 4579};

int druh(int k) { return k < 4 ? 0 : (k < 8 ? 1 : 2); }

// A monotone priority queue for integer keys: each pop returns the smallest key, and no
// key pushed may be smaller than the last popped one.
class TRadixHalda {
public:
    bool prazdna() const { return pocet_ == 0; }
    void vloz(uint32_t klic, uint32_t bunka) {
        klic = std::max(klic, posledni_);
        kose_[kos(klic)].push_back({klic, bunka});
        ++pocet_;
    }
    // The entry with the smallest key.
    std::pair<uint32_t, uint32_t> vyjmi() {
        if (kose_[0].empty()) {
            int i = 1;
            while (kose_[i].empty()) ++i;
            uint32_t nejmensi = UINT32_MAX;
            for (const auto& e : kose_[i]) nejmensi = std::min(nejmensi, e.first);
            posledni_ = nejmensi;
            for (const auto& e : kose_[i]) kose_[kos(e.first)].push_back(e);
            kose_[i].clear();
        }
        const auto e = kose_[0].back();
        kose_[0].pop_back();
        --pocet_;
        return e;
    }

private:
    int kos(uint32_t klic) const {
        return klic == posledni_ ? 0 : 32 - __builtin_clz(klic ^ posledni_);
    }
    std::vector<std::pair<uint32_t, uint32_t>> kose_[33];
    uint32_t posledni_ = 0;
    size_t pocet_ = 0;
};

uint32_t soucet(uint32_t a, uint32_t b) {
    const uint64_t s = uint64_t(a) + b;
    return s >= NEDOSAZITELNE ? NEDOSAZITELNE - 1 : uint32_t(s);
}

}  // namespace

TMrizka vytvorMrizku(const TCenovaMapa& mapa, const TProfil& p, const std::vector<TPoint>& otevrene) {
    TMrizka m;
    m.sirka = mapa.HROZMER + 1;
    m.vyska = mapa.VROZMER + 1;
    const size_t n = size_t(m.sirka) * size_t(m.vyska);
    m.cena.assign(n, 1);
    m.zona.assign(n, 0);

    const double kmNaPixel =
        p.MERITKO > 0 && p.DPI > 0 ? 2.54 * p.MERITKO / (double(p.DPI) * 100000) : 0;
    auto stupen = [](unsigned g) { return g == 1 || g == 3 || g == 5 ? double(g) : 0.0; };
    const double nejvyssi = std::max(0.0, p.CENADELKA) + std::max(0.0, p.CENAREKY) +
                            5 * std::max(0.0, p.CENATEREN) + 5 * std::max(0.0, p.CENAENVIRO);
    if (kmNaPixel > 0 && nejvyssi > 0) {
        const double zaklad = std::max(p.CENADELKA, nejvyssi / 1000);
        m.jednotek = std::min(1000 / (kmNaPixel * zaklad), 60000 / (kmNaPixel * nejvyssi));
        m.poplatek = uint32_t(std::min(1e9, std::max(0.0, p.CENAPOLITIKA) * m.jednotek));
    } else {
        // No length: every step costs one unit, only to prefer short routes among equals.
        m.poplatek = p.CENAPOLITIKA > 0 ? 1u << 22 : 0;
    }

    uint16_t nejmensi = UINT16_MAX;
    std::vector<size_t> centra;
    for (size_t i = 0; i < n; ++i) {
        const uint64_t v = mapa.raw(i);
        if (v == 0) {
            if (m.jednotek > 0) m.cena[i] = uint16_t(std::max(1.0, std::round(kmNaPixel * p.CENADELKA * m.jednotek)));
            nejmensi = std::min(nejmensi, m.cena[i]);
            continue;
        }
        const TCENREC c = TCenovaMapa::unpack(v);
        if (m.jednotek > 0) {
            const double zaKm = p.CENADELKA + p.CENAREKY * c.REKA + p.CENATEREN * stupen(c.FTP) +
                                p.CENAENVIRO * stupen(c.ENP);
            m.cena[i] = uint16_t(std::clamp(std::round(kmNaPixel * zaKm * m.jednotek), 1.0, 65535.0));
        }
        m.zona[i] = c.PLPM;
        nejmensi = std::min(nejmensi, m.cena[i]);
        if (c.ZKZC) {
            m.cena[i] = 0;
            centra.push_back(i);
        }
    }
    m.minCena = nejmensi == UINT16_MAX ? 1 : nejmensi;
    if (centra.empty()) return m;

    // A start or target inside a centre may leave it: open the centre cells joined to it.
    std::vector<size_t> fronta;
    for (TPoint b : otevrene) {
        if (!m.uvnitr(b)) continue;
        const size_t i = m.index(b.X, b.Y);
        if (m.cena[i] == 0 && TCenovaMapa::unpack(mapa.raw(i)).ZKZC) fronta.push_back(i);
    }
    auto otevri = [&](size_t i) {
        const TCENREC c = TCenovaMapa::unpack(mapa.raw(i));
        const double zaKm = p.CENADELKA + p.CENAREKY * c.REKA + p.CENATEREN * stupen(c.FTP) +
                            p.CENAENVIRO * stupen(c.ENP);
        m.cena[i] = m.jednotek > 0
                        ? uint16_t(std::clamp(std::round(kmNaPixel * zaKm * m.jednotek), 1.0, 65535.0))
                        : 1;
    };
    for (size_t f = 0; f < fronta.size(); ++f) {
        const size_t i = fronta[f];
        if (m.cena[i] != 0) continue;
        otevri(i);
        const TPoint b = m.bod(i);
        for (int k = 0; k < 4; ++k) {
            const TPoint s{b.X + KROKY[k].dx, b.Y + KROKY[k].dy};
            if (!m.uvnitr(s)) continue;
            const size_t j = m.index(s.X, s.Y);
            if (m.cena[j] == 0 && TCenovaMapa::unpack(mapa.raw(j)).ZKZC) fronta.push_back(j);
        }
    }
    return m;
}

uint32_t cenaKroku(const TMrizka& m, size_t i, int k) {
    const TKrok s = KROKY[k];
    const ptrdiff_t radek = m.sirka;
    const size_t cil = size_t(ptrdiff_t(i) + s.dy * radek + s.dx);
    if (m.cena[cil] == 0) return NEDOSAZITELNE;
    uint32_t vaha = m.cena[i];
    uint32_t poplatky = 0;
    const uint16_t z0 = m.zona[i];
    if (k >= 8) {
        // The second sampled pixel of a knight's move is its diagonal neighbour.
        const size_t druhy = size_t(ptrdiff_t(i) + (s.dy > 0 ? 1 : -1) * radek + (s.dx > 0 ? 1 : -1));
        if (m.cena[druhy] == 0) return NEDOSAZITELNE;
        vaha += m.cena[druhy];
        const uint16_t z1 = m.zona[druhy];
        if (z1 && z1 != z0 && z1 != m.zona[cil]) poplatky += m.poplatek;
    }
    const uint16_t z2 = m.zona[cil];
    if (z2 && z2 != z0) poplatky += m.poplatek;
    return ((vaha * NASOBEK[druh(k)] + 2048) >> 12) + poplatky;
}

namespace {

// Whether the step k from cell (x, y) stays on the grid.
inline bool naMrizce(const TMrizka& m, int x, int y, int k) {
    const int nx = x + KROKY[k].dx, ny = y + KROKY[k].dy;
    return nx >= 0 && ny >= 0 && nx < m.sirka && ny < m.vyska;
}

constexpr uint32_t HLASENI = 1u << 16;  // pops between progress reports and cancel checks

}  // namespace

bool spocitejPole(const TMrizka& m, TPoint zdroj, bool kCili, TPole& pole, const TRizeni& r) {
    const size_t n = size_t(m.sirka) * size_t(m.vyska);
    pole.vzdalenost.assign(n, NEDOSAZITELNE);
    pole.smer.assign(n, 255);
    if (!m.uvnitr(zdroj)) return true;
    // Offsets of each step and of the diagonal pixel a knight's move samples on its way.
    ptrdiff_t krok[16], pres[16];
    for (int k = 0; k < 16; ++k) {
        krok[k] = KROKY[k].dy * ptrdiff_t(m.sirka) + KROKY[k].dx;
        pres[k] = (KROKY[k].dy > 0 ? 1 : -1) * ptrdiff_t(m.sirka) + (KROKY[k].dx > 0 ? 1 : -1);
    }
    const uint16_t* cena = m.cena.data();
    const uint16_t* zona = m.zona.data();
    uint32_t* vzd = pole.vzdalenost.data();
    const uint32_t poplatek = m.poplatek;

    const size_t z = m.index(zdroj.X, zdroj.Y);
    // A route starting inside a political zone pays its fee at once.
    const uint32_t pocatek = !kCili && zona[z] ? poplatek : 0;
    vzd[z] = pocatek;
    TRadixHalda halda;
    halda.vloz(pocatek, uint32_t(z));
    uint32_t vyjmuto = 0;
    while (!halda.prazdna()) {
        const auto [d, u] = halda.vyjmi();
        if (d != vzd[u]) continue;
        if (++vyjmuto % HLASENI == 0) {
            if (r.zruseno()) return false;
            if (r.prubeh) r.prubeh(double(vyjmuto) / double(n));
        }
        const int x = int(u % size_t(m.sirka)), y = int(u / size_t(m.sirka));
        const bool okraj = x < 2 || y < 2 || x >= m.sirka - 2 || y >= m.vyska - 2;
        for (int k = 0; k < 16; ++k) {
            if (okraj && !naMrizce(m, x, y, k)) continue;
            const size_t v = size_t(ptrdiff_t(u) + krok[k]);
            // Settled cells (and any as cheap) cannot improve: every step costs something.
            if (vzd[v] <= d || cena[v] == 0) continue;
            // The step runs from a to b; towards the target it starts at v.
            const size_t a = kCili ? v : u, b = kCili ? u : v;
            uint32_t vaha = cena[a];
            uint32_t c;
            if (k < 8) {
                c = (vaha * NASOBEK[k < 4 ? 0 : 1] + 2048) >> 12;
            } else {
                const size_t s = size_t(ptrdiff_t(a) + (kCili ? -pres[k] : pres[k]));
                if (cena[s] == 0) continue;
                vaha += cena[s];
                c = (vaha * NASOBEK[2] + 2048) >> 12;
                if (zona[s] && zona[s] != zona[a] && zona[s] != zona[b]) c += poplatek;
            }
            if (zona[b] && zona[b] != zona[a]) c += poplatek;
            const uint32_t nd = soucet(d, c);
            if (nd < vzd[v]) {
                vzd[v] = nd;
                pole.smer[v] = uint8_t(k);
                halda.vloz(nd, uint32_t(v));
            }
        }
    }
    return true;
}

std::vector<TPoint> cestaPole(const TMrizka& m, const TPole& pole, TPoint p) {
    std::vector<TPoint> cesta;
    if (!m.uvnitr(p) || pole.vzdalenost[m.index(p.X, p.Y)] == NEDOSAZITELNE) return cesta;
    for (;;) {
        cesta.push_back(p);
        const uint8_t k = pole.smer[m.index(p.X, p.Y)];
        if (k == 255) break;
        p = {p.X - KROKY[k].dx, p.Y - KROKY[k].dy};
    }
    return cesta;
}

std::vector<TPoint> hledejCestu(const TMrizka& m, TPoint a, TPoint b, TPoint lh, TPoint pd,
                                const TRizeni& r, uint32_t* cena) {
    lh = {std::max(lh.X, 0), std::max(lh.Y, 0)};
    pd = {std::min(pd.X, m.sirka - 1), std::min(pd.Y, m.vyska - 1)};
    std::vector<TPoint> cesta;
    if (!m.uvnitr(a) || !m.uvnitr(b) || a.X < lh.X || a.Y < lh.Y || a.X > pd.X || a.Y > pd.Y ||
        b.X < lh.X || b.Y < lh.Y || b.X > pd.X || b.Y > pd.Y)
        return cesta;
    const int w = pd.X - lh.X + 1, h = pd.Y - lh.Y + 1;
    const size_t n = size_t(w) * size_t(h);
    std::vector<uint32_t> g(n, NEDOSAZITELNE);
    std::vector<uint8_t> smer(n, 255);
    std::vector<uint8_t> zavreno(n, 0);
    auto mistni = [&](int x, int y) { return size_t(y - lh.Y) * size_t(w) + size_t(x - lh.X); };
    // Never more than the cheapest step per pixel of straight distance: admissible.
    const double naPixel = 0.999 * m.minCena;
    auto odhad = [&](int x, int y) {
        const double dx = x - b.X, dy = y - b.Y;
        return uint32_t(std::sqrt(dx * dx + dy * dy) * naPixel);
    };

    ptrdiff_t krok[16], pres[16], mistniKrok[16];
    for (int k = 0; k < 16; ++k) {
        krok[k] = KROKY[k].dy * ptrdiff_t(m.sirka) + KROKY[k].dx;
        pres[k] = (KROKY[k].dy > 0 ? 1 : -1) * ptrdiff_t(m.sirka) + (KROKY[k].dx > 0 ? 1 : -1);
        mistniKrok[k] = KROKY[k].dy * ptrdiff_t(w) + KROKY[k].dx;
    }
    const uint16_t* cenaM = m.cena.data();
    const uint16_t* zona = m.zona.data();

    const size_t start = mistni(a.X, a.Y);
    g[start] = zona[m.index(a.X, a.Y)] ? m.poplatek : 0;
    TRadixHalda halda;
    halda.vloz(soucet(g[start], odhad(a.X, a.Y)), uint32_t(start));
    const size_t konec = mistni(b.X, b.Y);
    uint32_t vyjmuto = 0;
    while (!halda.prazdna()) {
        const uint32_t u = halda.vyjmi().second;
        if (zavreno[u]) continue;
        zavreno[u] = 1;
        if (u == konec) break;
        const int x = lh.X + int(u % size_t(w)), y = lh.Y + int(u / size_t(w));
        const uint32_t gu = g[u];
        if (++vyjmuto % HLASENI == 0) {
            if (r.zruseno()) return cesta;
            if (r.prubeh) r.prubeh(std::min(1.0, double(vyjmuto) / double(n)));
        }
        const size_t i = m.index(x, y);
        // Two cells from the box's edge every step and its sampled pixel stay inside.
        const bool okraj = x < lh.X + 2 || y < lh.Y + 2 || x > pd.X - 2 || y > pd.Y - 2;
        for (int k = 0; k < 16; ++k) {
            const int nx = x + KROKY[k].dx, ny = y + KROKY[k].dy;
            if (okraj && (nx < lh.X || ny < lh.Y || nx > pd.X || ny > pd.Y)) continue;
            const size_t v = size_t(ptrdiff_t(u) + mistniKrok[k]);
            if (zavreno[v]) continue;
            const size_t j = size_t(ptrdiff_t(i) + krok[k]);
            if (cenaM[j] == 0) continue;
            uint32_t vaha = cenaM[i];
            uint32_t c;
            if (k < 8) {
                c = (vaha * NASOBEK[k < 4 ? 0 : 1] + 2048) >> 12;
            } else {
                const size_t sp = size_t(ptrdiff_t(i) + pres[k]);
                if (cenaM[sp] == 0) continue;
                vaha += cenaM[sp];
                c = (vaha * NASOBEK[2] + 2048) >> 12;
                if (zona[sp] && zona[sp] != zona[i] && zona[sp] != zona[j]) c += m.poplatek;
            }
            if (zona[j] && zona[j] != zona[i]) c += m.poplatek;
            const uint32_t nd = soucet(gu, c);
            if (nd < g[v]) {
                g[v] = nd;
                smer[v] = uint8_t(k);
                halda.vloz(soucet(nd, odhad(nx, ny)), uint32_t(v));
            }
        }
    }
    if (g[konec] == NEDOSAZITELNE) return cesta;
    if (cena) *cena = g[konec];
    TPoint p = b;
    for (;;) {
        cesta.push_back(p);
        const uint8_t k = smer[mistni(p.X, p.Y)];
        if (k == 255) break;
        p = {p.X - KROKY[k].dx, p.Y - KROKY[k].dy};
    }
    std::reverse(cesta.begin(), cesta.end());
    return cesta;
}

}  // namespace korvalin
