#include "hledani.h"

#include "core/model/notifier.h"
#include "core/model/state.h"
#include "core/report/porovnani.h"
#include "core/report/souhrn.h"
#include "core/search/soubezne.h"
#include "core/search/zjednoduseni.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>
#include <utility>

namespace korvalin {

namespace {

// The copy answers no question: a missing scale or DPI is reported with the result.
class TTichyNotifier : public TNotifier {
public:
    void message(const std::string&) override {}
    TButton question(const std::string&, const std::string&, const std::vector<TButton>&) override {
        return TButton::Yes;
    }
};

void kopirujRegistr(const TObjects& z, TObjects& do_) {
    do_.CLEAR();
    for (int i = 1; i <= z.count(); ++i) {
        do_.OBJ(i) = z.OBJ(i);
        do_.OBJ(i).USETRASA = 0;
    }
    do_.IDOBJ = z.IDOBJ;
}

}  // namespace

struct THledani::TKopie {
    TTichyNotifier notifier;
    TState stav{notifier};
};

THledani::THledani(const TState& state) : kopie_(std::make_unique<TKopie>()) {
    TState& s = kopie_->stav;
    const TCenovaMapa& mapa = *state.CENOVAMAPA;
    s.CENOVAMAPA = std::make_unique<TCenovaMapa>(mapa.HROZMER, mapa.VROZMER, s.MESTA);
    s.CENOVAMAPA->copyCells(mapa);
    kopirujRegistr(state.MESTA, s.MESTA);
    kopirujRegistr(state.POLZONY, s.POLZONY);
    kopirujRegistr(state.EKNZONY, s.EKNZONY);
    s.MPROF = std::make_unique<TProfil>(state.MPROF ? *state.MPROF : TProfil{});
    s.SMPAR = 1;
}

THledani::~THledani() = default;

TCESTAREC THledani::cenaTrasy(TPoint start, const std::vector<TPoint>& body) {
    TState& s = kopie_->stav;
    TTrasa trasa(s);
    trasa.DESTROY();
    trasa.SPOINT = start;
    for (TPoint p : body) trasa.SETCESTA(p, "");
    const TCESTAREC cena = trasa.GETCELATRASACENA();
    trasa.DESTROY();
    return cena;
}

bool TVysledekHledani::vKoridoru(int x, int y, double procent) const {
    if (x < 0 || y < 0 || x >= sirka || y >= vyska || koridor.empty()) return false;
    const uint32_t v = koridor[size_t(y) * size_t(sirka) + size_t(x)];
    return v != NEDOSAZITELNE && double(v) <= double(nejlevnejsi) * (1 + procent / 100) + 0.5;
}

namespace {

struct TKandidat {
    uint32_t soucet = NEDOSAZITELNE;  // units of the cheapest route through the object
    size_t bunka = 0;
    double zisk = 0;  // reward minus the estimated detour, mil. Kč
};

}  // namespace

TVysledekHledani THledani::najdi(TPoint start, TPoint cil, const TRizeni& r) {
    TState& s = kopie_->stav;
    const TCenovaMapa& mapa = *s.CENOVAMAPA;
    const TProfil& profil = *s.MPROF;
    TVysledekHledani v;
    v.start = start;
    v.cil = cil;
    auto naMape = [&](TPoint p) { return p.X <= mapa.HROZMER && p.Y <= mapa.VROZMER; };
    if (start.X < 0 || start.Y < 0 || cil.X < 0 || cil.Y < 0) {
        v.chyba = "Nejdřív zadejte start i cíl trasy.";
        return v;
    }
    if (!naMape(start)) {
        v.chyba = "Start leží mimo mapu.";
        return v;
    }
    if (!naMape(cil)) {
        v.chyba = "Cíl leží mimo mapu.";
        return v;
    }
    if (start == cil) {
        v.chyba = "Start a cíl jsou totožné: není co hledat.";
        return v;
    }

    const TMrizka m = vytvorMrizku(mapa, profil, {start, cil});
    if (m.jednotek == 0)
        v.poznamky.push_back("Měřítko nebo DPI je 0: délky jsou nulové, o ceně rozhodují jen "
                             "poplatky politických zón a odměny měst a průmyslových zón.");
    if (mapa.GET(start.X, start.Y).ZKZC)
        v.poznamky.push_back("Start leží v zakázaném centru města; trasa z něj musí vyjít.");
    if (mapa.GET(cil.X, cil.Y).ZKZC)
        v.poznamky.push_back("Cíl leží v zakázaném centru města; trasa do něj musí vejít.");

    // Both fields at once, one per core; only this thread reports progress.
    TPole zeStartu, doCile;
    std::atomic<double> podilCile{0};
    TRizeni rCile{r.zrusit, [&podilCile](double p) { podilCile = p; }};
    TRizeni rStartu{r.zrusit, [&](double p) {
                        if (r.prubeh) r.prubeh(0.35 * (p + podilCile.load()));
                    }};
    bool hotovoStart = false, hotovoCil = false;
    naObouJadrech([&] { hotovoStart = spocitejPole(m, start, false, zeStartu, rStartu); },
                           [&] { hotovoCil = spocitejPole(m, cil, true, doCile, rCile); });
    if (!hotovoStart || !hotovoCil || r.zruseno()) {
        v.stav = TStavHledani::Zruseno;
        v.chyba = "Hledání nejlevnější trasy bylo zrušeno.";
        return v;
    }
    const uint32_t nejlevnejsi = zeStartu.vzdalenost(m.index(cil.X, cil.Y));
    if (nejlevnejsi == NEDOSAZITELNE) {
        v.chyba = "Trasu nelze najít: start nebo cíl je obklopen zakázanými centry měst.";
        return v;
    }

    // Units to mil. Kč; without lengths a unit is a fraction of a zone's fee.
    const double naKc = m.jednotek > 0 ? 1 / m.jednotek
                                       : (m.poplatek ? profil.CENAPOLITIKA / m.poplatek : 0);

    // The best route through each city and industrial zone as a single waypoint.
    // Slot o for city o, MAXT + 1 + o for industrial zone o.
    auto slot = [](uint32_t o) { return o & 0x10000u ? MAXT + 1 + (o & 0xffffu) : o; };
    const size_t n = size_t(m.sirka) * size_t(m.vyska);
    v.sirka = m.sirka;
    v.vyska = m.vyska;
    v.nejlevnejsi = nejlevnejsi;
    v.koridor.resize(n);
    // The corridor and the candidates of cells [od, do_), half the map per core.
    auto projdi = [&](size_t od, size_t do_, std::vector<TKandidat>& kandidati) {
        kandidati.assign(2 * (MAXT + 1), {});
        for (size_t i = od; i < do_; ++i) {
            const uint32_t a = zeStartu.vzdalenost(i), b = doCile.vzdalenost(i);
            const uint32_t soucet = a == NEDOSAZITELNE || b == NEDOSAZITELNE
                                        ? NEDOSAZITELNE
                                        : uint32_t(std::min<uint64_t>(uint64_t(a) + b, NEDOSAZITELNE - 1));
            v.koridor[i] = soucet;
            if (soucet == NEDOSAZITELNE || mapa.raw(i) == 0) continue;
            for (bool mesto : {true, false}) {
                if (const uint32_t o = odmenaBunky(mapa, i, mesto)) {
                    TKandidat& k = kandidati[slot(o)];
                    if (soucet < k.soucet) {
                        k.soucet = soucet;
                        k.bunka = i;
                    }
                }
            }
        }
    };
    std::vector<TKandidat> kandidati, druhaPulka;
    naObouJadrech([&] { projdi(0, n / 2, kandidati); }, [&] { projdi(n / 2, n, druhaPulka); });
    // Ties go to the first cell, as in one pass over the whole map.
    for (size_t i = 0; i < kandidati.size(); ++i)
        if (druhaPulka[i].soucet < kandidati[i].soucet) kandidati[i] = druhaPulka[i];
    std::vector<std::pair<uint32_t, TKandidat>> poradi;
    bool odmenyNaMape = false;
    for (uint32_t i = 1; i < kandidati.size(); ++i) {
        TKandidat& k = kandidati[i];
        if (k.soucet == NEDOSAZITELNE || i == MAXT + 1) continue;
        odmenyNaMape = true;
        const uint32_t o = i > MAXT ? 0x10000u | (i - MAXT - 1) : i;
        double odmena = 0;
        if (o & 0x10000u) {
            odmena = profil.CENAEKONOM;
        } else if (o <= uint32_t(s.MESTA.count())) {
            const TREOBJEKT& mesto = s.MESTA.OBJ(int(o));
            odmena = mesto.PERSONS * profil.CENACITYEKONOM + mesto.POLCITY * profil.CENACITYPOLITIKA;
        }
        k.zisk = odmena - double(k.soucet - nejlevnejsi) * naKc;
        if (k.zisk > 0) poradi.emplace_back(o, k);
    }
    std::sort(poradi.begin(), poradi.end(),
              [](const auto& a, const auto& b) { return a.second.zisk > b.second.zisk; });

    // A route through the waypoints (ordered along the way): the two fields lead from the
    // start to the first and from the last to the target; between them a local search.
    std::map<std::pair<size_t, size_t>, std::vector<TPoint>> usecky;
    const TRizeni jenZruseni{r.zrusit, {}};
    TPole prace[2];
    const TMeze meze{&zeStartu, &doCile};
    auto usek = [&](std::pair<size_t, size_t> par, TPole& pole) {
        const TPoint a = m.bod(par.first), b = m.bod(par.second);
        const int okraj = std::max(32, (std::abs(a.X - b.X) + std::abs(a.Y - b.Y)) / 8);
        return hledejCestu(m, a, b, {std::min(a.X, b.X) - okraj, std::min(a.Y, b.Y) - okraj},
                           {std::max(a.X, b.X) + okraj, std::max(a.Y, b.Y) + okraj}, jenZruseni,
                           nullptr, &pole, &meze);
    };
    auto trasaPres = [&](const std::vector<size_t>& body) -> std::vector<TPoint> {
        // The stretches between waypoints not searched yet, two at a time, one per core.
        std::vector<std::pair<size_t, size_t>> chybi;
        for (size_t i = 0; i + 1 < body.size(); ++i)
            if (!usecky.count({body[i], body[i + 1]})) chybi.emplace_back(body[i], body[i + 1]);
        std::vector<std::vector<TPoint>> kusy(chybi.size());
        for (size_t j = 0; j < chybi.size(); j += 2) {
            if (j + 1 == chybi.size()) {
                kusy[j] = usek(chybi[j], prace[0]);
                break;
            }
            naObouJadrech([&] { kusy[j] = usek(chybi[j], prace[0]); },
                                   [&] { kusy[j + 1] = usek(chybi[j + 1], prace[1]); });
        }
        for (size_t j = 0; j < chybi.size(); ++j) usecky[chybi[j]] = std::move(kusy[j]);

        std::vector<TPoint> pixely;
        const TPoint prvni = body.empty() ? cil : m.bod(body.front());
        pixely = cestaPole(m, zeStartu, prvni);
        std::reverse(pixely.begin(), pixely.end());
        for (size_t i = 0; i + 1 < body.size(); ++i) {
            const auto& kus = usecky[{body[i], body[i + 1]}];
            if (kus.empty()) return {};
            pixely.insert(pixely.end(), kus.begin() + 1, kus.end());
        }
        if (!body.empty()) {
            const auto konec = cestaPole(m, doCile, m.bod(body.back()));
            pixely.insert(pixely.end(), konec.begin() + 1, konec.end());
        }
        return pixely;
    };
    auto vrcholy = [&](const std::vector<TPoint>& pixely) {
        std::vector<TPoint> vr = zjednodus(m, mapa, pixely);
        omezPocet(m, mapa, vr, MAXT);
        return std::vector<TPoint>(vr.begin() + 1, vr.end());
    };
    // Forbidden centres are never entered beyond what the start or target forces: a route
    // that samples more of them does not count, cheap as it may be.
    double povoleno = INFINITY;
    auto celkem = [&](const std::vector<TPoint>& body) {
        const TCESTAREC c = cenaTrasy(start, body);
        return c.ZKZC > povoleno ? INFINITY : POLOZKY(c, profil).celkem;
    };

    std::vector<size_t> zastavky;
    std::vector<TPoint> nejlepsi = vrcholy(trasaPres(zastavky));
    povoleno = cenaTrasy(start, nejlepsi).ZKZC;
    double nejnizsi = celkem(nejlepsi);
    auto zlomek = [&](size_t i) {
        const double a = zeStartu.vzdalenost(i), b = doCile.vzdalenost(i);
        return a + b > 0 ? a / (a + b) : 0;
    };
    // The rewarding objects a route reaches already: no waypoint is needed for them.
    auto dosazene = [&](const std::vector<TPoint>& body) {
        std::vector<uint32_t> o;
        TPoint a = start;
        for (TPoint b : body) {
            jednotkyUseku(m, mapa, a, b, &o);
            a = b;
        }
        std::sort(o.begin(), o.end());
        return o;
    };
    std::vector<uint32_t> mame = dosazene(nejlepsi);
    // Each try costs a local search and a costing; the most promising are tried first.
    constexpr int kPokusu = 32;
    int pokusu = 0;
    for (size_t p = 0; p < poradi.size() && pokusu < kPokusu; ++p) {
        if (std::binary_search(mame.begin(), mame.end(), poradi[p].first)) continue;
        ++pokusu;
        if (r.zruseno()) {
            v.stav = TStavHledani::Zruseno;
            v.chyba = "Hledání nejlevnější trasy bylo zrušeno.";
            return v;
        }
        if (r.prubeh) r.prubeh(0.7 + 0.25 * pokusu / kPokusu);
        const size_t bunka = poradi[p].second.bunka;
        std::vector<size_t> zkusmo = zastavky;
        const auto kam = std::upper_bound(zkusmo.begin(), zkusmo.end(), bunka,
                                          [&](size_t a, size_t b) { return zlomek(a) < zlomek(b); });
        zkusmo.insert(kam, bunka);
        const std::vector<TPoint> pixely = trasaPres(zkusmo);
        if (pixely.empty()) continue;
        std::vector<TPoint> body = vrcholy(pixely);
        const double c = celkem(body);
        if (c < nejnizsi - 1e-9) {
            nejnizsi = c;
            nejlepsi = std::move(body);
            zastavky = std::move(zkusmo);
            mame = dosazene(nejlepsi);
        }
    }

    // A vertex stays only where it lowers the exact total.
    for (size_t i = 0; i + 1 < nejlepsi.size();) {
        std::vector<TPoint> bez = nejlepsi;
        bez.erase(bez.begin() + ptrdiff_t(i));
        const double c = celkem(bez);
        if (c <= nejnizsi) {
            nejnizsi = c;
            nejlepsi = std::move(bez);
        } else {
            ++i;
        }
    }
    if (r.prubeh) r.prubeh(1);

    v.body = std::move(nejlepsi);
    v.cena = cenaTrasy(start, v.body);
    v.celkem = POLOZKY(v.cena, profil).celkem;
    v.stav = TStavHledani::Nalezeno;
    if (mapa.bytes() && std::all_of(m.zona.begin(), m.zona.end(), [](uint16_t z) { return z == 0; }) &&
        !odmenyNaMape && m.minCena == *std::max_element(m.cena.begin(), m.cena.end()))
        v.poznamky.push_back("Mapa nemá žádná kritéria: nejlevnější je přímá trasa.");
    return v;
}

void PREVEZMITRASU(TState& state, const TVysledekHledani& vysledek) {
    if (vysledek.stav != TStavHledani::Nalezeno) return;
    if (state.DBCESTA) state.DBCESTA->DESTROY();
    state.DBCESTA = std::make_unique<TTrasa>(state);
    TTrasa& trasa = *state.DBCESTA;
    auto text = [](TPoint p) { return std::to_string(p.X) + ", " + std::to_string(p.Y); };
    state.EStartText = text(vysledek.start);
    state.ECilText = text(vysledek.cil);
    trasa.SETSTARTPOINT(state.EStartText);
    trasa.SETFINISHPOINT(state.ECilText);
    for (TPoint p : vysledek.body) trasa.SETCESTA(p, "");
}

std::unique_ptr<TTrasa> TRASAVYSLEDKU(TState& state, const TVysledekHledani& vysledek) {
    auto trasa = std::make_unique<TTrasa>(state);
    if (vysledek.stav != TStavHledani::Nalezeno) return trasa;
    // Priced in a run of its own and without the question about a missing scale, as the
    // route versions are.
    const int smpar = std::exchange(state.SMPAR, 1);
    {
        TCistyBeh beh(state);
        trasa->SPOINT = vysledek.start;
        trasa->FPOINT = vysledek.cil;
        for (TPoint p : vysledek.body) trasa->SETCESTA(p, "");
    }
    state.SMPAR = smpar;
    return trasa;
}

}  // namespace korvalin
