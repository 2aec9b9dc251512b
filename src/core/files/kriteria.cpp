#include "kriteria.h"

#include "core/files/textsoubor.h"
#include "core/model/cislo.h"
#include "core/model/state.h"

#include <cmath>
#include <filesystem>
#include <optional>
#include <string_view>

namespace korvalin {

namespace {

// "#", the text padded with blanks to 55 characters, "#".
std::string framed(const std::string& text) {
    size_t chars = 0;
    for (unsigned char ch : text)
        if ((ch & 0xC0) != 0x80) ++chars;
    return "#" + text + std::string(chars < 55 ? 55 - chars : 0, ' ') + "#";
}

std::string num(int32_t v) { return std::to_string(v) + ", "; }

std::string trimmed(std::string_view s) {
    const size_t b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos) return {};
    return std::string(s.substr(b, s.find_last_not_of(" \t") - b + 1));
}

// A "c, NAME, VALUE" line: sets the price and returns true, or returns false with why it
// was refused. Lines of other names are no price lines (older files hold such) and are
// passed over: nullopt.
std::optional<bool> readPriceLine(TProfil& profil, const std::string& line, std::string& duvod) {
    const size_t first = line.find(',');
    if (first == std::string::npos) return std::nullopt;
    const size_t second = line.find(',', first + 1);
    const std::string name = trimmed(std::string_view(line).substr(first + 1, second == std::string::npos
                                                                                   ? std::string::npos
                                                                                   : second - first - 1));
    const TCena* cena = cenaJmenem(name);
    if (!cena) return std::nullopt;
    const std::string text = second == std::string::npos ? std::string() : trimmed(line.substr(second + 1));
    double value = 0;
    const auto res = parseDouble(text.data(), text.data() + text.size(), value);
    if (res.ec != std::errc() || res.ptr != text.data() + text.size()) value = std::nan("");
    if (const std::string why = duvodCeny(value); !why.empty()) {
        duvod = "cena " + name + " " + why + "; platí dosavadní cena.";
        return false;
    }
    profil.*cena->clen = value + 0.0;
    return true;
}

}  // namespace

std::vector<std::string>& HEADERLIST(std::vector<std::string>& SL) {
    const std::string border(57, '#');
    SL.clear();
    SL.push_back(border);
    SL.push_back(framed(""));
    SL.push_back("#        Soubor je vytvořen aplikací Mapovnik           #");
    SL.push_back("# " + std::string(53, '-') + " #");
    SL.push_back("#    Aplikace simuluje multikriteriální rozhodovací     #");
    SL.push_back("#            proces výběru nové komunikace.             #");
    SL.push_back(framed(""));
    SL.push_back(framed("    m měřítko mapy 1:N, d rozlišení obrázku v DPI,"));
    SL.push_back(framed("    R řeka, C město, T terénní překážka,"));
    SL.push_back(framed("    E enviromentální překážka, e ekonomická zóna,"));
    SL.push_back(framed("    P politická překážka; S start, F cíl, U bod trasy."));
    SL.push_back(framed(""));
    SL.push_back(framed("    Řádek: písmeno druhu, čísla oddělená čárkou"));
    SL.push_back(framed("    a za poslední čárkou popis až do konce řádku."));
    SL.push_back(framed("    Kódování UTF-8, řádky končí CR LF."));
    SL.push_back(framed(""));
    SL.push_back(border);
    SL.emplace_back();
    SL.emplace_back();
    return SL;
}

void TZasobnik::SAVERECORDS(std::vector<std::string>& STRLIST) const {
    STRLIST.emplace_back();
    const std::string head = std::string(1, druh(KIND).letter) + ", ";
    for (int i = 1; i <= GETSIZE(); ++i) {
        const TRecord& r = MRECORD[i];
        std::string line = head + num(r.PBOD.X) + num(r.PBOD.Y);
        if (KIND == TKriterium::City) {
            line += num(r.MSTSTRED) + num(r.MSTEKONOM) + num(r.MSTPOL ? -1 : 0);
        } else {
            line += num(r.EBOD.X) + num(r.EBOD.Y);
            if (isGraded(KIND))
                line += num(r.HODNOTA) + num(r.GRIDSIZE);
            else if (KIND == TKriterium::Reky)
                line += num(r.HODNOTA);
            else
                line += num(r.GRIDSIZE);
        }
        STRLIST.push_back(line + oneLine(r.MPOPIS));
    }
}

