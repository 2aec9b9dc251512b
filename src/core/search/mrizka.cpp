#include "mrizka.h"

#include "core/model/cenovamapa.h"
#include "core/model/profil.h"
#include "core/search/relaxace.h"
#include "core/search/soubezne.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <type_traits>

namespace korvalin {

const TKrok KROKY[16] = {{1, 0},  {-1, 0}, {0, 1},  {0, -1}, {1, 1},   {1, -1},  {-1, 1},  {-1, -1},
                         {2, 1},  {2, -1}, {-2, 1}, {-2, -1}, {1, 2},  {1, -2},  {-1, 2},  {-1, -2}};

using namespace vnitrni;

TMrizka vytvorMrizku(const TCenovaMapa& mapa, const TProfil& p, const std::vector<TPoint>& otevrene,
                     bool soubezne) {
    TMrizka m;
    vytvorMrizku(m, mapa, p, otevrene, soubezne);
    return m;
}

void vytvorMrizku(TMrizka& m, const TCenovaMapa& mapa, const TProfil& p, const std::vector<TPoint>& otevrene,
                  bool soubezne) {
    m.sirka = mapa.HROZMER + 1;
    m.vyska = mapa.VROZMER + 1;
    const size_t n = size_t(m.sirka) * size_t(m.vyska);
    m.bunky.resize(n);
    m.poplatek = 0;
    m.jednotek = 0;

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
    auto cenaBunky = [&](const TCENREC& c) -> uint16_t {
        if (m.jednotek <= 0) return 1;
        const double zaKm = p.CENADELKA + p.CENAREKY * c.REKA + p.CENATEREN * stupen(c.FTP) +
                            p.CENAENVIRO * stupen(c.ENP);
        return uint16_t(std::clamp(std::round(kmNaPixel * zaKm * m.jednotek), 1.0, 65535.0));
    };
    // A cell's price hangs on its river bit and two grades alone: priced once per kind.
    constexpr unsigned kDruh = TCenovaMapa::SH_ENP, kDruhu = 1u << (TCenovaMapa::SH_ZKZC - kDruh);
    std::array<uint16_t, kDruhu> podleDruhu;
    for (unsigned d = 0; d < kDruhu; ++d) podleDruhu[d] = cenaBunky(TCenovaMapa::unpack(uint64_t(d) << kDruh));
    const uint16_t prazdna =
        m.jednotek > 0 ? uint16_t(std::max(1.0, std::round(kmNaPixel * p.CENADELKA * m.jednotek))) : 1;

    struct TCast {
        uint16_t nejmensi = UINT16_MAX, nejvyssi = 0;
        bool centra = false;
    };
    // Called piece by piece and out of line, for the reason projdiKos gives. Everything the
    // loop reads lives in locals: stored through pointers, it would be read back from
    // memory at every cell, as a price written may alias any of it.
    auto kus = [&](size_t od, size_t do_, TCast& cast) __attribute__((noinline)) {
        const std::array<uint16_t, kDruhu> druhy = podleDruhu;
        const uint16_t prazdnaCena = prazdna;
        uint32_t* const bunky = m.bunky.data();
        uint16_t nejmensi = cast.nejmensi, nejvyssi = cast.nejvyssi;
        bool centra = cast.centra;
        for (size_t i = od; i < do_; ++i) {
            const uint64_t v = mapa.raw(i);
            const uint16_t cena = v == 0 ? prazdnaCena : druhy[(v >> kDruh) & (kDruhu - 1)];
            nejmensi = std::min(nejmensi, cena);
            nejvyssi = std::max(nejvyssi, cena);
            const uint16_t zona = uint16_t(v >> TCenovaMapa::SH_PLPM & 0x1ff);
            const bool centrum = v >> TCenovaMapa::SH_ZKZC & 1;
            bunky[i] = TMrizka::slovo(centrum ? 0 : cena, zona);
            centra |= centrum;
        }
        cast.nejmensi = nejmensi;
        cast.nejvyssi = nejvyssi;
        cast.centra = centra;
    };
    TCast prvni, druha;
    auto projdi = [&](size_t od, size_t do_, TCast& cast) {
        for (size_t i = od; i < do_; i += size_t(1) << 16) kus(i, std::min(do_, i + (size_t(1) << 16)), cast);
    };
    if (soubezne) naObouJadrech([&] { projdi(0, n / 2, prvni); }, [&] { projdi(n / 2, n, druha); });
    else projdi(0, n, prvni);
    const uint16_t nejmensi = std::min(prvni.nejmensi, druha.nejmensi);
    const uint16_t nejvyssiCena = std::max(prvni.nejvyssi, druha.nejvyssi);
    const bool centra = prvni.centra || druha.centra;
    m.minCena = nejmensi == UINT16_MAX ? 1 : nejmensi;
    m.maxCena = std::max(m.minCena, nejvyssiCena);
    if (!centra) return;

    // A start or target inside a centre may leave it: open the centre cells joined to it.
    std::vector<size_t> fronta;
    for (TPoint b : otevrene) {
        if (!m.uvnitr(b)) continue;
        const size_t i = m.index(b.X, b.Y);
        if (m.cena(i) == 0 && TCenovaMapa::unpack(mapa.raw(i)).ZKZC) fronta.push_back(i);
    }
    auto otevri = [&](size_t i) { m.nastavCenu(i, cenaBunky(TCenovaMapa::unpack(mapa.raw(i)))); };
    for (size_t f = 0; f < fronta.size(); ++f) {
        const size_t i = fronta[f];
        if (m.cena(i) != 0) continue;
        otevri(i);
        const TPoint b = m.bod(i);
        for (int k = 0; k < 4; ++k) {
            const TPoint s{b.X + KROKY[k].dx, b.Y + KROKY[k].dy};
            if (!m.uvnitr(s)) continue;
            const size_t j = m.index(s.X, s.Y);
            if (m.cena(j) == 0 && TCenovaMapa::unpack(mapa.raw(j)).ZKZC) fronta.push_back(j);
        }
    }
}

namespace {

// Steps over the grid itself, as TRelaxace prices them over a box's cells. kZaplacene: some
// zone is paid already (a field with none reads the zones as they lie).
template <bool kCili, bool kZaplacene = true>
struct TKrokyMrizky {
    // A plain pointer, held in a register through the hot loop.
    const uint32_t* bunky;
    uint32_t poplatek;
    const TZaplacene& zaplacene;
    const bool nekteraZaplacena;
    ptrdiff_t krok[16], pres[16];

