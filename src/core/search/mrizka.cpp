#include "mrizka.h"

#include "core/model/cenovamapa.h"
#include "core/model/profil.h"
#include "core/search/relaxace.h"

#include <algorithm>
#include <cmath>

namespace korvalin {

const TKrok KROKY[16] = {{1, 0},  {-1, 0}, {0, 1},  {0, -1}, {1, 1},   {1, -1},  {-1, 1},  {-1, -1},
                         {2, 1},  {2, -1}, {-2, 1}, {-2, -1}, {1, 2},  {1, -2},  {-1, 2},  {-1, -2}};

using namespace vnitrni;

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

template <bool kCili>
bool spocitej(const TMrizka& m, size_t z, uint32_t pocatek, TPole& pole, const TRizeni& r) {
    TRelaxace<kCili> relaxace(m.sirka, m.vyska, m.poplatek, pole.bunky.data());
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
                if (!relaxace.vezmi(u)) continue;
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
        if (d != bunky[u].vzdalenost || !relaxace.vezmi(u)) continue;
        if (!hlasic.dal()) return false;
        relaxace.rozsir(u, d, vloz);
    }
    return true;
}

}  // namespace

void vnitrni::naplnPole(const TMrizka& m, TPoint lh, TPoint pd, TPole& pole, const TZaplacene* zaplacene) {
    const size_t w = size_t(pd.X - lh.X + 1), h = size_t(pd.Y - lh.Y + 1);
    pole.bunky.resize(w * h);
    TBunkaPole* b = pole.bunky.data();
    const bool nekteraZaplacena = zaplacene && !zaplacene->empty();
    for (size_t y = 0; y < h; ++y) {
        const size_t i = m.index(lh.X, lh.Y + int(y));
        const uint16_t* cena = m.cena.data() + i;
        const uint16_t* zona = m.zona.data() + i;
        for (size_t x = 0; x < w; ++x) {
            uint16_t z = zona[x];
            if (nekteraZaplacena && z < zaplacene->size() && (*zaplacene)[z]) z = 0;
            *b++ = {NEDOSAZITELNE, cena[x], uint16_t(z | BEZ_KROKU << TBunkaPole::SMER)};
        }
    }
}


bool spocitejPole(const TMrizka& m, TPoint zdroj, bool kCili, TPole& pole, const TRizeni& r,
                  const TZaplacene* zaplacene) {
    naplnPole(m, {0, 0}, {m.sirka - 1, m.vyska - 1}, pole, zaplacene);
    if (!m.uvnitr(zdroj)) return true;
    const size_t z = m.index(zdroj.X, zdroj.Y);
    // A route starting inside a political zone pays its fee at once (unless paid already).
    const uint32_t pocatek = !kCili && pole.bunky[z].zona() ? m.poplatek : 0;
    return kCili ? spocitej<true>(m, z, pocatek, pole, r) : spocitej<false>(m, z, pocatek, pole, r);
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
    if (m.uvnitr(p) && pole.vzdalenost(m.index(p.X, p.Y)) != NEDOSAZITELNE)
        kZdroji(pole.bunky.data(), m.sirka, {0, 0}, p, cesta);
    return cesta;
}

}  // namespace korvalin