void TZasobnik::LOADRECORD(const std::string& S) {
    auto point = [&S](int n) { return TPoint{integerField(S, n), integerField(S, n + 1)}; };
    if (KIND == TKriterium::City) {
        const TPoint p = point(2);
        const int stred = integerField(S, 4);
        const int ekonom = integerField(S, 5);
        const bool pol = booleanField(S, 6);
        SETRECORD(p, stred, ekonom, pol, restAfterComma(S, 6));
    } else if (isGraded(KIND)) {
        const TPoint p1 = point(2);
        const TPoint p2 = point(4);
        const int hodnota = integerField(S, 6);
        const int grid = integerField(S, 7);
        SETRECORD(p1, p2, hodnota, grid, restAfterComma(S, 7));
    } else {
        const TPoint p1 = point(2);
        const TPoint p2 = point(4);
        const int size = integerField(S, 6);
        SETRECORD(p1, p2, size, restAfterComma(S, 6));
    }
}

std::vector<std::string> criteriaFileLines(const TState& state) {
    std::vector<std::string> lines;
    HEADERLIST(lines);
    lines.push_back("m, " + state.EMerText);
    lines.push_back("d, " + state.EDpiText);
    // Only prices that differ: a file of the default prices reads as older versions wrote it.
    if (state.MPROF)
        for (const TCena& c : CENY())
            if (const double v = state.MPROF.get()->*c.clen; v != c.vychozi)
                lines.push_back(std::string("c, ") + c.jmeno + ", " + general15(v));
    for (const TDruhKriteria& d : DRUHY())
        if (const TZasobnik* z = state.stack(d.kind); z && z->GETSIZE() >= 1) z->SAVERECORDS(lines);
    return lines;
}

int readCriteriaLines(TState& state, const std::vector<std::string>& lines,
                      const std::string& fileName, const TAtLine& atLine) {
    const TReadMessages quieter(state.relay, fileName);
    int refused = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.empty()) continue;
        if (atLine) atLine(int(i + 1));
        if (line[0] == 'm') {
            state.EMerText = dropChars(line, 3);
            continue;
        }
        if (line[0] == 'd') {
            state.EDpiText = dropChars(line, 3);
            continue;
        }
        if (line[0] == 'c') {
            std::string duvod;
            if (state.MPROF && readPriceLine(*state.MPROF, line, duvod) == false) {
                ++refused;
                state.relay.message(TChybaSouboru(fileName, int(i + 1), line, duvod).what());
            }
            continue;
        }
        const std::optional<TKriterium> kind = kindOfLetter(line[0]);
        if (!kind) continue;
        TZasobnik* stack = state.stack(*kind);
        const int before = stack->GETSIZE();
        try {
            stack->LOADRECORD(line);
        } catch (const TChybaPrevodu& e) {
            throw TChybaSouboru(fileName, int(i + 1), line, e.what());
        }
        if (stack->GETSIZE() == before) ++refused;
    }
    return refused;
}

bool LOADCENMAP(TState& state, const std::string& mapPath, int* refused, const TAtLine& atLine) {
    if (!state.CENOVAMAPA) throw std::logic_error("LOADCENMAP: no price map");
    state.createStacks();
    state.DBCESTA = std::make_unique<TTrasa>(state);  // the old route keeps its marks
    const std::string name = GETFILENAME(mapPath) + ".mpo";
    std::error_code ec;
    if (!std::filesystem::exists(name, ec)) return false;
    const int n = readCriteriaLines(state, readProjectLines(name), name, atLine);
    if (refused) *refused = n;
    return true;
}

}  // namespace korvalin
