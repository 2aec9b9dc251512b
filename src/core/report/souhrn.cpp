/*
 * Turns the priced figures of a route or a segment into the lettered cost items and lays them out
 * as Czech text. POLOZKY does the arithmetic, and both SOUHRN for the whole route and USEKPANELY
 * for one segment go through it, so they share one formula. SOUHRNSCENIKEM joins the summary with
 * the changed prices from CENIKPROJEKTU. SOUHRNNEJSIRSI repeats the layout of the widest lines
 * with large sample numbers for sizing the panel.
 */
#include "souhrn.h"

#include "core/model/cislo.h"
#include "core/model/profil.h"
#include "core/model/trasa.h"

namespace korvalin {

namespace {

// The summary's widest lines name these; the panel is sized by them.
const char* const kDelka = "Délka cesty:";
const char* const kCena = "Cena za výstavbu cesty";
const char* const kZakladni = "a, Základní:";
const char* const kZakazana = "!!! Průchod zakázanou zónou města !!!";

// A negative count would turn into a huge size_t, so it must be zero or more.
std::string pad(int spaces) { return std::string(size_t(spaces), ' '); }

}  // namespace

TPolozky POLOZKY(const TCESTAREC& t, const TProfil& profil) {
    TPolozky p;
    p.delka = t.DELKA;
    // Only the base price is worked out here, from the length; the other items are taken or summed
    // from amounts already in the record.
    p.a = ZAOKROUHLI(t.DELKA * profil.CENADELKA);
    p.b = t.FTP3 + t.FTP1 + t.FTP5;
    p.c = t.REKA;
    p.d = t.EKPM;
    p.e = t.EKPC;
    p.f = t.PLPC;
    p.g = t.PLPM;
    p.h = t.ENP3 + t.ENP1 + t.ENP5;
    // The rounded a goes into the sum, so the total agrees with the a that is shown. Items d, e
    // and f are income and are subtracted, which can take the total below zero: a 10, b 2, d 15
    // gives -3.
    p.celkem = ZAOKROUHLI(p.a + p.b + p.c - p.d - p.e - p.f + p.g + p.h);
    p.zakazanaZona = t.ZKZC > 0;
    return p;
}

std::vector<std::string> SOUHRN(const TTrasa& trasa, const TProfil& profil, const std::string& sep) {
    const TPolozky p = POLOZKY(trasa.GETCELATRASACENA(), profil);
    auto n = [&sep](double v) { return CISLOTEXT(v, sep); };
    const std::string rule(48, '-');

    std::vector<std::string> lines{
        "Souhrnná kalkulace cesty:",
        rule,
        kDelka + pad(22) + n(p.delka) + " km",
        "",
        kCena + pad(12) + "(mil. Kč)",
        rule,
        kZakladni + pad(25) + n(p.a),
        "b, Terénní překážky:" + pad(11) + n(p.b),
        "c, Vodní díla:" + pad(24) + n(p.c),
        "d, Industriální zóny:" + pad(12) + n(p.d),
        "e, Populační obslužnost:" + pad(6) + n(p.e),
        "f, Spolufinancování měst:" + pad(4) + n(p.f),
        "g, Politické překážky:" + pad(11) + n(p.g),
        "h, Enviromentální dopad:" + pad(5) + n(p.h),
    };
    if (p.zakazanaZona) {
        lines.emplace_back();
        lines.emplace_back(kZakazana);
    }
    lines.emplace_back();
    lines.push_back(rule);
    lines.push_back("Celková cena a+b+c-d-e-f+g+h:" + pad(10));
    lines.push_back(pad(46) + n(p.celkem));
    return lines;
}

std::vector<std::string> CENIKPROJEKTU(const TProfil& profil, const std::string& sep) {
    std::vector<std::string> lines;
    // The "í" takes two bytes in UTF-8, so head.size() would be 17; the indent below therefore
    // uses the literal 16.
    const std::string head = "Ceník projektu: ";  // 16 characters; the next lines align under it
    for (const TCena& c : CENY()) {
        const double v = profil.*c.clen;
        // The comparison is exact, so even the smallest departure from the default gets a line.
        if (v == c.vychozi) continue;
        lines.push_back((lines.empty() ? head : pad(16)) + c.polozka + ", " + c.nazev + ' ' + CISLOTEXT(v, sep) +
                        ' ' + c.jednotka + " (výchozí " + CISLOTEXT(c.vychozi, sep) + ')');
    }
    return lines;
}

std::vector<std::string> SOUHRNSCENIKEM(const TTrasa& trasa, const TProfil& profil, const std::string& sep) {
    std::vector<std::string> lines = SOUHRN(trasa, profil, sep);
    const std::vector<std::string> cenik = CENIKPROJEKTU(profil, sep);
    if (!cenik.empty()) lines.emplace_back();
    lines.insert(lines.end(), cenik.begin(), cenik.end());
    return lines;
}

// The labels and paddings must match those in SOUHRN, and the warning is included although most
// summaries lack it. If a line in SOUHRN grows wider, it has to grow here as well.
std::vector<std::string> SOUHRNNEJSIRSI(const std::string& sep) {
    return {
        std::string(48, '-'),
        kDelka + pad(22) + "12345" + sep + "678 km",
        kCena + pad(12) + "(mil. Kč)",
        kZakladni + pad(25) + "123456" + sep + "789",
        kZakazana,
        pad(46) + "-1234567" + sep + "891",
    };
}

// The order is fixed by position: items a to h, then the length, then the warning, which is an
// empty text when no forbidden zone is crossed.
std::array<std::string, 10> USEKPANELY(const TCESTAREC& u, const TProfil& profil,
                                       const std::string& sep) {
    const TPolozky p = POLOZKY(u, profil);
    auto n = [&sep](double v) { return CISLOTEXT(v, sep); };
    return {n(p.a), n(p.b), n(p.c), n(p.d), n(p.e), n(p.f), n(p.g), n(p.h), n(p.delka),
            p.zakazanaZona ? "! Průchod zakázanou zónou !" : ""};
}

}  // namespace korvalin
