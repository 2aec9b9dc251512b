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

    uint16_t nejmensi = UINT16_MAX, nejvyssiCena = 0;
    std::vector<size_t> centra;
    for (size_t i = 0; i < n; ++i) {
        const uint64_t v = mapa.raw(i);
        if (v == 0) {
            if (m.jednotek > 0) m.cena[i] = uint16_t(std::max(1.0, std::round(kmNaPixel * p.CENADELKA * m.jednotek)));
            nejmensi = std::min(nejmensi, m.cena[i]);
            nejvyssiCena = std::max(nejvyssiCena, m.cena[i]);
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
        nejvyssiCena = std::max(nejvyssiCena, m.cena[i]);
        if (c.ZKZC) {
            m.cena[i] = 0;
            centra.push_back(i);
        }
    }
    m.minCena = nejmensi == UINT16_MAX ? 1 : nejmensi;
    m.maxCena = std::max(m.minCena, nejvyssiCena);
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

namespace {

constexpr uint32_t HLASENI = 1u << 16;  // cells between progress reports and cancel checks
constexpr size_t kNapred = 16;          // bucket entries fetched ahead

// Buckets as wide as the cheapest step (rounded down to a power of two). For a cost field
// every distance in the lowest nonempty bucket is final, so a bucket is emptied in any order
// and with no sorting; for A* a cell may come back to the bucket being emptied. Circular,
// with room for the dearest step.
class TKose {
public:
    TKose(unsigned posun, size_t pocet) : posun_(posun) {
        size_t n = 1;
        while (n < pocet) n <<= 1;
        kose_.resize(n);
    }
    // The width and count of buckets for the grid's steps; false when the fees are so much
    // dearer than a step (a map without lengths) that a radix heap does better.
    static bool rozmery(uint32_t nejlevnejsi, uint64_t nejdrazsi, unsigned& posun, size_t& pocet) {
        posun = 0;
        while ((2u << posun) <= nejlevnejsi) ++posun;
        const uint64_t n = (nejdrazsi >> posun) + 2;
        pocet = size_t(n);
        return n <= (1u << 16);
    }
    void vloz(uint32_t klic, uint32_t bunka) {
        // A cell never goes below the bucket being emptied.
        const uint64_t kos = std::max<uint64_t>(klic >> posun_, aktualni_);
        kose_[kos & (kose_.size() - 1)].push_back(bunka);
        ++pocet_;
    }
    bool prazdne() const { return pocet_ == 0; }
    // The lowest nonempty bucket; the caller empties it with vyprazdni.
    std::vector<uint32_t>& dalsi() {
        while (kose_[aktualni_ & (kose_.size() - 1)].empty()) ++aktualni_;
        return kose_[aktualni_ & (kose_.size() - 1)];
    }
    // The lowest key the bucket being emptied may hold.
    uint64_t dolniMez() const { return aktualni_ << posun_; }
    void vyprazdni(std::vector<uint32_t>& kos) {
        pocet_ -= kos.size();
        kos.clear();
        ++aktualni_;
    }
    void zacni(uint32_t klic) { aktualni_ = klic >> posun_; }

private:
    unsigned posun_;
    std::vector<std::vector<uint32_t>> kose_;
    uint64_t aktualni_ = 0;
    size_t pocet_ = 0;
};

// The dearest single step of the grid: a knight's move over two of its dearest cells
// entering two zones.
uint64_t nejdrazsiKrok(const TMrizka& m) {
    return ((2 * uint64_t(m.maxCena) * NASOBEK[2] + 2048) >> 12) + 2 * uint64_t(m.poplatek);
}

// Relaxing the steps of a rectangle of cells (the whole grid or a box of it), kept as
// TBunkaPole row by row. kCili: the steps run towards the source (a field to the target).
template <bool kCili>
struct TRelaxace {
    int sirka, vyska;
    uint32_t poplatek;
    TBunkaPole* p;
    ptrdiff_t krok[16], pres[16];
    double naRadek;  // 1 / cells per row, to find a cell's row without a division

    TRelaxace(int s, int v, uint32_t pop, TBunkaPole* bunky)
        : sirka(s), vyska(v), poplatek(pop), p(bunky), naRadek(1.0 / s) {
        // Offsets of each step and of the diagonal pixel a knight's move samples on its way.
        for (int k = 0; k < 16; ++k) {
            krok[k] = KROKY[k].dy * ptrdiff_t(sirka) + KROKY[k].dx;
            pres[k] = (KROKY[k].dy > 0 ? 1 : -1) * ptrdiff_t(sirka) + (KROKY[k].dx > 0 ? 1 : -1);
            // Towards the target a step starts at the neighbour: its pixel lies back from there.
            if (kCili) pres[k] = -pres[k];
        }
    }

    void bod(uint32_t u, int& x, int& y) const {
        y = int(double(u) * naRadek);
        if (size_t(y) * size_t(sirka) > u) --y;
        else if (size_t(y + 1) * size_t(sirka) <= u) ++y;
        x = int(u - size_t(y) * size_t(sirka));
    }

    // Relaxes every step out of cell u at cost d; vloz(cost, cell, x, y) takes each improved one.
    template <class TVloz>
    void rozsir(uint32_t u, uint32_t d, TVloz&& vloz) const {
        int x, y;
        bod(u, x, y);
        const bool okraj = x < 2 || y < 2 || x >= sirka - 2 || y >= vyska - 2;
        const TBunkaPole bu = p[u];
        for (int k = 0; k < 16; ++k) {
            const int nx = x + KROKY[k].dx, ny = y + KROKY[k].dy;
            if (okraj && (nx < 0 || ny < 0 || nx >= sirka || ny >= vyska)) continue;
            const size_t v = size_t(ptrdiff_t(u) + krok[k]);
            TBunkaPole& bv = p[v];
            // Cells as cheap already cannot improve: every step costs something.
            if (bv.vzdalenost <= d || bv.cena == 0) continue;
            // The step runs from a to b; towards the target it starts at v.
            const TBunkaPole& a = kCili ? bv : bu;
            const TBunkaPole& b = kCili ? bu : bv;
            uint32_t vaha = a.cena;
            uint32_t c;
            if (k < 8) {
                c = (vaha * NASOBEK[k < 4 ? 0 : 1] + 2048) >> 12;
            } else {
                const TBunkaPole& s = p[size_t(ptrdiff_t(kCili ? v : u) + pres[k])];
                if (s.cena == 0) continue;
                vaha += s.cena;
                c = (vaha * NASOBEK[2] + 2048) >> 12;
                const uint16_t zs = s.zona();
                if (zs && zs != a.zona() && zs != b.zona()) c += poplatek;
            }
            if (b.zona() && b.zona() != a.zona()) c += poplatek;
            const uint32_t nd = soucet(d, c);
            if (nd < bv.vzdalenost) {
                bv.vzdalenost = nd;
                // A new step; the cell's own steps wait to be relaxed again.
                bv.znaky = uint16_t((bv.znaky & TBunkaPole::ZONA) | k << TBunkaPole::SMER);
                vloz(nd, uint32_t(v), nx, ny);
            }
        }
    }

    // Brings the neighbourhood of cell u into the cache.
    void pripravit(uint32_t u) const {
        const TBunkaPole* q = p + u;
        for (ptrdiff_t r = -2; r <= 2; ++r) __builtin_prefetch(q + r * ptrdiff_t(sirka));
    }
};

// Counts worked cells; every HLASENI of them reports progress and looks at the cancel flag.
struct THlasic {
    const TRizeni& r;
    double celkem;
    size_t hotovo = 0;
    bool dal() {
        if (++hotovo % HLASENI) return true;
        if (r.zruseno()) return false;
        if (r.prubeh) r.prubeh(std::min(1.0, double(hotovo) / celkem));
        return true;
    }
};

template <bool kCili>
bool spocitej(const TMrizka& m, size_t z, uint32_t pocatek, TPole& pole, const TRizeni& r) {
    const TRelaxace<kCili> relaxace(m.sirka, m.vyska, m.poplatek, pole.bunky.data());
    TBunkaPole* bunky = pole.bunky.data();
    bunky[z].vzdalenost = pocatek;
    THlasic hlasic{r, double(pole.bunky.size())};

    unsigned posun;
    size_t kosu;
    if (TKose::rozmery(m.minCena, nejdrazsiKrok(m), posun, kosu)) {
        TKose kose(posun, kosu);
        kose.zacni(pocatek);
        kose.vloz(pocatek, uint32_t(z));
        auto vloz = [&](uint32_t d, uint32_t v, int, int) { kose.vloz(d, v); };
        while (!kose.prazdne()) {
            std::vector<uint32_t>& kos = kose.dalsi();
            // Every step leads to a later bucket, so this one does not grow meanwhile.
            const size_t pocet = kos.size();
            for (size_t j = 0; j < pocet; ++j) {
                // The bucket's cells lie scattered along the wave.
                if (j + kNapred < pocet) relaxace.pripravit(kos[j + kNapred]);
                const uint32_t u = kos[j];
                if (bunky[u].znaky & TBunkaPole::ROZVINUTO) continue;
                bunky[u].znaky |= TBunkaPole::ROZVINUTO;
                if (!hlasic.dal()) return false;
                relaxace.rozsir(u, bunky[u].vzdalenost, vloz);
            }
            kose.vyprazdni(kos);
        }
        return true;
    }
    TRadixHalda halda;
    halda.vloz(pocatek, uint32_t(z));
    auto vloz = [&](uint32_t d, uint32_t v, int, int) { halda.vloz(d, v); };
    while (!halda.prazdna()) {
        const auto [d, u] = halda.vyjmi();
        if (d != bunky[u].vzdalenost || (bunky[u].znaky & TBunkaPole::ROZVINUTO)) continue;
        bunky[u].znaky |= TBunkaPole::ROZVINUTO;
        if (!hlasic.dal()) return false;
        relaxace.rozsir(u, d, vloz);
    }
    return true;
}

// Copies the rectangle [lh, pd] of the grid into cells of a field, none reached yet.
void naplnPole(const TMrizka& m, TPoint lh, TPoint pd, TPole& pole) {
    const size_t w = size_t(pd.X - lh.X + 1), h = size_t(pd.Y - lh.Y + 1);
    pole.bunky.resize(w * h);
    TBunkaPole* b = pole.bunky.data();
    for (size_t y = 0; y < h; ++y) {
        const size_t i = m.index(lh.X, lh.Y + int(y));
        const uint16_t* cena = m.cena.data() + i;
        const uint16_t* zona = m.zona.data() + i;
        for (size_t x = 0; x < w; ++x)
            *b++ = {NEDOSAZITELNE, cena[x], uint16_t(zona[x] | BEZ_KROKU << TBunkaPole::SMER)};
    }
}

}  // namespace

bool spocitejPole(const TMrizka& m, TPoint zdroj, bool kCili, TPole& pole, const TRizeni& r) {
    naplnPole(m, {0, 0}, {m.sirka - 1, m.vyska - 1}, pole);
    if (!m.uvnitr(zdroj)) return true;
    const size_t z = m.index(zdroj.X, zdroj.Y);
    // A route starting inside a political zone pays its fee at once.
    const uint32_t pocatek = !kCili && m.zona[z] ? m.poplatek : 0;
    return kCili ? spocitej<true>(m, z, pocatek, pole, r) : spocitej<false>(m, z, pocatek, pole, r);
}

std::vector<TPoint> cestaPole(const TMrizka& m, const TPole& pole, TPoint p) {
    std::vector<TPoint> cesta;
    if (!m.uvnitr(p) || pole.vzdalenost(m.index(p.X, p.Y)) == NEDOSAZITELNE) return cesta;
    for (;;) {
        cesta.push_back(p);
        const uint8_t k = pole.smer(m.index(p.X, p.Y));
        if (k == BEZ_KROKU) break;
        p = {p.X - KROKY[k].dx, p.Y - KROKY[k].dy};
    }
    return cesta;
}

std::vector<TPoint> hledejCestu(const TMrizka& m, TPoint a, TPoint b, TPoint lh, TPoint pd,
                                const TRizeni& r, uint32_t* cena, TPole* prace, const TMeze* meze) {
    lh = {std::max(lh.X, 0), std::max(lh.Y, 0)};
    pd = {std::min(pd.X, m.sirka - 1), std::min(pd.Y, m.vyska - 1)};
    std::vector<TPoint> cesta;
    if (!m.uvnitr(a) || !m.uvnitr(b) || a.X < lh.X || a.Y < lh.Y || a.X > pd.X || a.Y > pd.Y ||
        b.X < lh.X || b.Y < lh.Y || b.X > pd.X || b.Y > pd.Y)
        return cesta;
    // The box as a grid of its own: its edges stop the steps as the map's edges do.
    const int w = pd.X - lh.X + 1, h = pd.Y - lh.Y + 1;
    TPole vlastni;
    TPole& pole = prace ? *prace : vlastni;
    naplnPole(m, lh, pd, pole);
    TBunkaPole* bunky = pole.bunky.data();
    const TRelaxace<false> relaxace(w, h, m.poplatek, bunky);
    auto mistni = [&](TPoint p) { return uint32_t(size_t(p.Y - lh.Y) * size_t(w) + size_t(p.X - lh.X)); };

    // Never more per pixel of straight distance than the cheapest step of each kind:
    // admissible, so the first time the cheapest bucket reaches b's cost, it is the least.
    const uint32_t nej = m.minCena;
    const double naPixel =
        0.999 * std::min({double(nej), double((nej * NASOBEK[1] + 2048) >> 12) / std::sqrt(2.0),
                          double((2 * nej * NASOBEK[2] + 2048) >> 12) / std::sqrt(5.0)});
    const int bx = b.X - lh.X, by = b.Y - lh.Y;
    // Fields of the whole grid bound the rest too: from the start's field no cell is
    // further from b than b is from that start beyond its own distance, and likewise to the
    // target (the triangle inequality; both stay admissible inside a box). NEDOSAZITELNE:
    // b cannot be reached from the cell at all.
    const bool sMezemi = meze && meze->zeStartu && meze->doCile;
    const size_t cilVMrizce = m.index(b.X, b.Y);
    const int64_t startKB = sMezemi ? meze->zeStartu->vzdalenost(cilVMrizce) : 0;
    const int64_t bKCili = sMezemi ? meze->doCile->vzdalenost(cilVMrizce) : 0;
    auto odhad = [&](int x, int y) -> uint32_t {
        const double dx = x - bx, dy = y - by;
        int64_t h = int64_t(std::sqrt(dx * dx + dy * dy) * naPixel);
        if (sMezemi) {
            const size_t g = m.index(lh.X + x, lh.Y + y);
            const uint32_t kCili = meze->doCile->vzdalenost(g);
            if (kCili == NEDOSAZITELNE) return NEDOSAZITELNE;
            h = std::max({h, startKB - int64_t(meze->zeStartu->vzdalenost(g)), int64_t(kCili) - bKCili});
        }
        return uint32_t(std::min<int64_t>(h, NEDOSAZITELNE - 1));
    };

    const uint32_t start = mistni(a), konec = mistni(b);
    bunky[start].vzdalenost = m.zona[m.index(a.X, a.Y)] ? m.poplatek : 0;
    const uint32_t klic0 = soucet(bunky[start].vzdalenost, odhad(a.X - lh.X, a.Y - lh.Y));
    THlasic hlasic{r, double(w) * double(h)};
    // A cell may be relaxed again when it gets cheaper after its steps were relaxed.
    auto rozvin = [&](uint32_t u, auto& vloz) {
        if (bunky[u].znaky & TBunkaPole::ROZVINUTO) return true;
        bunky[u].znaky |= TBunkaPole::ROZVINUTO;
        if (!hlasic.dal()) return false;
        relaxace.rozsir(u, bunky[u].vzdalenost, vloz);
        return true;
    };

    unsigned posun;
    size_t kosu;
    // A step raises the key by at most its cost and the estimate's fall, itself no more.
    if (TKose::rozmery(nej, 2 * nejdrazsiKrok(m) + 2, posun, kosu)) {
        TKose kose(posun, kosu);
        kose.zacni(klic0);
        kose.vloz(klic0, start);
        auto vloz = [&](uint32_t d, uint32_t v, int x, int y) {
            if (const uint32_t o = odhad(x, y); o != NEDOSAZITELNE) kose.vloz(soucet(d, o), v);
        };
        while (!kose.prazdne()) {
            std::vector<uint32_t>& kos = kose.dalsi();
            if (kose.dolniMez() >= bunky[konec].vzdalenost) break;
            // The bucket may grow while it is emptied: a cell here can make another one here cheaper.
            for (size_t j = 0; j < kos.size(); ++j) {
                if (j + kNapred < kos.size()) relaxace.pripravit(kos[j + kNapred]);
                if (!rozvin(kos[j], vloz)) return cesta;
            }
            kose.vyprazdni(kos);
        }
    } else {
        TRadixHalda halda;
        halda.vloz(klic0, start);
        auto vloz = [&](uint32_t d, uint32_t v, int x, int y) {
            if (const uint32_t o = odhad(x, y); o != NEDOSAZITELNE) halda.vloz(soucet(d, o), v);
        };
        while (!halda.prazdna()) {
            const auto [klic, u] = halda.vyjmi();
            if (klic >= bunky[konec].vzdalenost) break;
            if (!rozvin(u, vloz)) return cesta;
        }
    }
    if (r.zruseno()) return cesta;
    if (bunky[konec].vzdalenost == NEDOSAZITELNE) return cesta;
    if (cena) *cena = bunky[konec].vzdalenost;
    TPoint p = b;
    for (;;) {
        cesta.push_back(p);
        const uint8_t k = bunky[mistni(p)].smer();
        if (k == BEZ_KROKU) break;
        p = {p.X - KROKY[k].dx, p.Y - KROKY[k].dy};
    }
    std::reverse(cesta.begin(), cesta.end());
    return cesta;
}

}  // namespace korvalin
