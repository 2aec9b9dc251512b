// One search object run many times: other unit prices, a run cancelled midway, and the
// kept grid and working memory must leave no trace in the next run's route.
#include "core/project.h"
#include "core/search/hledani.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace korvalin;

namespace {

// 600 x 500 pixels of 0.1 km: large enough for the cost fields to report progress
// (every 65,536 cells), with every kind of criterion each of the eight prices bears on.
struct RepeatedSearch : ::testing::Test {
    Project p{600, 500};
    const TPoint s{20, 250}, t{580, 260};
    void SetUp() override {
        p.state.MPROF->MERITKO = 1000000;
        p.state.MPROF->DPI = 254;
        p.stack("Teren").SETRECORD({280, 0}, {320, 420}, 5, 0, "");
        p.stack("Enviro").SETRECORD({150, 200}, {220, 320}, 3, 0, "");
        p.stack("Reky").SETRECORD({400, 100}, {440, 500}, 8, "");
        p.stack("Politika").SETRECORD({0, 0}, {600, 200}, 0, "");
        p.stack("Ekonom").SETRECORD({350, 430}, {380, 470}, 0, "");
        p.stack("City").SETRECORD({480, 120}, 2, 12, true, "");
        p.stack("City").SETRECORD({100, 420}, 2, 30, false, "");
    }
    TVysledekHledani fresh(const TCenyHledani& ceny, int threads) {
        THledani h(p.state);
        h.vlakna(threads);
        h.ceny(ceny);
        return h.najdi(s, t, {});
    }
};

void expectSame(const TVysledekHledani& a, const TVysledekHledani& b) {
    ASSERT_EQ(a.stav, TStavHledani::Nalezeno) << a.chyba;
    ASSERT_EQ(b.stav, TStavHledani::Nalezeno) << b.chyba;
    EXPECT_EQ(a.body, b.body);
    EXPECT_EQ(a.celkem, b.celkem);
    EXPECT_EQ(a.dolniMez, b.dolniMez);
    EXPECT_EQ(a.overeno, b.overeno);
    EXPECT_EQ(a.poznamky, b.poznamky);
}

}  // namespace

TEST_F(RepeatedSearch, RunAgainWithOtherPricesIsAFreshObjectsRun) {
    const TCenyHledani projektu = TCenyHledani::zProfilu(*p.state.MPROF);
    auto sZmenou = [&](auto zmena) {
        TCenyHledani c = projektu;
        zmena(c);
        return c;
    };
    // Each changes what the route pays for: the grid's own prices, then only the rewards,
    // then the project's prices again (the grid priced anew back to the first one).
    const std::vector<TCenyHledani> ceny{
        projektu,
        sZmenou([](TCenyHledani& c) { c.CENATEREN = 0.1; c.CENAPOLITIKA = 12; }),
        sZmenou([](TCenyHledani& c) { c.CENADELKA = 2; c.CENAREKY = 0; c.CENAENVIRO = 4; }),
        sZmenou([](TCenyHledani& c) { c.CENADELKA = 2; c.CENAREKY = 0; c.CENAENVIRO = 4; c.CENACITYEKONOM = 0.5;
                                 c.CENACITYPOLITIKA = 0; c.CENAEKONOM = 40; }),
        projektu,
    };
    for (int threads : {1, 2}) {
        THledani h(p.state);
        h.vlakna(threads);
        EXPECT_EQ(h.ceny(), projektu);
        for (size_t i = 0; i < ceny.size(); ++i) {
            SCOPED_TRACE("prices " + std::to_string(i) + ", threads " + std::to_string(threads));
            h.ceny(ceny[i]);
            expectSame(h.najdi(s, t, {}), fresh(ceny[i], threads));
        }
    }
    // The prices are the search's own: the project keeps its profile.
    EXPECT_EQ(TCenyHledani::zProfilu(*p.state.MPROF), projektu);
}

TEST_F(RepeatedSearch, CancelStopsAtTheNextCheckAndTheNextRunIsWhole) {
    const TVysledekHledani whole = fresh(TCenyHledani::zProfilu(*p.state.MPROF), 2);
    THledani h(p.state);

    // Set from the progress callback: no report follows it.
    std::atomic<bool> stop{false};
    int reports = 0, afterStop = 0;
    const TRizeni zProgresu{&stop, [&](double) {
                                ++reports;
                                if (stop) ++afterStop;
                                stop = true;
                            }};
    const TVysledekHledani cancelled = h.najdi(s, t, zProgresu);
    EXPECT_EQ(cancelled.stav, TStavHledani::Zruseno);
    EXPECT_EQ(cancelled.chyba, "Hledání nejlevnější trasy bylo zrušeno.");
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(afterStop, 0);
    expectSame(h.najdi(s, t, {}), whole);

    // Set from another thread while the search waits in its first report.
    std::atomic<bool> stopped{false}, reported{false};
    TVysledekHledani fromThread;
    std::thread run([&] {
        fromThread = h.najdi(s, t, TRizeni{&stopped, [&](double) {
                                               reported = true;
                                               reported.notify_one();
                                               stopped.wait(false);
                                           }});
    });
    reported.wait(false);
    stopped = true;
    stopped.notify_all();
    run.join();
    EXPECT_EQ(fromThread.stav, TStavHledani::Zruseno);
    expectSame(h.najdi(s, t, {}), whole);
}
