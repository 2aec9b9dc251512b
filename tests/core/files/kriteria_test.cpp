/*
 * Checks the text format that holds a project's criteria, from its fixed header to the records
 * read back from it. Criteria go out through criteriaFileLines and joinLines, and come back
 * through splitLines and readCriteriaLines, which fill the record stacks and the scale and DPI
 * texts of a project state. LOADCENMAP ties this to the disk: it finds the file beside a picture
 * and resets the state before reading. Tests build their own Project, since reading lines does not
 * clear what an earlier read left.
 */
#include "core/files/kriteria.h"
#include "core/files/textsoubor.h"
#include "core/project.h"

#include <gtest/gtest.h>

using namespace korvalin;

namespace {

// Counts UTF-8 characters by skipping continuation bytes, whose top two bits are 10. The header
// holds Czech letters of two bytes, so size() would give more than the 57 columns a reader sees.
size_t chars(const std::string& s) {
    size_t n = 0;
    for (unsigned char ch : s) n += (ch & 0xC0) != 0x80;
    return n;
}

// Cuts off the 19 header lines so that a test can compare the body alone. The list must hold at
// least 19 lines, or the iterator range is invalid.
std::vector<std::string> tail(const std::vector<std::string>& lines) {
    return {lines.begin() + 19, lines.end()};
}

}  // namespace

TEST(HeaderList, NineteenFramedLines) {
    // The old entry proves that HEADERLIST replaces the content of the list: appending would give
    // 20 lines.
    std::vector<std::string> sl{"old"};
    HEADERLIST(sl);
    ASSERT_EQ(sl.size(), 19u);
    // The frame covers the first 17 lines; the last two are empty and have no front() or back() to
    // look at.
    for (size_t i = 0; i < 17; ++i) {
        EXPECT_EQ(chars(sl[i]), 57u) << i + 1;
        EXPECT_EQ(sl[i].front(), '#') << i + 1;
        EXPECT_EQ(sl[i].back(), '#') << i + 1;
    }
    EXPECT_EQ(sl[0], std::string(57, '#'));
    EXPECT_EQ(sl[1], "#" + std::string(55, ' ') + "#");
    EXPECT_EQ(sl[2], "#        Soubor je vytvořen aplikací Mapovnik           #");
    EXPECT_EQ(sl[3], "# " + std::string(53, '-') + " #");
    EXPECT_EQ(sl[4], "#    Aplikace simuluje multikriteriální rozhodovací     #");
    EXPECT_EQ(sl[5], "#            proces výběru nové komunikace.             #");
    EXPECT_EQ(sl[6], sl[1]);
    EXPECT_EQ(sl[16], sl[0]);
    EXPECT_EQ(sl[17], "");
    EXPECT_EQ(sl[18], "");
}

TEST(CriteriaFile, EmptyProjectIsHeaderScaleAndDpi) {
    Project p{1000, 800};
    p.state.EMerText = "";
    p.state.EDpiText = "300";
    const auto lines = criteriaFileLines(p.state);
    // 19 header lines plus scale and DPI make 21. Empty stacks add nothing, not even the blank
    // line that goes before a filled one.
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_EQ(lines[19], "m, ");
    EXPECT_EQ(lines[20], "d, 300");
    const std::string bytes = joinLines(lines);
    EXPECT_EQ(bytes.substr(bytes.size() - 8), "d, 300\r\n");
    EXPECT_EQ(bytes.compare(0, 3, "###"), 0);  // no byte-order mark
}

