/*
 * Checks the text layer beneath the project files: splitting bytes into lines and fields,
 * converting fields, reading files with a stated reason for refusal, and cleaning or shortening
 * text. Several tests walk a table of inputs and wanted results. A field that cannot be converted
 * throws TChybaPrevodu, whose text TChybaSouboru can wrap with the file, the line number and the
 * quoted line. Files are made in a ScratchDir, whose destructor removes them.
 */
#include "core/files/textsoubor.h"
#include "core/project.h"

#include <gtest/gtest.h>


using namespace korvalin;

TEST(GetFileName, CutsTheExtensionOfTheNameOnly) {
    // The cut is at the last dot, and only if that dot lies in the last path component and is not
    // its first character. So "a.b/c.d.mpt" loses ".mpt" alone, while "maps/atlas.old/route" and
    // ".hidden" stay whole.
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
    // CR LF counts as one end, but LF CR as two, hence the empty line in "a\n\rb". An end after
    // the last line opens no further line, so "\r\n" is one empty line while "" is none. A leading
    // UTF-8 byte order mark is dropped.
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
    // The last line gets its CR LF too.
    EXPECT_EQ(joinLines({"a", "", "č"}), "a\r\n\r\nč\r\n");
}

TEST(TextFields, DescriptionsAndCharacters) {
    EXPECT_EQ(dropChars("m, 25000", 3), "25000");
    // The count is blind to content: without the blank after the comma, the third character
    // dropped is the digit 2.
    EXPECT_EQ(dropChars("m,25000", 3), "5000");
    // Characters are counted, not bytes: "mžš" is three characters in five bytes.
    EXPECT_EQ(dropChars("mžš25", 3), "25");
    EXPECT_EQ(dropChars("m", 3), "");
    // Exactly one blank after the third comma is skipped. Later commas and the trailing blank
    // belong to the description and must survive.
    EXPECT_EQ(restAfterComma("U, 1, 2, přes most, starý ", 3), "přes most, starý ");
    EXPECT_EQ(restAfterComma("U, 1, 2,  x", 3), " x");
    EXPECT_EQ(restAfterComma("U, 1, 2", 3), "");
    // CR and LF are replaced one by one, so a CR LF pair leaves two blanks.
    EXPECT_EQ(oneLine("a\r\nb\rc\nd"), "a  b c d");
}

TEST(TextFields, ConversionErrorsNameTheField) {
    // Fields count from 1, and blanks inside a number are dropped: "-12 3" reads as -123.
    EXPECT_EQ(integerField("T, -12 3, 4", 2), -123);
    EXPECT_THROW(integerField("T, 12x, 4", 2), TChybaPrevodu);
    EXPECT_THROW(integerField("T, 12", 3), TChybaPrevodu);
    // Eleven digits exceed a 32-bit int; the result is an error, not a wrapped number.
    EXPECT_THROW(integerField("T, 99999999999", 2), TChybaPrevodu);
    // A number is true when its digits before the exponent are not all zero. The size does not
    // matter: 1e-400 is true although a double would round it to zero, and 1e400 although it would
    // overflow.
    struct Case { const char* field; bool want; } bools[] = {
        {"-1", true}, {"0", false}, {"00", false}, {"7", true}, {"true", true}, {"TRUE", true},
        {"False", false}, {"99999999999", true},
        // any number: fractions and exponents too
        {"0.5", true}, {"1e3", true}, {"1.5", true}, {"-0.25", true}, {"+2", true}, {"0.0", false},
        {"-0", false}, {"0e9", false}, {"1e-400", true}, {"1e400", true}, {".5", true},
    };
    for (const auto& c : bools) EXPECT_EQ(booleanField(std::string("C, ") + c.field, 2), c.want) << c.field;
    for (const char* bad : {"", "yes", "-", "+", "nan", "0x1", "1e", "1.2.3", "+-1"})
        EXPECT_THROW(booleanField(std::string("C, ") + bad, 2), TChybaPrevodu) << bad;
}

namespace {

// A file of the given size that takes no disk space: blanks would do, holes read as NUL.
std::string oversized(const ScratchDir& scratch, const std::string& name, size_t size) {
    const std::string path = scratch.write(name, "");
    // resize_file fails on a path that does not exist, so the empty file has to be written first.
    std::filesystem::resize_file(path, size);
    return path;
}

}  // namespace

