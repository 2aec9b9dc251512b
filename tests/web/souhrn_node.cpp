// The command-line summary computed by the core alone, for comparing the WebAssembly build
// under Node with the desktop's korvalin-souhrn:
//   souhrn_node WIDTH HEIGHT SEPARATOR [korvalin-souhrn's arguments]
// The picture's size and the decimal separator are what the desktop program asks Qt for.
#include "core/report/vypis.h"

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char* argv[]) {
    using namespace korvalin;
    if (argc < 4) {
        std::cerr << "souhrn_node WIDTH HEIGHT SEPARATOR [arguments of korvalin-souhrn]\n";
        return VYPIS_CHYBA_VOLEB;
    }
    const std::vector<std::string> args(argv + 4, argv + argc);
    TVypisVolby volby;
    std::string chyba;
    if (!parseVypisArgs(args, volby, chyba)) {
        std::cerr << chyba << '\n';
        return VYPIS_CHYBA_VOLEB;
    }
    return runVypis(volby, std::atoi(argv[1]), std::atoi(argv[2]), argv[3], std::cout, std::cerr);
}
