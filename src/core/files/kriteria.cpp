/*
 * Turns a project's map criteria into text lines and back. Writing puts out the header block, the
 * scale and DPI texts, the prices and scenarios that need a line, then one block for each stack
 * that holds records. Reading goes line by line and picks the handler by the first character;
 * record lines go to the stack of their kind, price lines into the profile. The writer and the
 * reader share no format table, so the field order in SAVERECORDS and LOADRECORD must change
 * together. Loading a map first replaces the stacks and the route, then reads the file beside the
 * picture if there is one.
 */
#include "kriteria.h"

#include "core/files/textsoubor.h"
#include "core/model/cislo.h"
#include "core/model/state.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string_view>

namespace korvalin {

namespace {

// "#", the text padded with blanks to 55 characters, "#".
std::string framed(const std::string& text) {
    // Counts characters, not bytes: UTF-8 continuation bytes (10xxxxxx) are skipped, so "ř" counts
    // once and accented lines stay as wide as the border. Text over 55 characters gets no padding,
    // and the unsigned subtraction cannot wrap.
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

// The fields of a line after its letter: split at commas, blanks trimmed; the last field
// takes the rest of the line.
std::vector<std::string> fieldsAfterLetter(const std::string& line, size_t count) {
    // With count 3, "k, A, CENAREKY, 3.5" gives "A", "CENAREKY", "3.5". A line without a comma
    // gives no fields, and a short line gives fewer than count, so callers check the size. Commas
    // beyond the last split stay inside the last field.
    std::vector<std::string> f;
    size_t at = line.find(',');
    while (at != std::string::npos && f.size() < count) {
        const size_t next = f.size() + 1 == count ? std::string::npos : line.find(',', at + 1);
        f.push_back(trimmed(std::string_view(line).substr(at + 1, next == std::string::npos ? next : next - at - 1)));
        at = next;
    }
    return f;
}

// The price of a price line's two fields (name, value): the price's index, or nullopt for
// a name that is none of the eight (older files hold such lines; they are passed over).
// A value refused leaves why.
std::optional<size_t> readPrice(const std::string& name, const std::string& text, double& value, std::string& duvod) {
    const TCena* cena = cenaJmenem(name);
    if (!cena) return std::nullopt;
    const auto res = parseDouble(text.data(), text.data() + text.size(), value);
    // Text with anything left unread, such as "3.5x", or with no number at all becomes NaN, so
    // that duvodCeny judges it together with the numbers out of bounds.
    if (res.ec != std::errc() || res.ptr != text.data() + text.size()) value = std::nan("");
    if (const std::string why = duvodCeny(value); !why.empty()) duvod = "cena " + name + " " + why + "; platí dosavadní cena.";
    // Turns -0.0 into 0.0 and leaves other values as they are.
    value += 0.0;
    // The index is the distance from the start of CENY(), so cenaJmenem has to point into that
    // same table; a scenario's cenik is indexed in the same order.
    return size_t(cena - CENY().data());
}

// "c, NAME, VALUE" sets the project's price; "k, SCENARIO, NAME, VALUE" a scenario's.
// Returns false with why when refused, nullopt when it is no price line at all.
std::optional<bool> readPriceLine(TProfil& profil, const std::string& line, std::string& duvod) {
    const bool scenar = line[0] == 'k';
    const std::vector<std::string> f = fieldsAfterLetter(line, scenar ? 3 : 2);
    // The value alone may be missing: "c, CENAREKY" still counts as a price line, and its empty
    // text is then judged as a value.
    if (f.size() < (scenar ? 2u : 1u)) return std::nullopt;
    const std::string& name = f[scenar ? 1 : 0];
    const std::string text = f.size() > (scenar ? 2u : 1u) ? f.back() : std::string();
    double value = 0;
    const std::optional<size_t> i = readPrice(name, text, value, duvod);
    if (!i) return std::nullopt;
    // Relies on duvod being empty on entry. Leaving here, before the scenario is looked up, means
    // a refused value never creates a scenario.
    if (!duvod.empty()) return false;
    if (!scenar) {
        profil.*CENY()[*i].clen = value;
        return true;
    }
    auto s = std::find_if(profil.SCENARE.begin(), profil.SCENARE.end(), [&](const TScenar& x) { return x.nazev == f[0]; });
    if (s == profil.SCENARE.end()) {
        if (f[0].empty()) {
            duvod = "scénář musí mít jméno.";
            return false;
        }
        // The limit holds back new scenarios only; further prices for one already present are
        // still taken.
        if (profil.SCENARE.size() >= MAXSCENARU) {
            duvod = "projekt má nejvýše " + std::to_string(MAXSCENARU) + " scénáře; scénář „" + f[0] + "“ se nečte.";
            return false;
        }
        // A new scenario starts from the default prices, because the writer leaves out those equal
        // to the default. The iterator is taken anew since push_back may move the elements.
        profil.SCENARE.push_back({f[0], cenikProfilu(TProfil{})});
        s = profil.SCENARE.end() - 1;
    }
    s->cenik[*i] = value;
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

// Records are numbered from 1. Each number is followed by ", ", so the description comes after the
// last separator and may itself hold commas. A city reads "C, 100, 100, 5, 7, -1, description",
// where -1 stands for true and 0 for false.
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

// Fields are numbered from 1 with the letter as the first, so a city's description follows the 6th
// comma and a graded record's the 7th. Everything is converted before SETRECORD is called, so a
// line that fails to convert leaves the stack unchanged. The named locals fix the order of
// conversion, left to right, which function arguments would not.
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
    // A scenario of the default prices still needs a line to be kept: its first price.
    if (state.MPROF)
        for (const TScenar& s : state.MPROF->SCENARE) {
            // Repeats the scenario's name on every line, as the reader finds the scenario by that
            // name each time.
            const auto line = [&](size_t i) {
                lines.push_back("k, " + s.nazev + ", " + CENY()[i].jmeno + ", " + general15(s.cenik[i]));
            };
            bool any = false;
            for (size_t i = 0; i < CENY().size(); ++i)
                if (s.cenik[i] != CENY()[i].vychozi) {
                    line(i);
                    any = true;
                }
            if (!any) line(0);
        }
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
            // Drops the three characters of "m, ", so "m, 50000" leaves "50000". The text is kept
            // unconverted, and a later line of the same letter replaces it.
            state.EMerText = dropChars(line, 3);
            continue;
        }
        if (line[0] == 'd') {
            state.EDpiText = dropChars(line, 3);
            continue;
        }
        if (line[0] == 'c' || line[0] == 'k') {
            std::string duvod;
            // The comparison with false holds only for a real refusal; nullopt, a line with an
            // unknown price name, is passed over without a message or a count.
            if (state.MPROF && readPriceLine(*state.MPROF, line, duvod) == false) {
                ++refused;
                state.relay.message(TChybaSouboru(fileName, int(i + 1), line, duvod).what());
            }
            continue;
        }
        const std::optional<TKriterium> kind = kindOfLetter(line[0]);
        if (!kind) continue;
        TZasobnik* stack = state.stack(*kind);
        // SETRECORD's refusal shows only in the size: a stack that has not grown after the line
        // counts as one refused record. The stacks must exist by now, as LOADCENMAP ensures.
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
    // The stacks and the route are already new at this point, so false still means an empty
    // project was started. An error from the check itself also ends here, since ec keeps it from
    // throwing, and refused is left untouched.
    if (!std::filesystem::exists(name, ec)) return false;
    const int n = readCriteriaLines(state, readProjectLines(name), name, atLine);
    if (refused) *refused = n;
    return true;
}

}  // namespace korvalin
