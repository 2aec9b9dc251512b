// A fresh project on a 1000 x 800 map, and a scratch folder for files.
#pragma once

#include "core/files/textsoubor.h"
#include "doubles/recording.h"
#include "core/model/state.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

namespace korvalin {

struct Projekt {
    RecordingNotifier notifier;
    TState state{notifier};

    explicit Projekt(int w = 1000, int h = 800) {
        state.CENOVAMAPA = std::make_unique<TCenovaMapa>(w, h, state.MESTA);
        state.createStacks();
        state.DBCESTA = std::make_unique<TTrasa>(state);
    }
};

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
