#include "hledani.h"

#include "core/model/cislo.h"
#include "core/model/notifier.h"
#include "core/model/pametuseku.h"
#include "core/model/state.h"
#include "core/report/porovnani.h"
#include "core/report/souhrn.h"
#include "core/search/soubezne.h"
#include "core/search/zjednoduseni.h"
#include "core/model/chuzeusekem.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <thread>
#include <tuple>
#include <vector>
#include <utility>
#ifdef __linux__
#include <sched.h>
#endif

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

// What one run leaves to the next: the priced grid, with what it was priced by, and the
// picture-sized buffers (fresh ones cost their first touch page by page).
struct TPametHledani {
    TMrizka mrizka;
    bool mrizkaPlatna = false;
    TProfil profilMrizky;
    std::vector<TPoint> otevreneMrizky;
    TPole zeStartu, doCile;
    TPracePole prace[2];
};

}  // namespace

struct THledani::TKopie {
    TTichyNotifier notifier;
    TState stav{notifier};
    TPametHledani pamet;
    // The map, the objects and the scale stay for the copy's life: its walks do too.
    TPametUseku useky{stav};
};

TCenyHledani TCenyHledani::zProfilu(const TProfil& p) {
    return {p.CENADELKA, p.CENATEREN, p.CENAREKY, p.CENAEKONOM, p.CENACITYEKONOM,
            p.CENACITYPOLITIKA, p.CENAPOLITIKA, p.CENAENVIRO};
}

void TCenyHledani::doProfilu(TProfil& p) const {
    p.CENADELKA = CENADELKA;
    p.CENATEREN = CENATEREN;
    p.CENAREKY = CENAREKY;
    p.CENAEKONOM = CENAEKONOM;
    p.CENACITYEKONOM = CENACITYEKONOM;
    p.CENACITYPOLITIKA = CENACITYPOLITIKA;
    p.CENAPOLITIKA = CENAPOLITIKA;
    p.CENAENVIRO = CENAENVIRO;
}

TCenyHledani TCenyHledani::zCeniku(const TCenik& cenik) {
    TProfil p;
    nastavCenik(p, cenik);
    return zProfilu(p);
}

void THledani::ceny(const TCenyHledani& ceny) { ceny.doProfilu(*kopie_->stav.MPROF); }

TCenyHledani THledani::ceny() const { return TCenyHledani::zProfilu(*kopie_->stav.MPROF); }

THledani::THledani(const TState& state) : kopie_(std::make_unique<TKopie>()) {
    TState& s = kopie_->stav;
    const TCenovaMapa& mapa = *state.CENOVAMAPA;
    s.CENOVAMAPA = std::make_unique<TCenovaMapa>(mapa.HROZMER, mapa.VROZMER, s.MESTA);
    s.CENOVAMAPA->copyCells(mapa);
    kopirujZbytek(state);
}

THledani::THledani(TState& state, TPujcitMapu) : kopie_(std::make_unique<TKopie>()), puvodni_(&state) {
    kopie_->stav.CENOVAMAPA = std::move(state.CENOVAMAPA);
    kopirujZbytek(state);
}

void THledani::kopirujZbytek(const TState& state) {
    TState& s = kopie_->stav;
    kopirujRegistr(state.MESTA, s.MESTA);
    kopirujRegistr(state.POLZONY, s.POLZONY);
    kopirujRegistr(state.EKNZONY, s.EKNZONY);
    s.MPROF = std::make_unique<TProfil>(state.MPROF ? *state.MPROF : TProfil{});
    s.SMPAR = 1;
}

THledani::~THledani() {
    if (puvodni_) puvodni_->CENOVAMAPA = std::move(kopie_->stav.CENOVAMAPA);
}

TCESTAREC THledani::cenaTrasy(TPoint start, const std::vector<TPoint>& body) {
    return kopie_->useky.cena(start, body);
}

bool TVysledekHledani::vKoridoru(int x, int y, double procent) const {
    if (x < 0 || y < 0 || x >= sirka || y >= vyska || koridor.empty()) return false;
    const uint32_t v = koridor[size_t(y) * size_t(sirka) + size_t(x)];
    return v != NEDOSAZITELNE && double(v) <= double(nejlevnejsi) * (1 + procent / 100) + 0.5;
}

namespace {

// A city or an industrial zone whose reward may pay for a detour, with the cell of the
// cheapest route through it.
struct TOdmena {
    uint32_t objekt = 0;  // city code, or 0x10000 | industrial zone
    size_t bunka = 0;
    uint32_t soucet = NEDOSAZITELNE;  // units of the cheapest route through the object
    double odmena = 0;                // mil. Kč
    double oklika = 0;                // what that route costs beyond the cheapest, mil. Kč
    double zisk() const { return odmena - oklika; }
};

// What a route is built from: waypoints along the way and the political zones whose fee
// it pays anyway, so entering them again is free.
struct TPlan {
    std::vector<size_t> zastavky;
    std::vector<uint16_t> zony;  // ascending
    // Spelled out: the C++ library of the browser build has no <=> for vectors.
    bool operator<(const TPlan& o) const { return std::tie(zastavky, zony) < std::tie(o.zastavky, o.zony); }
    bool operator==(const TPlan& o) const { return zastavky == o.zastavky && zony == o.zony; }
};

TZaplacene zaplaceno(const std::vector<uint16_t>& zony) {
    TZaplacene z;
    for (uint16_t c : zony) {
        if (z.size() <= c) z.resize(size_t(c) + 1);
        z[c] = true;
    }
    return z;
}

// Two pieces at once, or one after the other: the result is the same either way.
template <class A, class B>
void obaKusy(bool soubezne, A&& a, B&& b) {
    if (soubezne) {
        naObouJadrech(a, b);
    } else {
        a();
        b();
    }
}

// Tries are counted, never timed, so a slow computer finds the same route.
constexpr int kJednotlive = 32;  // single waypoints tried
constexpr int kDvojice = 16;     // pairs of waypoints that may pay only together
constexpr int kVymeny = 6;       // candidates tried in place of each waypoint
constexpr size_t kZonPresne = 3;  // zones up to which every set of them paid once is tried
constexpr size_t kZonNejvyse = 8;  // zones tried one by one beyond that
constexpr int kRohy = 400;       // costings spent on moving corners to a neighbour
constexpr int kRohyDal = 200;    // and on moving them farther or splitting them
constexpr size_t kUseku = 48;    // legs searched for waypoints (each new waypoint costs two)
constexpr size_t kUsekuSeZonami = 64;  // and with the zones paid in advance
constexpr size_t kUsekuPoradi = 24;    // legs more for the order of the waypoints chosen
constexpr size_t kPoradiVsech = 4;     // waypoints up to which every order is tried

// One run of the search, step by step.
class TBeh {
public:
    TBeh(THledani& h, TState& s, TPametHledani& pamet, TPoint start, TPoint cil, const TRizeni& r, int vlaken,
         bool sKoridorem)
        : h_(h), s_(s), mapa_(*s.CENOVAMAPA), profil_(*s.MPROF), r_(r), soubezne_(vlaken > 1),
          vlakenPole_(unsigned(std::max(1, vlaken / 2))),
          sKoridorem_(sKoridorem), pamet_(pamet), m_(pamet.mrizka), zeStartu_(pamet.zeStartu),
          doCile_(pamet.doCile), prace_(pamet.prace) {
        v_.start = start;
        v_.cil = cil;
    }

