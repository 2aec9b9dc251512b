/*
 * Ties each criterion kind to its names, file letter, price field, shape and stack in one constant
 * table, which druh indexes directly and the two other lookups scan from the first row.
 */
#include "kriterium.h"

#include "state.h"

namespace korvalin {

const std::array<TDruhKriteria, 6>& DRUHY() {
    using K = TKriterium;
    using F = TPoleCeny;
    static const std::array<TDruhKriteria, 6> table{{
        {K::Reky, "Reky", 'R', "Území řek", "území řek", F::REKA, TTvar::Cara, &TState::DBREKY},
        {K::City, "City", 'C', "Město", "města", F::CITY, TTvar::Kruh, &TState::DBCITY},
        {K::Teren, "Teren", 'T', "Fyzické a terénní překážky", "terénní překážky", F::FTP,
         TTvar::HodnocenyObdelnik, &TState::DBTEREN},
        {K::Enviro, "Enviro", 'E', "Enviromentální překážky", "environmentální překážky", F::ENP,
         TTvar::HodnocenyObdelnik, &TState::DBENVIRO},
        {K::Ekonom, "Ekonom", 'e', "Ekonomický potenciál", "zóny ekonomického potenciálu", F::EKPM,
         TTvar::Obdelnik, &TState::DBEKONOM},
        {K::Politika, "Politika", 'P', "Politické překážky", "zóny politických překážek", F::PLPM,
         TTvar::Obdelnik, &TState::DBPOLITIKA},
    }};
    return table;
}

// The enum value serves as the row index without a check, so the rows must stand in TKriterium's
// order: Teren is 2 and finds the third row.
const TDruhKriteria& druh(TKriterium kind) { return DRUHY()[size_t(kind)]; }

std::optional<TKriterium> kindNamed(const std::string& name) {
    for (const TDruhKriteria& d : DRUHY())
        if (name == d.name) return d.kind;
    return std::nullopt;
}

std::optional<TKriterium> kindOfLetter(char letter) {
    // Case matters here: 'E' is Enviro and 'e' is Ekonom.
    for (const TDruhKriteria& d : DRUHY())
        if (letter == d.letter) return d.kind;
    return std::nullopt;
}

}  // namespace korvalin