// The stacks are filled in a different order from the one expected in the file, so the order must
// come from the writer. Within a stack, records keep the order in which they were added.
TEST(CriteriaFile, WritesEveryKindInStackOrder) {
    Project p{1000, 800};
    p.state.EMerText = "25000";
    p.state.EDpiText = "300";
    auto& s = p.state;
    s.DBPOLITIKA->SETRECORD({600, 600}, {700, 700}, 0, "hranice");
    s.DBEKONOM->SETRECORD({300, 40}, {420, 140}, 20, "");
    // The flag is written as a number, true as -1 and false as 0.
    s.DBCITY->SETRECORD({412, 96}, 4, 7, true, "krajské město");
    s.DBCITY->SETRECORD({50, 50}, 1, 0, false, "ves");
    s.DBTEREN->SETRECORD({100, 120}, {180, 200}, 3, 0, "svah");
    s.DBREKY->SETRECORD({40, 310}, {520, 288}, 6, "");
    // A record must stay on one line, so CR and LF each turn into a blank, which leaves two blanks
    // in the expected text.
    s.DBENVIRO->SETRECORD({10, 10}, {60, 50}, 5, 10, "řádek\r\nzlomený");
    const std::vector<std::string> want{
        "m, 25000", "d, 300",
        "", "R, 40, 310, 520, 288, 6, ",
        "", "C, 412, 96, 4, 7, -1, krajské město", "C, 50, 50, 1, 0, 0, ves",
        "", "T, 100, 120, 180, 200, 3, 0, svah",
        "", "E, 10, 10, 60, 50, 5, 10, řádek  zlomený",
        "", "e, 300, 40, 420, 140, 20, ",
        "", "P, 600, 600, 700, 700, 0, hranice",
    };
    EXPECT_EQ(tail(criteriaFileLines(s)), want);
}

TEST(CriteriaFile, ReadsAnyLineEnd) {
    for (const char* eol : {"\r\n", "\n", "\r"}) {
        Project p{1000, 800};
        std::string text;
        for (const char* l : {"# header", "m, 50000", "d, 100", "", "C, 412, 96, 4, 7, -1, město",
                              "R, 40, 310, 520, 288, 6, "})
            text += std::string(l) + eol;
        // The city line comes before the river line here, the reverse of the written order: a line
        // is placed by its letter, not by its position.
        readCriteriaLines(p.state, splitLines(text), "a.mpo");
        EXPECT_EQ(p.state.EMerText, "50000");
        EXPECT_EQ(p.state.EDpiText, "100");
        ASSERT_EQ(p.state.DBCITY->GETSIZE(), 1);
        EXPECT_EQ(p.state.DBCITY->GETRECORT(1).MPOPIS, "město");
        EXPECT_EQ(p.state.DBREKY->GETSIZE(), 1);
    }
}

