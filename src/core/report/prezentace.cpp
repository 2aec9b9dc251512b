/*
 * Builds the letters, sentences and columns that present the student's route beside other versions
 * and the route found. The main path is POROVNANITRAS: it prices the other routes through
 * OCENTRASY, sets their totals beside the student's, and hands the figures on to NALEZENARADKY and
 * ZTRATYPROTINALEZENE for the explaining lines. POPISNALEZENE must run first where those lines are
 * wanted, since its result carries the name and the deviation they print. The remaining functions
 * word the rules for versions and the report's texts from the values given to them.
 */
#include "prezentace.h"

#include "core/model/cislo.h"
#include "core/model/profil.h"
#include "core/model/state.h"

#include <cmath>

namespace korvalin {

std::string PISMENOSTUDENTA() { return "A"; }
// The index is not checked. It has to stay below MAX_VERZI; an index of 12 would already give "N",
// the letter of the route found.
std::string PISMENOVERZE(int i) { return std::string(1, char('B' + i)); }
std::string PISMENONALEZENE() { return "N"; }

// The deviation is the gap between the total and the lower bound: a total of 12.5 with a bound of
// 12.25 gives 0.25. A proven route gets none, and an infinite bound would say nothing about the
// gap, so the text stays empty there too.
TPopisNalezene POPISNALEZENE(bool overeno, double celkem, double dolniMez, const std::string& sep) {
    TPopisNalezene p{overeno, overeno ? "nejlevnější trasa (ověřeno)" : "nejlevnější nalezená trasa", {}};
    if (!overeno && std::isfinite(dolniMez))
        p.odchylka = "nejvýš o " + CISLOTEXT(ZAOKROUHLI(celkem - dolniMez), sep) + " mil. Kč dražší než nejlevnější možná";
    return p;
}

std::string VETANALEZENE(const TPopisNalezene& popis, double celkem, const std::string& sep) {
    std::string veta = popis.nazev;
    // Exactly one byte is replaced, which works because the first letter is plain ASCII. A name
    // starting with an accented letter would be damaged, and an empty name is not allowed here.
    veta[0] = 'N';  // both names begin with "nejlevnější"
    veta += ": " + CISLOTEXT(celkem, sep) + " mil. Kč";
    if (!popis.odchylka.empty()) veta += ", " + popis.odchylka;
    return veta + ".";
}

std::vector<std::string> NALEZENARADKY(const TPopisNalezene& popis) {
    std::vector<std::string> lines{PISMENONALEZENE() + " – " + popis.nazev + (popis.odchylka.empty() ? "" : ",")};
    if (!popis.odchylka.empty()) lines.push_back("    " + popis.odchylka);
    return lines;
}

std::vector<std::string> ZTRATYPROTINALEZENE(const TSrovnani& s, bool overeno, const std::vector<TPolozky>& useky,
                                             const std::vector<TPoint>& body, const std::string& sep) {
    // A proven route is not called one merely found.
    std::vector<std::string> lines{overeno ? "Srovnání s nejlevnější trasou:" : "Srovnání s nejlevnější nalezenou trasou:"};
    const auto ztraty = ZTRATY(s, sep);
    if (ztraty.empty()) lines.emplace_back("Vaše trasa v žádné položce neztrácí.");
    lines.insert(lines.end(), ztraty.begin(), ztraty.end());
    // ZTRATYUSEKU runs with its default limit, so at most three segments are listed. The
    // separating blank line is added only when at least one follows.
    const auto kde = ZTRATYUSEKUTEXT(ZTRATYUSEKU(s, useky, body), sep);
    if (!kde.empty()) lines.emplace_back();
    lines.insert(lines.end(), kde.begin(), kde.end());
    return lines;
}

TPorovnaniTras POROVNANITRAS(TState& state, const std::vector<TVerzeKPorovnani>& verze, const TTrasa* nalezena,
                             const TPopisNalezene* popis, const std::string& sep) {
    TPorovnaniTras out;
    // An empty result, without even column A, tells the caller that there is nothing to compare.
    if ((verze.empty() && !nalezena) || !state.DBCESTA || !state.MPROF) return out;
    std::vector<const TTrasa*> trasy;
    for (const TVerzeKPorovnani& v : verze) trasy.push_back(v.trasa);
    // The route found goes in last. That keeps ocenene[i] in step with verze[i] and makes
    // ocenene.back() the figures of the route found.
    if (nalezena) trasy.push_back(nalezena);
    const auto ocenene = OCENTRASY(state, trasy);
    // The student's figures are read from its segments as they were walked; the route is not in
    // the list that OCENTRASY walks again.
    const TOcenenaTrasa vlastni = OCENTRASU(*state.DBCESTA, *state.MPROF);
    out.sloupce.push_back({PISMENOSTUDENTA(), vlastni.celkem});
    for (size_t i = 0; i < verze.size(); ++i) out.sloupce.push_back({verze[i].pismeno, ocenene[i].celkem});
    if (!nalezena) return out;
    out.sloupce.push_back({PISMENONALEZENE(), ocenene.back().celkem});
    // Without a description column N still appears, but no lines explain it.
    if (!popis) return out;
    out.nalezena = NALEZENARADKY(*popis);
    out.ztraty = ZTRATYPROTINALEZENE(SROVNANI(vlastni.celkem, ocenene.back().celkem), popis->overeno, vlastni.useky,
                                     BODYTRASY(*state.DBCESTA), sep);
    return out;
}

std::string VERZINELZEPRIDAT(bool mapa, int verzi) {
    if (!mapa) return "Trasu k porovnání lze přidat až k otevřené mapě.";
    // The limit is spelled out as a word in this text, so it must be changed together with
    // MAX_VERZI.
    if (verzi >= MAX_VERZI) return "Porovnat lze nejvýše tři další trasy. Některou nejprve odeberte.";
    return {};
}

// Starts are compared even when one is unset, which is then shown as "nezadán". The result names
// the version's point first and the student's in brackets, for example "počáteční bod 10, 20 (u
// trasy A 15, 20)".
std::string JINEKONCE(const TTrasa& verze, const TTrasa& vlastni, const std::string& pismeno) {
    auto text = [](TPoint p) {
        return p == UNSET_POINT ? std::string("nezadán") : std::to_string(p.X) + ", " + std::to_string(p.Y);
    };
    std::vector<std::string> jine;
    if (verze.GETSTARTPOINT() != vlastni.GETSTARTPOINT())
        jine.push_back("počáteční bod " + text(verze.GETSTARTPOINT()) + " (u trasy " + PISMENOSTUDENTA() + " " +
                       text(vlastni.GETSTARTPOINT()) + ")");
    // A file without a target ends where its last point is: only two given targets can differ.
    if (verze.GETFINISHPOINT() != UNSET_POINT && vlastni.GETFINISHPOINT() != UNSET_POINT &&
        verze.GETFINISHPOINT() != vlastni.GETFINISHPOINT())
        jine.push_back("cílový bod " + text(verze.GETFINISHPOINT()) + " (u trasy " + PISMENOSTUDENTA() + " " +
                       text(vlastni.GETFINISHPOINT()) + ")");
    if (jine.empty()) return {};
    std::string spojene = jine.front();
    // Only a start and a target can be in the list, so front and back cover it. A third kind of
    // difference would need a real loop here.
    if (jine.size() > 1) spojene += " a jiný " + jine.back();
    return "Trasa " + pismeno + " má jiný " + spojene + ". Porovnání tras s různými konci je jen orientační.";
}

std::string KORIDORPOPIS() {
    return "Pás buněk, přes které vede trasa nejvýš o zvolená procenta dražší než nalezená.";
}

// The texts are filled in by position, so their order must follow the fields of TTextyZpravy. The
// object is built on the first call and lives on, which makes returning a reference valid.
const TTextyZpravy& TEXTYZPRAVY() {
    static const TTextyZpravy texty{
        "Návrh trasy komunikace",
        "Souhrnná kalkulace",
        "Úseky trasy (délka v km, částky v mil. Kč)",
        "Start a cíl",
        "Zprávu nelze vytvořit: chybí mapa nebo trasa.",
        "Měřítko mapy není zadáno.",
    };
    return texty;
}

std::string MAPAZPRAVY(const std::string& soubor) { return "Mapa: " + soubor; }

std::string KRITERIAZPRAVY(const TState& s) {
    // A collection that does not exist counts as 0.
    auto n = [](const TOwned<TZasobnik>& z) { return std::to_string(z ? z->GETSIZE() : 0); };
    return "Kritéria: města " + n(s.DBCITY) + ", vodní toky " + n(s.DBREKY) + ", terénní překážky " + n(s.DBTEREN) +
           ", enviromentální zóny " + n(s.DBENVIRO) + ", industriální zóny " + n(s.DBEKONOM) + ", politické zóny " +
           n(s.DBPOLITIKA);
}

std::string LEGENDATRASY(const std::string& pismeno, TDruhTrasy druh, const std::string& odkud,
                         const std::string& nazevNalezene) {
    // nazevNalezene matters only for the route found; left at its default there, the legend would
    // read "N – " with no name.
    std::string text = pismeno + (druh == TDruhTrasy::Studenta ? " – trasa studenta"
                                  : druh == TDruhTrasy::Verze  ? " – verze trasy"
                                                               : " – " + nazevNalezene);
    if (!odkud.empty()) text += " (" + odkud + ")";
    return text;
}

std::string MERITKOZPRAVY(const TProfil& profil) {
    // Either value missing is enough to drop the calibration, as the scale and the DPI are shown
    // as a pair.
    if (profil.MERITKO <= 0 || profil.DPI <= 0) return TEXTYZPRAVY().bezMeritka;
    return "Měřítko 1 : " + std::to_string(profil.MERITKO) + ", " + std::to_string(profil.DPI) + " DPI";
}

}  // namespace korvalin
