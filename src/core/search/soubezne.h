// Two pieces of a search at once, one per core.
#pragma once

#include <exception>
#include <thread>

namespace korvalin {

// Runs tady on this thread and vedle on another at once; an exception of either reaches the
// caller once both have ended (one escaping a thread would end the program).
template <class A, class B>
void naObouJadrech(A&& tady, B&& vedle) {
    std::exception_ptr chybaVedle;
    std::thread vlakno([&] {
        try {
            vedle();
        } catch (...) {
            chybaVedle = std::current_exception();
        }
    });
    try {
        tady();
    } catch (...) {
        vlakno.join();
        throw;
    }
    vlakno.join();
    if (chybaVedle) std::rethrow_exception(chybaVedle);
}

}  // namespace korvalin