    TVysledekHledani spust() {
        if (!zkontrolujVstup() || !spocitejPole()) return std::move(v_);
        najdiKandidaty();
        if (!vyberZastavky() || !vyberZony() || !poradi() || !usecky()) return std::move(v_);
        if (sKoridorem_ && !koridor()) return std::move(v_);
        uzavri();
        return std::move(v_);
    }

private:
    THledani& h_;
    TState& s_;
    const TCenovaMapa& mapa_;
    const TProfil& profil_;
    const TRizeni& r_;
    const bool soubezne_;
    const unsigned vlakenPole_;  // threads of each of two fields computed at once
    const bool sKoridorem_;
    TPametHledani& pamet_;
    TVysledekHledani v_;
    TMrizka& m_;
    TPole &zeStartu_, &doCile_;
    uint32_t nejlevnejsi_ = 0;
    double naKc_ = 0;
    std::vector<TOdmena> odmeny_;          // by reward, best first
    std::vector<uint32_t> zonaNejmene_;    // per zone the cheapest route through it, units
    bool odmenyNaMape_ = false;
    // Legs searched so far, by their ends and the zones paid.
    std::map<std::tuple<size_t, size_t, std::vector<uint16_t>>, std::vector<TPoint>> usecky_;
    std::map<TPlan, std::pair<double, std::vector<TPoint>>> plany_;
    TPracePole (&prace_)[2];
    TPlan plan_;                  // the best so far
    std::vector<TPoint> nejlepsi_;  // its route points
    double nejnizsi_ = INFINITY;    // its exact total
    double povoleno_ = INFINITY;    // forbidden-centre pixels the route may sample

    bool zrus() {
        v_.stav = TStavHledani::Zruseno;
        v_.chyba = "Hledání nejlevnější trasy bylo zrušeno.";
        return false;
    }

    bool zkontrolujVstup() {
        const TPoint start = v_.start, cil = v_.cil;
        auto naMape = [&](TPoint p) { return p.X <= mapa_.HROZMER && p.Y <= mapa_.VROZMER; };
        if (start.X < 0 || start.Y < 0 || cil.X < 0 || cil.Y < 0)
            v_.chyba = "Nejdřív zadejte start i cíl trasy.";
        else if (!naMape(start))
            v_.chyba = "Start leží mimo mapu.";
        else if (!naMape(cil))
            v_.chyba = "Cíl leží mimo mapu.";
        else if (start == cil)
            v_.chyba = "Start a cíl jsou totožné: není co hledat.";
        return v_.chyba.empty();
    }

    // The kept grid where it was priced by the same prices, scale and open centres (only a
    // start or target inside a centre opens any); else the grid priced anew in its buffers.
    void pripravMrizku(bool soubezne) {
        std::vector<TPoint> otevrene;
        for (TPoint p : {v_.start, v_.cil})
            if (mapa_.GET(p.X, p.Y).ZKZC) otevrene.push_back(p);
        const TProfil& a = profil_;
        const TProfil& b = pamet_.profilMrizky;
        if (pamet_.mrizkaPlatna && a.MERITKO == b.MERITKO && a.DPI == b.DPI && a.CENADELKA == b.CENADELKA &&
            a.CENAREKY == b.CENAREKY && a.CENATEREN == b.CENATEREN && a.CENAENVIRO == b.CENAENVIRO &&
            a.CENAPOLITIKA == b.CENAPOLITIKA && otevrene == pamet_.otevreneMrizky)
            return;
        pamet_.mrizkaPlatna = false;
        vytvorMrizku(m_, mapa_, profil_, otevrene, soubezne);
        pamet_.profilMrizky = profil_;
        pamet_.otevreneMrizky = std::move(otevrene);
        pamet_.mrizkaPlatna = true;
    }

    // The cost fields from the start and to the target, one per core.
    bool spocitejPole() {
        const TPoint start = v_.start, cil = v_.cil;
        pripravMrizku(soubezne_);
        if (m_.jednotek == 0)
            v_.poznamky.push_back("Měřítko nebo DPI je 0: délky jsou nulové, o ceně rozhodují jen "
                                  "poplatky politických zón a odměny měst a průmyslových zón.");
        if (mapa_.GET(start.X, start.Y).ZKZC)
            v_.poznamky.push_back("Start leží v zakázaném centru města; trasa z něj musí vyjít.");
        if (mapa_.GET(cil.X, cil.Y).ZKZC)
            v_.poznamky.push_back("Cíl leží v zakázaném centru města; trasa do něj musí vejít.");

        // Only this thread reports progress.
        std::atomic<double> podilCile{0};
        const TRizeni rCile{r_.zrusit, [&podilCile](double p) { podilCile = p; }};
        const TRizeni rStartu{r_.zrusit, [&](double p) {
                                  if (r_.prubeh) r_.prubeh(0.35 * (p + podilCile.load()));
                              }};
        bool hotovoStart = false, hotovoCil = false;
        obaKusy(soubezne_, [&] { hotovoStart = korvalin::spocitejPole(m_, start, false, zeStartu_, rStartu, nullptr, vlakenPole_); },
                [&] { hotovoCil = korvalin::spocitejPole(m_, cil, true, doCile_, rCile, nullptr, vlakenPole_); });
        if (!hotovoStart || !hotovoCil || r_.zruseno()) return zrus();
        nejlevnejsi_ = zeStartu_.vzdalenost(m_.index(cil.X, cil.Y));
        if (nejlevnejsi_ == NEDOSAZITELNE) {
            v_.chyba = "Trasu nelze najít: start nebo cíl je obklopen zakázanými centry měst.";
            return false;
        }
        // Units to mil. Kč; without lengths a unit is a fraction of a zone's fee.
        naKc_ = m_.jednotek > 0 ? 1 / m_.jednotek
                                : (m_.poplatek ? profil_.CENAPOLITIKA / m_.poplatek : 0);
        return true;
    }

