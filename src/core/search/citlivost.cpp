/*
 * Finds how the cheapest total follows one unit price by searching at chosen prices and treating
 * each route found as a straight line. CITLIVOST checks its input, then lets TBeh search at both
 * ends and at the crossings kept on a stack, collecting routes in one TCitlivost. From those lines
 * obalka builds the pieces, seradTrasy renumbers the routes, and studentNejlevnejsi compares the
 * student's line with the pieces, so these steps depend on that order. The functions after
 * CITLIVOST turn the result into text and tables without running searches.
 */
#include "citlivost.h"

#include "core/model/cislo.h"
#include "core/report/souhrn.h"

#include <algorithm>
#include <cmath>

namespace korvalin {

namespace {

// Totals are sums of thousandths: closer than half of one they are the same total.
constexpr double SHODA = 0.0005;

// Needs doCeny > od; CITLIVOST refuses other ranges before a line is built.
double sklon(const TCitlivost& c, const TPrimkaTrasy& t) {
    return (t.celkemDo - t.celkemOd) / (c.doCeny - c.od);
}

// Where the lines of a and b meet, or nothing when they run parallel.
std::optional<double> prusecik(const TCitlivost& c, const TPrimkaTrasy& a, const TPrimkaTrasy& b) {
    const double ma = sklon(c, a), mb = sklon(c, b);
    if (std::abs(ma - mb) < 1e-12) return std::nullopt;
    return c.od + (b.celkemOd - a.celkemOd) / (ma - mb);
}

// Holds references to the search, the control object and the result, which must outlive it. Routes
// are only appended here, so indexes returned by hledej stay valid until seradTrasy reorders them.
class TBeh {
public:
    TBeh(THledani& h, const TCenik& cenik, TPoint start, TPoint cil, const TRizeni& r, TCitlivost& c)
        : h_(h), cenik_(cenik), start_(start), cil_(cil), r_(r), c_(c) {}

    // The route found at price p (an index into c.trasy, the same route kept once), or
    // nothing when the search failed or was cancelled (c.stav says which).
    std::optional<size_t> hledej(double p, double hotovo) {
        // primka leaves the search priced at doCeny, so the price has to be set again before each
        // search.
        nastav(p);
        TRizeni r;
        r.zrusit = r_.zrusit;
        // Each search may fill a quarter of what remains: with hotovo 0.2 and podil 0.5 this
        // reports 0.3. The cap keeps 1 for the end of CITLIVOST.
        if (r_.prubeh) r.prubeh = [&](double podil) { r_.prubeh(std::min(0.99, hotovo + podil * (1 - hotovo) / 4)); };
        h_.sKoridorem(false);
        TVysledekHledani v = h_.najdi(start_, cil_, r);
        ++c_.hledani;
        if (v.stav != TStavHledani::Nalezeno) {
            c_.stav = v.stav;
            c_.chyba = v.chyba;
            return std::nullopt;
        }
        // Returning the old index for an identical route lets CITLIVOST see that both ends of an
        // interval share a route, and close it.
        for (size_t i = 0; i < c_.trasy.size(); ++i)
            if (c_.trasy[i].body == v.body) return i;
        c_.trasy.push_back(primka(v.body));
        return c_.trasy.size() - 1;
    }

    // Prices the route in full at both ends of the range; the two totals fix its line, whichever
    // price it was found at.
    TPrimkaTrasy primka(const std::vector<TPoint>& body) {
        TPrimkaTrasy t;
        t.body = body;
        t.celkemOd = celkem(body, c_.od);
        // celkem overwrites posledni_, so this is the length from the evaluation at od.
        const double delka = posledni_.DELKA;
        t.celkemDo = celkem(body, c_.doCeny);
        t.delka = delka;
        return t;
    }

private:
    // Starts from the untouched cenik_, so only the studied price differs. The search and profil_
    // must get the same prices, since celkem uses both for one total.
    void nastav(double p) {
        TCenik c = cenik_;
        c[c_.cena] = p;
        h_.ceny(TCenyHledani::zCeniku(c));
        nastavCenik(profil_, c);
    }
    double celkem(const std::vector<TPoint>& body, double p) {
        nastav(p);
        posledni_ = h_.cenaTrasy(start_, body);
        return POLOZKY(posledni_, profil_).celkem;
    }

