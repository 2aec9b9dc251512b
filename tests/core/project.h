// A fresh project: an open map of the given size, six empty stacks and an empty route;
// and a scratch folder for files.
#pragma once

#include "doubles/recording.h"
#include "core/model/state.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>

namespace korvalin {

struct Project {
    explicit Project(int w = 200, int h = 150) : state(notifier) {
        state.CENOVAMAPA = std::make_unique<TCenovaMapa>(w, h, state.MESTA);
        state.createStacks();
        state.DBCESTA = std::make_unique<TTrasa>(state);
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

// Unique per run, so that parallel test processes (and other checkouts) never share it.
struct ScratchDir {
    std::filesystem::path path;
    explicit ScratchDir(const std::string& name)
        : path(std::filesystem::temp_directory_path() /
               ("korvalin-" + name + "-" + std::to_string(std::random_device{}()))) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~ScratchDir() { std::filesystem::remove_all(path); }
    std::string write(const std::string& name, const std::string& bytes) const {
        const auto file = path / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
        return file.string();
    }
};

}  // namespace korvalin
