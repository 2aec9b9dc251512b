// Internals the cost fields and the point-to-point searches share: step prices, bucket
// queues and the relaxation of a cell's sixteen steps.
#pragma once

#include "core/search/mrizka.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace korvalin::vnitrni {

// The walk samples every pixel of a step but the last at the step's length divided by the
// pixel count: a diagonal pixel costs sqrt 2, each of a knight's two sqrt 5 / 2.
// Fixed point with 12 fraction bits.
constexpr uint32_t NASOBEK[3] = {4096, 5793, 4579};

// Relaxed loads and stores of a word another thread reads or writes meanwhile. Builtins,
// not std::atomic_ref: some standard libraries the core is built with lack it.
template <class T>
T nactiSdilene(const T& slovo) {
    return __atomic_load_n(&slovo, __ATOMIC_RELAXED);
}
template <class T>
void ulozSdilene(T& slovo, T hodnota) {
    __atomic_store_n(&slovo, hodnota, __ATOMIC_RELAXED);
}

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

inline uint32_t soucet(uint32_t a, uint32_t b) {
    const uint64_t s = uint64_t(a) + b;
    return s >= NEDOSAZITELNE ? NEDOSAZITELNE - 1 : uint32_t(s);
}

constexpr uint32_t HLASENI = 1u << 16;  // cells between progress reports and cancel checks
constexpr size_t kNapred = 16;          // bucket entries fetched ahead

// Buckets no wider than the cheapest step: a cost field's exactly as wide, an A* search's
// rounded down to a power of two. For a cost field every distance in the lowest nonempty
// bucket is final, so a bucket is emptied in any order and with no sorting; for A* a cell
// may come back to the bucket being emptied. Circular, with room for the dearest step.
class TKose {
public:
    // sirka: the keys one bucket holds.
    TKose(uint32_t sirka, size_t pocet)
        : sirka_(sirka), posun_(unsigned(__builtin_ctz(sirka))), mocnina_((sirka & (sirka - 1)) == 0) {
        size_t n = 1;
        while (n < pocet) n <<= 1;
        kose_.resize(n);
        maska_ = n - 1;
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
    // The same for a cost field. Every step costs the cheapest one at least, so no step
    // from the lowest bucket leads back into it: half as many buckets as a power of two
    // gives where that step is 1000 units, and half as many meetings of the threads.
    static bool rozmeryPole(uint32_t nejlevnejsi, uint64_t nejdrazsi, uint32_t& sirka, size_t& pocet) {
        sirka = std::max(1u, nejlevnejsi);
        const uint64_t n = nejdrazsi / sirka + 2;
        pocet = size_t(n);
        return n <= (1u << 16);
    }
    void vloz(uint32_t klic, uint32_t bunka) {
        // A cell never goes below the bucket being emptied.
        const uint64_t kos = std::max<uint64_t>(index(klic), aktualni_);
        kose_[kos & maska_].push_back(bunka);
        ++pocet_;
    }
    bool prazdne() const { return pocet_ == 0; }
    // The lowest nonempty bucket; the caller empties it with vyprazdni.
    std::vector<uint32_t>& dalsi() {
        while (kose_[aktualni_ & maska_].empty()) ++aktualni_;
        return kose_[aktualni_ & maska_];
    }
    // The lowest key the bucket being emptied may hold.
    uint64_t dolniMez() const { return aktualni_ * sirka_; }
    void vyprazdni(std::vector<uint32_t>& kos) {
        pocet_ -= kos.size();
        kos.clear();
        ++aktualni_;
    }
    void zacni(uint32_t klic) { aktualni_ = index(klic); }

private:
    // A shift where the width is a power of two, as an A* search's always is.
    uint32_t index(uint32_t klic) const { return mocnina_ ? klic >> posun_ : klic / sirka_; }
    uint32_t sirka_;
    unsigned posun_;
    bool mocnina_;
    std::vector<std::vector<uint32_t>> kose_;
    size_t maska_;  // buckets - 1, a power of two less one
    uint64_t aktualni_ = 0;
    size_t pocet_ = 0;
};

// The dearest single step of the grid: a knight's move over two of its dearest cells
// entering two zones.
inline uint64_t nejdrazsiKrok(const TMrizka& m) {
    return ((2 * uint64_t(m.maxCena) * NASOBEK[2] + 2048) >> 12) + 2 * uint64_t(m.poplatek);
}

// A bit per 8 x 8 cells of a box: whether a search has reached any of them. One thread
// writes it while another reads it; small enough to stay in the cache, where a bit per
// cell would not.
class TOblasti {
public:
    TOblasti(int w, int h) : naRadek_((w + 7) >> 3), bity_((size_t(naRadek_) * size_t((h + 7) >> 3) + 63) / 64) {}
    bool je(int x, int y) const {
        const size_t i = index(x, y);
        return nactiSdilene(bity_[i >> 6]) >> (i & 63) & 1;
    }
    // By the thread that writes, so no read-modify-write is needed.
    void oznac(int x, int y) {
        const size_t i = index(x, y);
        const uint64_t w = nactiSdilene(bity_[i >> 6]), bit = uint64_t(1) << (i & 63);
        if (!(w & bit)) ulozSdilene(bity_[i >> 6], w | bit);
    }

private:
    size_t index(int x, int y) const { return size_t(y >> 3) * size_t(naRadek_) + size_t(x >> 3); }
    int naRadek_;
    std::vector<uint64_t> bity_;
};

// Relaxing the steps of a rectangle of cells (the whole grid or a box of it), kept as
// TBunkaPole row by row. kCili: the steps run towards the source (a field to the target).
// kSdilene: another thread reads the distances meanwhile, and oblasti tells it where
// there are any.
template <bool kCili, bool kSdilene = false>
struct TRelaxace {
    int sirka, vyska;
    uint32_t poplatek;
    TBunkaPole* p;
    TOblasti* oblasti = nullptr;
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

