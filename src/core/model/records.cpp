/*
 * Text and number helpers for the model's records. CONVERTSTRINGTOPOINT cuts its text into fields
 * with SEPAREPART, hands them to parseInteger and reports a failure through the notifier. MIMOMAPU
 * only builds a text, and showing it is left to the caller.
 */
#include "records.h"

#include "notifier.h"

#include <cmath>
#include <limits>

namespace korvalin {

// Counts commas up to field INT and stops at the one after it: "12, 34" with INT 2 gives "34", and
// a field that does not exist gives an empty text.
std::string SEPAREPART(const std::string& STR, int INT) {
    std::string result;
    int field = 1;
    for (char ch : STR) {
        if (ch == ',') {
            ++field;
            if (field > INT) break;
        } else if (ch != ' ' && field == INT) {
            result += ch;
        }
    }
    return result;
}

bool parseInteger(const std::string& text, int32_t& value) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size()) return false;
    int64_t v = 0;
    for (; i < text.size(); ++i) {
        char ch = text[i];
        if (ch < '0' || ch > '9') return false;
        v = v * 10 + (ch - '0');
        // Testing after each digit keeps v far from int64 overflow however long the text is. One
        // above the maximum is let through because -2147483648 needs it; the check after the loop
        // refuses it without the minus.
        if (v > int64_t(std::numeric_limits<int32_t>::max()) + 1) return false;
    }
    if (negative) v = -v;
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
    value = int32_t(v);
    return true;
}

TPoint CONVERTSTRINGTOPOINT(const std::string& STR, TNotifier& notifier) {
    TPoint result = UNSET_POINT;
    int32_t x = 0;
    int32_t y = 0;
    // An empty field does not parse, so "12" alone is refused.
    if (parseInteger(SEPAREPART(STR, 2), y) && parseInteger(SEPAREPART(STR, 1), x)) {
        result = {x, y};
    } else {
        notifier.message("Chybný formát souřadnic vkládaného bodu. Př. x, y");
    }
    return result;
}

std::string MIMOMAPU(const std::string& co, TPoint p, int sirka, int vyska, const std::string& kod) {
    const std::string kde = sirka < 0 ? "Není otevřena žádná mapa."
                                      : co + " " + std::to_string(p.X) + ", " + std::to_string(p.Y) +
                                            " leží mimo mapu " + std::to_string(sirka) + " × " +
                                            std::to_string(vyska) + ".";
    return kde + " Chyba vkládaných dat (" + kod + ").";
}

// For example, 0.0625 is scaled to 62.5, goes to the even 62 and comes back as 0.062.
double ZAOKROUHLI(double CISLO) {
    // nearbyint follows the default rounding mode: halfway values go to the even integer.
    return std::nearbyint(CISLO * 1000) / 1000;
}

bool TESTPOINT(TPoint PN) { return !(PN.X < 0 && PN.Y < 0); }

void PREKROCENMAXOBJEKT(const std::string& ST, TNotifier& notifier) {
    notifier.message("Nelze objekt přidat, překročen maximální počet objektů. " + ST);
}

}  // namespace korvalin
