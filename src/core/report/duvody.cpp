/*
 * Composes the Czech texts shown to the user and the file names offered for saving. The functions
 * work only from their arguments and change no state. Those that look for an obstacle return an
 * empty string when there is none, so callers can test the text itself. File names pass through
 * safeFileStem, which reduces them to plain ASCII, and each has a fixed fallback when nothing
 * usable remains.
 */
#include "core/report/duvody.h"

#include "core/model/records.h"
#include "core/model/state.h"
#include "core/model/trasa.h"

#include <cstdint>
#include <utility>

namespace korvalin {

namespace {

// Letters of Czech and its neighbours, by code point, without their marks.
char plainLetter(uint32_t c) {
    static const std::pair<uint32_t, char> letters[] = {
        {0xE1, 'a'}, {0xC1, 'A'}, {0xE4, 'a'}, {0xC4, 'A'}, {0x10D, 'c'}, {0x10C, 'C'}, {0x10F, 'd'},
        {0x10E, 'D'}, {0xE9, 'e'}, {0xC9, 'E'}, {0x11B, 'e'}, {0x11A, 'E'}, {0xED, 'i'}, {0xCD, 'I'},
        {0x13A, 'l'}, {0x139, 'L'}, {0x13E, 'l'}, {0x13D, 'L'}, {0x148, 'n'}, {0x147, 'N'}, {0xF3, 'o'},
        {0xD3, 'O'}, {0xF4, 'o'}, {0xD4, 'O'}, {0xF6, 'o'}, {0xD6, 'O'}, {0x155, 'r'}, {0x154, 'R'},
        {0x159, 'r'}, {0x158, 'R'}, {0x161, 's'}, {0x160, 'S'}, {0x165, 't'}, {0x164, 'T'}, {0xFA, 'u'},
        {0xDA, 'U'}, {0x16F, 'u'}, {0x16E, 'U'}, {0xFC, 'u'}, {0xDC, 'U'}, {0xFD, 'y'}, {0xDD, 'Y'},
        {0x17E, 'z'}, {0x17D, 'Z'},
    };
    // A code point not listed gives 0, which safeFileStem treats like a blank.
    for (const auto& [code, plain] : letters)
        if (code == c) return plain;
    return 0;
}

}  // namespace

// A start and target alone lock nothing; the first stored segment does, since its sums were
// sampled from the current criteria.
bool routeLocksCriteria(const TState& state) { return state.DBCESTA && state.DBCESTA->GETSIZE() > 0; }

std::string routeLocksCriteriaText() {
    return "Trasa už má úseky, a ty jsou spočteny z těchto kritérií a měřítka. "
           "Chcete-li je změnit, smažte nejprve úseky trasy (karta Trasa).";
}

std::string criteriaPressRefusal() { return "Kritéria nyní nelze kreslit. " + routeLocksCriteriaText(); }

std::string missingCalibration(const TState& state) {
    // Both flags are true when the text is missing. Only emptiness is tested, not whether the text
    // is a valid number.
    const bool scale = state.EMerText.empty(), dpi = state.EDpiText.empty();
    if (!scale && !dpi) return {};
    const std::string what = scale && dpi ? "měřítko mapy ani DPI" : scale ? "měřítko mapy" : "DPI";
    return "Není zadáno " + what + " (karta kritérií): délky a ceny úseků proto neplatí.";
}

std::string pictureRefusal(const std::string& name, int width, int height) {
    // The limit is inclusive: MAXI × MAXI passes. Zero or negative sizes are refused with the same
    // text.
    if (width > 0 && height > 0 && width <= MAXI && height <= MAXI) return {};
    return "Obrázek „" + name + "“ nelze otevřít jako mapu: má " + std::to_string(width) + " × " +
           std::to_string(height) + " pixelů a mapa smí mít nejvýš " + std::to_string(MAXI) + " × " +
           std::to_string(MAXI) + " pixelů. Otevřený projekt zůstal beze změny.";
}

// Cuts one of two technical endings and returns other messages unchanged.
std::string withoutInternalCode(const std::string& message) {
    const std::string kind = " Chyba vkládaných dat (";
    const size_t at = message.rfind(kind);
    // Needs at least one character between the brackets and no space there. "X. Chyba vkládaných
    // dat (abc)." becomes "X. Chyba vkládaných dat.": the - 2 drops the " (" that ends kind.
    if (at != std::string::npos && message.size() > at + kind.size() + 2 &&
        message.compare(message.size() - 2, 2, ").") == 0 &&
        message.find(' ', at + kind.size()) == std::string::npos)
        return message.substr(0, at + kind.size() - 2) + ".";
    const size_t dot = message.rfind(". ");
    if (dot != std::string::npos) {
        const std::string tail = message.substr(dot + 2);
        // The tail must be letters only and longer than "set" itself: "Chyba. setCesta" becomes
        // "Chyba.", keeping the full stop.
        const bool name = tail.size() > 3 && tail.compare(0, 3, "set") == 0 &&
                          tail.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string::npos;
        if (name) return message.substr(0, dot + 1);
    }
    return message;
}

// Turns "Trasa č. 2" into "Trasa_c_2". An underscore is written only just before the next kept
// character, so none stands at the start or the end.
std::string safeFileStem(const std::string& text) {
    std::string out;
    bool gap = false;  // a run of blanks and dropped characters becomes one "_"
    auto put = [&](char c) {
        if (gap && !out.empty()) out += '_';
        gap = false;
        out += c;
    };
    for (size_t i = 0; i < text.size();) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        uint32_t c = b;
        size_t n = 1;
        // The lead byte of a UTF-8 sequence gives its length and top bits: for "č", C4 8D, c
        // starts as 4 and (4 << 6) | 0x0D gives 0x10D. The bound below stops a sequence cut short
        // at the end of the text.
        if (b >= 0xF0) n = 4, c = b & 0x07;
        else if (b >= 0xE0) n = 3, c = b & 0x0F;
        else if (b >= 0xC0) n = 2, c = b & 0x1F;
        for (size_t k = 1; k < n && i + k < text.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += n;
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-') put(char(c));
        else if (const char plain = plainLetter(c)) put(plain);
        else gap = true;  // "_", blanks, dots, slashes and anything else
    }
    return out;
}

std::string offeredRouteName(const std::string& readFrom, const std::string& student) {
    const size_t slash = readFrom.find_last_of("/\\");
    std::string base = slash == std::string::npos ? readFrom : readFrom.substr(slash + 1);
    if (base.size() > 4 && base.compare(base.size() - 4, 4, ".mpt") == 0) base.resize(base.size() - 4);
    // The name of the file read comes first, then the student's; a name with no usable character
    // falls through to the next.
    for (const std::string& stem : {safeFileStem(base), safeFileStem(student)})
        if (!stem.empty()) return stem + ".mpt";
    return "trasa.mpt";
}

std::string offeredPictureName(const std::string& mapStem) {
    const std::string stem = safeFileStem(mapStem);
    return (stem.empty() ? std::string("mapa") : stem) + "_kriteria.png";
}

std::vector<std::string> aboutLines(const std::string& version) {
    // The two adjacent literals without a comma join into one entry, so the list has five lines.
    return {"Aplikace simuluje multikriteriální rozhodovací proces výběru trasy nové komunikace.",
            "Na mapě vyznačíte města, řeky, překážky a zóny, navrhnete trasu po úsecích a program spočítá "
            "náklady každého úseku i celé trasy.",
            "Výuková aplikace dopravní geografie",
            "Projekt: kritéria (.mpo), trasa (.mpt), mapa (.png)",
            "Verze " + version};
}

}  // namespace korvalin
