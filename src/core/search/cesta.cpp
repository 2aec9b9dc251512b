// Point-to-point searches over the grid: A* from one end, or from both ends at once.
#include "core/search/mrizka.h"
#include "core/search/relaxace.h"
#include "core/search/soubezne.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <latch>
#include <thread>

namespace korvalin {

using namespace vnitrni;

namespace {

// The fewest units any route can cost over an offset: the cheapest mix of the sixteen steps
// covering it, each priced at the grid's cheapest cell. Each face of the steps' polygon
// weighs the longer and the shorter side of the offset; no step undercuts a face, so the
// estimate never rises by more than a step costs, and it is whole units with no rounding.
class TVzdusnou {
public:
    explicit TVzdusnou(const TMrizka& m) {
        const int64_t s = m.minCena;
        const int64_t d = (s * NASOBEK[1] + 2048) >> 12, k = (2 * s * NASOBEK[2] + 2048) >> 12;
        int n = 0;
        auto stena = [&](int64_t delsi, int64_t kratsi) {
            if (kratsi >= 0 && delsi >= kratsi && delsi <= s && delsi + kratsi <= d && 2 * delsi + kratsi <= k)
                steny_[n++] = {delsi, kratsi};
        };
        stena(s, k - 2 * s);        // between a straight step and a knight's move
        stena(k - d, 2 * d - k);    // between a knight's move and a diagonal
        stena(std::min({s, d, k / 2}), 0);  // always holds
        for (; n < 3; ++n) steny_[n] = {0, 0};
    }
    int64_t operator()(int dx, int dy) const {
        int64_t a = std::abs(dx), b = std::abs(dy);
        if (a < b) std::swap(a, b);
        return std::max({steny_[0].first * a + steny_[0].second * b,
                         steny_[1].first * a + steny_[1].second * b,
                         steny_[2].first * a + steny_[2].second * b});
    }

private:
    std::pair<int64_t, int64_t> steny_[3];
};

// The box [lh, pd] clipped to the grid; false when a or b lies outside it.
bool vymezBox(const TMrizka& m, TPoint a, TPoint b, TPoint& lh, TPoint& pd) {
    lh = {std::max(lh.X, 0), std::max(lh.Y, 0)};
    pd = {std::min(pd.X, m.sirka - 1), std::min(pd.Y, m.vyska - 1)};
    auto uvnitr = [&](TPoint p) { return p.X >= lh.X && p.Y >= lh.Y && p.X <= pd.X && p.Y <= pd.Y; };
    return m.uvnitr(a) && m.uvnitr(b) && uvnitr(a) && uvnitr(b);
}

// The buckets of a search keyed by cost plus an estimate: a step raises the key by at most
// its cost and the estimate's fall, itself no more. False for a map whose fees dwarf a step.
bool koseSOdhadem(const TMrizka& m, unsigned& posun, size_t& kosu) {
    return TKose::rozmery(m.minCena, 2 * nejdrazsiKrok(m) + 2, posun, kosu);
}

// What the two sides of a search from both ends share.
struct TSetkani {
    static constexpr uint64_t ZADNE = UINT64_MAX;
    static constexpr uint64_t SKONCILA = uint64_t(1) << 62;  // the bound of a side that stopped
    std::atomic<uint64_t> nejlepsi{ZADNE};  // units << 32 | cell of the cheapest route seen
    std::atomic<uint64_t> mez[2] = {0, 0};  // no key a side still holds is lower
    std::atomic<bool> selhala{false};      // a side failed: both stop
    void nabidni(uint32_t cena, uint32_t bunka) {
        const uint64_t nove = uint64_t(cena) << 32 | bunka;
        uint64_t stare = nejlepsi.load(std::memory_order_relaxed);
        while (nove < stare && !nejlepsi.compare_exchange_weak(stare, nove, std::memory_order_relaxed)) {
        }
    }
};

// One side of the search from both ends: a search from its own end keyed by the cost plus
// half the difference of the estimates to the other end and from its own, so both sides
// stay exact while neither looks further than half the way (the two halves sum to a
// constant, D). Every cell it takes up it also looks up on the other side: the cheapest
// sum seen is the cheapest route once the two lowest keys together reach it plus D.
struct TStrana {
    const TMrizka& m;
    TPoint lh, pd;
    TPoint zdroj, druhyKonec;  // in the box
    uint32_t pocatek;          // units at its own end
    const TVzdusnou& vzdusnou;
    uint64_t d;                // the estimate from end to end
    TSetkani& setkani;
    int ja;
    std::latch& pripraveno;