    THledani& h_;
    TCenik cenik_;
    TPoint start_, cil_;
    const TRizeni& r_;
    TCitlivost& c_;
    TProfil profil_;
    TCESTAREC posledni_;
};

// The lower envelope of every line found, left to right.
std::vector<TUsekObalky> obalka(const TCitlivost& c) {
    std::vector<TUsekObalky> useky;
    if (c.trasy.empty()) return useky;
    size_t cur = 0;
    for (size_t i = 1; i < c.trasy.size(); ++i) {
        const double d = c.trasy[i].celkemOd - c.trasy[cur].celkemOd;
        // On a tie at od the flatter line wins, as it is the lower one just to the right.
        if (d < -1e-12 || (std::abs(d) <= 1e-12 && sklon(c, c.trasy[i]) < sklon(c, c.trasy[cur]))) cur = i;
    }
    double p = c.od;
    while (true) {
        std::optional<size_t> dalsi;
        double q = c.doCeny;
        for (size_t j = 0; j < c.trasy.size(); ++j) {
            // Only a line with a smaller slope can drop below the current one further right. The
            // slope thus falls with each piece, which also ends the outer loop.
            if (j == cur || sklon(c, c.trasy[j]) >= sklon(c, c.trasy[cur])) continue;
            const std::optional<double> x = prusecik(c, c.trasy[cur], c.trasy[j]);
            if (!x || *x <= p + 1e-12 || *x > q + 1e-12) continue;
            // Where several lines cross at the same price, the flattest must be taken: the next
            // round skips crossings at p, so a steeper choice would hide it.
            if (*x < q - 1e-12 || !dalsi || sklon(c, c.trasy[j]) < sklon(c, c.trasy[*dalsi])) {
                q = std::min(q, *x);
                dalsi = j;
            }
        }
        // A crossing at the right end opens no new piece; the last one closes exactly at doCeny.
        if (!dalsi || q >= c.doCeny) {
            useky.push_back({p, c.doCeny, cur});
            return useky;
        }
        useky.push_back({p, q, cur});
        p = q;
        cur = *dalsi;
    }
}

// Where the student's line lies within SHODA of the envelope: an interval, as the
// difference of a line and a concave envelope is convex.
std::optional<std::pair<double, double>> studentNejlevnejsi(const TCitlivost& c) {
    if (!c.student) return std::nullopt;
    std::optional<std::pair<double, double>> kde;
    for (const TUsekObalky& u : c.useky) {
        // SHODA is already subtracted below, so zero or less means cheap enough, including a
        // student's line that lies under the envelope.
        const TPrimkaTrasy& t = c.trasy[u.trasa];
        // g(p) = student - piece, linear over the piece
        const double ga = c.celkem(*c.student, u.od) - c.celkem(t, u.od) - SHODA;
        const double gb = c.celkem(*c.student, u.doCeny) - c.celkem(t, u.doCeny) - SHODA;
        double a = u.od, b = u.doCeny;
        if (ga > 0 && gb > 0) continue;
        // The ends have opposite signs here, so the divisor is not zero. With ga 3 and gb -1 over
        // 0 to 8, the interval starts at 6.
        if (ga > 0) a = u.od + (u.doCeny - u.od) * ga / (ga - gb);
        if (gb > 0) b = u.od + (u.doCeny - u.od) * ga / (ga - gb);
        if (!kde) kde.emplace(a, b);
        kde->first = std::min(kde->first, a);
        kde->second = std::max(kde->second, b);
    }
    return kde;
}

std::string cislo(double v) { return CISLOTEXT(v, "."); }

// A price where two lines cross, as a person reads it: six significant digits.
double kratce(double v) {
    // Zero has no logarithm, so it is returned as it is.
    if (v == 0 || !std::isfinite(v)) return v;
    // For 12.345678 the scale is 10000, which gives 12.3457.
    const double scale = std::pow(10.0, 5 - std::floor(std::log10(std::abs(v))));
    return std::round(v * scale) / scale;
}

// The routes of the envelope first, numbered left to right; the others after them.
void seradTrasy(TCitlivost& c) {
    std::vector<size_t> poradi;
    for (const TUsekObalky& u : c.useky)
        if (std::find(poradi.begin(), poradi.end(), u.trasa) == poradi.end()) poradi.push_back(u.trasa);
    for (size_t i = 0; i < c.trasy.size(); ++i)
        if (std::find(poradi.begin(), poradi.end(), i) == poradi.end()) poradi.push_back(i);
    std::vector<TPrimkaTrasy> trasy;
    // Maps old index to new. If the pieces use routes 2 and 0 of three, the order is 2, 0, 1 and
    // nove is 1, 2, 0.
    std::vector<size_t> nove(c.trasy.size());
    for (size_t k = 0; k < poradi.size(); ++k) {
        // The move empties the old entry, so poradi must hold each index once.
        trasy.push_back(std::move(c.trasy[poradi[k]]));
        nove[poradi[k]] = k;
    }
    c.trasy = std::move(trasy);
    for (TUsekObalky& u : c.useky) u.trasa = nove[u.trasa];
}

}  // namespace

double TCitlivost::celkem(const TPrimkaTrasy& t, double p) const {
    // Interpolates between the end totals, and extends the line for p outside the range. An empty
    // range gives celkemOd instead of a division by zero.
    return doCeny > od ? t.celkemOd + (t.celkemDo - t.celkemOd) * (p - od) / (doCeny - od) : t.celkemOd;
}

double TCitlivost::obalka(double p) const {
    // A price on a border takes the left piece, where both lines meet. Beyond the last piece its
    // line is extended; with no pieces the result is 0.
    for (const TUsekObalky& u : useky)
        if (p <= u.doCeny) return celkem(trasy[u.trasa], p);
    return useky.empty() ? 0 : celkem(trasy[useky.back().trasa], p);
}

std::pair<double, double> ROZSAHCITLIVOSTI(const TCena& cena, double hodnota) {
    return {0, std::min(MAXCENA, 4 * (hodnota > 0 ? hodnota : cena.vychozi))};
}

TCitlivost CITLIVOST(THledani& hledani, const TCenik& cenik, size_t cena, double od, double doCeny, TPoint start,
                     TPoint cil, const std::vector<TPoint>& student, const TRizeni& rizeni, int maxHledani) {
    TCitlivost c;
    c.cena = cena;
    c.od = od;
    c.doCeny = doCeny;
    c.hodnota = cenik[cena];
    c.start = start;
    if (cena >= CENY().size()) {
        c.chyba = "Neznámá cena.";
        return c;
    }
    // Written as a negated condition so that a NaN bound is refused too.
    if (!(od >= 0 && doCeny <= MAXCENA && od < doCeny)) {
        c.chyba = "Rozsah ceny musí ležet mezi 0 a 1000 a začínat pod svým koncem.";
        return c;
    }
    TBeh beh(hledani, cenik, start, cil, rizeni, c);
    // A price interval with the routes found at its ends, as indexes because c.trasy may
    // reallocate while it grows.
    struct TInterval {
        double a, b;
        size_t ta, tb;
    };
    std::vector<TInterval> zbyva;
    const std::optional<size_t> ta = beh.hledej(od, 0);
    const std::optional<size_t> tb = ta ? beh.hledej(doCeny, 0.1) : std::nullopt;
    if (!ta || !tb) return c;
    zbyva.push_back({od, doCeny, *ta, *tb});
    while (!zbyva.empty()) {
        const TInterval i = zbyva.back();
        zbyva.pop_back();
        // A total linear in the price that is lowest at both ends is lowest in between as well.
        if (i.ta == i.tb) continue;
        const std::optional<double> x = prusecik(c, c.trasy[i.ta], c.trasy[i.tb]);
        // Without a crossing inside, one of the two is the cheaper over the whole interval.
        if (!x || *x <= i.a || *x >= i.b) continue;
        // Goes on instead of stopping: the remaining intervals may close without a search, and mez
        // is set only when one would have needed it. The two end searches run whatever the limit.
        if (c.hledani >= maxHledani) {
            c.mez = true;
            continue;
        }
        // After the two end searches, with nothing waiting, this is 2 / 4 = 0.5.
        const double hotovo = double(c.hledani) / double(c.hledani + zbyva.size() + 2);
        const std::optional<size_t> t = beh.hledej(*x, hotovo);
        if (!t) return c;
        const double dosud = std::min(c.celkem(c.trasy[i.ta], *x), c.celkem(c.trasy[i.tb], *x));
        // Splits only for a gain above SHODA, so equal routes and rounding don't cause further
        // searches. A route that fails this stays in c.trasy and still takes part in the envelope.
        if (c.celkem(c.trasy[*t], *x) < dosud - SHODA) {
            zbyva.push_back({*x, i.b, *t, i.tb});
            // Pushed last, so the left half is handled first.
            zbyva.push_back({i.a, *x, i.ta, *t});
        }
    }
    c.useky = obalka(c);
    seradTrasy(c);
    // Kept apart from c.trasy, so the student's route does not shape the envelope it is compared
    // with.
    if (!student.empty()) c.student = beh.primka(student);
    c.studentNejlevnejsi = studentNejlevnejsi(c);
    c.stav = TStavHledani::Nalezeno;
    if (rizeni.prubeh) rizeni.prubeh(1);
    return c;
}

std::vector<std::string> CITLIVOSTCSV(const TCitlivost& c) {
    std::vector<std::string> radky{"Úsek,Od,Do,Celkem od,Celkem do,Délka"};
    int n = 0;
    for (const TUsekObalky& u : c.useky) {
        const TPrimkaTrasy& t = c.trasy[u.trasa];
        radky.push_back(std::to_string(++n) + ',' + cislo(u.od) + ',' + cislo(u.doCeny) + ',' +
                        CASTKATEXT(c.celkem(t, u.od), ".") + ',' + CASTKATEXT(c.celkem(t, u.doCeny), ".") + ',' +
                        CASTKATEXT(t.delka, "."));
    }
    if (c.student)
        radky.push_back("trasa studenta," + cislo(c.od) + ',' + cislo(c.doCeny) + ',' +
                        CASTKATEXT(c.student->celkemOd, ".") + ',' + CASTKATEXT(c.student->celkemDo, ".") + ',' +
                        CASTKATEXT(c.student->delka, "."));
    return radky;
}

std::vector<std::string> CITLIVOSTPOPIS(const TCitlivost& c, const std::string& sep) {
    if (c.cena >= CENY().size()) return {};
    const TCena& cena = CENY()[c.cena];
    auto n = [&sep](double v) { return CISLOTEXT(v, sep); };
    std::vector<std::string> radky{std::string("Citlivost na cenu ") + cena.nazev + " (" + cena.jmeno + ") od " +
                                   n(c.od) + " do " + n(c.doCeny) + ' ' + cena.jednotka + ", v projektu " +
                                   n(c.hodnota) + '.'};
    if (c.stav != TStavHledani::Nalezeno) {
        radky.push_back(c.stav == TStavHledani::Zruseno ? "Výpočet byl zrušen." : c.chyba);
        return radky;
    }
    const size_t kusu = c.useky.size();
    // Three pieces mean two changes, hence kusu - 1 in the sentence below.
    const std::string hledani = "; hledání: " + std::to_string(c.hledani) + '.';
    if (kusu == 1)
        radky.push_back("V celém rozsahu je nejlevnější táž trasa" + hledani);
    else
        radky.push_back("Nejlevnější trasa se v rozsahu mění " +
                        (kusu == 2 ? std::string("jednou") : std::to_string(kusu - 1) + "krát") + hledani);
    if (c.mez)
        radky.push_back("Dosažena mez " + std::to_string(MAX_HLEDANI_CITLIVOSTI) +
                        " hledání: některé úseky obálky mohou chybět.");
    if (c.student) {
        if (!c.studentNejlevnejsi)
            radky.emplace_back("Trasa studenta není v tomto rozsahu nejlevnější při žádné ceně.");
        else
            radky.push_back("Trasa studenta by byla nejlevnější při ceně od " + n(c.studentNejlevnejsi->first) +
                            " do " + n(c.studentNejlevnejsi->second) + '.');
    }
    return radky;
}

std::vector<std::vector<std::string>> CITLIVOSTTABULKA(const TCitlivost& c, const std::string& sep) {
    std::vector<std::vector<std::string>> t{{"Od", "Do", "Celkem od", "Celkem do", "Délka (km)", "Trasa"}};
    for (const TUsekObalky& u : c.useky) {
        const TPrimkaTrasy& r = c.trasy[u.trasa];
        // Only the shown prices are shortened; the totals are computed at the exact borders.
        t.push_back({CISLOTEXT(kratce(u.od), sep), CISLOTEXT(kratce(u.doCeny), sep), CASTKATEXT(c.celkem(r, u.od), sep),
                     CASTKATEXT(c.celkem(r, u.doCeny), sep), CASTKATEXT(r.delka, sep), NAZEVTRASYCITLIVOSTI(u.trasa)});
    }
    if (c.student)
        t.push_back({CISLOTEXT(c.od, sep), CISLOTEXT(c.doCeny, sep), CASTKATEXT(c.student->celkemOd, sep),
                     CASTKATEXT(c.student->celkemDo, sep), CASTKATEXT(c.student->delka, sep),
                     TEXTYCITLIVOSTI().student});
    return t;
}

const TTextyCitlivosti& TEXTYCITLIVOSTI() {
    static const TTextyCitlivosti t{"Citlivost nejlevnější trasy na cenu", "celková cena (mil. Kč)", "trasa studenta",
                                    "cena projektu", "nejlevnější nalezená"};
    return t;
}

std::string OSACENY(const TCitlivost& c) {
    if (c.cena >= CENY().size()) return {};
    return std::string(CENY()[c.cena].nazev) + " (" + CENY()[c.cena].jednotka + ")";
}

// Indexes start at 0 and names at 1, so after seradTrasy the leftmost piece belongs to "trasa 1".
std::string NAZEVTRASYCITLIVOSTI(size_t trasa) { return "trasa " + std::to_string(trasa + 1); }

}  // namespace korvalin
