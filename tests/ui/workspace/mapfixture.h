// A map view over a fresh project: price map, six empty stacks and an empty route.
#pragma once

#include "doubles/recording.h"
#include "core/model/state.h"
#include "../canvas/pictures.h"
#include "ui/workspace/mapview.h"

#include <memory>

namespace korvalin {

struct MapFixture {
    explicit MapFixture(QImage map) {
        state.CENOVAMAPA = std::make_unique<TCenovaMapa>(map.width(), map.height(), state.MESTA);
        state.createStacks();
        state.DBCESTA = std::make_unique<TTrasa>(state);
        view.setMap(map);
    }
    MapFixture(int w, int h) : MapFixture(pictures::filled(w, h, {255, 255, 255})) {}

    TColor at(int x, int y) { return pictures::at(view.picture(), x, y); }

    RecordingNotifier notifier;
    TState state{notifier};
    TMapView view{state};
};

}  // namespace korvalin