    // The corridor, and for every city, industrial and political zone the cheapest route
    // through it; half the map per core.
    void najdiKandidaty() {
        struct TPulka {
            std::vector<TOdmena> odmeny;  // slot o for city o, MAXT + 1 + o for industrial zone o
            std::vector<uint32_t> zony;
        };
        auto slot = [](uint32_t o) { return o & 0x10000u ? MAXT + 1 + (o & 0xffffu) : o; };
        const size_t n = size_t(m_.sirka) * size_t(m_.vyska);
        // What the loop reads is held in locals: read through this, it would be read again
        // at every cell.
        auto projdi = [&](size_t od, size_t do_, TPulka& p) {
            p.odmeny.assign(2 * (MAXT + 1), {});
            p.zony.assign(TBunkaPole::ZONA + 1, NEDOSAZITELNE);
            const TPole &zeStartu = zeStartu_, &doCile = doCile_;
            const uint32_t* const bunky = m_.bunky.data();
            const TCenovaMapa& mapa = mapa_;
            TOdmena* const odmeny = p.odmeny.data();
            uint32_t* const zony = p.zony.data();
            for (size_t i = od; i < do_; ++i) {
                const uint32_t a = zeStartu.vzdalenost(i), b = doCile.vzdalenost(i);
                const uint32_t soucet = a == NEDOSAZITELNE || b == NEDOSAZITELNE
                                            ? NEDOSAZITELNE
                                            : uint32_t(std::min<uint64_t>(uint64_t(a) + b, NEDOSAZITELNE - 1));
                if (soucet == NEDOSAZITELNE || mapa.raw(i) == 0) continue;
                if (const uint16_t z = uint16_t(bunky[i] >> 16); z <= TBunkaPole::ZONA) zony[z] = std::min(zony[z], soucet);
                for (bool mesto : {true, false}) {
                    if (const uint32_t o = odmenaBunky(mapa, i, mesto)) {
                        TOdmena& k = odmeny[slot(o)];
                        if (soucet < k.soucet) {
                            k.objekt = o;
                            k.soucet = soucet;
                            k.bunka = i;
                        }
                    }
                }
            }
        };
        TPulka prvni, druha;
        obaKusy(soubezne_, [&] { projdi(0, n / 2, prvni); }, [&] { projdi(n / 2, n, druha); });
        // Ties go to the first cell, as in one pass over the whole map.
        for (size_t i = 0; i < prvni.odmeny.size(); ++i)
            if (druha.odmeny[i].soucet < prvni.odmeny[i].soucet) prvni.odmeny[i] = druha.odmeny[i];
        zonaNejmene_ = std::move(prvni.zony);
        for (size_t z = 0; z < zonaNejmene_.size(); ++z) zonaNejmene_[z] = std::min(zonaNejmene_[z], druha.zony[z]);

        for (TOdmena& k : prvni.odmeny) {
            if (k.soucet == NEDOSAZITELNE || k.objekt == 0x10000u) continue;
            odmenyNaMape_ = true;
            if (k.objekt & 0x10000u) {
                k.odmena = profil_.CENAEKONOM;
            } else if (k.objekt <= uint32_t(s_.MESTA.count())) {
                const TREOBJEKT& mesto = s_.MESTA.OBJ(int(k.objekt));
                k.odmena = mesto.PERSONS * profil_.CENACITYEKONOM + mesto.POLCITY * profil_.CENACITYPOLITIKA;
            }
            k.oklika = double(k.soucet - nejlevnejsi_) * naKc_;
            if (k.odmena > 0) odmeny_.push_back(k);
        }
        // The order decides which tries are made: ties go by the object, never by chance.
        std::sort(odmeny_.begin(), odmeny_.end(), [](const TOdmena& a, const TOdmena& b) {
            return a.zisk() != b.zisk() ? a.zisk() > b.zisk() : a.objekt < b.objekt;
        });
    }

    // The first and last legs along the cost fields, with no zone paid.
    std::map<size_t, std::vector<TPoint>> prvni_, posledni_;
    const std::vector<TPoint>& prvniUsek(size_t b) {
        auto [it, nove] = prvni_.try_emplace(b);
        if (nove) {
            it->second = cestaPole(m_, zeStartu_, m_.bod(b));
            std::reverse(it->second.begin(), it->second.end());
        }
        return it->second;
    }
    const std::vector<TPoint>& posledniUsek(size_t a) {
        auto [it, nove] = posledni_.try_emplace(a);
        if (nove) it->second = cestaPole(m_, doCile_, m_.bod(a));
        return it->second;
    }