    TKrokyMrizky(const TMrizka& m, const TZaplacene& z)
        : bunky(m.bunky.data()), poplatek(m.poplatek), zaplacene(z),
          nekteraZaplacena(std::find(z.begin(), z.end(), true) != z.end()) {
        for (int k = 0; k < 16; ++k) {
            krok[k] = KROKY[k].dy * ptrdiff_t(m.sirka) + KROKY[k].dx;
            pres[k] = (KROKY[k].dy > 0 ? 1 : -1) * ptrdiff_t(m.sirka) + (KROKY[k].dx > 0 ? 1 : -1);
            if (kCili) pres[k] = -pres[k];
        }
    }
    static uint16_t cena(uint32_t slovo) { return uint16_t(slovo); }
    // The zone of a cell's word; 0 where it is paid already.
    uint16_t zona(uint32_t slovo) const {
        const uint16_t z = uint16_t(slovo >> 16);
        if constexpr (!kZaplacene) return z;
        return nekteraZaplacena && z < zaplacene.size() && zaplacene[z] ? 0 : z;
    }
    // Units of step k from field cell u (price cu, zone zu) to v = u + krok[k] (towards the
    // target the route runs from v to u); NEDOSAZITELNE where v or the pixel a knight's move
    // samples is closed.
    uint32_t cena(size_t u, uint16_t cu, uint16_t zu, size_t v, int k) const {
        const uint32_t bv = bunky[v];
        const uint16_t cv = cena(bv);
        if (cv == 0) return NEDOSAZITELNE;
        const uint16_t zv = zona(bv);
        const uint16_t za = kCili ? zv : zu, zb = kCili ? zu : zv;
        uint32_t vaha = kCili ? cv : cu, c;
        if (k < 8) {
            c = (vaha * NASOBEK[k < 4 ? 0 : 1] + 2048) >> 12;
        } else {
            const size_t s = size_t(ptrdiff_t(kCili ? v : u) + pres[k]);
            const uint32_t bs = bunky[s];
            const uint16_t cs = cena(bs);
            if (cs == 0) return NEDOSAZITELNE;
            vaha += cs;
            c = (vaha * NASOBEK[2] + 2048) >> 12;
            if (const uint16_t zs = zona(bs); zs && zs != za && zs != zb) c += poplatek;
        }
        if (zb && zb != za) c += poplatek;
        return c;
    }
    uint32_t cena(size_t u, size_t v, int k) const { return cena(u, cena(bunky[u]), zona(bunky[u]), v, k); }
};

// One bucket of a cost field, its cells taken up in turn. Out of line: a WebAssembly engine
// puts its optimised code of a function in place only at the function's next call, and a
// whole field in one call ran to its end in the engine's first, plain code.
template <class TPripravit, class TRozsir, class TVloz>
[[gnu::noinline]] bool projdiKos(const std::vector<uint32_t>& kos, const uint32_t* d, uint64_t mez,
                                 THlasic& hlasic, TPripravit& pripravit, TRozsir& rozsir, TVloz& vloz) {
    // Every step leads to a later bucket, so this one does not grow meanwhile.
    const size_t pocet = kos.size();
    for (size_t j = 0; j < pocet; ++j) {
        // The bucket's cells lie scattered along the wave.
        if (j + 2 * kNapred < pocet) pripravit(kos[j + 2 * kNapred]);
        const uint32_t u = kos[j];
        if (d[u] < mez) continue;
        if (!hlasic.dal()) return false;
        rozsir(u, vloz);
    }
    return true;
}

// Rows of a stripe of a field that several threads compute: each thread takes up the cells
// of its stripes, every how-many-th stripe, so only the two rows at a stripe's edges are
// reached by two threads.
constexpr int kPruh = 64;
// A cell's index in the low bits of a bucket's entry, its stripe's thread above.
constexpr unsigned kZnacka = 24;
constexpr uint32_t kBunka = (1u << kZnacka) - 1;

// The steps out of a field's cells, and the prefetch of a cell's neighbourhood. kSdilene:
// other threads relax cells of the same field at once, in other stripes, so a distance in
// the rows at a stripe's edge is read as a shared word and lowered by a compare-and-swap.
template <bool kCili, bool kZaplacene, bool kSdilene>
struct TRozsireniPole {
    const TKrokyMrizky<kCili, kZaplacene> kroky;
    uint32_t* const d;
    const size_t n;
    const int sirka, vyska;
    const double naRadek;  // a cell's row without a division