TEST(CriteriaFile, LineRules) {
    // The letter must stand in the first column and its case counts: E and e fill different
    // stacks, while a leading blank or a lower-case c makes the line ignored without an error.
    // Blanks inside a number are dropped, so "1 00" reads as 100. A description loses one blank
    // after its comma and keeps the rest, later commas and trailing blanks included; without that
    // comma it is empty.
    struct Case {
        const char* line;
        const char* kind;   // stack that receives a record, or nullptr
        TRecord want;
    } cases[] = {
        {"E, 10, 10, 60, 50, 5, 0,", "Enviro", {{10, 10}, {60, 50}, 5, 0, 0, 0, false, 1, ""}},
        {"e, 10, 10, 60, 50, 20,", "Ekonom", {{10, 10}, {60, 50}, 0, 20, 0, 0, false, 1, ""}},
        {"C, 412, 96, 4, 7, true,", "City", {{412, 96}, {}, 0, 0, 4, 7, true, 1, ""}},
        {"C, 412, 96, 4, 7, -1,", "City", {{412, 96}, {}, 0, 0, 4, 7, true, 1, ""}},
        {"C, 412, 96, 4, 7, 0,", "City", {{412, 96}, {}, 0, 0, 4, 7, false, 1, ""}},
        {"T,100,120,180,200,3,0", "Teren", {{100, 120}, {180, 200}, 3, 0, 0, 0, false, 1, ""}},
        {"T, 1 00, 120 , 180, 200, 3, 0,  two blanks", "Teren",
         {{100, 120}, {180, 200}, 3, 0, 0, 0, false, 1, " two blanks"}},
        {"R, 40, 310, 520, 288, 6, most, starý ", "Reky",
         {{40, 310}, {520, 288}, 6, 0, 0, 0, false, 1, "most, starý "}},
        {" C, 412, 96, 4, 7, 0,", nullptr, {}},
        {"c, 412, 96, 4, 7, 0,", nullptr, {}},
        {"U, 1, 2, x", nullptr, {}},
    };
    for (const auto& c : cases) {
        Project p{1000, 800};
        readCriteriaLines(p.state, {c.line}, "a.mpo");
        // Looking through all six stacks also catches a record that lands in the wrong one.
        for (const char* kind : {"Reky", "City", "Teren", "Enviro", "Ekonom", "Politika"}) {
            const TZasobnik& z = *p.state.stack(kind);
            // The null check must come first, because building a std::string from a null pointer
            // is undefined.
            const bool receives = c.kind && std::string(c.kind) == kind;
            ASSERT_EQ(z.GETSIZE(), receives ? 1 : 0) << c.line << " in " << kind;
            if (!receives) continue;
            const TRecord r = z.GETRECORT(1);
            EXPECT_EQ(r.PBOD, c.want.PBOD) << c.line;
            // A city line carries a single point, so there is no end point to compare.
            if (std::string(kind) != "City") {
                EXPECT_EQ(r.EBOD, c.want.EBOD) << c.line;
            }
            EXPECT_EQ(r.HODNOTA, c.want.HODNOTA) << c.line;
            EXPECT_EQ(r.GRIDSIZE, c.want.GRIDSIZE) << c.line;
            EXPECT_EQ(r.MSTSTRED, c.want.MSTSTRED) << c.line;
            EXPECT_EQ(r.MSTEKONOM, c.want.MSTEKONOM) << c.line;
            EXPECT_EQ(r.MSTPOL, c.want.MSTPOL) << c.line;
            EXPECT_EQ(r.MPOPIS, c.want.MPOPIS) << c.line;
        }
    }
}

// The value starts after three characters, whatever they are: "m,25000" loses "m,2" and leaves
// "5000", and "d, " leaves an empty text. A file without a DPI line leaves the earlier text alone.
TEST(CriteriaFile, ScaleAndDpiLinesDropThreeCharacters) {
    Project p{1000, 800};
    readCriteriaLines(p.state, {"m,25000", "d, "}, "a.mpo");
    EXPECT_EQ(p.state.EMerText, "5000");
    EXPECT_EQ(p.state.EDpiText, "");
    p.state.EDpiText = "kept";
    readCriteriaLines(p.state, {"m, 1"}, "a.mpo");
    EXPECT_EQ(p.state.EDpiText, "kept");
}

TEST(CriteriaFile, ConversionErrorStopsAtItsLine) {
    struct Case { const char* bad; } cases[] = {
        {"T, 100, 120, 180, 200, 3"}, {"C, 412, 96, 4, 7, maybe, x"}, {"R, 40, x310, 520, 288, 6, "},
        {"P, 1, 2, 3"},
    };
    for (const auto& c : cases) {
        Project p{1000, 800};
        const std::vector<std::string> lines{"m, 5", "T, 0, 0, 10, 10, 1, 0, first", c.bad,
                                             "T, 20, 20, 30, 30, 1, 0, never"};
        try {
            readCriteriaLines(p.state, lines, "maps/a.mpo");
            ADD_FAILURE() << "no error for " << c.bad;
        } catch (const TChybaSouboru& e) {
            EXPECT_EQ(e.soubor, "maps/a.mpo");
            // Lines count from 1, so the bad line at index 2 is reported as 3.
            EXPECT_EQ(e.radek, 3);
            EXPECT_EQ(e.text, c.bad);
            EXPECT_NE(std::string(e.what()).find("„maps/a.mpo“, řádek 3"), std::string::npos) << e.what();
        }
        // The record before the bad line stays and the one after it is never reached:
        // readCriteriaLines does not undo its work when it throws.
        EXPECT_EQ(p.state.DBTEREN->GETSIZE(), 1) << c.bad;
    }
}