    // The pixels of a route along a plan's legs; empty when a leg has no route.
    std::vector<TPoint> pixely(const TPlan& plan) {
        const size_t start = m_.index(v_.start.X, v_.start.Y), cil = m_.index(v_.cil.X, v_.cil.Y);
        std::vector<size_t> body{start};
        body.insert(body.end(), plan.zastavky.begin(), plan.zastavky.end());
        body.push_back(cil);
        // With no zone paid in advance the two fields give the first and the last leg.
        const bool zPoli = plan.zony.empty();
        auto zPole = [&](size_t a, size_t b) { return zPoli && (a == start || b == cil); };
        // A leg whose way with no zone paid enters none of the plan's zones keeps that way:
        // paying them cannot make it cheaper than it was.
        auto bezZon = [&](size_t a, size_t b) -> const std::vector<TPoint>* {
            if (zPoli) return nullptr;
            const std::vector<TPoint>* kus = nullptr;
            if (a == start) kus = &prvniUsek(b);
            else if (b == cil) kus = &posledniUsek(a);
            else if (auto it = usecky_.find({a, b, {}}); it != usecky_.end()) kus = &it->second;
            if (!kus || kus->empty()) return nullptr;
            for (TPoint q : *kus)
                if (std::binary_search(plan.zony.begin(), plan.zony.end(), m_.zona(m_.index(q.X, q.Y)))) return nullptr;
            return kus;
        };
        std::vector<std::tuple<size_t, size_t, std::vector<uint16_t>>> chybi;
        for (size_t i = 0; i + 1 < body.size(); ++i) {
            if (bezZon(body[i], body[i + 1])) continue;
            auto klic = std::make_tuple(body[i], body[i + 1], plan.zony);
            if (!zPole(body[i], body[i + 1]) && !usecky_.count(klic) &&
                std::find(chybi.begin(), chybi.end(), klic) == chybi.end())
                chybi.push_back(std::move(klic));
        }
        const TZaplacene zaplacene = zaplaceno(plan.zony);
        const TRizeni jenZruseni{r_.zrusit, {}};
        const TMeze meze{&zeStartu_, &doCile_};
        auto usek = [&](const auto& klic, TPracePole& pole) {
            return hledejUsek(m_, m_.bod(std::get<0>(klic)), m_.bod(std::get<1>(klic)), jenZruseni, nullptr,
                              &pole, &meze, &zaplacene);
        };
        // Two legs at a time, one per core.
        std::vector<std::vector<TPoint>> kusy(chybi.size());
        for (size_t j = 0; j < chybi.size(); j += 2) {
            if (j + 1 == chybi.size()) {
                kusy[j] = usek(chybi[j], prace_[0]);
                break;
            }
            obaKusy(soubezne_, [&] { kusy[j] = usek(chybi[j], prace_[0]); },
                    [&] { kusy[j + 1] = usek(chybi[j + 1], prace_[1]); });
        }
        if (r_.zruseno()) return {};
        for (size_t j = 0; j < chybi.size(); ++j) usecky_[chybi[j]] = std::move(kusy[j]);

        std::vector<TPoint> vysledek;
        for (size_t i = 0; i + 1 < body.size(); ++i) {
            const size_t a = body[i], b = body[i + 1];
            std::vector<TPoint> kus;
            if (zPole(a, b) && a == start) {
                kus = prvniUsek(b);
            } else if (zPole(a, b)) {
                kus = posledniUsek(a);
            } else if (const std::vector<TPoint>* stejny = bezZon(a, b)) {
                kus = *stejny;
            } else {
                kus = usecky_[{a, b, plan.zony}];
            }
            if (kus.empty()) return {};
            vysledek.insert(vysledek.end(), kus.begin() + (vysledek.empty() ? 0 : 1), kus.end());
        }
        return vysledek;
    }

    // The exact total of route points; a route sampling more forbidden centres than the
    // start or target force does not count, cheap as it may be.
    double celkem(const std::vector<TPoint>& body) {
        const TCESTAREC c = h_.cenaTrasy(v_.start, body);
        return c.ZKZC > povoleno_ ? INFINITY : POLOZKY(c, profil_).celkem;
    }

    // The route points and exact total of a plan; each plan is built once.
    const std::pair<double, std::vector<TPoint>>& ohodnot(const TPlan& plan) {
        if (auto it = plany_.find(plan); it != plany_.end()) return it->second;
        std::pair<double, std::vector<TPoint>> h{INFINITY, {}};
        const std::vector<TPoint> px = pixely(plan);
        if (!px.empty()) {
            const TZaplacene zaplacene = zaplaceno(plan.zony);
            std::vector<TPoint> vr = zjednodus(m_, mapa_, px, &zaplacene);
            omezPocet(m_, mapa_, vr, MAXT, &zaplacene);
            h.second.assign(vr.begin() + 1, vr.end());
            h.first = celkem(h.second);
        }
        return plany_[plan] = std::move(h);
    }

    // Takes the plan when it is cheaper than the best so far.
    bool zkus(const TPlan& plan, size_t usekuNejvic = kUseku) {
        if (!plany_.count(plan) && usecky_.size() >= usekuNejvic) return false;
        const auto& [c, body] = ohodnot(plan);
        if (!(c < nejnizsi_ - 1e-9)) return false;
        nejnizsi_ = c;
        nejlepsi_ = body;
        plan_ = plan;
        return true;
    }

    // Takes the plan, or, where its route loses rewards the best one reaches without a
    // waypoint, the plan with waypoints through them too.
    bool zkusSOdmenami(const TPlan& plan, const std::vector<uint32_t>& mame) {
        if (zkus(plan)) return true;
        if (!plany_.count(plan)) return false;
        const std::vector<uint32_t> nove = dosazene(ohodnot(plan).second);
        TPlan sNimi = plan;
        for (uint32_t o : mame) {
            if (std::binary_search(nove.begin(), nove.end(), o)) continue;
            const auto it = std::find_if(odmeny_.begin(), odmeny_.end(), [&](const TOdmena& k) { return k.objekt == o; });
            if (it != odmeny_.end()) sNimi = sZastavkou(std::move(sNimi), it->bunka);
        }
        return sNimi != plan && zkus(sNimi);
    }

    // Fraction of the way from start to target at a cell, to order waypoints along it.
    double zlomek(size_t i) const {
        const double a = zeStartu_.vzdalenost(i), b = doCile_.vzdalenost(i);
        return a + b > 0 ? a / (a + b) : 0;
    }
    TPlan sZastavkou(TPlan plan, size_t bunka) const {
        const auto kam = std::upper_bound(plan.zastavky.begin(), plan.zastavky.end(), bunka,
                                          [&](size_t a, size_t b) { return zlomek(a) < zlomek(b); });
        plan.zastavky.insert(kam, bunka);
        return plan;
    }

    // The rewarding objects and political zones a route reaches.
    std::vector<uint32_t> dosazene(const std::vector<TPoint>& body, std::vector<uint16_t>* zony = nullptr) const {
        std::vector<uint32_t> o;
        TPoint a = v_.start;
        for (TPoint b : body) {
            jednotkyUseku(m_, mapa_, a, b, &o);
            if (zony)
                projdiUsek(a, b, [&](int x, int y) {
                    if (const uint16_t z = m_.zona(m_.index(x, y))) zony->push_back(z);
                    return true;
                });
            a = b;
        }
        std::sort(o.begin(), o.end());
        if (zony) {
            std::sort(zony->begin(), zony->end());
            zony->erase(std::unique(zony->begin(), zony->end()), zony->end());
        }
        return o;
    }

