// A fresh state with an open map of the given size and six empty stacks.
#pragma once

#include "doubles/recording.h"
#include "core/model/state.h"

#include <memory>
#include <sstream>
#include <string>

namespace korvalin {

struct Project {
    explicit Project(int w = 200, int h = 150) : state(notifier) {
        state.CENOVAMAPA = std::make_unique<TCenovaMapa>(w, h, state.MESTA);
        state.createStacks();
    }
    TCenovaMapa& map() { return *state.CENOVAMAPA; }
    TZasobnik& stack(const std::string& kind) { return *state.stack(kind); }

    RecordingNotifier notifier;
    TState state;
};

// Empty when the two maps hold the same cells, else where the first difference lies.
inline std::string firstDifference(const TCenovaMapa& a, const TCenovaMapa& b) {
    for (int y = 0; y <= a.VROZMER; ++y)
        for (int x = 0; x <= a.HROZMER; ++x)
            if (!(a.GET(x, y) == b.GET(x, y))) {
                std::ostringstream s;
                s << "cell (" << x << ", " << y << ")";
                return s.str();
            }
    return {};
}

}  // namespace korvalin
