/*
 * Loads a sample map and its route into one project, checks counts and selected values, then
 * serialises both from memory and compares them with the files on disk.
 */
#include "core/files/kriteria.h"
#include "core/files/trasasoubor.h"
#include "core/files/textsoubor.h"
#include "core/project.h"

#include <gtest/gtest.h>

using namespace korvalin;

// The sample project reads back without a message and writes back byte for byte.
TEST(Examples, SampleProjectReadsBackExactly) {
    const std::string dir = KORVALIN_EXAMPLES;
    Project p(1600, 1200);
    // Only the picture's path is passed, yet the criteria stacks checked below must be filled by
    // this call too.
    ASSERT_TRUE(LOADCENMAP(p.state, dir + "/mapa.png"));
    EXPECT_EQ(p.state.EMerText, "50000");
    EXPECT_EQ(p.state.EDpiText, "100");
    const struct { const char* kind; int n; } sizes[] = {
        {"Reky", 17}, {"City", 8}, {"Teren", 4}, {"Enviro", 3}, {"Ekonom", 2}, {"Politika", 1},
    };
    for (const auto& s : sizes) EXPECT_EQ(p.state.stack(s.kind)->GETSIZE(), s.n) << s.kind;
    p.state.MPROF->MERITKO = 50000;
    p.state.MPROF->DPI = 100;
    ASSERT_TRUE(loadRouteFile(p.state, dir + "/trasa.mpt"));
    // The streamed front() is evaluated only on failure, when at least one message exists.
    EXPECT_TRUE(p.notifier.messages.empty()) << p.notifier.messages.front();
    EXPECT_TRUE(p.notifier.questions.empty());

    const TTrasa& route = *p.state.DBCESTA;
    ASSERT_EQ(route.GETSIZE(), 5);
    // Segments count from 1, so GETUSEK(5) is the last and must end at the finish.
    EXPECT_EQ(route.GETUSEK(route.GETSIZE()).RCESTA, route.GETFINISHPOINT());
    EXPECT_EQ(route.GETUSEK(3).MPOPIS, "  údolím mezi lesy, pod pahorkem");
    EXPECT_GT(route.GETCELATRASACENA().DELKA, 0);

    std::string mpo, mpt, error;
    ASSERT_TRUE(readFileBytes(dir + "/mapa.mpo", mpo, error)) << error;
    ASSERT_TRUE(readFileBytes(dir + "/trasa.mpt", mpt, error)) << error;
    // Raw bytes are compared, so line endings and spacing count too.
    EXPECT_EQ(joinLines(criteriaFileLines(p.state)), mpo);
    EXPECT_EQ(joinLines(routeFileLines(p.state)), mpt);
}
