#include "doubles/recording.h"
#include "core/model/pametuseku.h"
#include "core/model/state.h"
#include "core/model/trasa.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace korvalin;

namespace {

// A 120 x 90 map with every kind of cell: cities, political and industrial zones spread in
// blocks, so that routes meet an object on several segments, and the additive criteria.
struct PametFixture : ::testing::Test {
    RecordingNotifier notifier;
    TState state{notifier};
    std::mt19937 rng{29};

    void SetUp() override {
        state.CENOVAMAPA = std::make_unique<TCenovaMapa>(120, 90, state.MESTA);
        state.createStacks();
        state.MPROF->MERITKO = 25000;
        state.MPROF->DPI = 72;
        state.SMPAR = 1;
        for (int i = 0; i < 7; ++i) {
            const int n = state.MESTA.SETOBJ(TRecord{}, 0);
            state.MESTA.OBJ(n).PERSONS = 1000 + 337 * i;
            state.MESTA.OBJ(n).POLCITY = i % 2;
        }
        for (int i = 0; i < 5; ++i) state.POLZONY.SETOBJ(TPoint{0, 0}, TPoint{1, 1});
        for (int i = 0; i < 4; ++i) state.EKNZONY.SETOBJ(TPoint{0, 0}, TPoint{1, 1});
        auto u = [&](int n) { return int(rng() % unsigned(n)); };
        for (int y = 0; y <= 90; ++y)
            for (int x = 0; x <= 120; ++x) {
                const int blok = (x / 15) * 7 + y / 15;
                const uint64_t v = uint64_t(blok % 9 < 7 ? blok % 9 : 0) << TCenovaMapa::SH_CITY |
                                   uint64_t(blok % 6) << TCenovaMapa::SH_PLPM |
                                   uint64_t(blok % 5) << TCenovaMapa::SH_EKPM |
                                   uint64_t(std::array{0, 1, 3, 5}[size_t(u(4))]) << TCenovaMapa::SH_ENP |
                                   uint64_t(std::array{0, 1, 3, 5}[size_t(u(4))]) << TCenovaMapa::SH_FTP |
                                   uint64_t(u(2)) << TCenovaMapa::SH_REKA | uint64_t(u(9) == 0) << TCenovaMapa::SH_ZKZC;
                state.CENOVAMAPA->setRaw(state.CENOVAMAPA->index(x, y), v);
            }
    }

    TCESTAREC zTrasy(TPoint start, const std::vector<TPoint>& body) {
        TTrasa trasa(state);
        trasa.DESTROY();
        trasa.SPOINT = start;
        for (TPoint p : body) trasa.SETCESTA(p, "");
        const TCESTAREC c = trasa.GETCELATRASACENA();
        trasa.DESTROY();
        return c;
    }
};

}  // namespace

// Routes that come back to objects met before, repeat segments, step off the map and run
// past MAXT: one memo over all of them prices each as the route built point by point does.
TEST_F(PametFixture, PricesEveryRouteAsTheRouteItself) {
    TPametUseku pamet(state);
    auto bod = [&] { return TPoint{int(rng() % 121), int(rng() % 91)}; };
    std::vector<TPoint> zasoba;
    for (int i = 0; i < 12; ++i) zasoba.push_back(bod());
    for (int beh = 0; beh < 60; ++beh) {
        std::vector<TPoint> body;
        const size_t n = beh == 59 ? size_t(MAXT) + 7 : 1 + rng() % 25;
        for (size_t i = 0; i < n; ++i) {
            const unsigned co = rng() % 10;
            body.push_back(co < 6 ? zasoba[rng() % zasoba.size()] : co < 9 ? bod() : TPoint{130, 5});
        }
        const TPoint start = zasoba[rng() % zasoba.size()];
        EXPECT_EQ(pamet.cena(start, body), zTrasy(start, body)) << "route " << beh;
    }
    for (const TObjects* r : {&state.MESTA, &state.POLZONY, &state.EKNZONY})
        for (int k = 1; k <= r->count(); ++k) EXPECT_EQ(r->OBJ(k).USETRASA, 0);
}

// The marks a stored route sets still keep its later segments from counting an object twice,
// and a segment walked on its own counts what no stored segment marked.
TEST_F(PametFixture, StoredRouteCountsEachObjectOnce) {
    TTrasa trasa(state);
    trasa.SPOINT = {1, 1};
    trasa.SETCESTA({100, 1}, "");
    trasa.SETCESTA({1, 2}, "");
    EXPECT_GT(trasa.GETUSEK(1).RPOCELT.CITY, 0);
    EXPECT_EQ(trasa.GETUSEK(2).RPOCELT.CITY, 0);
    EXPECT_EQ(trasa.GETUSEK(2).RPOCELT.PLPM, 0);
    EXPECT_EQ(trasa.USEKCESTYSOUCET({1, 3}, {100, 3}).RPOCELT.CITY, 0);
    EXPECT_GT(trasa.USEKCESTYSOUCET({1, 40}, {100, 40}).RPOCELT.CITY, 0);
    trasa.DESTROY();
    EXPECT_EQ(trasa.USEKCESTYSOUCET({1, 3}, {100, 3}).RPOCELT.CITY, trasa.GETUSEK(1).RPOCELT.CITY);
}
