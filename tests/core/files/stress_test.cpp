// Files a class can throw at the readers: huge, empty, binary, mixed line ends, invalid
// UTF-8. Each reads, or fails with a message naming the file, quickly and within memory,
// and leaves no half-read state a later save could write out.
#include "core/files/kriteria.h"
#include "core/files/trasasoubor.h"
#include "core/files/textsoubor.h"
#include "core/project.h"

#include <gtest/gtest.h>

using namespace korvalin;

namespace {

// Record i of a kind: rectangles side by side in rows of 100, so that the first 400 of
// each kind are all stored; later rows run off the map.
std::string line(int kind, int i) {
    static const char* const letters = "RCTEeP";
    const int x = (i % 100) * 9, y = (i / 100) * 9;
    const std::string p = std::to_string(x) + ", " + std::to_string(y) + ", ";
    const std::string q = std::to_string(x + 5) + ", " + std::to_string(y + 5) + ", ";
    switch (letters[kind]) {
        case 'R': return "R, " + p + q + "2, r";
        case 'C': return "C, " + p + "1, 1, 0, c";
        case 'T': return "T, " + p + q + "3, 0, t";
        case 'E': return "E, " + p + q + "5, 0, e";
        default: return std::string(1, letters[kind]) + ", " + p + q + "0, z";
    }
}

}  // namespace

TEST(Stress, HundredThousandRecordsFillEveryStackAndTellTheRestInShort) {
    const ScratchDir dir("stress");
    std::string bytes = "m, 25000\r\nd, 300\r\n";
    for (int i = 0; i < 100000; ++i) bytes += line(i % 6, i / 6) + "\r\n";
    dir.write("mapa.mpo", bytes);
    Project p(1000, 800);
    int refused = -1;
    ASSERT_TRUE(LOADCENMAP(p.state, (dir.path / "mapa.png").string(), &refused));
    for (const char* kind : {"Reky", "City", "Teren", "Enviro", "Ekonom", "Politika"})
        EXPECT_EQ(p.state.stack(kind)->GETSIZE(), 400) << kind;
    EXPECT_EQ(refused, 100000 - 6 * 400);
    // Overlapping zones are refused with a message each; only a few of them are shown.
    EXPECT_LE(p.notifier.messages.size(), size_t(TReadMessages::MESSAGES_PER_READ + 1));
    EXPECT_NE(p.notifier.messages.back().find("se už nezobrazí"), std::string::npos);
}

TEST(Stress, HundredThousandRoutePointsStopAtTheCapacity) {
    const ScratchDir dir("stress");
    std::string bytes = "S, 0, 0\r\nF, 999, 799\r\n";
    for (int i = 0; i < 100000; ++i) bytes += "U, " + std::to_string(i % 1000) + ", " + std::to_string(i % 800) + ", u\r\n";
    const std::string file = dir.write("trasa.mpt", bytes);
    Project p(1000, 800);
    int refused = -1;
    ASSERT_TRUE(loadRouteFile(p.state, file, &refused));
    EXPECT_EQ(p.state.DBCESTA->GETSIZE(), MAXT);
    EXPECT_EQ(refused, 100000 - MAXT);
    EXPECT_LE(p.notifier.messages.size(), size_t(TReadMessages::MESSAGES_PER_READ + 1));
}

// Whatever the file, a failed read leaves the previous route whole and nothing of the
// file; a read that works gives what the file says.
TEST(Stress, OddFilesReadOrFailCleanly) {
    const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10", 20);
    struct Case { const char* name; std::string bytes; bool fails; int segments; } cases[] = {
        {"prazdny.mpt", "", false, 0},
        {"obrazek.mpt", png, true, 0},
        {"dlouhy_radek.mpt", "S, 1, 1\r\nU, 5, 5, " + std::string(10 << 20, 'x') + "\r\n", false, 1},
        {"dlouhy_spatny.mpt", "S, 1, 1\r\nU, 5, " + std::string(10 << 20, '9') + "x, a\r\n", true, 0},
        {"konce_radku.mpt", "S, 1, 1\rU, 5, 5, a\nU, 9, 9, b\r\nU, 20, 20, c", false, 3},
        {"utf8.mpt", "S, 1, 1\r\nU, 5, 5, \xff\xfe\xc3(\r\n\xe2\x82U, 9, 9, b\r\n", false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScratchDir dir("odd");
        Project p(1000, 800);
        loadRouteFile(p.state, dir.write("stara.mpt", "S, 0, 0\r\nF, 50, 50\r\nU, 50, 50, konec\r\n"));
        const auto before = routeFileLines(p.state);
        try {
            loadRouteFile(p.state, dir.write(c.name, c.bytes));
            EXPECT_FALSE(c.fails);
            EXPECT_EQ(p.state.DBCESTA->GETSIZE(), c.segments);
        } catch (const TChybaSouboru& e) {
            EXPECT_TRUE(c.fails) << e.what();
            EXPECT_LT(std::string(e.what()).size(), 1000u);
            EXPECT_NE(std::string(e.what()).find(c.name), std::string::npos) << e.what();
            EXPECT_EQ(routeFileLines(p.state), before);
        }
    }
}

TEST(Stress, APictureGivenAsCriteriaIsRefusedWithNothingRead) {
    const ScratchDir dir("png");
    dir.write("mapa.mpo", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) + "C, 1, 1, 1, 1, 0,\r\n");
    Project p{1000, 800};
    EXPECT_THROW(LOADCENMAP(p.state, (dir.path / "mapa.png").string()), TChybaSouboru);
    EXPECT_EQ(p.state.DBCITY->GETSIZE(), 0);
}
