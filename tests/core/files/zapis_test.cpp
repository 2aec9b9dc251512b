/*
 * Writes files into a scratch folder with zapisCely and looks at the result from three sides: the
 * bytes read back, the permission bits and the number of entries. Success has to leave the new
 * content under the given name. Failure has to return false, put the reason into the string passed
 * last and leave the folder as it was.
 */
#include "core/files/textsoubor.h"
#include "core/files/zapis.h"
#include "core/project.h"

#include <sys/stat.h>
#include <gtest/gtest.h>

using namespace korvalin;

namespace {

std::string obsah(const std::filesystem::path& p) {
    std::string bytes, chyba;
    EXPECT_TRUE(readFileBytes(p.string(), bytes, chyba)) << chyba;
    return bytes;
}

size_t souboru(const std::filesystem::path& dir) {
    // Not recursive: a subfolder counts as one entry, whatever it holds.
    return size_t(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()));
}

}  // namespace

TEST(ZapisCely, ReplacesTheFileWholeAndKeepsItsPermissions) {
    ScratchDir dir("zapis");
    const std::string cil = dir.write("out.mpt", "staré");
    // 0640 differs from the 0644 a new file gets under the common umask 022, so the check below
    // can tell kept bits from fresh ones.
    std::filesystem::permissions(cil, std::filesystem::perms(0640));
    std::string chyba;
    ASSERT_TRUE(zapisCely(cil, "nové", chyba)) << chyba;
    EXPECT_EQ(obsah(cil), "nové");
    EXPECT_EQ(std::filesystem::status(cil).permissions(), std::filesystem::perms(0640));
    EXPECT_EQ(souboru(dir.path), 1u);  // no temporary file left

    // A symlink in the output's place is replaced, not written through.
    const std::string obet = dir.write("obet.mpt", "cizí");
    const auto odkaz = dir.path / "odkaz.mpt";
    std::filesystem::create_symlink(obet, odkaz);
    ASSERT_TRUE(zapisCely(odkaz.string(), "trasa", chyba)) << chyba;
    EXPECT_EQ(obsah(obet), "cizí");
    EXPECT_FALSE(std::filesystem::is_symlink(odkaz));
    EXPECT_EQ(obsah(odkaz), "trasa");
}

TEST(ZapisCely, AFailureIsReportedAndLeavesNothing) {
    ScratchDir dir("zapis-chyba");
    // A folder that holds a file can't be replaced by a rename, and it is the single entry counted
    // after each case.
    dir.write("slozka/uvnitr.txt", "x");
    const struct {
        std::string cil;
        const char* duvod;
    } cases[] = {
        // The rename over a folder fails after everything was written.
        {(dir.path / "slozka").string(), "složka"},
        {(dir.path / "chybi" / "out.mpt").string(), "složka neexistuje."},
    };
    for (const auto& c : cases) {
        std::string chyba;
        EXPECT_FALSE(zapisCely(c.cil, "obsah", chyba)) << c.cil;
        EXPECT_NE(chyba.find(c.duvod), std::string::npos) << chyba;
        EXPECT_EQ(souboru(dir.path), 1u) << c.cil;
        EXPECT_EQ(obsah(dir.path / "slozka" / "uvnitr.txt"), "x");
    }
}