    template <bool kCili>
    bool hledej(TPracePole& vlastni, TOblasti& moje, TPracePole& druhe, const TOblasti& jejichOblasti,
                const TRizeni& r) {
        naplnPole(m, lh, pd, vlastni);
        const int w = pd.X - lh.X + 1, h = pd.Y - lh.Y + 1;
        const uint32_t z = uint32_t(size_t(zdroj.Y) * size_t(w) + size_t(zdroj.X));
        vlastni.bunky.data()[z].vzdalenost = pocatek;
        moje.oznac(zdroj.X, zdroj.Y);
        pripraveno.arrive_and_wait();

        TBunkaPole* bunky = vlastni.bunky.data();
        TBunkaPole* jejich = druhe.bunky.data();
        TRelaxace<kCili, true> relaxace(w, h, m.poplatek, bunky);
        relaxace.oblasti = &moje;
        auto potencial = [&](int x, int y) {
            const int64_t p = vzdusnou(x - druhyKonec.X, y - druhyKonec.Y) - vzdusnou(x - zdroj.X, y - zdroj.Y);
            return (p + int64_t(d)) >> 1;
        };
        unsigned posun;
        size_t kosu;
        koseSOdhadem(m, posun, kosu);
        TKose kose(1u << posun, kosu);
        const uint32_t klic0 = soucet(pocatek, uint32_t(potencial(zdroj.X, zdroj.Y)));
        kose.zacni(klic0);
        kose.vloz(klic0, z);
        auto vloz = [&](uint32_t g, uint32_t v, int x, int y) { kose.vloz(soucet(g, uint32_t(potencial(x, y))), v); };
        THlasic hlasic{r, double(w) * double(h) / 2};

        constexpr size_t kDavka = 32;
        uint32_t vzate[kDavka];
        bool dobehla = true;
        while (!kose.prazdne() && dobehla && !setkani.selhala.load(std::memory_order_relaxed)) {
            std::vector<uint32_t>& kos = kose.dalsi();
            const uint64_t mez = kose.dolniMez();
            setkani.mez[ja].store(mez, std::memory_order_relaxed);
            const uint64_t nejlepsi = setkani.nejlepsi.load(std::memory_order_relaxed);
            if (nejlepsi != TSetkani::ZADNE &&
                mez + setkani.mez[1 - ja].load(std::memory_order_relaxed) > (nejlepsi >> 32) + d)
                break;
            for (size_t j = 0; j < kos.size() && dobehla;) {
                size_t n = 0;
                for (; j < kos.size() && n < kDavka; ++j) {
                    if (j + kNapred < kos.size()) relaxace.pripravit(kos[j + kNapred]);
                    const uint32_t u = kos[j];
                    if (!relaxace.vezmi(u)) continue;
                    if (!hlasic.dal()) {
                        dobehla = false;
                        break;
                    }
                    relaxace.rozsir(u, bunky[u].vzdalenost, vloz);
                    vzate[n++] = u;
                }
                // Our new costs are seen before we read theirs, and theirs before they read
                // ours: of two neighbours on the cheapest route, taken up one by each side,
                // at least one side sees the other's cost.
                std::atomic_thread_fence(std::memory_order_seq_cst);
                // Their small map of where they have been spares a look at their cells
                // where they never were.
                for (size_t i = 0; i < n; ++i) {
                    const uint32_t u = vzate[i];
                    int x, y;
                    relaxace.bod(u, x, y);
                    if (!jejichOblasti.je(x, y)) continue;
                    const uint32_t o = nactiSdilene(jejich[u].vzdalenost);
                    if (o != NEDOSAZITELNE) setkani.nabidni(soucet(bunky[u].vzdalenost, o), u);
                }
            }
            if (dobehla) kose.vyprazdni(kos);
        }
        setkani.mez[ja].store(TSetkani::SKONCILA, std::memory_order_relaxed);
        return dobehla;
    }
};

// The search from both ends in the box, already clipped; the grid has buckets.
std::vector<TPoint> obousmerne(const TMrizka& m, TPoint a, TPoint b, TPoint lh, TPoint pd,
                               const TRizeni& r, uint32_t* cena, TPraceObousmerne* prace) {
    std::vector<TPoint> cesta;

    const int w = pd.X - lh.X + 1;
    const TPoint ma{a.X - lh.X, a.Y - lh.Y}, mb{b.X - lh.X, b.Y - lh.Y};
    const TVzdusnou vzdusnou(m);
    const uint64_t d = uint64_t(vzdusnou(mb.X - ma.X, mb.Y - ma.Y));
    TSetkani setkani;
    std::latch pripraveno(2);
    // Allocated here, so a shortage throws in the caller; each side writes its own.
    TPraceObousmerne vlastni;
    TPracePole& tam = prace ? prace->tam : vlastni.tam;
    TPracePole& zpet = prace ? prace->zpet : vlastni.zpet;
    tam.bunky.resize(size_t(w) * size_t(pd.Y - lh.Y + 1));
    zpet.bunky.resize(tam.bunky.size());
    // Where each side has been: the other side looks here first.
    TOblasti oblastiTam(w, pd.Y - lh.Y + 1), oblastiZpet(w, pd.Y - lh.Y + 1);
    TStrana zeStartu{m, lh, pd, ma, mb, m.zona(m.index(a.X, a.Y)) ? m.poplatek : 0, vzdusnou, d, setkani, 0, pripraveno};
    TStrana doCile{m, lh, pd, mb, ma, 0, vzdusnou, d, setkani, 1, pripraveno};
    // Only one side reports progress; both look at the cancel flag.
    const TRizeni jenZrusit{r.zrusit, {}};
    bool hotovoTam = false, hotovoZpet = false;
    // A side that fails stops the other too.
    auto nebo = [&](auto&& strana) {
        try {
            strana();
        } catch (...) {
            setkani.selhala = true;
            throw;
        }
    };
    naObouJadrech([&] { nebo([&] { hotovoTam = zeStartu.hledej<false>(tam, oblastiTam, zpet, oblastiZpet, r); }); },
                  [&] { nebo([&] { hotovoZpet = doCile.hledej<true>(zpet, oblastiZpet, tam, oblastiTam, jenZrusit); }); });
    const uint64_t nejlepsi = setkani.nejlepsi.load();
    if (!hotovoTam || !hotovoZpet || r.zruseno() || nejlepsi == TSetkani::ZADNE) return cesta;

    const uint32_t setkaniV = uint32_t(nejlepsi);
    const TPoint p{lh.X + int(setkaniV % uint32_t(w)), lh.Y + int(setkaniV / uint32_t(w))};
    kZdroji(tam.bunky.data(), w, lh, p, cesta);
    std::reverse(cesta.begin(), cesta.end());
    cesta.pop_back();
    kZdroji(zpet.bunky.data(), w, lh, p, cesta);
    if (cena) *cena = uint32_t(nejlepsi >> 32);
    return cesta;
}

// A* from a to b in the box, already clipped. It gives up (no path) once no route dearer
// than nejvys is left to find: up to there it is the same search.
std::vector<TPoint> jednosmerne(const TMrizka& m, TPoint a, TPoint b, TPoint lh, TPoint pd,
                                const TRizeni& r, uint32_t* cena, TPracePole* prace, const TMeze* meze,
                                const TZaplacene* zaplacene = nullptr, uint64_t nejvys = UINT64_MAX) {
    std::vector<TPoint> cesta;
    // The box as a grid of its own: its edges stop the steps as the map's edges do.
    const int w = pd.X - lh.X + 1, h = pd.Y - lh.Y + 1;
    TPracePole vlastni;
    TPracePole& pole = prace ? *prace : vlastni;
    TDlazdice dlazdice(m, lh, pd, pole, zaplacene);
    dlazdice.okoli(a.X - lh.X, a.Y - lh.Y);
    dlazdice.okoli(b.X - lh.X, b.Y - lh.Y);
    TBunkaPole* bunky = pole.bunky.data();
    TRelaxace<false> relaxace(w, h, m.poplatek, bunky);
    auto mistni = [&](TPoint p) { return uint32_t(size_t(p.Y - lh.Y) * size_t(w) + size_t(p.X - lh.X)); };

    // Never more than the cheapest steps over the offset: admissible, so the first time the
    // cheapest bucket reaches b's cost, it is the least.
    const TVzdusnou vzdusnou(m);
    const int bx = b.X - lh.X, by = b.Y - lh.Y;
    // Fields of the whole grid bound the rest too: from the start's field no cell is
    // further from b than b is from that start beyond its own distance, and likewise to the
    // target (the triangle inequality; both stay admissible inside a box). NEDOSAZITELNE:
    // b cannot be reached from the cell at all.
    const bool sMezemi = meze && meze->zeStartu && meze->doCile;
    const size_t cilVMrizce = m.index(b.X, b.Y);
    const int64_t startKB = sMezemi ? meze->zeStartu->vzdalenost(cilVMrizce) : 0;
    const int64_t bKCili = sMezemi ? meze->doCile->vzdalenost(cilVMrizce) : 0;
    // A route to b from outside b's zone pays its fee on the way in (unless it is paid),
    // beyond its steps; the fields' bounds hold the fees already.
    const uint16_t zonaCile = bunky[mistni(b)].zona();
    auto odhad = [&](int x, int y) -> uint32_t {
        int64_t h = vzdusnou(x - bx, y - by);
        if (zonaCile && bunky[size_t(y) * size_t(w) + size_t(x)].zona() != zonaCile) h += m.poplatek;
        if (sMezemi) {
            const size_t g = m.index(lh.X + x, lh.Y + y);
            const uint32_t kCili = meze->doCile->vzdalenost(g);
            if (kCili == NEDOSAZITELNE) return NEDOSAZITELNE;
            h = std::max({h, startKB - int64_t(meze->zeStartu->vzdalenost(g)), int64_t(kCili) - bKCili});
        }
        return uint32_t(std::min<int64_t>(h, NEDOSAZITELNE - 1));
    };

    const uint32_t start = mistni(a), konec = mistni(b);
    // The zone of a, as the field holds it: 0 when none or paid already.
    bunky[start].vzdalenost = bunky[start].zona() ? m.poplatek : 0;
    const uint32_t klic0 = soucet(bunky[start].vzdalenost, odhad(a.X - lh.X, a.Y - lh.Y));
    THlasic hlasic{r, double(w) * double(h)};
    // A cell may be relaxed again when it gets cheaper after its steps were relaxed.
    auto rozvin = [&](uint32_t u, auto& vloz) {
        if (!relaxace.vezmi(u)) return true;
        if (!hlasic.dal()) return false;
        int x, y;
        relaxace.bod(u, x, y);
        dlazdice.okoli(x, y);
        relaxace.rozsir(u, bunky[u].vzdalenost, vloz);
        return true;
    };

    unsigned posun;
    size_t kosu;
    if (koseSOdhadem(m, posun, kosu)) {
        TKose kose(1u << posun, kosu);
        kose.zacni(klic0);
        kose.vloz(klic0, start);
        auto vloz = [&](uint32_t d, uint32_t v, int x, int y) {
            if (const uint32_t o = odhad(x, y); o != NEDOSAZITELNE) kose.vloz(soucet(d, o), v);
        };
        while (!kose.prazdne()) {
            std::vector<uint32_t>& kos = kose.dalsi();
            if (kose.dolniMez() >= bunky[konec].vzdalenost || kose.dolniMez() > nejvys) break;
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
            if (klic >= bunky[konec].vzdalenost || klic > nejvys) break;
            if (!rozvin(u, vloz)) return cesta;
        }
    }
    if (r.zruseno()) return cesta;
    if (bunky[konec].vzdalenost == NEDOSAZITELNE || bunky[konec].vzdalenost > nejvys) return cesta;
    if (cena) *cena = bunky[konec].vzdalenost;
    kZdroji(bunky, w, lh, b, cesta);
    std::reverse(cesta.begin(), cesta.end());
    return cesta;
}

// Buckets suit the search from both ends; a map whose fees dwarf a step has none.
bool sKosi(const TMrizka& m) {
    unsigned posun;
    size_t kosu;
    return koseSOdhadem(m, posun, kosu);
}

}  // namespace

std::vector<TPoint> hledejCestu(const TMrizka& m, TPoint a, TPoint b, TPoint lh, TPoint pd,
                                const TRizeni& r, uint32_t* cena, TPracePole* prace, const TMeze* meze) {
    if (!vymezBox(m, a, b, lh, pd)) return {};
    // Alone on a large box, a search from both ends uses both cores and looks at fewer cells.
    const size_t bunek = size_t(pd.X - lh.X + 1) * size_t(pd.Y - lh.Y + 1);
    if (!prace && !meze && bunek >= (size_t(1) << 18) && std::thread::hardware_concurrency() > 1 && sKosi(m))
        return obousmerne(m, a, b, lh, pd, r, cena, nullptr);
    return jednosmerne(m, a, b, lh, pd, r, cena, prace, meze);
}

std::vector<TPoint> hledejUsek(const TMrizka& m, TPoint a, TPoint b, const TRizeni& r, uint32_t* cena,
                               TPracePole* prace, const TMeze* meze, const TZaplacene* zaplacene) {
    if (!m.uvnitr(a) || !m.uvnitr(b)) return {};
    if (zaplacene && std::find(zaplacene->begin(), zaplacene->end(), true) != zaplacene->end()) meze = nullptr;
    const bool sMezemi = meze && meze->zeStartu && meze->doCile;
    const TVzdusnou vzdusnou(m);
    auto zona = [&](TPoint p) -> uint16_t {
        const uint16_t z = m.zona(m.index(p.X, p.Y));
        return zaplacene && z < zaplacene->size() && (*zaplacene)[z] ? 0 : z;
    };
    const uint16_t zonaA = zona(a), zonaB = zona(b);
    // The least a route from a to b through cell (x, y) can cost: the estimates of both
    // halves (with the fee of each zone a half must enter), and the triangle inequality on
    // the whole grid's fields.
    auto pres = [&](int x, int y) -> int64_t {
        int64_t doG = vzdusnou(x - a.X, y - a.Y), zG = vzdusnou(b.X - x, b.Y - y);
        const uint16_t zonaG = zona({x, y});
        if (zonaG && zonaG != zonaA) doG += m.poplatek;
        if (zonaB && zonaB != zonaG) zG += m.poplatek;
        if (sMezemi) {
            auto s = [&](TPoint p) { return int64_t(meze->zeStartu->vzdalenost(m.index(p.X, p.Y))); };
            auto c = [&](TPoint p) { return int64_t(meze->doCile->vzdalenost(m.index(p.X, p.Y))); };
            const int64_t sg = s({x, y}), cg = c({x, y});
            // Out of reach of the start or of the target: out of reach of the leg too.
            if (sg == NEDOSAZITELNE || cg == NEDOSAZITELNE) return INT64_MAX;
            doG = std::max({doG, sg - s(a), c(a) - cg});
            zG = std::max({zG, s(b) - sg, cg - c(b)});
        }
        return doG + zG;
    };
    int okraj = std::max(32, (std::abs(a.X - b.X) + std::abs(a.Y - b.Y)) / 8);
    for (;;) {
        TPoint lh{std::min(a.X, b.X) - okraj, std::min(a.Y, b.Y) - okraj};
        TPoint pd{std::max(a.X, b.X) + okraj, std::max(a.Y, b.Y) + okraj};
        vymezBox(m, a, b, lh, pd);
        const bool celaMrizka = lh.X == 0 && lh.Y == 0 && pd.X == m.sirka - 1 && pd.Y == m.vyska - 1;
        // A route leaving the box first lands within a knight's move of its edge.
        int64_t venku = INT64_MAX;
        for (int y = lh.Y - 2; y <= pd.Y + 2 && !celaMrizka; ++y) {
            if (y < 0 || y >= m.vyska) continue;
            const bool radekVen = y < lh.Y || y > pd.Y;
            // Down the box's sides every row is another cache line: asked for rows ahead.
            if (const int y2 = y + 16; !radekVen && y2 <= pd.Y)
                for (const int x : {lh.X - 2, pd.X + 1}) {
                    if (x < 0 || x + 1 >= m.sirka) continue;
                    const size_t i = m.index(x, y2);
                    __builtin_prefetch(&m.bunky[i]);
                    if (sMezemi) {
                        __builtin_prefetch(&meze->zeStartu->vzdalenosti[i]);
                        __builtin_prefetch(&meze->doCile->vzdalenosti[i]);
                    }
                }
            for (int x = lh.X - 2; x <= pd.X + 2; ++x) {
                if (x < 0 || x >= m.sirka) continue;
                if (!radekVen && x >= lh.X && x <= pd.X) x = pd.X + 1;
                if (x >= m.sirka) break;
                if (m.cena(m.index(x, y)) != 0) venku = std::min(venku, pres(x, y));
            }
        }
        // A route dearer than the way out is of no use in this box: the search stops there.
        uint32_t u = NEDOSAZITELNE;
        std::vector<TPoint> cesta =
            jednosmerne(m, a, b, lh, pd, r, &u, prace, meze, zaplacene, celaMrizka ? UINT64_MAX : uint64_t(venku));
        if (r.zruseno()) return {};
        if (cesta.empty()) u = NEDOSAZITELNE;
        if (celaMrizka || venku >= int64_t(u)) {
            if (cena && !cesta.empty()) *cena = u;
            return cesta;
        }
        okraj *= 2;
    }
}

std::vector<TPoint> hledejObousmerne(const TMrizka& m, TPoint a, TPoint b, TPoint lh, TPoint pd,
                                     const TRizeni& r, uint32_t* cena, TPraceObousmerne* prace) {
    if (!vymezBox(m, a, b, lh, pd)) return {};
    if (!sKosi(m)) return jednosmerne(m, a, b, lh, pd, r, cena, prace ? &prace->tam : nullptr, nullptr);
    return obousmerne(m, a, b, lh, pd, r, cena, prace);
}

}  // namespace korvalin
