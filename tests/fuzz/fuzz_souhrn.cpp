// The whole korvalin-souhrn run: the input is a criteria file and a route file, split at
// the first NUL byte, written beside a map of 300 x 200 pixels.
#include "core/report/vypis.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

using namespace korvalin;

namespace {

std::filesystem::path scratch() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("korvalin-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

void put(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Every line the notice that lengths cannot be computed without a scale and DPI.
bool onlyCalibrationNotices(const std::string& text) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.find("Nelze vypočítat délku cesty") == std::string::npos) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const size_t cut = bytes.find('\0');
    put(scratch() / "mapa.mpo", bytes.substr(0, cut));
    put(scratch() / "trasa.mpt", cut == std::string::npos ? std::string() : bytes.substr(cut + 1));
    for (const bool csv : {false, true}) {
        TVypisVolby volby;
        volby.mapa = (scratch() / "mapa.png").string();
        volby.trasy = {(scratch() / "trasa.mpt").string()};
        volby.csv = csv;
        std::ostringstream out, err;
        const int code = runVypis(volby, 300, 200, ",", out, err);
        if (code != VYPIS_OK && code != VYPIS_CHYBA_SOUBORU && code != VYPIS_PROBLEMY) std::abort();
        // Anything but a clean run is told. A clean run tells nothing but a missing scale or
        // DPI, which leaves the lengths at 0 yet stops no summary.
        if (code != VYPIS_OK && err.str().empty()) std::abort();
        if (code == VYPIS_OK && !onlyCalibrationNotices(err.str())) std::abort();
    }
    return 0;
}
