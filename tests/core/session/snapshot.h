// A snapshot of the whole project as far as an edit may touch it: the price map, the
// stacks, the registries with their usage marks, the route and the calibration. Taken
// before and after an edit and its undo by the session's tests and the window's.
#pragma once

#include "core/model/state.h"
#include "core/model/trasastav.h"

#include <string>
#include <tuple>
#include <vector>

namespace korvalin {

struct RecordState {
    TRecord r;
    int kod;
    bool operator==(const RecordState& o) const {
        return r.PBOD == o.r.PBOD && r.EBOD == o.r.EBOD && r.HODNOTA == o.r.HODNOTA && r.GRIDSIZE == o.r.GRIDSIZE &&
               r.MSTSTRED == o.r.MSTSTRED && r.MSTEKONOM == o.r.MSTEKONOM && r.MSTPOL == o.r.MSTPOL &&
               r.IDENT == o.r.IDENT && r.MPOPIS == o.r.MPOPIS && kod == o.kod;
    }
};

struct ObjectState {
    int32_t POLCITY;
    int64_t PERSONS;
    int32_t MINDEXOBJ, NAME, USETRASA;
    std::vector<std::tuple<int, int, int, int, int, int>> members;
    friend bool operator==(const ObjectState&, const ObjectState&) = default;
};

struct Snapshot {
    std::vector<uint64_t> cells;
    std::vector<std::vector<RecordState>> stacks;
    std::vector<std::vector<ObjectState>> registries;
    TTrasaStav route;
    std::string calibration;
    // The parts that differ, for the failure message.
    std::string differences(const Snapshot& o) const {
        std::string d;
        if (cells != o.cells) d += " price map;";
        if (stacks != o.stacks) d += " stacks;";
        if (registries != o.registries) d += " registries;";
        if (!(route == o.route)) d += " route;";
        if (calibration != o.calibration) d += " calibration " + calibration + " / " + o.calibration + ";";
        return d;
    }
};

inline Snapshot snap(const TState& state) {
    Snapshot s;
    const TCenovaMapa& m = *state.CENOVAMAPA;
    for (size_t i = 0; i < size_t(m.HROZMER + 1) * size_t(m.VROZMER + 1); ++i) s.cells.push_back(m.raw(i));
    for (const TDruhKriteria& d : DRUHY()) {
        const TZasobnik& z = *state.stack(d.kind);
        std::vector<RecordState> records;
        for (int i = 1; i <= z.GETSIZE(); ++i) records.push_back({z.GETRECORT(i), z.GETKOD(i)});
        s.stacks.push_back(records);
    }
    for (const TObjects* r : {&state.MESTA, &state.POLZONY, &state.EKNZONY}) {
        std::vector<ObjectState> objects;
        for (int i = 1; i <= r->count(); ++i) {
            const TREOBJEKT& o = r->OBJ(i);
            ObjectState os{o.POLCITY, o.PERSONS, o.MINDEXOBJ, o.NAME, o.USETRASA, {}};
            for (int j = 1; j <= o.MINDEXOBJ; ++j) {
                const TOBJPOINT& p = o.ROBJEKT[size_t(j)];
                os.members.emplace_back(p.CENTPOINT.X, p.CENTPOINT.Y, p.ENDPOINT.X, p.ENDPOINT.Y, p.EKNCITY, p.IDENT);
            }
            objects.push_back(os);
        }
        s.registries.push_back(objects);
    }
    s.route = ulozTrasu(state);
    s.calibration = state.EMerText + "|" + state.EDpiText + "|" + std::to_string(state.MPROF->MERITKO) + "|" +
                    std::to_string(state.MPROF->DPI);
    return s;
}

}  // namespace korvalin
