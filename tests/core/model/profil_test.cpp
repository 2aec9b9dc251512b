/*
 * Pins the default prices and switches of TProfil and the pen and brush that each SETDRAW method
 * leaves on a canvas. The style test is a table: a row names a call, the state of the fill
 * switches and the pen and brush expected afterwards. Each row gets its own profile and canvas, so
 * no style inherits from the row before it.
 */
#include "core/model/profil.h"
#include "doubles/recording.h"

#include <gtest/gtest.h>

#include <functional>

using namespace korvalin;

// Route prices are worked out from these defaults, so changing one also moves the figures expected
// in the route tests. For example, 120 persons at 0.015 cost 1.8.
TEST(Profil, Defaults) {
    const TProfil p;
    EXPECT_EQ(p.CENAREKY, 2);
    EXPECT_EQ(p.CENAPOLITIKA, 3);
    EXPECT_EQ(p.CENAEKONOM, 5);
    EXPECT_EQ(p.CENATEREN, 1);
    EXPECT_EQ(p.CENAENVIRO, 1);
    EXPECT_EQ(p.CENACITYPOLITIKA, 3);
    EXPECT_EQ(p.CENACITYEKONOM, 0.015);
    EXPECT_EQ(p.CENADELKA, 0.5);
    EXPECT_EQ(p.MERITKO, 1);
    EXPECT_EQ(p.DPI, 1);
    EXPECT_TRUE(p.FULLENV);
    EXPECT_FALSE(p.FULLEKONOM);
    EXPECT_FALSE(p.FULLPOLITIKA);
    EXPECT_TRUE(p.FULLTEREN);
}

// Every style starts from a canvas whose properties are all unlike any style, so a
// property a style leaves alone shows up as kept.
TEST(Profil, DrawingStyles) {
    using S = TBrushStyle;
    // Start colours that no style sets. Where a row expects pen0 or brush0, the method must not
    // touch that colour.
    const TColor pen0{1, 2, 3}, brush0{9, 9, 9};
    const TColor grey{128, 128, 128}, silver{192, 192, 192}, red{255, 0, 0}, blue{166, 202, 240};
    // Green falls by 10 for each grade: 255 at grade 1, 235 at 3, 215 at 5.
    const TColor t1{0, 255, 0}, t3{0, 235, 0}, t5{0, 215, 0};
    // Here the middle component falls by 20 for each grade: 200, 160, 120.
    const TColor e1{240, 200, 40}, e3{240, 160, 40}, e5{240, 120, 40};
    const TColor ek{117, 123, 10}, po{255, 180, 200};
    const auto Solid = TPenStyle::Solid;
    const auto Copy = TPenMode::Copy, Mask = TPenMode::Mask;
    using Call = std::function<void(const TProfil&, TCanvas&)>;
    struct Case {
        const char* name;
        // With the switch on, a hatched brush becomes Solid while pen and colours stay the same,
        // as the rows for grade 3 terrain show.
        bool full;  // all four switches
        Call call;
        // Order is style, width, mode, colour. A width of 7 is the start value, so those rows
        // state that the width is kept.
        TPen pen;
        // A grade or size without a style of its own, such as teren 2 or city 5, still gets its
        // pen style and mode, but both colours stay as they were.
        TBrush brush;
    } cases[] = {
        {"reky", false, [](auto& p, auto& c) { p.SETDRAWREKY(c); }, {Solid, 7, Copy, blue}, {S::Solid, brush0}},
        {"city 1", false, [](auto& p, auto& c) { p.SETDRAWCITY(c, 1); }, {Solid, 1, Copy, grey}, {S::Solid, grey}},
        {"city 2", false, [](auto& p, auto& c) { p.SETDRAWCITY(c, 2); }, {Solid, 2, Copy, silver}, {S::Solid, silver}},
        {"city 3", false, [](auto& p, auto& c) { p.SETDRAWCITY(c, 3); }, {Solid, 2, Copy, red}, {S::Solid, brush0}},
        {"city 4", false, [](auto& p, auto& c) { p.SETDRAWCITY(c, 4); }, {Solid, 2, Copy, red}, {S::Solid, blue}},
        {"city 5", false, [](auto& p, auto& c) { p.SETDRAWCITY(c, 5); }, {Solid, 7, Copy, pen0}, {S::Solid, brush0}},
        {"teren 1", false, [](auto& p, auto& c) { p.SETDRAWTEREN(c, 1); }, {Solid, 1, Mask, t1}, {S::Cross, t1}},
        {"teren 3", false, [](auto& p, auto& c) { p.SETDRAWTEREN(c, 3); }, {Solid, 1, Mask, t3}, {S::FDiagonal, t3}},
        {"teren 3 full", true, [](auto& p, auto& c) { p.SETDRAWTEREN(c, 3); }, {Solid, 1, Mask, t3}, {S::Solid, t3}},
        {"teren 5", false, [](auto& p, auto& c) { p.SETDRAWTEREN(c, 5); }, {Solid, 1, Mask, t5}, {S::Vertical, t5}},
        {"teren 2", true, [](auto& p, auto& c) { p.SETDRAWTEREN(c, 2); }, {Solid, 1, Mask, pen0}, {S::Clear, brush0}},
        {"enviro 1", false, [](auto& p, auto& c) { p.SETDRAWENVIRO(c, 1); }, {Solid, 1, Mask, e1}, {S::DiagCross, e1}},
        {"enviro 3", false, [](auto& p, auto& c) { p.SETDRAWENVIRO(c, 3); }, {Solid, 1, Mask, e3}, {S::BDiagonal, e3}},
        {"enviro 5", false, [](auto& p, auto& c) { p.SETDRAWENVIRO(c, 5); }, {Solid, 1, Mask, e5}, {S::Horizontal, e5}},
        {"enviro 5 full", true, [](auto& p, auto& c) { p.SETDRAWENVIRO(c, 5); }, {Solid, 1, Mask, e5}, {S::Solid, e5}},
        {"enviro 0", false, [](auto& p, auto& c) { p.SETDRAWENVIRO(c, 0); }, {Solid, 1, Mask, pen0}, {S::Clear, brush0}},
        {"ekonom", false, [](auto& p, auto& c) { p.SETDRAWEKONOM(c); }, {Solid, 7, Mask, ek}, {S::DiagCross, ek}},
        {"ekonom full", true, [](auto& p, auto& c) { p.SETDRAWEKONOM(c); }, {Solid, 7, Mask, ek}, {S::Solid, ek}},
        {"politika", false, [](auto& p, auto& c) { p.SETDRAWPOLITIKA(c); }, {Solid, 7, Mask, po}, {S::DiagCross, po}},
        {"politika full", true, [](auto& p, auto& c) { p.SETDRAWPOLITIKA(c); }, {Solid, 7, Mask, po}, {S::Solid, po}},
    };
    for (const auto& k : cases) {
        TProfil p;
        p.FULLENV = p.FULLEKONOM = p.FULLPOLITIKA = p.FULLTEREN = k.full;
        RecordingCanvas c;
        // Dash and NotXor appear in no expected pen, so a method that forgets to set style or mode
        // fails its row.
        c.pen = {TPenStyle::Dash, 7, TPenMode::NotXor, pen0};
        c.brush = {TBrushStyle::Clear, brush0};
        k.call(p, c);
        EXPECT_EQ(c.pen, k.pen) << k.name;
        EXPECT_EQ(c.brush, k.brush) << k.name;
        // Choosing a style must not draw anything.
        EXPECT_TRUE(c.figures.empty()) << k.name;
    }
}
