// The route-file reader over a small map with criteria of every kind, then the cost
// summary and the segment panels, as the route tab shows them; the route read as the short
// code a learning system keeps, and the same bytes as such a code.
#include "fuzzstate.h"

#include "core/files/kriteria.h"
#include "core/files/textsoubor.h"
#include "core/files/trasakod.h"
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
    static TFuzzProject p(300, 200);
    p.reset();
    readCriteriaLines(p.state, Criteria, "fuzz.mpo");
    p.state.MPROF->MERITKO = 50000;
    p.state.MPROF->DPI = 100;
    try {
        readRouteLines(p.state, splitLines(bytes), "fuzz.mpt");
    } catch (const TChybaSouboru&) {
    }
    const TTrasa& route = *p.state.DBCESTA;
    for (const std::string& sep : {std::string(","), std::string(".")}) {
        const auto lines = SOUHRN(route, *p.state.MPROF, sep);
        if (lines.empty()) std::abort();
        for (int i = 1; i <= route.GETSIZE(); ++i) USEKPANELY(route.GETUSEKCENA(i), *p.state.MPROF, sep);
    }
    p.drawAll();
    const std::vector<std::string> written = routeFileLines(p.state);
    // Whole, the code brings back the route file's lines after its header.
    const TKodTrasy code = routeCode(p.state);
    if (utf16Length(code.code) > ROUTE_CODE_LIMIT) std::abort();
    if (code.complete) {
        std::vector<std::string> body;
        for (const std::string& line : written)
            if (!line.empty() && line[0] != '#') body.push_back(line);
        if (routeCodeLines(code.code) != body) std::abort();
    }
    try {
        routeCodeLines(bytes);
    } catch (const TChybaPrevodu&) {
    }
    return 0;
}
