// A session on a fresh 300 x 200 map, calibrated, driven as a front-end drives it: through
// the gestures in map pixels and the session's commands. Also a snapshot of the whole
// project as far as an edit may touch it.
#pragma once

#include "core/project.h"
#include "core/model/state.h"
#include "core/model/trasastav.h"
#include "core/session/gestures.h"
#include "core/session/session.h"
#include "core/search/hledani.h"
#include "doubles/recording.h"
#include "core/session/edittable.h"

#include <gtest/gtest.h>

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

struct Lesson {
    RecordingNotifier notifier;
    ScratchDir dir{"session"};
    TSession session{notifier};
    TGestures gestures{session};

    Lesson() {
        session.openMap(300, 200, (dir.path / "mapa.png").string());
        session.setScale("50000");
        session.setDpi("100");
    }

    const TState& state() const { return session.state(); }
    Snapshot snap() const { return korvalin::snap(session.state()); }

    void drag(TPoint from, TPoint to) {
        gestures.move(from);
        gestures.press(from);
        gestures.move(to);
        gestures.release(to);
    }
    void kind(TKriterium k) {
        gestures.setTab(TGestures::Tab::Criteria);
        gestures.setKind(k);
    }
    void city(TPoint p, int stred, int ekonom, bool pol = false) {
        kind(TKriterium::City);
        gestures.settings.cityCentre = stred;
        gestures.settings.cityEconomy = ekonom;
        gestures.settings.cityPolitical = pol;
        drag(p, p);
    }
    void rect(TKriterium k, int grade, TPoint a, TPoint e) {
        kind(k);
        if (grade) gestures.settings.grade = grade;
        drag(a, e);
    }
    void segment(TPoint to) {
        gestures.setTab(TGestures::Tab::Route);
        drag(to, to);
    }

    // The actions of the edit table (edittable.h).
    void river(int width, TPoint from, TPoint to) {
        kind(TKriterium::Reky);
        if (width) gestures.settings.riverWidth = width;
        drag(from, to);
    }
    void browse(TKriterium k, int position) {
        browsedRoute_ = false;
        browsed_ = k;
        position_ = position;
    }
    void browseRoute() { browsedRoute_ = true; }
    void deleteBrowsed() {
        if (browsedRoute_)
            session.deleteSegment();
        else
            session.deleteCriterion(browsed_, position_);
    }
    void setStart(const std::string& text) { session.setStart(text); }
    void setTarget(const std::string& text) { session.setTarget(text); }
    void pickTarget(TPoint p) {
        gestures.setTab(TGestures::Tab::Route);
        gestures.route().pickTarget();
        drag(p, p);
    }
    void loadRoute(const std::string& bytes) { EXPECT_TRUE(session.loadRoute(dir.write("jina.mpt", bytes))); }
    void setStudent(const std::string& name) { session.setStudent(name); }
    void takeOverCheapest() {
        THledani h(state());
        const TVysledekHledani found = h.najdi(state().DBCESTA->GETSTARTPOINT(), state().DBCESTA->GETFINISHPOINT(), {});
        ASSERT_EQ(found.stav, TStavHledani::Nalezeno);
        session.takeOverRoute(found);
    }
    void setScale(const std::string& text) { session.setScale(text); }
    void setDpi(const std::string& text) { session.setDpi(text); }

private:
    bool browsedRoute_ = false;
    TKriterium browsed_ = TKriterium::City;
    int position_ = 0;
};

}  // namespace korvalin
