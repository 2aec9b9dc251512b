// Each scenario's cheapest route against the student's route priced under it, its rank.
#include "core/search/scenare.h"
#include "core/session/session.h"
#include "core/project.h"
#include "core/session/lesson.h"

#include <gtest/gtest.h>

using namespace korvalin;

TEST(Scenarios, EachOnesCheapestRouteAndTheStudentsRank) {
    Project p{200, 150};
    p.state.MPROF->MERITKO = 100000;
    p.state.MPROF->DPI = 254;
    p.stack("Teren").SETRECORD({90, 20}, {110, 130}, 3, 0, "");
    TCenik levny = cenikProfilu(TProfil{}), drahy = levny;
    levny[1] = 0;  // terrain free: straight through
    drahy[1] = 40;  // terrain dear: round the block
    const std::vector<TScenar> scenare{{"levný terén", levny}, {"drahý terén", drahy}};
    THledani h(p.state);
    const TScenareVysledek v = SCENARE(h, scenare, {10, 75}, {190, 75}, {{190, 75}}, {});
    ASSERT_EQ(v.stav, TStavHledani::Nalezeno);
    ASSERT_EQ(v.scenare.size(), 2u);
    for (const TVysledekScenare& r : v.scenare) {
        SCOPED_TRACE(r.nazev);
        ASSERT_EQ(r.stav, TStavHledani::Nalezeno);
        EXPECT_LE(r.nejlevnejsi, r.celkemStudenta + 0.001);
    }
    EXPECT_EQ(v.scenare[0].poradi, 1);  // the straight route is the cheapest while terrain is free
    EXPECT_EQ(v.scenare[1].poradi, 2);  // the detour beats it once terrain is dear
    EXPECT_NE(v.scenare[0].body, v.scenare[1].body);
    const auto t = SCENARETABULKA(v, ",");
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0][0], "Scénář");
    EXPECT_EQ(t[2][0], "drahý terén");
    EXPECT_EQ(t[2][4], "2. z 3");
}

// Setting the scenarios is one step that the criteria file keeps; refusals say why.
TEST(Scenarios, OneStepOfTheSession) {
    Lesson w;
    w.session.markSaved();
    TCenik c = cenikProfilu(TProfil{});
    c[2] = 4;
    ASSERT_TRUE(w.session.setScenarios({{"ekologický", c}}));
    EXPECT_EQ(w.session.undoName(), "úprava scénářů");
    EXPECT_TRUE(w.session.unsaved());
    w.session.undo();
    EXPECT_TRUE(w.state().MPROF->SCENARE.empty());
    EXPECT_FALSE(w.session.unsaved());
    for (const std::vector<TScenar>& bad : std::vector<std::vector<TScenar>>{
             {{"a,b", c}}, {{"", c}}, {{"a", c}, {"a", c}}, {{"a", c}, {"b", c}, {"c", c}, {"d", c}, {"e", c}}}) {
        w.notifier.messages.clear();
        EXPECT_FALSE(w.session.setScenarios(bad));
        EXPECT_EQ(w.notifier.messages.size(), 1u);
    }
    c[0] = -1;
    EXPECT_FALSE(w.session.setScenarios({{"a", c}}));
    EXPECT_EQ(w.session.historyIndex(), w.session.historySize() - 1);
}
