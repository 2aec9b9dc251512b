/*
 * Prices routes and lays the results out as text tables: a comparison side by side, a ranked
 * overview and a list of segments. Reading a route file (NACTIVERZI) and walking given routes
 * again (OCENTRASY) both borrow the shared state, so they run under a TCistyBeh, which sets the
 * usage marks aside and puts them back at its end. OCENTRASU turns a walked route into priced
 * items. The table functions work from priced columns or a finished route and change nothing in
 * the state.
 */
#include "porovnani.h"

#include "core/files/textsoubor.h"
#include "core/files/trasasoubor.h"
#include "core/model/cislo.h"
#include "core/model/state.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace korvalin {

namespace {

std::vector<int> marks(const TObjects& registry) {
    // One entry more than there are objects, so that entry i belongs to object i; entry 0 is
    // filler.
    std::vector<int> out(size_t(registry.count()) + 1, 0);
    for (int i = 1; i <= registry.count(); ++i) out[size_t(i)] = registry.OBJ(i).USETRASA;
    return out;
}

void restore(TObjects& registry, const std::vector<int>& saved) {
    // The 1 taken off is the filler entry. Objects registered during the run have no saved mark
    // and are passed over.
    const int n = std::min(registry.count(), int(saved.size()) - 1);
    for (int i = 1; i <= n; ++i) registry.OBJ(i).USETRASA = saved[size_t(i)];
}

// Characters, not bytes: the labels hold Czech letters.
size_t width(const std::string& s) {
    // In UTF-8 the second and later bytes of a character begin with the bits 10 and are not
    // counted: "Délka" has 6 bytes and width 5.
    return size_t(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string padLeft(const std::string& s, size_t w) {
    const size_t n = width(s);
    // Text wider than w comes back whole, not cut; the test also keeps w - n from wrapping below
    // zero.
    return n >= w ? s : std::string(w - n, ' ') + s;
}

std::string padRight(const std::string& s, size_t w) {
    const size_t n = width(s);
    return n >= w ? s : s + std::string(w - n, ' ');
}

std::array<double, 10> figures(const TPolozky& p) {
    // The order is shared with the labels and signs in POROVNANI and with hlavickaPrehledu. A
    // change here has to be made there too.
    return {p.a, p.b, p.c, p.d, p.e, p.f, p.g, p.h, p.delka, p.celkem};
}

}  // namespace

TCistyBeh::TCistyBeh(TState& state)
    : state_(state),
      mesta_(marks(state.MESTA)),
      polzony_(marks(state.POLZONY)),
      eknzony_(marks(state.EKNZONY)),
      tempPol_(state.TEMPPOLZONY),
      tempEkn_(state.TEMPEKNZONY),
      tempMesta_(state.TEMPMESTA) {
    // The initialisers above have already copied the marks, so clearing them loses nothing. The
    // TEMP arrays are copied as well because each walk overwrites them.
    state.MESTA.NULUJUZITI(0);
    state.POLZONY.NULUJUZITI(0);
    state.EKNZONY.NULUJUZITI(0);
}

TCistyBeh::~TCistyBeh() {
    // Marks left by the borrowed run are cleared first, because restore does not reach objects
    // added since the constructor ran.
    state_.MESTA.NULUJUZITI(0);
    state_.POLZONY.NULUJUZITI(0);
    state_.EKNZONY.NULUJUZITI(0);
    restore(state_.MESTA, mesta_);
    restore(state_.POLZONY, polzony_);
    restore(state_.EKNZONY, eknzony_);
    state_.TEMPPOLZONY = tempPol_;
    state_.TEMPEKNZONY = tempEkn_;
    state_.TEMPMESTA = tempMesta_;
}

TOcenenaTrasa OCENTRASU(const TTrasa& trasa, const TProfil& profil) {
    TOcenenaTrasa out;
    // Both the total and the segments come from sums stored in the route, so the present marks
    // have no influence; they mattered when it was walked. profil goes to POLOZKY alone, while
    // unit prices come from the profile in the route's own state.
    out.celkem = POLOZKY(trasa.GETCELATRASACENA(), profil);
    for (int i = 1; i <= trasa.GETSIZE(); ++i) out.useky.push_back(POLOZKY(trasa.GETUSEKCENA(i), profil));
    return out;
}

std::unique_ptr<TTrasa> NACTIVERZI(TState& state, const std::string& file) {
    // The reader fills state.DBCESTA and the field texts: lend it a fresh route and give
    // everything back afterwards, also when a line does not convert.
    struct Lend {
        TState& s;
        std::unique_ptr<TTrasa> own;
        std::string start, cil;
        // The current route is moved out, not copied, so it comes back as the same object.
        explicit Lend(TState& st)
            : s(st), own(std::move(st.DBCESTA)), start(st.EStartText), cil(st.ECilText) {
            s.DBCESTA = std::make_unique<TTrasa>(s);
        }
        ~Lend() {
            s.DBCESTA = std::move(own);
            s.EStartText = start;
            s.ECilText = cil;
        }
    };
    // Read before anything is lent, so a file that cannot be read leaves the state untouched.
    const std::vector<std::string> lines = readProjectLines(file);
    TCistyBeh run(state);
    // Declared after run and therefore destroyed before it: the old route and texts return first,
    // then the marks.
    Lend lend(state);
    readRouteLines(state, lines, file);
    // The result is moved out before the destructor of Lend runs, which then puts the old route
    // into the emptied pointer.
    return std::move(state.DBCESTA);
}

std::vector<TPoint> BODYTRASY(const TTrasa& trasa) {
    // The start always comes first, so n segments give n + 1 points and a route without segments
    // gives one.
    std::vector<TPoint> body{trasa.GETSTARTPOINT()};
    for (int i = 1; i <= trasa.GETSIZE(); ++i) body.push_back(trasa.PTRASA[size_t(i)].RCESTA);
    return body;
}

std::vector<TOcenenaTrasa> OCENTRASY(TState& state, const std::vector<const TTrasa*>& trasy) {
    std::vector<TOcenenaTrasa> out;
    out.reserve(trasy.size());
    // The question about a missing scale or DPI belongs to reading a route, not to every
    // summary that prices it again.
    const int smpar = std::exchange(state.SMPAR, 1);
    for (const TTrasa* src : trasy) {
        // A new one for each route, so that all start with no object used. Otherwise the second
        // route would get for nothing the zones that the first had counted.
        TCistyBeh run(state);
        auto walk = std::make_unique<TTrasa>(state);
        // Has to be set before the first SETCESTA, since a route without segments ends at its
        // start. Points and texts alone are taken over; the sums are made anew.
        walk->SPOINT = src->SPOINT;
        walk->FPOINT = src->FPOINT;
        for (int i = 1; i <= src->GETSIZE(); ++i) walk->SETCESTA(src->PTRASA[i].RCESTA, src->PTRASA[i].MPOPIS);
        out.push_back(OCENTRASU(*walk, *state.MPROF));
    }
    state.SMPAR = smpar;
    return out;
}

std::string VLIV(double rozdil, int znamenko, const std::string& sep) {
    // The sign turns a change of an item into its effect on the total: d rising by 5 has sign -1,
    // gives -5 and reads "levnější". Sign 0 marks the length, which is longer or shorter but not
    // dearer.
    const double v = ZAOKROUHLI(znamenko == 0 ? rozdil : znamenko * rozdil);
    // Tested after ZAOKROUHLI, so a difference that it brings to 0 reads as equal.
    if (v == 0) return "stejně";
    const std::string o = " o " + CISLOTEXT(std::abs(v), sep);
    if (znamenko == 0) return (v > 0 ? "delší" : "kratší") + o;
    return (v > 0 ? "dražší" : "levnější") + o;
}

std::string ROZDIL(double value, const std::string& sep) {
    const double v = ZAOKROUHLI(value);
    // Zero gets no sign, and the minus of a negative value is left to CISLOTEXT.
    return (v > 0 ? "+" : "") + CISLOTEXT(v, sep);
}

std::vector<std::string> ZAPORNECELKEM(const std::vector<TSloupec>& sloupce) {
    std::string zaporne;
    for (const TSloupec& s : sloupce)
        if (s.polozky.celkem < 0) zaporne += (zaporne.empty() ? "" : ", ") + s.nazev;
    // An empty result lets callers leave out the blank line before the note; a total of exactly 0
    // does not count as negative.
    if (zaporne.empty()) return {};
    return {"Záporná celková cena (" + zaporne + "):", "  odměny d, e, f převyšují náklady."};
}

std::vector<std::string> POROVNANI(const std::vector<TSloupec>& sloupce, const std::string& sep,
                                   TCastPorovnani cast) {
    static const char* const labels[10] = {"a", "b", "c", "d", "e", "f", "g", "h", "Délka", "Celkem"};
    // How a difference in each row moves the total: d, e and f are subtracted from it.
    static const int znamenka[10] = {1, 1, 1, -1, -1, -1, 1, 1, 0, 1};
    const size_t n = sloupce.size();
    // cells[row][column]: rows 0..9 the figures, 10..19 the differences to the first column.
    std::vector<std::vector<std::string>> cells(20, std::vector<std::string>(n));
    for (size_t c = 0; c < n; ++c) {
        const auto f = figures(sloupce[c].polozky);
        const auto base = figures(sloupce[0].polozky);
        for (size_t r = 0; r < 10; ++r) {
            cells[r][c] = CASTKATEXT(f[r], sep);
            // The first column is the base, so its own difference cells stay empty.
            if (c > 0) cells[10 + r][c] = VLIV(f[r] - base[r], znamenka[r], sep);
        }
    }
    // Each table its own column widths: the words of the differences are wider than figures.
    auto widths = [&](size_t from) {
        std::vector<size_t> w(n, 0);
        for (size_t c = 0; c < n; ++c) {
            w[c] = width(sloupce[c].nazev);
            for (size_t r = from; r < from + 10; ++r) w[c] = std::max(w[c], width(cells[r][c]));
        }
        return w;
    };
    const std::vector<size_t> w = widths(0);
    std::vector<size_t> wd = widths(10);
    // Width 0 tells line to leave the column out, heading included, because the base has no
    // differences to show.
    if (n > 0) wd[0] = 0;
    // The longest label, "Celkem", has 6 characters, so 7 leaves at least one space after it.
    const size_t labelWidth = 7;
    auto line = [&](const std::string& label, const std::vector<std::string>& row,
                    const std::vector<size_t>& sirky) {
        std::string s = padRight(label, labelWidth);
        for (size_t c = 0; c < n; ++c) {
            if (sirky[c] == 0) continue;
            s += "  " + padLeft(row[c], sirky[c]);
        }
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    };
    std::vector<std::string> head(n);
    for (size_t c = 0; c < n; ++c) head[c] = sloupce[c].nazev;

    std::vector<std::string> out;
    if (cast != TCastPorovnani::Rozdily) {
        out = {"Porovnání tras (mil. Kč, délka v km):", std::string(48, '-'), line("", head, w)};
        for (size_t r = 0; r < 10; ++r) out.push_back(line(labels[r], cells[r], w));
    }
    // A single route has nothing to be compared with, so asking for the differences alone then
    // gives an empty result.
    if (n > 1 && cast != TCastPorovnani::Cisla) {
        // The blank line separates the two tables, so it is left out when the differences stand
        // alone.
        if (!out.empty()) out.emplace_back();
        out.push_back("Rozdíl proti trase " + sloupce[0].nazev + ":");
        out.push_back(line("", head, wd));
        for (size_t r = 0; r < 10; ++r) out.push_back(line(labels[r], cells[10 + r], wd));
    }
    if (cast == TCastPorovnani::Vse) {
        const auto note = ZAPORNECELKEM(sloupce);
        if (!note.empty()) out.emplace_back();
        out.insert(out.end(), note.begin(), note.end());
    }
    return out;
}

std::vector<size_t> PORADI(const std::vector<TSloupec>& trasy) {
    std::vector<size_t> order(trasy.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Cheapest first. The sort is stable, so routes with equal totals keep the order they were
    // given in. Indexes are sorted, not the routes, so that other lists matched by position stay
    // valid.
    std::stable_sort(order.begin(), order.end(), [&](size_t l, size_t r) {
        return trasy[l].polozky.celkem < trasy[r].polozky.celkem;
    });
    return order;
}

namespace {

// rada is the rank column, rozdil the difference column (nothing: no such column).
std::vector<std::string> radekPrehledu(const std::string& rada, const TSloupec& t, const std::string& sep,
                                       const std::string* rozdil) {
    std::vector<std::string> row{rada, t.nazev};
    for (double v : figures(t.polozky)) row.push_back(CASTKATEXT(v, sep));
    // Has to be present exactly when the heading was made with rozdil true, or the columns no
    // longer line up.
    if (rozdil) row.push_back(*rozdil);
    return row;
}

std::vector<std::string> hlavickaPrehledu(bool rozdil) {
    std::vector<std::string> row{"Pořadí", "Trasa", "a", "b", "c", "d", "e", "f", "g", "h", "Délka", "Celkem"};
    if (rozdil) row.push_back("Rozdíl");
    return row;
}

}  // namespace

std::vector<std::vector<std::string>> PREHLED(const std::vector<TSloupec>& trasy, const std::string& sep,
                                              const TPolozky* reference) {
    const std::vector<size_t> order = PORADI(trasy);
    std::vector<std::vector<std::string>> rows{hlavickaPrehledu(reference != nullptr)};
    for (size_t k = 0; k < order.size(); ++k) {
        const TSloupec& t = trasy[order[k]];
        // A route of 90 against a reference of 100 has the difference -10, so a minus means
        // cheaper than the reference.
        const std::string rozdil = reference ? ROZDIL(t.polozky.celkem - reference->celkem, sep) : "";
        rows.push_back(radekPrehledu(std::to_string(k + 1) + ".", t, sep, reference ? &rozdil : nullptr));
    }
    return rows;
}

std::vector<std::vector<std::string>> PREHLED(const std::vector<TSloupec>& trasy, const std::string& sep,
                                              const std::vector<TSloupec>& reference,
                                              const std::vector<int>& kReferenci) {
    if (reference.empty()) return PREHLED(trasy, sep, nullptr);
    std::vector<std::vector<std::string>> rows{hlavickaPrehledu(true)};
    const std::string nula = ROZDIL(0, sep), nic = "–";
    // References stand above the ranking with a dash for their rank and a difference of zero, and
    // they take no number from the routes below.
    for (const TSloupec& r : reference) rows.push_back(radekPrehledu(nic, r, sep, &nula));
    const std::vector<size_t> order = PORADI(trasy);
    for (size_t k = 0; k < order.size(); ++k) {
        const size_t i = order[k];
        // Looked up by the route's place in the input, not by its rank. A route with no entry, or
        // one pointing outside the references, shows a dash.
        const int ref = i < kReferenci.size() ? kReferenci[i] : -1;
        const std::string rozdil = ref >= 0 && size_t(ref) < reference.size()
                                       ? ROZDIL(trasy[i].polozky.celkem - reference[size_t(ref)].polozky.celkem, sep)
                                       : nic;
        rows.push_back(radekPrehledu(std::to_string(k + 1) + ".", trasy[i], sep, &rozdil));
    }
    return rows;
}

std::vector<std::vector<std::string>> USEKY(const TTrasa& trasa, const TProfil& profil, const std::string& sep) {
    auto point = [](TPoint p) { return std::to_string(p.X) + ", " + std::to_string(p.Y); };
    std::vector<std::vector<std::string>> rows{
        {"Úsek", "Začátek", "Konec", "Délka", "a", "b", "c", "d", "e", "f", "g", "h"}};
    for (int i = 1; i <= trasa.GETSIZE(); ++i) {
        // A segment stores its end alone, so its start is the end of the one before, or the
        // route's start for segment 1.
        const TPoint start = i > 1 ? trasa.PTRASA[size_t(i) - 1].RCESTA : trasa.GETSTARTPOINT();
        const TPolozky p = POLOZKY(trasa.GETUSEKCENA(i), profil);
        // The length stands before the items here, unlike in figures, so the cells are listed by
        // hand to match the heading.
        rows.push_back({std::to_string(i), point(start), point(trasa.PTRASA[size_t(i)].RCESTA),
                        CASTKATEXT(p.delka, sep), CASTKATEXT(p.a, sep), CASTKATEXT(p.b, sep),
                        CASTKATEXT(p.c, sep), CASTKATEXT(p.d, sep), CASTKATEXT(p.e, sep),
                        CASTKATEXT(p.f, sep), CASTKATEXT(p.g, sep), CASTKATEXT(p.h, sep)});
    }
    return rows;
}

}  // namespace korvalin
