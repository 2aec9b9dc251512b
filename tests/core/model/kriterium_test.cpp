// The table of criterion kinds agrees with what the stacks do: the stack of each kind, the
// letter its file lines begin with, and the price-map field its figure is burnt into.
#include "core/files/kriteria.h"
#include "core/project.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace korvalin;

namespace {

// Reads one cell field by its enumerator. The -1 fallback equals neither figure expected below, so
// a kind whose field is missing from the switch fails its check.
int fieldOf(const TCENREC& c, TPoleCeny f) {
    switch (f) {
        case TPoleCeny::CITY: return c.CITY;
        case TPoleCeny::PLPM: return c.PLPM;
        case TPoleCeny::EKPM: return c.EKPM;
        case TPoleCeny::ENP: return c.ENP;
        case TPoleCeny::FTP: return c.FTP;
        case TPoleCeny::REKA: return c.REKA;
        case TPoleCeny::ZKZC: return c.ZKZC;
    }
    return -1;
}

}  // namespace

TEST(Kriterium, TableAgreesWithStacksFilesAndPriceMap) {
    for (const TDruhKriteria& d : DRUHY()) {
        SCOPED_TRACE(d.name);
        // Compares addresses: druh must hand out the table's own entry, not a copy of it.
        EXPECT_EQ(&druh(d.kind), &d);
        EXPECT_EQ(kindNamed(d.name), d.kind);
        EXPECT_EQ(kindOfLetter(d.letter), d.kind);

        Project p;
        TZasobnik& z = *p.state.stack(d.kind);
        EXPECT_EQ(z.KIND, d.kind);
        EXPECT_EQ(z.MTYPE, d.name);
        // Whatever its shape, the figure covers (50, 50): the circle is centred there, the line
        // runs along y = 50 and the rectangles span 40 to 60.
        switch (d.shape) {
            case TTvar::Kruh: z.SETRECORD({50, 50}, 2, 2, false, ""); break;
            case TTvar::Cara: z.SETRECORD({10, 50}, {90, 50}, 4, ""); break;
            case TTvar::Obdelnik: z.SETRECORD({40, 40}, {60, 60}, 0, ""); break;
            case TTvar::HodnocenyObdelnik: z.SETRECORD({40, 40}, {60, 60}, 3, 0, ""); break;
        }
        ASSERT_EQ(z.GETSIZE(), 1);
        const TCENREC cell = p.map().GET(50, 50);
        // A graded rectangle burns its grade, 3. The others burn 1, so the 4 given to the line
        // does not show in the cell.
        EXPECT_EQ(fieldOf(cell, d.field), d.shape == TTvar::HodnocenyObdelnik ? 3 : 1);

        const std::vector<std::string> lines = criteriaFileLines(p.state);
        const std::string head = std::string(1, d.letter) + ", ";
        // rfind with position 0 is a prefix test.
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(head, 0) == 0; }),
                  1);
    }
    EXPECT_FALSE(kindNamed("teren"));
    EXPECT_FALSE(kindOfLetter('m'));
}