    TRozsireniPole(const TMrizka& m, TPole& pole)
        : kroky(m, pole.zaplacene), d(pole.vzdalenosti.data()), n(pole.vzdalenosti.size()), sirka(m.sirka),
          vyska(m.vyska), naRadek(1.0 / m.sirka) {}

    uint32_t nacti(size_t i) const {
        if constexpr (kSdilene) return nactiSdilene(d[i]);
        else return d[i];
    }

    int radek(uint32_t u) const {
        int y = int(double(u) * naRadek);
        if (size_t(y) * size_t(sirka) > u) --y;
        else if (size_t(y + 1) * size_t(sirka) <= u) ++y;
        return y;
    }

    template <class TVloz>
    void operator()(uint32_t u, TVloz&& vloz) const {
        const int y = radek(u);
        const int x = int(u - uint32_t(y) * uint32_t(sirka));
        const uint32_t du = d[u];  // final: no thread lowers it any more
        const uint32_t bu = kroky.bunky[u];
        const uint16_t cu = kroky.cena(bu), zu = kroky.zona(bu);
        // Two copies of the sixteen steps: most cells lie away from the edges, where no step
        // needs its bounds checked.
        auto kroky16 = [&](auto okraj) {
#pragma GCC unroll 16
            for (int k = 0; k < 16; ++k) {
                if constexpr (decltype(okraj)::value) {
                    const int nx = x + KROKY[k].dx, ny = y + KROKY[k].dy;
                    if (nx < 0 || ny < 0 || nx >= sirka || ny >= vyska) continue;
                }
                const size_t v = size_t(ptrdiff_t(u) + kroky.krok[k]);
                // Inside this thread's stripe no other thread reaches the cell: a plain word.
                bool vlastni = true;
                if constexpr (kSdilene) {
                    const int radek = (y + KROKY[k].dy) & (kPruh - 1);
                    vlastni = radek >= 2 && radek < kPruh - 2;
                }
                uint32_t dv = vlastni ? d[v] : nactiSdilene(d[v]);
                if (dv <= du) continue;
                const uint32_t c = kroky.cena(u, cu, zu, v, k);
                if (c == NEDOSAZITELNE) continue;
                const uint32_t nd = soucet(du, c);
                if constexpr (kSdilene) {
                    if (vlastni) {
                        if (nd < dv) {
                            d[v] = nd;
                            vloz(dv, nd, uint32_t(v), y + KROKY[k].dy);
                        }
                        continue;
                    }
                    // A failed swap reads the distance another thread has just lowered.
                    while (nd < dv) {
                        if (__atomic_compare_exchange_n(&d[v], &dv, nd, true, __ATOMIC_RELAXED, __ATOMIC_RELAXED)) {
                            vloz(dv, nd, uint32_t(v), y + KROKY[k].dy);
                            break;
                        }
                    }
                } else if (nd < dv) {
                    d[v] = nd;
                    vloz(dv, nd, uint32_t(v));
                }
            }
        };
        if (x < 2 || y < 2 || x >= sirka - 2 || y >= vyska - 2) kroky16(std::true_type{});
        else kroky16(std::false_type{});
    }