    bool prubeh(double podil) {
        if (r_.zruseno()) return zrus();
        if (r_.prubeh) r_.prubeh(podil);
        return true;
    }

    // Where the rewards are few and the map small: the best subset and order of them by the
    // costs between them (a cost field from each), over every subset and order at once.
    // Its plan is then built and costed like any other.
    bool presnyVyber(const std::vector<uint32_t>& mame) {
        constexpr size_t kNejvic = 12;
        const size_t k = std::min(odmeny_.size(), kNejvic);
        const size_t bunek = size_t(m_.sirka) * size_t(m_.vyska);
        if (k < 2 || bunek * k > (size_t(12) << 20)) return true;
        // mezi[i][j]: units from candidate i to j; index k is the start, k + 1 the target.
        std::vector<std::vector<double>> mezi(k + 2, std::vector<double>(k + 2, INFINITY));
        TPole pole;
        const TRizeni jenZruseni{r_.zrusit, {}};
        for (size_t i = 0; i < k; ++i) {
            if (!korvalin::spocitejPole(m_, m_.bod(odmeny_[i].bunka), false, pole, jenZruseni)) return zrus();
            auto u = [](uint32_t d) { return d == NEDOSAZITELNE ? INFINITY : double(d); };
            for (size_t j = 0; j < k; ++j) mezi[i][j] = u(pole.vzdalenost(odmeny_[j].bunka));
            mezi[i][k + 1] = u(doCile_.vzdalenost(odmeny_[i].bunka));
            mezi[k][i] = u(zeStartu_.vzdalenost(odmeny_[i].bunka));
            if (!prubeh(0.82)) return false;
        }
        // dp[mnozina][posledni]: the cheapest way from the start through the set, ending at one
        // of it, in mil. Kč less the set's rewards.
        const size_t mnozin = size_t(1) << k;
        std::vector<double> dp(mnozin * k, INFINITY);
        std::vector<uint8_t> odkud(mnozin * k, uint8_t(k));
        for (size_t i = 0; i < k; ++i) dp[(size_t(1) << i) * k + i] = mezi[k][i] * naKc_ - odmeny_[i].odmena;
        for (size_t mn = 1; mn < mnozin; ++mn)
            for (size_t i = 0; i < k; ++i) {
                const double d = dp[mn * k + i];
                if (!(mn >> i & 1) || d == INFINITY) continue;
                for (size_t j = 0; j < k; ++j) {
                    if (mn >> j & 1) continue;
                    const size_t dal = (mn | size_t(1) << j) * k + j;
                    const double c = d + mezi[i][j] * naKc_ - odmeny_[j].odmena;
                    if (c < dp[dal]) {
                        dp[dal] = c;
                        odkud[dal] = uint8_t(i);
                    }
                }
            }
        // The grid prices a tour a few per cent above its straight segments: the best one is
        // costed even where on the grid it loses to the way with no waypoint.
        double nejlepe = INFINITY;
        size_t mn = 0, posledni = k;
        for (size_t m = 1; m < mnozin; ++m)
            for (size_t i = 0; i < k; ++i)
                if (const double c = dp[m * k + i] + mezi[i][k + 1] * naKc_; c < nejlepe - 1e-9) {
                    nejlepe = c;
                    mn = m;
                    posledni = i;
                }
        if (posledni == k) return true;
        TPlan plan = plan_;
        plan.zastavky.clear();
        for (size_t i = posledni; i < k;) {
            plan.zastavky.insert(plan.zastavky.begin(), odmeny_[i].bunka);
            const size_t pred = odkud[mn * k + i];
            mn &= ~(size_t(1) << i);
            i = pred;
        }
        zkusSOdmenami(plan, mame);
        return true;
    }

    // Waypoints: rewards worth their detour one at a time, then pairs that pay only
    // together, then each waypoint dropped or swapped for another while the total falls.
    bool vyberZastavky() {
        // The cheapest route with no waypoint sets how many forbidden-centre pixels any
        // route may sample.
        nejlepsi_ = ohodnot(plan_).second;
        povoleno_ = h_.cenaTrasy(v_.start, nejlepsi_).ZKZC;
        nejnizsi_ = celkem(nejlepsi_);
        plany_[plan_] = {nejnizsi_, nejlepsi_};
        std::vector<uint32_t> mame = dosazene(nejlepsi_);
        auto ma = [&](uint32_t o) { return std::binary_search(mame.begin(), mame.end(), o); };
        int pokusu = 0;
        for (size_t p = 0; p < odmeny_.size() && pokusu < kJednotlive && odmeny_[p].zisk() > 0; ++p) {
            if (ma(odmeny_[p].objekt)) continue;
            if (!prubeh(0.7 + 0.1 * ++pokusu / kJednotlive)) return false;
            if (zkusSOdmenami(sZastavkou(plan_, odmeny_[p].bunka), mame)) mame = dosazene(nejlepsi_);
        }

        // A route through both of two objects detours at least as far as through either.
        struct TDvojice {
            double slib;
            size_t i, j;
        };
        std::vector<TDvojice> dvojice;
        for (size_t i = 0; i < odmeny_.size(); ++i)
            for (size_t j = i + 1; j < odmeny_.size(); ++j) {
                const TOdmena &a = odmeny_[i], &b = odmeny_[j];
                const double slib = a.odmena + b.odmena - std::max(a.oklika, b.oklika);
                if (slib > 0 && a.bunka != b.bunka) dvojice.push_back({slib, i, j});
            }
        std::stable_sort(dvojice.begin(), dvojice.end(),
                         [](const TDvojice& a, const TDvojice& b) { return a.slib > b.slib; });
        pokusu = 0;
        for (const TDvojice& d : dvojice) {
            if (pokusu >= kDvojice) break;
            if (ma(odmeny_[d.i].objekt) || ma(odmeny_[d.j].objekt)) continue;
            if (!prubeh(0.8 + 0.05 * ++pokusu / kDvojice)) return false;
            if (zkusSOdmenami(sZastavkou(sZastavkou(plan_, odmeny_[d.i].bunka), odmeny_[d.j].bunka), mame))
                mame = dosazene(nejlepsi_);
        }

        if (!presnyVyber(mame)) return false;

        for (bool zmena = true; zmena;) {
            zmena = false;
            for (size_t i = 0; i < plan_.zastavky.size(); ++i) {
                TPlan bez = plan_;
                bez.zastavky.erase(bez.zastavky.begin() + ptrdiff_t(i));
                if (zkus(bez)) {
                    zmena = true;
                    break;
                }
                for (size_t p = 0, vymen = 0; p < odmeny_.size() && vymen < size_t(kVymeny); ++p) {
                    if (ma(odmeny_[p].objekt)) continue;
                    ++vymen;
                    if (zkusSOdmenami(sZastavkou(bez, odmeny_[p].bunka), mame)) {
                        zmena = true;
                        break;
                    }
                }
                if (!prubeh(0.85)) return false;
                if (zmena) {
                    mame = dosazene(nejlepsi_);
                    break;
                }
            }
        }
        return true;
    }

