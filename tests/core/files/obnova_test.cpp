/*
 * Checks the recovery copy, a text that holds an unsaved project: map path, criteria lines, route
 * lines and the time of writing. zapisKopii turns a TKopieObnovy into bytes, and prectiKopii
 * parses them back or returns false with a reason. The tests cover a full round trip and a table
 * of damaged copies.
 */
#include "core/files/obnova.h"

#include <gtest/gtest.h>

using namespace korvalin;

namespace {

// The values are chosen to strain the format: a path with blanks, brackets and a Czech letter, a
// description with a comma and trailing blanks, and an empty last criteria line that must not get
// lost.
const TKopieObnovy Whole{"/mapy/ob last/mapa 1 (č).png",
                         {"m, 50000", "d, 100", "T, 1, 2, 3, 4, 3, 0, svah, starý  ", ""},
                         {"S, 5, 5", "U, 7, 8,  přes most"},
                         "2026-12-15T11:30:05"};

// The first three lines of a copy: title, time and map path. After them come a count and that many
// criteria lines, a count and that many route lines, and the closing "konec"; "1\nm,
// 1\n0\nkonec\n" means one criterion and no route.
const std::string Head = "Korvalin: neuložený projekt\n2026-12-15T11:30:05\n/m/mapa.png\n";

}  // namespace

TEST(RecoveryCopy, ReadsBackWhatWasWritten) {
    TKopieObnovy back;
    std::string why;
    ASSERT_TRUE(prectiKopii(zapisKopii(Whole), back, why)) << why;
    EXPECT_EQ(back.mapa, Whole.mapa);
    EXPECT_EQ(back.kriteria, Whole.kriteria);
    EXPECT_EQ(back.trasa, Whole.trasa);
    EXPECT_EQ(back.zapsano, Whole.zapsano);
    // A copy written before the path was stored canonical reads the same.
    ASSERT_TRUE(prectiKopii(Head + "1\nm, 1\n0\nkonec\n", back, why)) << why;
    EXPECT_EQ(back.mapa, "/m/mapa.png");
}

// Whatever is off, the copy is refused as a whole with a reason, and nothing is thrown.
TEST(RecoveryCopy, RefusesAnyCopyThatIsNotWhole) {
    const std::string whole = zapisKopii(Whole);
    // Both the frame and the content are checked, so a well-framed copy with a line that does not
    // convert is refused too. The huge count is 2^64 + 1, which would wrap to 1 in 64-bit
    // arithmetic.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"cut before its end", whole.substr(0, whole.size() - 3)},
        {"cut in the middle", whole.substr(0, whole.size() / 2)},
        {"something after the end", whole + "navíc\n"},
        {"another head", "Korvalin\n" + whole.substr(whole.find('\n') + 1)},
        {"a NUL byte", Head + "0\n0\nkon\0ec\n"},
        {"no date", "Korvalin: neuložený projekt\n\n/m/mapa.png\n0\n0\nkonec\n"},
        {"a month 13", "Korvalin: neuložený projekt\n2026-13-15T11:30:05\n/m/mapa.png\n0\n0\nkonec\n"},
        {"a relative map", "Korvalin: neuložený projekt\n2026-12-15T11:30:05\nmapa.png\n0\n0\nkonec\n"},
        {"a broken escape", "Korvalin: neuložený projekt\n2026-12-15T11:30:05\n/m/a%2\n0\n0\nkonec\n"},
        {"a count that is no number", Head + "x\n0\nkonec\n"},
        {"a negative count", Head + "-1\n0\nkonec\n"},
        {"a count past the end", Head + "99\n0\nkonec\n"},
        {"a huge count", Head + "18446744073709551617\n0\nkonec\n"},
        {"a criterion that does not convert", Head + "1\nC, abc, 1, 2, 3, 4, x\n0\nkonec\n"},
        {"a route point that does not convert", Head + "0\n1\nU, x, 8, most\nkonec\n"},
    };
    for (const Case& k : cases) {
        // Fresh for each case, so that a reason left by the previous one cannot pass for this
        // one's.
        TKopieObnovy back;
        std::string why;
        EXPECT_FALSE(prectiKopii(k.bytes, back, why)) << k.what;
        EXPECT_FALSE(why.empty()) << k.what;
        EXPECT_EQ(why.back(), '.') << k.what;  // a sentence for the message
    }
}
