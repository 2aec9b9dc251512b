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
        const double kolik = ZAOKROUHLI(r.znamenko * (s.student.*r.pole - s.nejlevnejsi.*r.pole));
        if (r.znamenko != 0 && kolik > 0) ztraty.push_back({&r, kolik});
    }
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

std::vector<std::string> SROVNANICSV(const TSrovnani& s) {
    std::vector<std::string> lines{"Položka,Vaše trasa,Nejlevnější nalezená,Rozdíl"};
    auto n = [](double v) { return CASTKATEXT(v, "."); };
    for (const TRadek& r : kRadky) {
        std::string nazev = r.nazev;
        if (nazev.find(',') != std::string::npos) nazev = "\"" + nazev + "\"";
        lines.push_back(nazev + ',' + n(s.student.*r.pole) + ',' + n(s.nejlevnejsi.*r.pole) + ',' +
                        n(s.rozdil.*r.pole));
    }
    return lines;
}

}  // namespace korvalin
