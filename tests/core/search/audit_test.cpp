// The route found against the exact optimum on small maps of the kinds a grid search
// misses, each beside its additive twin (the same obstacles, no fee and no reward).
#include "core/project.h"
#include "core/search/presne.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

using namespace korvalin;

namespace {

struct TObdelnik {
    const char* druh;  // Teren, Enviro, Politika, Ekonom
    TPoint a, b;
    int stupen = 0;
};
struct TMesto {
    TPoint stred;
    int velikost, ekonom;
    bool politicke;
};
struct TMapa {
    std::string nazev;
    int w, h;
    TPoint s, t;
    std::vector<TObdelnik> obdelniky;
    std::vector<TMesto> mesta;

    void zed(TPoint a, TPoint b) {
        obdelniky.push_back({"Teren", a, b, 5});
        obdelniky.push_back({"Enviro", a, b, 5});
    }
    // The project of the map; the twin keeps only what is priced per km.
    void postav(Project& p, bool dvojce) const {
        // A pixel is 0.5 km: a straight pixel costs 0.25, an industrial zone pays 5 (20 px),
        // a fee is 3 (12 px), grade 5 costs 2.5 more per pixel and layer.
        p.state.MPROF->MERITKO = 5000000;
        p.state.MPROF->DPI = 254;
        for (const TObdelnik& o : obdelniky) {
            const std::string druh = o.druh;
            if (dvojce && (druh == "Politika" || druh == "Ekonom")) continue;
            p.stack(druh).SETRECORD(o.a, o.b, o.stupen, 0, "");
        }
        if (!dvojce)
            for (const TMesto& m : mesta) p.stack("City").SETRECORD(m.stred, m.velikost, m.ekonom, m.politicke, "");
    }
};

using TNahoda = std::mt19937;
// The engine's numbers are the same everywhere, a distribution's are not: the browser build
// runs the same maps.
int nahodne(TNahoda& r, int od, int do_) { return od + int(r() % uint32_t(do_ - od + 1)); }

// A fee zone across the map with a block spanning its height; the way round leaves the zone
// through a gap a few pixels beyond its edge, between the block's end and another block.
TMapa zonaSMezerou(TNahoda& r, int i) {
    TMapa m{"zóna s mezerou " + std::to_string(i), 64, 48, {}, {}, {}, {}};
    const int z0 = nahodne(r, 8, 14), z1 = nahodne(r, 28, 36);
    const int bx = nahodne(r, 24, 36), bw = nahodne(r, 0, 3);
    m.obdelniky.push_back({"Politika", {0, z0}, {64, z1}});
    // The block: terrain only or a wall, the zone's whole height.
    if (nahodne(r, 0, 1)) m.zed({bx, z0}, {bx + bw, z1});
    else m.obdelniky.push_back({"Teren", {bx, z0}, {bx + bw, z1}, 5});
    const bool dole = nahodne(r, 0, 1);
    const int odstup = nahodne(r, 0, 3), mezera = nahodne(r, 2, 5);
    if (dole) {
        if (odstup) m.zed({bx, z1 + 1}, {bx + bw, z1 + odstup});
        m.zed({bx, z1 + odstup + mezera + 1}, {bx + bw, 48});
        m.zed({bx, 0}, {bx + bw, z0 - 1});
    } else {
        if (odstup) m.zed({bx, z0 - odstup}, {bx + bw, z0 - 1});
        m.zed({bx, 0}, {bx + bw, z0 - odstup - mezera - 1});
        m.zed({bx, z1 + 1}, {bx + bw, 48});
    }
    if (nahodne(r, 0, 2) == 0) m.obdelniky.push_back({"Teren", {nahodne(r, 5, 15), z0}, {nahodne(r, 18, 22), z1}, 1});
    m.s = {nahodne(r, 0, 6), nahodne(r, z0 + 1, z1 - 1)};
    m.t = {nahodne(r, 58, 64), nahodne(r, z0 + 1, z1 - 1)};
    return m;
}

// Two or three rewards far from the straight way, each alone not worth its detour.
TMapa odmenySpolu(TNahoda& r, int i) {
    TMapa m{"odměny jen spolu " + std::to_string(i), 64, 48, {}, {}, {}, {}};
    const int pocet = nahodne(r, 2, 3);
    for (int k = 0; k < pocet; ++k) {
        const int x = 8 + k * (48 / pocet) + nahodne(r, 0, 6), y = nahodne(r, 8, 14);
        if (nahodne(r, 0, 3) == 0) m.mesta.push_back({{x + 3, y + 12}, 1, 1, true});
        else m.obdelniky.push_back({"Ekonom", {x, y}, {x + nahodne(r, 2, 5), y + nahodne(r, 2, 4)}});
    }
    const TPoint a{nahodne(r, 10, 30), nahodne(r, 14, 26)};
    m.obdelniky.push_back({"Enviro", a, {nahodne(r, 34, 54), nahodne(r, 28, 40)}, 1});
    m.s = {nahodne(r, 0, 4), nahodne(r, 42, 48)};
    m.t = {nahodne(r, 60, 64), nahodne(r, 42, 48)};
    return m;
}

// A wall between two rewards; its gap is far below them.
TMapa zedMeziOdmenami(TNahoda& r, int i) {
    TMapa m{"zeď mezi odměnami " + std::to_string(i), 64, 48, {}, {}, {}, {}};
    const int x = nahodne(r, 28, 34), sirka = nahodne(r, 1, 3), dolu = nahodne(r, 24, 40);
    m.zed({x, 0}, {x + sirka, dolu});
    if (nahodne(r, 0, 1)) m.zed({x, dolu + nahodne(r, 3, 5)}, {x + sirka, 48});
    m.obdelniky.push_back({"Ekonom", {x - nahodne(r, 4, 10), 0}, {x - 1, nahodne(r, 2, 5)}});
    m.obdelniky.push_back({"Ekonom", {x + sirka + 1, 0}, {x + sirka + nahodne(r, 4, 10), nahodne(r, 2, 5)}});
    if (nahodne(r, 0, 1)) m.obdelniky.push_back({"Politika", {0, dolu - 4}, {x + sirka, 48}});
    m.s = {nahodne(r, 0, 4), nahodne(r, 0, 10)};
    m.t = {nahodne(r, 60, 64), nahodne(r, 0, 10)};
    return m;
}

// Walls from the top and the bottom in turn, each with a gap at its far end, and an
// object or two inside.
TMapa bludiste(TNahoda& r, int i) {
    TMapa m{"bludiště " + std::to_string(i), 64, 48, {}, {}, {}, {}};
    const int sten = nahodne(r, 3, 5);
    for (int k = 0; k < sten; ++k) {
        const int x = 8 + k * (52 / sten) + nahodne(r, 0, 3), mezera = nahodne(r, 3, 8);
        if (k % 2 == 0) m.zed({x, 0}, {x + nahodne(r, 0, 1), 48 - mezera});
        else m.zed({x, mezera}, {x + nahodne(r, 0, 1), 48});
    }
    if (nahodne(r, 0, 1)) {
        const int x = nahodne(r, 10, 50), y = nahodne(r, 10, 30);
        m.obdelniky.push_back({"Politika", {x, y}, {x + nahodne(r, 4, 12), y + nahodne(r, 6, 16)}});
    }
    if (nahodne(r, 0, 1)) {
        const int x = nahodne(r, 10, 50), y = nahodne(r, 0, 40);
        m.obdelniky.push_back({"Ekonom", {x, y}, {x + 3, y + 3}});
    }
    m.s = {nahodne(r, 0, 4), nahodne(r, 20, 28)};
    m.t = {nahodne(r, 60, 64), nahodne(r, 20, 28)};
    return m;
}

// Obstacles of every grade and up to six one-time objects anywhere.
TMapa nahodna(TNahoda& r, int i) {
    TMapa m{"náhodná " + std::to_string(i), 48, 36, {}, {}, {}, {}};
    auto obdelnik = [&](const char* druh, int stupen) {
        const TPoint a{nahodne(r, 0, 42), nahodne(r, 0, 30)};
        m.obdelniky.push_back({druh, a, {a.X + nahodne(r, 3, 16), a.Y + nahodne(r, 3, 12)}, stupen});
    };
    for (int k = 0; k < 3; ++k) obdelnik("Teren", 1 + 2 * nahodne(r, 0, 2));
    obdelnik("Enviro", 1 + 2 * nahodne(r, 0, 2));
    const int objektu = 1 + i % 6;
    for (int k = 0; k < objektu; ++k) {
        switch (nahodne(r, 0, 2)) {
            case 0: obdelnik("Politika", 0); break;
            case 1: obdelnik("Ekonom", 0); break;
            default: {
                const TPoint c{nahodne(r, 8, 40), nahodne(r, 8, 28)};
                m.mesta.push_back({c, 1, nahodne(r, 1, 2), nahodne(r, 0, 1) == 1});
            }
        }
    }
    m.s = {nahodne(r, 0, 4), nahodne(r, 0, 36)};
    m.t = {nahodne(r, 44, 48), nahodne(r, 0, 36)};
    return m;
}

std::vector<TMapa> mapyAuditu() {
    TNahoda r(29);
    std::vector<TMapa> mapy;
    for (int i = 0; i < 6; ++i) mapy.push_back(zonaSMezerou(r, i));
    for (int i = 0; i < 5; ++i) mapy.push_back(odmenySpolu(r, i));
    for (int i = 0; i < 4; ++i) mapy.push_back(zedMeziOdmenami(r, i));
    for (int i = 0; i < 4; ++i) mapy.push_back(bludiste(r, i));
    for (int i = 0; i < 12; ++i) mapy.push_back(nahodna(r, i));
    return mapy;
}

bool vCentru(const TState& s, TPoint p) { return s.CENOVAMAPA->GET(p.X, p.Y).ZKZC != 0; }

TEST(Audit, FoundRouteIsWithinTheBoundOfTheExactOptimumOnEveryKindOfMap) {
    double nejhorsi = -INFINITY;
    std::string kde;
    int map = 0;
    for (const TMapa& mapa : mapyAuditu())
        for (bool dvojce : {false, true}) {
            Project p(mapa.w, mapa.h);
            mapa.postav(p, dvojce);
            if (vCentru(p.state, mapa.s) || vCentru(p.state, mapa.t)) continue;
            ++map;
            const std::string nazev = mapa.nazev + (dvojce ? " (aditivní)" : "");
            THledani h(p.state);
            const TVysledekHledani v = h.najdi(mapa.s, mapa.t, {});
            ASSERT_EQ(v.stav, TStavHledani::Nalezeno) << nazev << ": " << v.chyba;
            if (map % 8 == 1) {
                THledani jedno(p.state);
                jedno.vlakna(1);
                EXPECT_EQ(jedno.najdi(mapa.s, mapa.t, {}).body, v.body) << nazev << ": jiná trasa na jednom vlákně";
            }
            const TPresne presne = presnaTrasa(p.state, mapa.s, mapa.t);
            ASSERT_TRUE(std::isfinite(presne.celkem)) << nazev;
            const double rozdil = v.celkem - presne.celkem;
            std::printf("%-34s nalezeno %8.3f  přesně %8.3f  rozdíl %7.3f%s\n", nazev.c_str(), v.celkem,
                        presne.celkem, rozdil, v.overeno ? "  ověřeno" : "");
            if (rozdil > nejhorsi) nejhorsi = rozdil, kde = nazev;
            EXPECT_LE(rozdil, std::max(0.02, 0.005 * std::abs(presne.celkem)) + 1e-9) << nazev;
            EXPECT_TRUE(!v.overeno || rozdil <= 0.0015) << nazev << ": ověřeno, a přesto je levnější trasa";
        }
    EXPECT_GE(map, 40);
    std::printf("%d map, nejhorší %s: %.3f mil. Kč\n", map, kde.c_str(), nejhorsi);
}

}  // namespace
