// The six criterion kinds and what each one is in every part of the program: its stack,
// its letter in the criteria file, its Czech names and the price-map field its code goes in.
#pragma once

#include "owned.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace korvalin {

struct TState;
class TZasobnik;

// In the order of the stacks' blocks in the criteria file.
enum class TKriterium : uint8_t { Reky, City, Teren, Enviro, Ekonom, Politika };

// The fields of a price-map cell (TCENREC): each kind writes its code into one of them,
// a city also marks its centre in ZKZC.
enum class TPoleCeny { CITY, PLPM, EKPM, ENP, FTP, REKA, ZKZC };

// How a kind is placed on the map; the gestures and the file lines follow it.
enum class TTvar {
    Kruh,               // a city: a click, centre and ring sizes
    Cara,               // a river: a dragged line of a width
    Obdelnik,           // a zone: a dragged rectangle, no grade
    HodnocenyObdelnik,  // an obstacle: a dragged rectangle graded 1, 3 or 5
};

struct TDruhKriteria {
    TKriterium kind;
    const char* name;      // the seed's name of the kind ("Reky"), also TZasobnik::MTYPE
    char letter;           // first character of its lines in the criteria file
    const char* label;     // Czech, as the kind's choice in the window reads
    const char* genitive;  // Czech, for the names of its edits: "přidání " + genitive
    TPoleCeny field;
    TTvar shape;
    TOwned<TZasobnik> TState::*stack;
};

// Every kind, in TKriterium's order.
const std::array<TDruhKriteria, 6>& DRUHY();
const TDruhKriteria& druh(TKriterium kind);
// The kind of a seed's name or of a file letter; nothing for another one.
std::optional<TKriterium> kindNamed(const std::string& name);
std::optional<TKriterium> kindOfLetter(char letter);

// Zones may not touch one another and found a zone object; obstacles are graded.
inline bool isZone(TKriterium k) { return druh(k).shape == TTvar::Obdelnik; }
inline bool isGraded(TKriterium k) { return druh(k).shape == TTvar::HodnocenyObdelnik; }
inline bool isRectangle(TKriterium k) { return isZone(k) || isGraded(k); }

}  // namespace korvalin
