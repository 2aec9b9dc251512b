// The criteria-file reader on a fresh map of FUZZ_MAP_W x FUZZ_MAP_H, then drawing and
// writing what it stored: the written file must read back to the same file.
#include "fuzzstate.h"

#include "core/files/kriteria.h"
#include "core/files/textsoubor.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace korvalin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    TFuzzProject p(FUZZ_MAP_W, FUZZ_MAP_H);
    try {
        readCriteriaLines(p.state, splitLines(bytes), "fuzz.mpo");
    } catch (const TChybaSouboru&) {
        // the records read before the bad line stay, as in the program
    }
    p.drawAll();
    const std::vector<std::string> written = criteriaFileLines(p.state);
    TFuzzProject q(FUZZ_MAP_W, FUZZ_MAP_H);
    readCriteriaLines(q.state, written, "fuzz.mpo");  // what the program writes always reads
    if (criteriaFileLines(q.state) != written) std::abort();
    return 0;
}
