/*
 * Sets up pen and brush for the criterion kinds, and looks up, checks and copies the eight unit
 * prices. CENY holds one row per price with a pointer to its TProfil member, and the lookup by
 * name and both price list conversions go through that table. The drawing setters only change
 * canvas state, so they have to run before the shapes are drawn.
 */
#include "profil.h"

#include <cmath>

namespace korvalin {

namespace {

void maskPen(TCanvas& c, TColor colour) {
    c.pen.style = TPenStyle::Solid;
    c.pen.mode = TPenMode::Mask;
    c.pen.color = colour;
}

// Fills the brush with the colour, hatched unless the kind is switched to full.
void areaBrush(TCanvas& c, TColor colour, TBrushStyle hatch, bool full) {
    c.brush.color = colour;
    c.brush.style = full ? TBrushStyle::Solid : hatch;
}

// Style, width and mode are set for any grade; colour and brush only for 1, 3 and 5.
void gradedArea(TCanvas& c, int stupen, bool full, const TColor (&colours)[3],
                const TBrushStyle (&hatches)[3]) {
    c.pen.style = TPenStyle::Solid;
    c.pen.width = 1;
    c.pen.mode = TPenMode::Mask;
    int i = stupen == 1 ? 0 : stupen == 3 ? 1 : stupen == 5 ? 2 : -1;
    if (i < 0) return;
    c.pen.color = colours[i];
    areaBrush(c, colours[i], hatches[i], full);
}

}  // namespace

// Pen width and brush colour are left as the canvas has them, so they carry over from whatever was
// set before.
void TProfil::SETDRAWREKY(TCanvas& c) const {
    c.pen.style = TPenStyle::Solid;
    c.pen.mode = TPenMode::Copy;
    c.pen.color = TColor{166, 202, 240};
    c.brush.style = TBrushStyle::Solid;
}

// An unknown styl still gets a solid pen and brush in copy mode, but keeps the canvas's width and
// colours.
void TProfil::SETDRAWCITY(TCanvas& c, int styl) const {
    c.pen.style = TPenStyle::Solid;
    c.brush.style = TBrushStyle::Solid;
    c.pen.mode = TPenMode::Copy;
    switch (styl) {
    case 1:
        c.pen.width = 1;
        c.pen.color = TColor{128, 128, 128};
        c.brush.color = TColor{128, 128, 128};
        break;
    case 2:
        c.pen.width = 2;
        c.pen.color = TColor{192, 192, 192};
        c.brush.color = TColor{192, 192, 192};
        break;
    // The brush colour is not set for this style, so a fill uses the colour already in the brush.
    case 3:
        c.pen.width = 2;
        c.pen.color = TColor{255, 0, 0};
        break;
    case 4:
        c.pen.width = 2;
        c.pen.color = TColor{255, 0, 0};
        c.brush.color = TColor{166, 202, 240};
        break;
    default:
        break;
    }
}

void TProfil::SETDRAWTEREN(TCanvas& c, int stupen) const {
    gradedArea(c, stupen, FULLTEREN, {{0, 255, 0}, {0, 235, 0}, {0, 215, 0}},
               {TBrushStyle::Cross, TBrushStyle::FDiagonal, TBrushStyle::Vertical});
}

void TProfil::SETDRAWENVIRO(TCanvas& c, int stupen) const {
    gradedArea(c, stupen, FULLENV, {{240, 200, 40}, {240, 160, 40}, {240, 120, 40}},
               {TBrushStyle::DiagCross, TBrushStyle::BDiagonal, TBrushStyle::Horizontal});
}

void TProfil::SETDRAWEKONOM(TCanvas& c) const {
    maskPen(c, TColor{117, 123, 10});
    areaBrush(c, TColor{117, 123, 10}, TBrushStyle::DiagCross, FULLEKONOM);
}

void TProfil::SETDRAWPOLITIKA(TCanvas& c) const {
    maskPen(c, TColor{255, 180, 200});
    areaBrush(c, TColor{255, 180, 200}, TBrushStyle::DiagCross, FULLPOLITIKA);
}

// Built once, on the first call, so references and pointers into the table stay valid for the rest
// of the run.
const std::array<TCena, 8>& CENY() {
    static const std::array<TCena, 8> ceny = [] {
        std::array<TCena, 8> c{{
            {"CENADELKA", &TProfil::CENADELKA, 0, "základní cena", "mil. Kč/km", 'a'},
            {"CENATEREN", &TProfil::CENATEREN, 0, "terénní překážky", "mil. Kč/km", 'b'},
            {"CENAREKY", &TProfil::CENAREKY, 0, "vodní díla", "mil. Kč/km", 'c'},
            {"CENAEKONOM", &TProfil::CENAEKONOM, 0, "industriální zóny", "mil. Kč/zónu", 'd'},
            {"CENACITYEKONOM", &TProfil::CENACITYEKONOM, 0, "populační obslužnost", "mil. Kč/obyv.", 'e'},
            {"CENACITYPOLITIKA", &TProfil::CENACITYPOLITIKA, 0, "spolufinancování měst", "mil. Kč/město", 'f'},
            {"CENAPOLITIKA", &TProfil::CENAPOLITIKA, 0, "politické překážky", "mil. Kč/zónu", 'g'},
            {"CENAENVIRO", &TProfil::CENAENVIRO, 0, "enviromentální dopad", "mil. Kč/km", 'h'},
        }};
        const TProfil vychozi;  // the defaults live with the profile only
        // The zeros in the rows above hold only until this loop reads each default through its
        // member pointer; the one of CENACITYEKONOM, for example, becomes 0.015.
        for (TCena& cena : c) cena.vychozi = vychozi.*cena.clen;
        return c;
    }();
    return ceny;
}

const TCena* cenaJmenem(std::string_view jmeno) {
    for (const TCena& c : CENY())
        if (jmeno == c.jmeno) return &c;
    return nullptr;
}

std::string duvodCeny(double value) {
    // Tested first because ordered comparisons with NaN are false: without this line NaN would
    // pass both checks below and count as a valid price.
    if (std::isnan(value)) return "musí být číslo od 0 do 1000";
    if (value < 0) return "nesmí být záporná";
    if (value > MAXCENA) return "smí být nejvýše 1000";
    return {};
}

// Slot i belongs to row i of CENY, so reordering that table would change the meaning of price
// lists already stored, scenarios included.
TCenik cenikProfilu(const TProfil& profil) {
    TCenik c{};
    for (size_t i = 0; i < c.size(); ++i) c[i] = profil.*CENY()[i].clen;
    return c;
}

void nastavCenik(TProfil& profil, const TCenik& cenik) {
    // Adding 0.0 turns -0.0 into 0.0; duvodCeny accepts -0.0, because -0.0 < 0 is false.
    for (size_t i = 0; i < cenik.size(); ++i) profil.*CENY()[i].clen = cenik[i] + 0.0;  // never -0
}

}  // namespace korvalin
