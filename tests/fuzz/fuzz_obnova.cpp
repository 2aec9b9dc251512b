// The recovery-copy reader: any bytes are refused with a reason or read whole, and what
// was read writes back to the same copy.
#include "fuzzstate.h"

#include "core/files/obnova.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace korvalin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    static TFuzzProject p(1, 1);
    p.reset();
    TKopieObnovy kopie;
    std::string duvod;
    if (!prectiKopii(bytes, kopie, duvod, &p.state)) {
        if (duvod.empty()) std::abort();
        return 0;
    }
    p.reset();
    TKopieObnovy znovu;
    if (!prectiKopii(zapisKopii(kopie), znovu, duvod, &p.state) || znovu.mapa != kopie.mapa ||
        znovu.kriteria != kopie.kriteria || znovu.trasa != kopie.trasa || znovu.zapsano != kopie.zapsano)
        std::abort();
    return 0;
}