TEST(CriteriaFile, DescriptionsRoundTripExactly) {
    const std::string descs[] = {"", "krajské město", "most, starý", " leading", "trailing  ",
                                 "a,b,,c", ",", "tab\there"};
    Project written{1000, 800};
    int i = 0;
    for (const auto& d : descs) {
        ++i;
        // Positions move with i, which keeps the records of a kind apart; overlapping zones would
        // be refused and upset the counts below.
        written.state.DBCITY->SETRECORD({10 * i, 10}, 1, 2, i % 2 == 0, d);
        written.state.DBTEREN->SETRECORD({20 * i, 100}, {20 * i + 10, 110}, 3, 10, d);
        written.state.DBPOLITIKA->SETRECORD({30 * i, 300}, {30 * i + 20, 320}, 0, d);
    }
    written.state.EMerText = "50000";
    const std::string bytes = joinLines(criteriaFileLines(written.state));

    Project read{1000, 800};
    readCriteriaLines(read.state, splitLines(bytes), "a.mpo");
    // Writing the read state again and comparing bytes covers the numbers and flags as well as the
    // descriptions.
    EXPECT_EQ(joinLines(criteriaFileLines(read.state)), bytes);
    for (const char* kind : {"City", "Teren", "Politika"}) {
        // Must match the number of entries in descs. Records count from 1, hence descs[k - 1].
        ASSERT_EQ(read.state.stack(kind)->GETSIZE(), 8) << kind;
        for (int k = 1; k <= 8; ++k)
            EXPECT_EQ(read.state.stack(kind)->GETRECORT(k).MPOPIS, descs[k - 1]) << kind << k;
    }
}

TEST(LoadCenMap, StartsAProjectFromTheFileBesideThePicture) {
    ScratchDir dir("loadcenmap");
    Project p{1000, 800};
    const int k = p.state.MESTA.SETOBJ(TRecord{}, 0);
    p.state.MESTA.OBJ(k).USETRASA = 3;
    p.state.DBCITY->SETRECORD({5, 5}, 1, 1, false, "old");
    p.state.MPROF->DPI = 77;

    // The dot in the folder name checks that the extension is cut from the file name alone. The
    // picture itself is never created, as LOADCENMAP needs just its path.
    const std::string picture = (dir.path / "atlas.old" / "mapa.png").string();
    // A missing criteria file gives false, not an exception, yet the state has already been reset:
    // the old city is gone and DPI is back to 1.
    EXPECT_FALSE(LOADCENMAP(p.state, picture));
    EXPECT_EQ(p.state.DBCITY->GETSIZE(), 0);
    EXPECT_EQ(p.state.DBCESTA->GETSIZE(), 0);
    EXPECT_EQ(p.state.MPROF->DPI, 1);
    EXPECT_EQ(p.state.MESTA.OBJ(k).USETRASA, 3);  // the old route went without clearing marks

    dir.write("atlas.old/mapa.mpo", "m, 50000\r\nd, 100\r\n\r\nR, 1, 2, 30, 40, 4, řeka\r\n");
    EXPECT_TRUE(LOADCENMAP(p.state, picture));
    EXPECT_EQ(p.state.EMerText, "50000");
    ASSERT_EQ(p.state.DBREKY->GETSIZE(), 1);
    EXPECT_EQ(p.state.DBREKY->GETRECORT(1).MPOPIS, "řeka");

    std::filesystem::remove(dir.path / "atlas.old" / "mapa.mpo");
    // A folder under the expected name exists but cannot be read, so this throws, unlike a missing
    // file. The error concerns no single line, hence line number 0.
    std::filesystem::create_directory(dir.path / "atlas.old" / "mapa.mpo");
    try {
        LOADCENMAP(p.state, picture);
        ADD_FAILURE() << "a folder read as a file";
    } catch (const TChybaSouboru& e) {
        EXPECT_EQ(e.radek, 0);
        EXPECT_EQ(e.soubor, (dir.path / "atlas.old" / "mapa.mpo").string());
    }
}
