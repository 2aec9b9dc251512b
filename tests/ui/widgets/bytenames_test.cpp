// File names carried by their bytes through the window's QStrings.
#include "ui/widgets/bytenames.h"

#include <gtest/gtest.h>

using namespace korvalin;

TEST(ByteNames, BytesComeBackAsTheyWere) {
    struct Case {
        std::string bytes;
        bool carries;
        const char* shown;
    } cases[] = {
        {"mapa.png", false, "mapa.png"},
        {"/tmp/Brno – mapa.png", false, "/tmp/Brno – mapa.png"},
        {"mapa\xE9.png", true, "mapa\\xE9.png"},                // Latin-2 é
        {"\xE8\xE9\x9A.mpt", true, "\\xE8\\xE9\\x9A.mpt"},      // bytes in a row
        {"é\xE9.png", true, "é\\xE9.png"},                      // UTF-8 beside Latin-2
        {"a\xC3", true, "a\\xC3"},                              // a sequence cut short
        {"a\xED\xA0\x80.png", true, "a\\xED\\xA0\\x80.png"},    // a surrogate spelt in UTF-8
        {"😀.png", false, "😀.png"},                            // a pair of surrogates in Qt
    };
    for (const Case& k : cases) {
        const QString name = nameFromBytes(k.bytes);
        EXPECT_EQ(bytesOfName(name), k.bytes) << k.shown;
        EXPECT_EQ(carriesBytes(name), k.carries) << k.shown;
        EXPECT_EQ(shownPath(name), QString::fromUtf8(k.shown));
    }
}