    // Political zones whose fee the route pays once: the grid counts a fee at every entry,
    // so a route that leaves a zone and comes back is tried with the zone paid in advance.
    // Every set of up to kZonPresne zones near the route; beyond, one at a time and added up.
    bool vyberZony() {
        if (!m_.poplatek) return true;
        std::vector<uint16_t> zony;
        dosazene(nejlepsi_, &zony);
        std::vector<std::pair<uint32_t, uint16_t>> blizke;
        const uint64_t mez = uint64_t(nejlevnejsi_) + 2 * uint64_t(m_.poplatek);
        for (size_t z = 1; z < zonaNejmene_.size(); ++z)
            if (zonaNejmene_[z] != NEDOSAZITELNE &&
                (zonaNejmene_[z] <= mez || std::binary_search(zony.begin(), zony.end(), uint16_t(z))))
                blizke.emplace_back(zonaNejmene_[z], uint16_t(z));
        std::sort(blizke.begin(), blizke.end());
        if (blizke.empty()) return true;
        const TPlan zaklad = plan_;
        auto sZonami = [&](std::vector<uint16_t> z) {
            std::sort(z.begin(), z.end());
            TPlan p = zaklad;
            p.zony = std::move(z);
            return p;
        };
        if (blizke.size() <= kZonPresne) {
            for (uint32_t mnozina = 1; mnozina < (1u << blizke.size()); ++mnozina) {
                std::vector<uint16_t> z;
                for (size_t i = 0; i < blizke.size(); ++i)
                    if (mnozina >> i & 1) z.push_back(blizke[i].second);
                zkus(sZonami(z), kUsekuSeZonami);
                if (!prubeh(0.9)) return false;
            }
        } else {
            blizke.resize(std::min(blizke.size(), kZonNejvyse));
            std::vector<uint16_t> vybrane;
            for (bool zmena = true; zmena;) {
                zmena = false;
                for (const auto& [u, z] : blizke) {
                    if (std::find(vybrane.begin(), vybrane.end(), z) != vybrane.end()) continue;
                    std::vector<uint16_t> s = vybrane;
                    s.push_back(z);
                    if (!prubeh(0.9)) return false;
                    if (zkus(sZonami(s), kUsekuSeZonami)) {
                        vybrane = plan_.zony;
                        zmena = true;
                    }
                }
            }
        }
        // Paid zones may leave a waypoint needless.
        for (size_t i = 0; i < plan_.zastavky.size();) {
            TPlan bez = plan_;
            bez.zastavky.erase(bez.zastavky.begin() + ptrdiff_t(i));
            if (!zkus(bez, kUsekuSeZonami)) ++i;
        }
        return true;
    }

    // The order of the waypoints chosen, by the exact total: every order where they are
    // few, else each one swapped with the next while that lowers it. Ordering them along
    // the way from start to target misses a detour to the side.
    bool poradi() {
        if (plan_.zastavky.size() < 2) return true;
        const size_t nejvic = usecky_.size() + kUsekuPoradi;
        if (plan_.zastavky.size() <= kPoradiVsech) {
            TPlan p = plan_;
            std::sort(p.zastavky.begin(), p.zastavky.end());
            do {
                zkus(p, nejvic);
                if (!prubeh(0.92)) return false;
            } while (std::next_permutation(p.zastavky.begin(), p.zastavky.end()));
            return true;
        }
        // A swap that lengthens the straight lines between the four points is not tried.
        auto primo = [&](size_t a, size_t b) {
            const TPoint p = m_.bod(a), q = m_.bod(b);
            return std::hypot(double(p.X) - q.X, double(p.Y) - q.Y);
        };
        const size_t start = m_.index(v_.start.X, v_.start.Y), cil = m_.index(v_.cil.X, v_.cil.Y);
        for (bool zmena = true; zmena;) {
            zmena = false;
            for (size_t i = 0; i + 1 < plan_.zastavky.size(); ++i) {
                const std::vector<size_t>& z = plan_.zastavky;
                const size_t pred = i ? z[i - 1] : start, po = i + 2 < z.size() ? z[i + 2] : cil;
                if (primo(pred, z[i + 1]) + primo(z[i], po) > primo(pred, z[i]) + primo(z[i + 1], po)) continue;
                TPlan p = plan_;
                std::swap(p.zastavky[i], p.zastavky[i + 1]);
                if (zkus(p, nejvic)) zmena = true;
                if (!prubeh(0.92)) return false;
            }
        }
        return true;
    }

