/*
 * Compares two sets of cost items and reports where the student's route pays more than the route
 * found. SROVNANI computes the differences, and the resulting TSrovnani feeds the table, the CSV
 * and both loss reports. ZTRATY ranks the items over the whole route, while ZTRATYUSEKU spreads
 * the same question over the segments and ZTRATYUSEKUTEXT words its result. USEKZRADKU reads a
 * segment number back out of those words. One table of rows, kRadky, sets the order, labels and
 * signs throughout.
 */
#include "srovnani.h"

#include "core/model/cislo.h"
#include "core/model/records.h"

#include <algorithm>
#include <cmath>

namespace korvalin {

namespace {

struct TRadek {
    const char* nazev;
    double TPolozky::*pole;
    int znamenko;  // how the item enters the total: +1, -1, 0 for the length
};

// The signs must agree with the sum in POLOZKY. The total has 0 like the length, which keeps it
// out of the losses, where it would count the items twice.
const TRadek kRadky[] = {
    {"Délka (km)", &TPolozky::delka, 0},
    {"a, Základní", &TPolozky::a, 1},
    {"b, Terénní překážky", &TPolozky::b, 1},
    {"c, Vodní díla", &TPolozky::c, 1},
    {"d, Industriální zóny", &TPolozky::d, -1},
    {"e, Populační obslužnost", &TPolozky::e, -1},
    {"f, Spolufinancování měst", &TPolozky::f, -1},
    {"g, Politické překážky", &TPolozky::g, 1},
    {"h, Enviromentální dopad", &TPolozky::h, 1},
    {"Celková cena", &TPolozky::celkem, 0},
};

std::string sRozdilem(double v, const std::string& sep) {
    return (v > 0 ? "+" : "") + CISLOTEXT(v, sep);
}

}  // namespace

TSrovnani SROVNANI(const TPolozky& student, const TPolozky& nejlevnejsi) {
    TSrovnani s{student, nejlevnejsi, {}};
    for (const TRadek& r : kRadky)
        s.rozdil.*r.pole = ZAOKROUHLI(student.*r.pole - nejlevnejsi.*r.pole);
    // A yes or no has no difference, so the student's own flag is carried over.
    s.rozdil.zakazanaZona = student.zakazanaZona;
    return s;
}

std::vector<std::string> SROVNANITEXT(const TSrovnani& s, const std::string& sep) {
    std::vector<std::string> lines{"Srovnání s nejlevnější nalezenou trasou (mil. Kč):",
                                   std::string(48, '-'),
                                   "Položka: vaše trasa / nejlevnější / rozdíl"};
    for (const TRadek& r : kRadky)
        lines.push_back(std::string(r.nazev) + ":  " + CISLOTEXT(s.student.*r.pole, sep) + "  /  " +
                        CISLOTEXT(s.nejlevnejsi.*r.pole, sep) + "  /  " +
                        sRozdilem(s.rozdil.*r.pole, sep));
    return lines;
}

std::vector<std::string> ZTRATY(const TSrovnani& s, const std::string& sep) {
    struct Ztrata {
        const TRadek* radek;
        double kolik;  // how much more the student's route pays for this item
    };
    std::vector<Ztrata> ztraty;
    for (const TRadek& r : kRadky) {
        // The sign makes a positive result mean a loss for costs and income alike: for item d, 2
        // against 5 gives -1 * (2 - 5) = 3 missed. Rounding comes before the test, so a difference
        // that rounds to zero is not listed.
        const double kolik = ZAOKROUHLI(r.znamenko * (s.student.*r.pole - s.nejlevnejsi.*r.pole));
        if (r.znamenko != 0 && kolik > 0) ztraty.push_back({&r, kolik});
    }
    // The stable sort keeps equal losses in the order of the table.
    std::stable_sort(ztraty.begin(), ztraty.end(),
                     [](const Ztrata& a, const Ztrata& b) { return a.kolik > b.kolik; });
    std::vector<std::string> lines;
    if (ztraty.empty()) return lines;
    lines.emplace_back("Nejvíc ztrácíte na:");
    for (const Ztrata& z : ztraty) {
        const std::string castka = CISLOTEXT(z.kolik, sep) + " mil. Kč";
        lines.push_back("  " + std::string(z.radek->nazev) + ": " +
                        (z.radek->znamenko > 0 ? "o " + castka + " dráž"
                                               : "o " + castka + " méně, než by šlo získat"));
    }
    return lines;
}

std::vector<TZtrataUseku> ZTRATYUSEKU(const TSrovnani& s, const std::vector<TPolozky>& useky,
                                      const std::vector<TPoint>& body, size_t nejvic) {
    const TPolozky& nejlevnejsi = s.nejlevnejsi;
    // What the route found pays on one kilometre, item by item.
    auto naKm = [&](double TPolozky::*pole) {
        // With no length there is no average, so 0 is used instead of dividing by zero.
        return nejlevnejsi.delka > 0 ? nejlevnejsi.*pole / nejlevnejsi.delka : 0.0;
    };
    std::vector<TZtrataUseku> out;
    // Segment i runs from body[i] to body[i + 1], so body needs one point more than there are
    // segments; the loop stops at whichever runs out first.
    for (size_t i = 0; i < useky.size() && i + 1 < body.size(); ++i) {
        const TPolozky& u = useky[i];
        TZtrataUseku z{int(i) + 1, body[i], body[i + 1], 0, {}};
        for (const TRadek& r : kRadky) {
            if (r.znamenko == 0 || r.znamenko * (s.student.*r.pole - nejlevnejsi.*r.pole) <= 0) continue;
            // The segment is measured against the route found's average over its own length. If
            // that route pays 30 for item b on 10 km, a 2 km segment is allowed 6, and one paying
            // 8 loses 2.
            const double kolik = ZAOKROUHLI(r.znamenko * (u.*r.pole - u.delka * naKm(r.pole)));
            // The sum takes the unrounded values and includes negative ones, so a good item
            // offsets a bad one. Items of +5 and -2 give a loss of 3, with only the 5 listed.
            z.kolik += r.znamenko * (u.*r.pole - u.delka * naKm(r.pole));
            if (kolik > 0) z.polozky.emplace_back(r.nazev, kolik);
        }
        z.kolik = ZAOKROUHLI(z.kolik);
        if (z.kolik <= 0) continue;
        std::stable_sort(z.polozky.begin(), z.polozky.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });
        out.push_back(std::move(z));
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const TZtrataUseku& a, const TZtrataUseku& b) { return a.kolik > b.kolik; });
    // Cutting must follow the sort, otherwise the first segments would be kept and not the worst.
    if (out.size() > nejvic) out.resize(nejvic);
    return out;
}

