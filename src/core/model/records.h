// Plain records, limits and text helpers that the whole decision model passes around.
// Coordinates are map pixels: x to the right, y downwards, origin at the top-left pixel.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace korvalin {

class TNotifier;

constexpr int MAXT = 400;   // capacity of every fixed container of the model
constexpr int MAXI = 4000;  // largest width and height of a map picture
constexpr int CONSTATNTA_TBSC = 5;    // pixels of city-centre radius per unit of centre size
constexpr int CONSTATNTA_TBEPC1 = 3;  // pixels of ring width per unit of economic potential

struct TPoint {
    int32_t X = 0;
    int32_t Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

inline constexpr TPoint UNSET_POINT{-1, -1};  // the route's "not set"
inline constexpr TPoint NO_POINT{-100, -100}; // the gesture's "no point"

// One criterion drawn on the map; which fields a kind uses is up to its stack.
struct TRecord {
    TPoint PBOD;
    TPoint EBOD;
    int32_t HODNOTA = 0;
    int32_t GRIDSIZE = 0;
    int32_t MSTSTRED = 0;
    int32_t MSTEKONOM = 0;
    bool MSTPOL = false;
    int32_t IDENT = 0;
    std::string MPOPIS;
};

// One price-map cell, unpacked. Object numbers are 0 (none) or 1..MAXT, stored exactly.
// PLPC and EKPC are never written and always read as 0.
struct TCENREC {
    uint8_t REKA = 0;
    uint16_t PLPM = 0;
    uint16_t EKPM = 0;
    uint8_t ENP = 0;
    uint8_t FTP = 0;
    uint16_t CITY = 0;
    uint8_t PLPC = 0;
    uint8_t EKPC = 0;
    uint8_t ZKZC = 0;
    friend bool operator==(const TCENREC&, const TCENREC&) = default;
};

// Figures of a route segment: sums while sampled, priced amounts (mil. Kč) afterwards.
struct TCESTAREC {
    double REKA = 0;
    double PLPM = 0;
    double EKPM = 0;
    double ENP1 = 0;
    double ENP3 = 0;
    double ENP5 = 0;
    double FTP1 = 0;
    double FTP3 = 0;
    double FTP5 = 0;
    double CITY = 0;
    double PLPC = 0;
    double EKPC = 0;
    double ZKZC = 0;
    double DELKA = 0;  // kilometres
    friend bool operator==(const TCESTAREC&, const TCESTAREC&) = default;
};

// One route point with the segment that ends there.
struct TRecCesta {
    TPoint RCESTA = UNSET_POINT;
    TCESTAREC RPOCELT;
    double RKOFLINE = 0;  // kilometres per sampled pixel
    std::string MPOPIS;
    friend bool operator==(const TRecCesta&, const TRecCesta&) = default;
};

// One member of a compound object.
struct TOBJPOINT {
    TPoint CENTPOINT;
    TPoint ENDPOINT;
    int32_t EKNCITY = 0;
    int32_t IDENT = 0;
};

// One compound object of a registry; members are numbered 1..MAXT (slot 0 unused).
struct TREOBJEKT {
    std::array<TOBJPOINT, MAXT + 1> ROBJEKT{};
    int32_t POLCITY = 0;
    int64_t PERSONS = 0;  // a sum of economic potentials read from a file: wider than one
    int32_t MINDEXOBJ = 0;
    int32_t NAME = 0;
    int32_t USETRASA = 0;
};

// A dragged rectangle snapped to the grid.
struct TGRIDPOINTS {
    TPoint OP;
    TPoint EP;
    double DELKA = 0;  // pixels
};

// Field INT (counted from 1) of the comma-separated STR, every blank (code 32) removed.
std::string SEPAREPART(const std::string& STR, int INT);

// Reads "x, y"; on failure shows the format message and returns (-1, -1).
TPoint CONVERTSTRINGTOPOINT(const std::string& STR, TNotifier& notifier);

// A point refused because it lies off the map, in words the user can act on, the old
// message with its code kept after them: "Počáteční bod 5000, 5000 leží mimo mapu
// 1600 × 1200. Chyba vkládaných dat (chTTSetsPoint)." Without a map (sirka < 0) it says so.
std::string MIMOMAPU(const std::string& co, TPoint p, int sirka, int vyska, const std::string& kod);

// Rounds to thousandths, halfway values to the even thousandth.
double ZAOKROUHLI(double CISLO);

// False only when both coordinates are negative.
bool TESTPOINT(TPoint PN);

// Shows the capacity message followed directly by ST ("setCity", "setPoint").
void PREKROCENMAXOBJEKT(const std::string& ST, TNotifier& notifier);

// An optional sign and decimal digits within the 32-bit range, nothing else.
bool parseInteger(const std::string& text, int32_t& value);

}  // namespace korvalin
