#include "core/search/soubezne.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <new>
#include <stdexcept>
#include <thread>

using namespace korvalin;

// Out of memory on either core: the search reports it to its caller (the window turns it into
// a message) instead of the program ending, and only once the other piece has finished with
// the memory both share.
TEST(BothCores, AnExceptionOfEitherPieceReachesTheCallerAfterBothEnded) {
    for (const bool vedle : {false, true}) {
        SCOPED_TRACE(vedle ? "the other thread throws" : "this thread throws");
        std::atomic<bool> druhyDobehl{false};
        auto selze = [] { throw std::bad_alloc(); };
        auto dobehne = [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            druhyDobehl = true;
        };
        EXPECT_THROW(vedle ? naObouJadrech(dobehne, selze) : naObouJadrech(selze, dobehne), std::bad_alloc);
        EXPECT_TRUE(druhyDobehl);
    }
    int soucet = 0, druhy = 0;
    naObouJadrech([&] { soucet = 1; }, [&] { druhy = 2; });
    EXPECT_EQ(soucet + druhy, 3);
}