    void pripravit(uint32_t u) const {
        for (ptrdiff_t r = -2; r <= 2; ++r) {
            const ptrdiff_t i = ptrdiff_t(u) + r * sirka;
            if (i >= 0 && size_t(i) < n) __builtin_prefetch(d + i);
        }
        __builtin_prefetch(kroky.bunky + u);
    }
};

// Where the threads of one field meet after each bucket; the last to come runs posledni
// before any goes on. It spins a while before it sleeps: a bucket takes some tens of
// microseconds, less than a sleep and a wake-up, but a busy machine may take the core of a
// thread that has work, and then the others must not keep theirs.
class TZavora {
public:
    void pocet(unsigned n) { pocet_ = n; }
    template <class F>
    void cekej(F&& posledni) {
        const unsigned kolo = kolo_.load(std::memory_order_acquire);
        if (prislo_.fetch_add(1, std::memory_order_acq_rel) + 1 == pocet_) {
            posledni();
            prislo_.store(0, std::memory_order_relaxed);
            kolo_.store(kolo + 1, std::memory_order_release);
            kolo_.notify_all();
            return;
        }
        for (unsigned i = 0; i < 2048; ++i) {
            if (kolo_.load(std::memory_order_acquire) != kolo) return;
#if defined(__x86_64__) || defined(__i386__)
            __builtin_ia32_pause();
#endif
        }
        while (kolo_.load(std::memory_order_acquire) == kolo) kolo_.wait(kolo, std::memory_order_acquire);
    }

private:
    unsigned pocet_ = 1;
    std::atomic<unsigned> prislo_{0}, kolo_{0};
};

// A field's buckets worked by several threads. Every distance in the lowest nonempty bucket
// is final, so its cells may be taken up in any order and by any thread: each takes those in
// its own stripes, and keeps the cells it lowers into later buckets in buckets of its own. A
// distance is the least that the steps into its cell offer, whichever thread offers first,
// so the field is the same for any number of threads.
template <bool kCili, bool kZaplacene>
bool spocitejVlakny(const TMrizka& m, size_t z, uint32_t pocatek, TPole& pole, const TRizeni& r,
                    uint32_t sirkaKose, size_t kosu, unsigned vlaken) {
    const TRozsireniPole<kCili, kZaplacene, true> rozsir(m, pole);
    rozsir.d[z] = pocatek;
    size_t velikost = 1;
    while (velikost < kosu) velikost <<= 1;
    const size_t maska = velikost - 1;
    // A cache line each: the count changes at every push.
    struct alignas(64) TVlastni {
        std::vector<std::vector<uint32_t>> kose;
        size_t pocet = 0;  // cells waiting in them
    };
    std::vector<TVlastni> vlastni(vlaken);
    for (auto& v : vlastni) v.kose.resize(velikost);
    uint64_t aktualni = pocatek / sirkaKose;
    // A bucket's entry carries the thread whose stripe its cell lies in, above the cell's
    // 24 bits, so that each thread picks its own out of the lists without finding the row.
    std::vector<uint32_t> vlastnik(size_t(m.vyska));

    unsigned bezi = vlaken;  // threads that did start
    std::atomic<bool> zastavit{false};
    std::exception_ptr chyba;
    bool prvni = true, konec = false;
    // Run by the last thread to finish a bucket: the bucket emptied, the next one found.
    auto dalsiKos = [&] {
        if (!prvni) {
            // Given back at once: a bucket is emptied once a field, and buckets kept with
            // their room would hold every cell ever pushed.
            for (auto& v : vlastni) {
                auto& kos = v.kose[aktualni & maska];
                v.pocet -= kos.size();
                std::vector<uint32_t>().swap(kos);
            }
            ++aktualni;
        }
        prvni = false;
        size_t zbyva = 0;
        for (const auto& v : vlastni) zbyva += v.pocet;
        if (zbyva == 0 || zastavit.load(std::memory_order_relaxed)) {
            konec = true;
            return;
        }
        auto prazdny = [&] {
            for (const auto& v : vlastni)
                if (!v.kose[aktualni & maska].empty()) return false;
            return true;
        };
        while (prazdny()) ++aktualni;
    };

    TZavora zavora;
    std::mutex chybaZamek;
    const TRizeni jenZruseni{r.zrusit, {}};
    auto prace = [&](unsigned t) {
        // The first thread reports the progress, counting its share of the cells.
        THlasic hlasic{t == 0 ? r : jenZruseni, double(rozsir.n) / bezi};
        TVlastni& ja = vlastni[t];
        std::vector<uint32_t> mojeBunky;
        auto vloz = [&ja, &vlastnik, sirkaKose, maska](uint32_t drive, uint32_t dv, uint32_t v, int radek) {
            const uint32_t kos = dv / sirkaKose;
            if (drive == NEDOSAZITELNE || drive / sirkaKose != kos) {
                ja.kose[kos & maska].push_back(v | vlastnik[size_t(radek)]);
                ++ja.pocet;
            }
        };
        for (;;) {
            zavora.cekej(dalsiKos);
            if (konec) return;
            if (zastavit.load(std::memory_order_relaxed)) continue;
            // A failure stops every thread at the next bucket, never in the middle of one.
            try {
                const uint64_t mez = aktualni * sirkaKose;
                const uint32_t moje = t << kZnacka;
                mojeBunky.clear();
                for (const auto& v : vlastni)
                    for (const uint32_t e : v.kose[aktualni & maska])
                        if ((e & ~kBunka) == moje) mojeBunky.push_back(e & kBunka);
                const size_t pocet = mojeBunky.size();
                for (size_t j = 0; j < pocet; ++j) {
                    if (j + kNapred < pocet) rozsir.pripravit(mojeBunky[j + kNapred]);
                    const uint32_t u = mojeBunky[j];
                    if (rozsir.nacti(u) < mez) continue;
                    if (!hlasic.dal()) {
                        zastavit.store(true, std::memory_order_relaxed);
                        break;
                    }
                    rozsir(u, vloz);
                }
            } catch (...) {
                std::lock_guard<std::mutex> zamek(chybaZamek);
                if (!chyba) chyba = std::current_exception();
                zastavit.store(true, std::memory_order_relaxed);
            }
        }
    };
    // The threads wait for the count of those that started: a thread refused by the system
    // leaves its stripes to the others.
    std::atomic<bool> start{false};
    std::vector<std::thread> dalsi;
    for (unsigned t = 1; t < vlaken; ++t) {
        try {
            dalsi.emplace_back([&, t] {
                while (!start.load(std::memory_order_acquire)) std::this_thread::yield();
                prace(t);
            });
        } catch (const std::system_error&) {
            bezi = t;
            break;
        }
    }
    for (size_t y = 0; y < vlastnik.size(); ++y) vlastnik[y] = uint32_t(y / kPruh % bezi) << kZnacka;
    vlastni[0].kose[aktualni & maska].push_back(uint32_t(z) | vlastnik[z / size_t(m.sirka)]);
    vlastni[0].pocet = 1;
    zavora.pocet(bezi);
    start.store(true, std::memory_order_release);
    prace(0);
    for (auto& v : dalsi) v.join();
    if (chyba) std::rethrow_exception(chyba);
    return !zastavit.load();
}

template <bool kCili, bool kZaplacene>
bool spocitej(const TMrizka& m, size_t z, uint32_t pocatek, TPole& pole, const TRizeni& r, unsigned vlaken) {
    const TRozsireniPole<kCili, kZaplacene, false> rozsirPole(m, pole);
    uint32_t* __restrict d = pole.vzdalenosti.data();
    const size_t n = pole.vzdalenosti.size();
    d[z] = pocatek;
    THlasic hlasic{r, double(n)};
    auto rozsir = [&](uint32_t u, auto&& vloz) { rozsirPole(u, vloz); };
    auto pripravit = [&](uint32_t u) { rozsirPole.pripravit(u); };

    uint32_t sirkaKose;
    size_t kosu;
    const bool poKosech = TKose::rozmeryPole(m.minCena, nejdrazsiKrok(m), sirkaKose, kosu);
    if (poKosech && vlaken > 1 && n <= kBunka + size_t(1))
        return spocitejVlakny<kCili, kZaplacene>(m, z, pocatek, pole, r, sirkaKose, kosu, vlaken);
    if (poKosech) {
        TKose kose(sirkaKose, kosu);
        kose.zacni(pocatek);
        kose.vloz(pocatek, uint32_t(z));
        // A cell waits in a bucket once: one that gets cheaper within the bucket it waits in
        // stays there. One left in a later bucket has its steps relaxed by then and is skipped.
        // The width by value: it stays in a register through the stores of distances.
        auto vloz = [&kose, w = sirkaKose](uint32_t drive, uint32_t dv, uint32_t v) {
            if (drive == NEDOSAZITELNE || drive / w != dv / w) kose.vloz(dv, v);
        };
        while (!kose.prazdne()) {
            std::vector<uint32_t>& kos = kose.dalsi();
            if (!projdiKos(kos, d, kose.dolniMez(), hlasic, pripravit, rozsir, vloz)) return false;
            kose.vyprazdni(kos);
            std::vector<uint32_t>().swap(kos);  // its room given back, as spocitejVlakny does
        }
        return true;
    }
    TRadixHalda halda;
    halda.vloz(pocatek, uint32_t(z));
    auto vloz = [&](uint32_t, uint32_t dv, uint32_t v) { halda.vloz(dv, v); };
    // Every improvement is strict, so only a cell's last entry holds its distance.
    while (!halda.prazdna()) {
        const auto [du, u] = halda.vyjmi();
        if (du != d[u]) continue;
        if (!hlasic.dal()) return false;
        rozsir(u, vloz);
    }
    return true;
}

// From p back to the field's source: each time a step whose price makes up the difference.
template <bool kCili>
void kZdrojiPole(const TMrizka& m, const TPole& pole, TPoint p, std::vector<TPoint>& cesta) {
    const TKrokyMrizky<kCili> kroky(m, pole.zaplacene);
    size_t i = m.index(p.X, p.Y);
    for (size_t krat = 0; krat < pole.vzdalenosti.size(); ++krat) {
        cesta.push_back(p);
        if (i == pole.zdroj) return;
        const uint32_t d = pole.vzdalenost(i);
        // Of equal ways the one of longer steps, knight's moves first: fewer corners to straighten.
        int dal = -1;
        for (int k = 15; k >= 0 && dal < 0; --k) {
            const TPoint q{p.X - KROKY[k].dx, p.Y - KROKY[k].dy};
            if (!m.uvnitr(q)) continue;
            const size_t j = m.index(q.X, q.Y);
            const uint32_t dq = pole.vzdalenost(j);
            if (dq >= d) continue;
            const uint32_t c = kroky.cena(j, i, k);
            if (c != NEDOSAZITELNE && soucet(dq, c) == d) dal = k;
        }
        if (dal < 0) return;
        p = {p.X - KROKY[dal].dx, p.Y - KROKY[dal].dy};
        i = m.index(p.X, p.Y);
    }
}

}  // namespace

void vnitrni::naplnRadek(const TMrizka& m, size_t i, size_t pocet, TBunkaPole* b, const TZaplacene* zaplacene) {
    const bool nekteraZaplacena = zaplacene && !zaplacene->empty();
    const uint32_t* bunky = m.bunky.data() + i;
    for (size_t x = 0; x < pocet; ++x) {
        uint16_t z = uint16_t(bunky[x] >> 16);
        if (nekteraZaplacena && z < zaplacene->size() && (*zaplacene)[z]) z = 0;
        *b++ = {NEDOSAZITELNE, uint16_t(bunky[x]), uint16_t(z | BEZ_KROKU << TBunkaPole::SMER)};
    }
}

void vnitrni::naplnPole(const TMrizka& m, TPoint lh, TPoint pd, TPracePole& pole, const TZaplacene* zaplacene) {
    const size_t w = size_t(pd.X - lh.X + 1), h = size_t(pd.Y - lh.Y + 1);
    pole.bunky.resize(w * h);
    for (size_t y = 0; y < h; ++y) naplnRadek(m, m.index(lh.X, lh.Y + int(y)), w, pole.bunky.data() + y * w, zaplacene);
}


bool spocitejPole(const TMrizka& m, TPoint zdroj, bool kCili, TPole& pole, const TRizeni& r,
                  const TZaplacene* zaplacene, unsigned vlaken) {
    // Below a million cells a field takes milliseconds, less than starting threads.
    if (size_t(m.sirka) * size_t(m.vyska) < kPoleProVlakna) vlaken = 1;
#ifdef __EMSCRIPTEN__
    // There a thread beyond the module's pool waits for the main thread to start its
    // worker, and the page's pool holds the two fields computed at once already.
    vlaken = 1;
#endif
    pole.vzdalenosti.assign(size_t(m.sirka) * size_t(m.vyska), NEDOSAZITELNE);
    pole.kCili = kCili;
    pole.zaplacene = zaplacene ? *zaplacene : TZaplacene{};
    if (!m.uvnitr(zdroj)) return true;
    const size_t z = pole.zdroj = m.index(zdroj.X, zdroj.Y);
    // A route starting inside a political zone pays its fee at once (unless paid already).
    const uint16_t zona = m.zona(z);
    const bool zaplacena = zona < pole.zaplacene.size() && pole.zaplacene[zona];
    const uint32_t pocatek = !kCili && zona && !zaplacena ? m.poplatek : 0;
    if (std::find(pole.zaplacene.begin(), pole.zaplacene.end(), true) != pole.zaplacene.end())
        return kCili ? spocitej<true, true>(m, z, pocatek, pole, r, vlaken)
                     : spocitej<false, true>(m, z, pocatek, pole, r, vlaken);
    return kCili ? spocitej<true, false>(m, z, pocatek, pole, r, vlaken)
                 : spocitej<false, false>(m, z, pocatek, pole, r, vlaken);
}

void vnitrni::kZdroji(const TBunkaPole* bunky, int w, TPoint lh, TPoint p, std::vector<TPoint>& cesta) {
    for (;;) {
        cesta.push_back(p);
        const uint8_t k = bunky[size_t(p.Y - lh.Y) * size_t(w) + size_t(p.X - lh.X)].smer();
        if (k == BEZ_KROKU) break;
        p = {p.X - KROKY[k].dx, p.Y - KROKY[k].dy};
    }
}

std::vector<TPoint> cestaPole(const TMrizka& m, const TPole& pole, TPoint p) {
    std::vector<TPoint> cesta;
    if (!m.uvnitr(p) || pole.vzdalenosti.size() != size_t(m.sirka) * size_t(m.vyska) ||
        pole.vzdalenost(m.index(p.X, p.Y)) == NEDOSAZITELNE)
        return cesta;
    if (pole.kCili) kZdrojiPole<true>(m, pole, p, cesta);
    else kZdrojiPole<false>(m, pole, p, cesta);
    return cesta;
}

}  // namespace korvalin
