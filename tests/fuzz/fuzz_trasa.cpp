// The route-file reader over a small map with criteria of every kind, then the cost
// summary and the segment panels, as the route tab shows them.
#include "fuzzstate.h"

#include "core/files/kriteria.h"
#include "core/files/textsoubor.h"
#include "core/files/trasasoubor.h"
#include "core/report/souhrn.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace korvalin;

namespace {

// Every coordinate lies inside the 300 x 200 map built below. These records are read outside the
// try block, so a refusal that throws ends the run as a failure.
const std::vector<std::string> Criteria = {
    "m, 50000", "d, 100",
    "R, 0, 100, 299, 110, 6, reka",
    "C, 150, 100, 4, 7, -1, mesto", "C, 40, 40, 2, 3, 0, obec",
    "T, 10, 10, 60, 50, 3, 0, svah", "E, 200, 20, 250, 60, 5, 0, mokrad",
    "e, 160, 130, 220, 180, 0, zona", "P, 80, 120, 140, 180, 0, hranice",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    TFuzzProject p(300, 200);
    readCriteriaLines(p.state, Criteria, "fuzz.mpo");
    p.state.MPROF->MERITKO = 50000;
    p.state.MPROF->DPI = 100;
    // A refused file is an ordinary input: the run goes on with whatever the route then holds.
    // With no segments the panel loop runs zero times, but the summary must still have lines.
    try {
        readRouteLines(p.state, splitLines(bytes), "fuzz.mpt");
    } catch (const TChybaSouboru&) {
    }
    const TTrasa& route = *p.state.DBCESTA;
    for (const std::string& sep : {std::string(","), std::string(".")}) {
        const auto lines = SOUHRN(route, *p.state.MPROF, sep);
        if (lines.empty()) std::abort();
        // Segments count from 1 up to and including GETSIZE(). The panels are dropped; the call is
        // made only to exercise the code.
        for (int i = 1; i <= route.GETSIZE(); ++i) USEKPANELY(route.GETUSEKCENA(i), *p.state.MPROF, sep);
    }
    p.drawAll();
    routeFileLines(p.state);
    return 0;
}