    // Marks cell u taken up; false when it already was since it last got cheaper.
    bool vezmi(uint32_t u) {
        if (p[u].znaky & TBunkaPole::ROZVINUTO) return false;
        p[u].znaky |= TBunkaPole::ROZVINUTO;
        return true;
    }

    // Relaxes every step out of cell u at cost d; vloz(cost, cell, x, y) takes each improved one.
    template <class TVloz>
    void rozsir(uint32_t u, uint32_t d, TVloz&& vloz) {
        int x, y;
        bod(u, x, y);
        const bool okraj = x < 2 || y < 2 || x >= sirka - 2 || y >= vyska - 2;
        const TBunkaPole bu = p[u];
        // Unrolled, each step's offsets and price factors are constants (a fifth faster).
#pragma GCC unroll 16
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
                if constexpr (kSdilene) {
                    if (bv.vzdalenost == NEDOSAZITELNE) oblasti->oznac(nx, ny);
                    ulozSdilene(bv.vzdalenost, nd);
                } else {
                    bv.vzdalenost = nd;
                }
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

// Copies the rectangle [lh, pd] of the grid into cells of a field, none reached yet. The
// zones marked in zaplacene (by number) are paid already: they charge no fee.
void naplnPole(const TMrizka& m, TPoint lh, TPoint pd, TPracePole& pole, const TZaplacene* zaplacene = nullptr);

// The same for pocet cells of a row from grid cell i on, into b.
void naplnRadek(const TMrizka& m, size_t i, size_t pocet, TBunkaPole* b, const TZaplacene* zaplacene);

// A box's cells copied from the grid only in the tiles around the cells a search takes up:
// a leg's search sees a small part of its box, and filling all of it cost more than the
// search itself.
class TDlazdice {
public:
    TDlazdice(const TMrizka& m, TPoint lh, TPoint pd, TPracePole& pole, const TZaplacene* zaplacene)
        : m_(m), lh_(lh), w_(pd.X - lh.X + 1), h_(pd.Y - lh.Y + 1), naRadek_((w_ + kStrana - 1) / kStrana),
          pole_(pole), zaplacene_(zaplacene) {
        // Emptied first: a larger box needs none of the old cells moved.
        pole.bunky.clear();
        pole.bunky.resize(size_t(w_) * size_t(h_));
        pole.dlazdice.assign(size_t(naRadek_) * size_t((h_ + kStrana - 1) / kStrana), 0);
    }
    // Fills the tiles within a knight's move of cell (x, y) of the box: all a step from it reads.
    void okoli(int x, int y) {
        const int x0 = std::max(x - 2, 0) / kStrana, x1 = std::min(x + 2, w_ - 1) / kStrana;
        const int y0 = std::max(y - 2, 0) / kStrana, y1 = std::min(y + 2, h_ - 1) / kStrana;
        for (int ty = y0; ty <= y1; ++ty)
            for (int tx = x0; tx <= x1; ++tx)
                if (!pole_.dlazdice[size_t(ty) * size_t(naRadek_) + size_t(tx)]) vypln(tx, ty);
    }

private:
    static constexpr int kStrana = 16;
    void vypln(int tx, int ty) {
        pole_.dlazdice[size_t(ty) * size_t(naRadek_) + size_t(tx)] = 1;
        const int x = tx * kStrana, sirka = std::min(kStrana, w_ - x);
        for (int y = ty * kStrana; y < std::min((ty + 1) * kStrana, h_); ++y)
            naplnRadek(m_, m_.index(lh_.X + x, lh_.Y + y), size_t(sirka),
                       pole_.bunky.data() + size_t(y) * size_t(w_) + size_t(x), zaplacene_);
    }
    const TMrizka& m_;
    TPoint lh_;
    int w_, h_, naRadek_;
    TPracePole& pole_;
    const TZaplacene* zaplacene_;
};

// Appends the pixels from cell p of a field over the rectangle from lh, w cells wide, along
// its steps back to the source, p first.
void kZdroji(const TBunkaPole* bunky, int w, TPoint lh, TPoint p, std::vector<TPoint>& cesta);

}  // namespace korvalin::vnitrni