TEST(ReadFileBytes, ReadsOrSaysWhy) {
    const ScratchDir scratch("readbytes");
    const auto& dir = scratch.path;
    const std::string file = scratch.write("a.mpt", "x\r\ny");
    std::string bytes, error;
    ASSERT_TRUE(readFileBytes(file, bytes, error));
    // The line end comes back untouched; splitting is left to the callers.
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

    // The PNG bytes hold NULs, so the string needs its explicit length of 16; without it the
    // literal would end at the first NUL.
    struct Case { std::string path; const char* reason; } cases[] = {
        {scratch.write("obraz.mpt", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)),
         "není to textový soubor."},
        {(scratch.path / "chybi.mpt").string(), "soubor neexistuje."},
        {scratch.path.string(), "je to složka, ne soubor."},
        // neither is read at all: a device never ends, a pipe blocks
        {"/dev/zero", "není to obyčejný soubor."},
        {oversized(scratch, "velky.mpo", MAX_PROJECT_FILE + 1), "je větší než 64 MB, to není soubor projektu."},
    };
    for (const auto& c : cases) {
        try {
            readProjectLines(c.path);
            // Reached only when nothing was thrown; without it a wrongly accepted file would pass
            // unnoticed.
            ADD_FAILURE() << c.path;
        } catch (const TChybaSouboru& e) {
            EXPECT_EQ(e.soubor, c.path);
            EXPECT_EQ(e.duvod, c.reason);
            EXPECT_NE(std::string(e.what()).find(c.path), std::string::npos);
        }
    }
}

TEST(ReadProjectLines, ReadsUpToTheSizeLimit) {
    const ScratchDir scratch("sizelimit");
    std::string bytes, error;
    // The limit itself is still allowed; one byte more is refused in the test above. The NULs do
    // no harm here, because readFileBytes does not judge whether the content is text.
    EXPECT_TRUE(readFileBytes(oversized(scratch, "plny.mpo", MAX_PROJECT_FILE), bytes, error)) << error;
    EXPECT_EQ(bytes.size(), MAX_PROJECT_FILE);
}

// A message quotes a short prefix of the line and of the field, never megabytes of them.
TEST(TextFields, MessagesQuoteAShortPrefix) {
    const std::string line = "T, " + std::string(10 << 20, '7') + "x, 1";
    try {
        integerField(line, 2);
        ADD_FAILURE();
    } catch (const TChybaPrevodu& e) {
        // Two quotations meet in this message: the field inside e.what() and the line added here.
        // Both must be cut to stay below 400 bytes.
        const TChybaSouboru f("a.mpo", 3, line, e.what());
        EXPECT_LT(std::string(f.what()).size(), 400u) << f.what();
        EXPECT_NE(std::string(f.what()).find("„T, 7777"), std::string::npos);
        EXPECT_NE(std::string(f.what()).find("…“"), std::string::npos);
    }
    EXPECT_EQ(shortPrefix("žluťoučký", 3), "žlu…");  // cut between characters, not bytes
    // A text of exactly the allowed length gets no ellipsis.
    EXPECT_EQ(shortPrefix("kůň", 3), "kůň");
}

// What the user types loses the characters no file line may carry; anything printable stays.
TEST(TextFields, TypedTextLosesControlCharacters) {
    // The first case passes its length, since the NUL would otherwise end the string. Some
    // literals are split after a hex escape because a following "b" or "B" would be read as
    // another hex digit.
    const struct {
        std::string typed, stored;
    } cases[] = {
        {std::string("Jana\0Nováková", sizeof "Jana\0Nováková" - 1), "JanaNováková"},
        {"a\tb\r\nc\x1b[0m\x7f", "abc[0m"},
        {"x\xc2\x80y\xc2\x85z\xc2\x9f", "xyz"},             // C1, NEL among them
        {"a\xe2\x80\xa8" "b\xe2\x80\xa9", "ab"},           // line and paragraph separators
        {"Žluťoučký kůň\xc2\xa0(3.\xe2\x80\xaf" "B)", "Žluťoučký kůň\xc2\xa0(3.\xe2\x80\xaf" "B)"},  // no-break spaces stay
        {"\xe9t\xe9", "\xe9t\xe9"},                         // bytes that are not UTF-8 are no control codes
    };
    // The typed text goes through shownName so that a failure message shows stray bytes legibly.
    for (const auto& c : cases) EXPECT_EQ(withoutControls(c.typed), c.stored) << shownName(c.typed);
}

// A name is shown as it is when it is UTF-8, else with every stray byte escaped.
TEST(TextFields, NamesThatAreNotUtf8AreShownWithTheirBytes) {
    const struct {
        std::string name, shown;
    } cases[] = {
        {"mapa.png", "mapa.png"},
        {"Nováková – trasa 𝛼.mpt", "Nováková – trasa 𝛼.mpt"},
        {"map\xe9.png", "map\\xE9.png"},   // Latin-2 "mapé"
        {"a\xc3", "a\\xC3"},               // cut in the middle of a character
        {"\xc0\xaf", "\\xC0\\xAF"},         // overlong "/"
        {"\xed\xa0\x80", "\\xED\\xA0\\x80"},  // a surrogate
        {"\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},  // past U+10FFFF
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shownName(c.name), c.shown);
        // Only names that are not UTF-8 are changed, so an unchanged name is the same as a valid
        // one.
        EXPECT_EQ(isUtf8(c.name), c.name == c.shown) << c.shown;
    }
}