    // The route points: a vertex stays only where it lowers the exact total, and each one
    // moves to a pixel near it, or splits in two there, while that lowers it (the grid's
    // corners are not the straight segments' best, and a corner round an obstacle's edge
    // may need two vertices).
    bool usecky() {
        auto vypust = [&] {
            for (size_t i = 0; i + 1 < nejlepsi_.size();) {
                std::vector<TPoint> bez = nejlepsi_;
                bez.erase(bez.begin() + ptrdiff_t(i));
                const double c = celkem(bez);
                if (c <= nejnizsi_) {
                    nejnizsi_ = c;
                    nejlepsi_ = std::move(bez);
                } else {
                    ++i;
                }
            }
        };
        // The best plan's path once more, each vertex slid along it to where the grid prices
        // its segments lowest: the farthest reach is not the best corner.
        const TZaplacene zaplacene = zaplaceno(plan_.zony);
        if (const std::vector<TPoint> px = pixely(plan_); !px.empty()) {
            std::vector<TPoint> vr = zjednodus(m_, mapa_, px, &zaplacene, true);
            omezPocet(m_, mapa_, vr, MAXT, &zaplacene);
            std::vector<TPoint> body(vr.begin() + 1, vr.end());
            if (const double c = celkem(body); c < nejnizsi_ - 1e-9) {
                nejnizsi_ = c;
                nejlepsi_ = std::move(body);
            }
        }
        vypust();
        if (!prubeh(0.95)) return false;
        int costings = 0;
        auto jednotky = [&](TPoint a, TPoint b) { return jednotkyUseku(m_, mapa_, a, b, nullptr, &zaplacene); };
        auto otevreny = [&](TPoint q) { return m_.uvnitr(q) && m_.cena(m_.index(q.X, q.Y)) != 0; };
        // Costs the route points and takes them where they lower the exact total.
        auto vezmi = [&](std::vector<TPoint> jinde) {
            ++costings;
            const double c = celkem(jinde);
            if (!(c < nejnizsi_ - 1e-9)) return false;
            nejnizsi_ = c;
            nejlepsi_ = std::move(jinde);
            return true;
        };
        // First each vertex to a neighbouring pixel, the first that lowers the total.
        for (bool zmena = true; zmena && costings < kRohy;) {
            zmena = false;
            for (size_t i = 0; i + 1 < nejlepsi_.size() && costings < kRohy; ++i) {
                const TPoint pred = i ? nejlepsi_[i - 1] : v_.start, p = nejlepsi_[i], po = nejlepsi_[i + 1];
                const double ted = jednotky(pred, p) + jednotky(p, po);
                for (const TKrok& k : KROKY) {
                    if (&k - KROKY >= 8) break;
                    const TPoint q{p.X + k.dx, p.Y + k.dy};
                    if (!otevreny(q) || q == pred || q == po) continue;
                    // The grid's price first; the exact total only where it falls.
                    if (!(jednotky(pred, q) + jednotky(q, po) < ted - 1e-9)) continue;
                    std::vector<TPoint> jinde = nejlepsi_;
                    jinde[i] = q;
                    if (vezmi(std::move(jinde))) {
                        zmena = true;
                        break;
                    }
                }
            }
        }
        // Then farther, and split in two: between obstacles the price is rarely convex, and
        // a corner round an obstacle's end may need two vertices. Only changes that keep the
        // rewards the two segments reach are costed, the grid's greatest fall first.
        struct TZmena {
            double o;  // how much the grid's price falls
            TPoint q;
            int kam;   // 0 the vertex moves to q, -1 q is added before it, 1 after it, 2 it and
                       // the next one move by q less the vertex
        };
        std::vector<TZmena> zmeny;
        std::vector<uint32_t> mely, melyDva, maji;
        auto odmeny = [&](std::initializer_list<TPoint> body, std::vector<uint32_t>& o) {
            o.clear();
            for (auto it = body.begin(); it + 1 != body.end(); ++it) jednotkyUseku(m_, mapa_, *it, *(it + 1), &o);
            std::sort(o.begin(), o.end());
            o.erase(std::unique(o.begin(), o.end()), o.end());
        };
        auto drzi = [&](std::initializer_list<TPoint> body, const std::vector<uint32_t>& potreba) {
            odmeny(body, maji);
            return std::includes(maji.begin(), maji.end(), potreba.begin(), potreba.end());
        };
        costings = 0;
        for (bool zmena = true; zmena && costings < kRohyDal;) {
            zmena = false;
            for (size_t i = 0; i + 1 < nejlepsi_.size() && costings < kRohyDal; ++i) {
                const TPoint pred = i ? nejlepsi_[i - 1] : v_.start, p = nejlepsi_[i], po = nejlepsi_[i + 1];
                const double predP = jednotky(pred, p), pPo = jednotky(p, po), ted = predP + pPo;
                const bool pridat = nejlepsi_.size() < size_t(MAXT);
                odmeny({pred, p, po}, mely);
                zmeny.clear();
                auto zkusBod = [&](int dx, int dy, bool rozdelit) {
                    const TPoint q{p.X + dx, p.Y + dy};
                    if (!otevreny(q) || q == pred || q == po) return;
                    auto pridej = [&](double c, std::initializer_list<TPoint> body, int kam) {
                        if (c < ted - 1e-9 && drzi(body, mely)) zmeny.push_back({ted - c, q, kam});
                    };
                    pridej(jednotky(pred, q) + jednotky(q, po), {pred, q, po}, 0);
                    if (!rozdelit || !pridat) return;
                    pridej(jednotky(pred, q) + jednotky(q, p) + pPo, {pred, q, p, po}, -1);
                    pridej(predP + jednotky(p, q) + jednotky(q, po), {pred, p, q, po}, 1);
                };
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx)
                        if (dx || dy) zkusBod(dx, dy, std::abs(dx) <= 1 && std::abs(dy) <= 1);
                // Two vertices close together turn one corner: they move as one.
                if (i + 2 < nejlepsi_.size() && std::abs(po.X - p.X) <= 4 && std::abs(po.Y - p.Y) <= 4) {
                    const TPoint dal = nejlepsi_[i + 2];
                    const double tedDva = ted + jednotky(po, dal);
                    odmeny({pred, p, po, dal}, melyDva);
                    for (int dy = -2; dy <= 2; ++dy)
                        for (int dx = -2; dx <= 2; ++dx) {
                            const TPoint q{p.X + dx, p.Y + dy}, r{po.X + dx, po.Y + dy};
                            if ((!dx && !dy) || !otevreny(q) || !otevreny(r) || q == pred || r == dal) continue;
                            if (const double c = jednotky(pred, q) + jednotky(q, r) + jednotky(r, dal);
                                c < tedDva - 1e-9 && drzi({pred, q, r, dal}, melyDva))
                                zmeny.push_back({tedDva - c, q, 2});
                        }
                }
                for (int k : {4, 8, 16})
                    for (int s = 0; s < 8; ++s) zkusBod(KROKY[s].dx * k, KROKY[s].dy * k, k == 4);
                std::stable_sort(zmeny.begin(), zmeny.end(),
                                 [](const TZmena& a, const TZmena& b) { return a.o > b.o; });
                for (size_t z = 0; z < zmeny.size() && z < 3 && costings < kRohyDal; ++z) {
                    std::vector<TPoint> jinde = nejlepsi_;
                    if (zmeny[z].kam == 0) {
                        jinde[i] = zmeny[z].q;
                    } else if (zmeny[z].kam == 2) {
                        jinde[i + 1] = {po.X + zmeny[z].q.X - p.X, po.Y + zmeny[z].q.Y - p.Y};
                        jinde[i] = zmeny[z].q;
                    } else {
                        jinde.insert(jinde.begin() + ptrdiff_t(i) + (zmeny[z].kam > 0), zmeny[z].q);
                    }
                    if (vezmi(std::move(jinde))) {
                        zmena = true;
                        break;
                    }
                }
            }
        }
        // A split corner may leave a vertex needless.
        vypust();
        return prubeh(1);
    }

