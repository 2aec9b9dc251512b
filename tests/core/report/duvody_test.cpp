/*
 * Checks the texts and file names offered to the user: names for saving, messages stripped of
 * internal codes, the refusal of an oversized picture, and the notes on calibration and locked
 * criteria. All but the last test pass plain values in and compare strings. The last one drives a
 * Lesson through its session and asks the state after each change.
 */
#include "core/report/duvody.h"

#include "core/session/lesson.h"

#include <gtest/gtest.h>

namespace korvalin {
namespace {

TEST(OfferedNames, FoldedToSafeCharactersWithTheReadFileFirst) {
    // The name of the file read wins over the student's; without either, or when no usable
    // character is left, as with the Greek name, it is "trasa". Accents are folded, runs of blanks
    // become one underscore, and folders before a read file's name are dropped. A read name that
    // already ends in .mpt does not get a second one.
    struct Case { const char* readFrom; const char* student; const char* want; } cases[] = {
        {"", "Jana Nováková", "Jana_Novakova.mpt"},
        {"", "  Žofie  Řeháčková-Ďurišová ", "Zofie_Rehackova-Durisova.mpt"},
        {"", "../../etc/passwd", "etc_passwd.mpt"},
        {"", "Ἀθηνᾶ", "trasa.mpt"},
        {"", "", "trasa.mpt"},
        {"ukol 3.mpt", "Jana Nováková", "ukol_3.mpt"},
        {"C:\\tridy\\Petr.mpt", "", "Petr.mpt"},
        {"trasa.mpt", "Jana", "trasa.mpt"},
    };
    for (const Case& c : cases) EXPECT_EQ(offeredRouteName(c.readFrom, c.student), c.want) << c.readFrom << c.student;
    EXPECT_EQ(offeredPictureName("mapa"), "mapa_kriteria.png");
    EXPECT_EQ(offeredPictureName("Údolí řeky"), "Udoli_reky_kriteria.png");
    EXPECT_EQ(offeredPictureName(""), "mapa_kriteria.png");
}

TEST(Reasons, MessagesWithoutTheInternalNames) {
    // A code is cut only in a known shape at the end: one word in brackets after the data error
    // sentence, or a word such as setPoint. Two words in brackets or "settle down" are ordinary
    // text and must stay.
    struct Case { const char* in; const char* want; } cases[] = {
        {"Počáteční bod 5000, 5000 leží mimo mapu 1600 × 1200. Chyba vkládaných dat (chTTSetsPoint).",
         "Počáteční bod 5000, 5000 leží mimo mapu 1600 × 1200. Chyba vkládaných dat."},
        {"Nelze objekt přidat, překročen maximální počet objektů. setPoint",
         "Nelze objekt přidat, překročen maximální počet objektů."},
        {"Nelze objekt přidat, překročen maximální počet objektů. setCity",
         "Nelze objekt přidat, překročen maximální počet objektů."},
        // Other sentences stay as they are, also those that merely look alike.
        {"Cílový bod je již dosažen.", "Cílový bod je již dosažen."},
        {"Soubor „a.mpt“, řádek 3: chybí číslo (řádek: „U, x“)", "Soubor „a.mpt“, řádek 3: chybí číslo (řádek: „U, x“)"},
        {"Text. Chyba vkládaných dat (dvě slova).", "Text. Chyba vkládaných dat (dvě slova)."},
        {"Trasa. settle down", "Trasa. settle down"},
    };
    for (const Case& c : cases) EXPECT_EQ(withoutInternalCode(c.in), c.want) << c.in;
}

TEST(Reasons, PictureSizeAgainstTheLimit) {
    // The limit is inclusive: 4000 is accepted and 4001 is refused, in either direction.
    EXPECT_EQ(pictureRefusal("a.png", 4000, 4000), "");
    EXPECT_EQ(pictureRefusal("wide.png", 4001, 10),
              "Obrázek „wide.png“ nelze otevřít jako mapu: má 4001 × 10 pixelů a mapa smí mít nejvýš "
              "4000 × 4000 pixelů. Otevřený projekt zůstal beze změny.");
    EXPECT_NE(pictureRefusal("tall.png", 10, 4001), "");
    // A picture without pixels is refused too.
    EXPECT_NE(pictureRefusal("empty.png", 0, 0), "");
}

TEST(Reasons, MissingCalibrationAndTheLockedCriteria) {
    // A new Lesson has both scale and DPI, so the checks below can remove them one at a time.
    Lesson w;
    EXPECT_EQ(missingCalibration(w.state()), "");
    EXPECT_FALSE(routeLocksCriteria(w.state()));
    w.session.setDpi("");
    EXPECT_EQ(missingCalibration(w.state()), "Není zadáno DPI (karta kritérií): délky a ceny úseků proto neplatí.");
    w.session.setScale("");
    EXPECT_NE(missingCalibration(w.state()).find("měřítko mapy ani DPI"), std::string::npos);
    // The lock is asserted once start, target and a first segment are in place.
    w.session.setStart("10, 10");
    w.session.setTarget("250, 150");
    w.segment({50, 50});
    EXPECT_TRUE(routeLocksCriteria(w.state()));
}

}  // namespace
}  // namespace korvalin
