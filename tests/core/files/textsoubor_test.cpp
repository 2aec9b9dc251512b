#include "core/files/textsoubor.h"
#include "projekt_fixture.h"

#include <gtest/gtest.h>


using namespace korvalin;

TEST(GetFileName, CutsTheExtensionOfTheNameOnly) {
    struct Case { const char* in; const char* want; } cases[] = {
        {"maps/region.png", "maps/region"}, {"maps/region", "maps/region"},
        {"maps/atlas.old/route", "maps/atlas.old/route"}, {"a.b/c.d.mpt", "a.b/c.d"},
        {"route.txt", "route"}, {"", ""}, {".hidden", ".hidden"}, {"dir/.hidden", "dir/.hidden"},
        {"/tmp/x.y/", "/tmp/x.y/"}, {"trasa.", "trasa"},
    };
    for (const auto& c : cases) EXPECT_EQ(GETFILENAME(c.in), c.want) << c.in;
}

TEST(SplitLines, AcceptsEveryLineEnd) {
    using L = std::vector<std::string>;
    struct Case { std::string bytes; L want; } cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {"\xEF\xBB\xBFm, 5\r\n", {"m, 5"}},
        {"", {}},
        {"\r\n", {""}},
    };
    for (const auto& c : cases) EXPECT_EQ(splitLines(c.bytes), c.want);
    EXPECT_EQ(joinLines({"a", "", "č"}), "a\r\n\r\nč\r\n");
}

TEST(TextFields, DescriptionsAndCharacters) {
    EXPECT_EQ(dropChars("m, 25000", 3), "25000");
    EXPECT_EQ(dropChars("m,25000", 3), "5000");
    EXPECT_EQ(dropChars("mžš25", 3), "25");
    EXPECT_EQ(dropChars("m", 3), "");
    EXPECT_EQ(restAfterComma("U, 1, 2, přes most, starý ", 3), "přes most, starý ");
    EXPECT_EQ(restAfterComma("U, 1, 2,  x", 3), " x");
    EXPECT_EQ(restAfterComma("U, 1, 2", 3), "");
    EXPECT_EQ(oneLine("a\r\nb\rc\nd"), "a  b c d");
}

TEST(TextFields, ConversionErrorsNameTheField) {
    EXPECT_EQ(integerField("T, -12 3, 4", 2), -123);
    EXPECT_THROW(integerField("T, 12x, 4", 2), TChybaPrevodu);
    EXPECT_THROW(integerField("T, 12", 3), TChybaPrevodu);
    EXPECT_THROW(integerField("T, 99999999999", 2), TChybaPrevodu);
    struct Case { const char* field; bool want; } bools[] = {
        {"-1", true}, {"0", false}, {"00", false}, {"7", true}, {"true", true}, {"TRUE", true},
        {"False", false}, {"99999999999", true},
    };
    for (const auto& c : bools) EXPECT_EQ(booleanField(std::string("C, ") + c.field, 2), c.want) << c.field;
    for (const char* bad : {"", "yes", "1.5", "-"})
        EXPECT_THROW(booleanField(std::string("C, ") + bad, 2), TChybaPrevodu) << bad;
}

TEST(ReadFileBytes, ReadsOrSaysWhy) {
    const ScratchDir scratch("readbytes");
    const auto& dir = scratch.path;
    const std::string file = scratch.write("a.mpt", "x\r\ny");
    std::string bytes, error;
    ASSERT_TRUE(readFileBytes(file, bytes, error));
    EXPECT_EQ(bytes, "x\r\ny");

    EXPECT_FALSE(readFileBytes((dir / "missing.mpt").string(), bytes, error));
    EXPECT_EQ(error, "soubor neexistuje.");
    EXPECT_FALSE(readFileBytes(dir.string(), bytes, error));
    EXPECT_EQ(error, "je to složka, ne soubor.");

    const TChybaSouboru e("mapa.mpo", 25, "T, 1", "„x“ v poli 2 není celé číslo.");
    EXPECT_STREQ(e.what(), "Soubor „mapa.mpo“, řádek 25: „x“ v poli 2 není celé číslo. (řádek: „T, 1“)");
}

TEST(ReadProjectLines, RefusesWhatIsNotAText) {
    const ScratchDir scratch("projectlines");
    const std::string text = scratch.write("a.mpt", "S, 1, 2\r\nU, 3, 4, most\r\n");
    EXPECT_EQ(readProjectLines(text), (std::vector<std::string>{"S, 1, 2", "U, 3, 4, most"}));

    struct Case { std::string path; const char* reason; } cases[] = {
        {scratch.write("obraz.mpt", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)),
         "není to textový soubor."},
        {(scratch.path / "chybi.mpt").string(), "soubor neexistuje."},
        {scratch.path.string(), "je to složka, ne soubor."},
    };
    for (const auto& c : cases) {
        try {
            readProjectLines(c.path);
            ADD_FAILURE() << c.path;
        } catch (const TChybaSouboru& e) {
            EXPECT_EQ(e.soubor, c.path);
            EXPECT_EQ(e.duvod, c.reason);
            EXPECT_NE(std::string(e.what()).find(c.path), std::string::npos);
        }
    }
}