    // The corridor of each leg between the route's waypoints, on the fields of the zones
    // the route pays in advance: a cell's way through it against the leg's cost.
    bool koridor() {
        constexpr uint32_t kNaLegu = 1u << 16;
        const size_t n = size_t(m_.sirka) * size_t(m_.vyska);
        v_.sirka = m_.sirka;
        v_.vyska = m_.vyska;
        v_.nejlevnejsi = kNaLegu;
        v_.koridor.assign(n, NEDOSAZITELNE);
        const TZaplacene zaplacene = zaplaceno(plan_.zony);
        std::vector<TPoint> konce{v_.start};
        for (size_t b : plan_.zastavky) konce.push_back(m_.bod(b));
        konce.push_back(v_.cil);
        const TRizeni jenZruseni{r_.zrusit, {}};
        for (size_t l = 0; l + 1 < konce.size(); ++l) {
            const TPoint a = konce[l], b = konce[l + 1];
            // The fields of the search serve the only leg from start to target.
            if (!(konce.size() == 2 && plan_.zony.empty())) {
                bool tam = false, zpet = false;
                obaKusy(soubezne_, [&] { tam = korvalin::spocitejPole(m_, a, false, zeStartu_, jenZruseni, &zaplacene, vlakenPole_); },
                        [&] { zpet = korvalin::spocitejPole(m_, b, true, doCile_, jenZruseni, &zaplacene, vlakenPole_); });
                if (!tam || !zpet || r_.zruseno()) return zrus();
            }
            const uint32_t noha = zeStartu_.vzdalenost(m_.index(b.X, b.Y));
            if (noha == NEDOSAZITELNE || noha == 0) continue;
            for (size_t i = 0; i < n; ++i) {
                const uint32_t x = zeStartu_.vzdalenost(i), y = doCile_.vzdalenost(i);
                if (x == NEDOSAZITELNE || y == NEDOSAZITELNE) continue;
                const uint64_t podil = ((uint64_t(x) + y) * kNaLegu + noha / 2) / noha;
                v_.koridor[i] = uint32_t(std::min<uint64_t>({podil, v_.koridor[i], NEDOSAZITELNE - 1}));
            }
        }
        TPoint a = v_.start;
        for (TPoint b : nejlepsi_) {
            projdiUsek(a, b, [&](int x, int y) {
                v_.koridor[m_.index(x, y)] = std::min(v_.koridor[m_.index(x, y)], kNaLegu);
                return true;
            });
            a = b;
        }
        v_.koridor[m_.index(a.X, a.Y)] = std::min(v_.koridor[m_.index(a.X, a.Y)], kNaLegu);
        return true;
    }

    // The result, and what can be said of it: a bound no route can beat (the whole way at
    // the cheapest price per km, every reward on the map taken, no fee), and whether the
    // route found reaches it.
    void uzavri() {
        v_.body = std::move(nejlepsi_);
        v_.cena = h_.cenaTrasy(v_.start, v_.body);
        v_.celkem = POLOZKY(v_.cena, profil_).celkem;
        v_.stav = TStavHledani::Nalezeno;
        // Every route is at least as long as the straight line; its other per-km items and
        // fees cost nothing at best, and it takes every reward there is. Each rounds by at
        // most half a thousandth.
        const double kmNaPixel = profil_.MERITKO > 0 && profil_.DPI > 0
                                     ? 2.54 * profil_.MERITKO / (double(profil_.DPI) * 100000)
                                     : 0;
        const bool bezSlev = profil_.CENADELKA >= 0 && profil_.CENAREKY >= 0 && profil_.CENATEREN >= 0 &&
                             profil_.CENAENVIRO >= 0 && profil_.CENAPOLITIKA >= 0;
        if (bezSlev) {
            const double dx = double(v_.cil.X) - v_.start.X, dy = double(v_.cil.Y) - v_.start.Y;
            double mez = std::sqrt(dx * dx + dy * dy) * kmNaPixel * profil_.CENADELKA - 0.0005;
            for (const TOdmena& o : odmeny_) mez -= o.odmena + 0.0005;
            v_.dolniMez = std::min(mez, v_.celkem);
            // A bound below a tenth of what the route pays says nothing worth showing.
            const TPolozky p = POLOZKY(v_.cena, profil_);
            if (v_.celkem - v_.dolniMez > 0.1 * std::max(1.0, p.a + p.b + p.c + p.g + p.h)) v_.dolniMez = -INFINITY;
        } else {
            v_.dolniMez = -INFINITY;
        }
        v_.overeno = v_.celkem - v_.dolniMez < 0.0015;
        if (mapa_.bytes() && !odmenyNaMape_ &&
            std::all_of(m_.bunky.begin(), m_.bunky.end(), [&](uint32_t b) { return b >> 16 == 0 && uint16_t(b) <= m_.minCena; }))
            v_.poznamky.push_back("Mapa nemá žádná kritéria: nejlevnější je přímá trasa.");
    }
};

}  // namespace

TVysledekHledani THledani::najdi(TPoint start, TPoint cil, const TRizeni& r) {
    return TBeh(*this, kopie_->stav, kopie_->pamet, start, cil, r, vlaken_, sKoridorem_).spust();
}

int vychoziVlakna() {
    unsigned jader = std::thread::hardware_concurrency();
#ifdef __linux__
    // The cores this process may run on (taskset, a container's share), not the machine's.
    cpu_set_t mnozina;
    if (sched_getaffinity(0, sizeof mnozina, &mnozina) == 0) jader = unsigned(CPU_COUNT(&mnozina));
#endif
    return jader ? int(std::clamp(jader, 1u, 12u)) : 2;
}

TPopisNalezene POPISVYSLEDKU(const TVysledekHledani& v, const std::string& sep) {
    if (v.stav != TStavHledani::Nalezeno) return POPISNALEZENE(v.overeno, 0, NAN, sep);
    return POPISNALEZENE(v.overeno, v.celkem, v.dolniMez, sep);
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