std::vector<std::string> ZTRATYUSEKUTEXT(const std::vector<TZtrataUseku>& ztraty, const std::string& sep) {
    std::vector<std::string> lines;
    if (ztraty.empty()) return lines;
    // Short lines: they stand in the narrow summary panel.
    lines.emplace_back("Nejvíc ztrácejí úseky");
    lines.emplace_back("(proti N na stejnou délku):");
    auto bod = [](TPoint p) { return std::to_string(p.X) + ", " + std::to_string(p.Y); };
    for (const TZtrataUseku& z : ztraty) {
        // USEKZRADKU parses this line, so the opening "Úsek ", the number and the space after it
        // must stay. The detail lines are indented and therefore do not match.
        lines.push_back("Úsek " + std::to_string(z.usek) + " (" + bod(z.od) + " – " + bod(z.k) + ")");
        lines.push_back("  dražší o " + CISLOTEXT(z.kolik, sep) + " mil. Kč");
        for (const auto& [nazev, kolik] : z.polozky) lines.push_back("  " + nazev + ": " + CISLOTEXT(kolik, sep));
    }
    return lines;
}

int USEKZRADKU(const std::string& radek) {
    const std::string uvod = "Úsek ";
    if (radek.rfind(uvod, 0) != 0) return 0;
    int n = 0;
    size_t i = uvod.size();
    // The bound on n stops reading long before an int could overflow. A number cut short this way
    // is followed by another digit, not a space, and so gives 0.
    for (; i < radek.size() && radek[i] >= '0' && radek[i] <= '9' && n < 100000; ++i) n = n * 10 + (radek[i] - '0');
    // "Úsek 3 (120, 40 …" gives 3; a line with no digits, or with something other than a space
    // after them, gives 0.
    return i > uvod.size() && i < radek.size() && radek[i] == ' ' ? n : 0;
}

std::vector<std::string> SROVNANICSV(const TSrovnani& s) {
    std::vector<std::string> lines{"Položka,Vaše trasa,Nejlevnější nalezená,Rozdíl"};
    auto n = [](double v) { return CASTKATEXT(v, "."); };
    for (const TRadek& r : kRadky) {
        std::string nazev = r.nazev;
        // Names such as "a, Základní" contain a comma and would split into two columns without the
        // quotes. Quotes inside a name are not doubled, so the table's names must not contain any.
        if (nazev.find(',') != std::string::npos) nazev = "\"" + nazev + "\"";
        lines.push_back(nazev + ',' + n(s.student.*r.pole) + ',' + n(s.nejlevnejsi.*r.pole) + ',' +
                        n(s.rozdil.*r.pole));
    }
    return lines;
}

}  // namespace korvalin
