// A session on a fresh 300 x 200 map, calibrated, driven as a front-end drives it: through
// the gestures in map pixels and the session's commands.
#pragma once

#include "core/project.h"
#include "core/model/state.h"
#include "core/session/gestures.h"
#include "core/session/session.h"
#include "core/search/hledani.h"
#include "doubles/recording.h"
#include "core/session/edittable.h"
#include "core/session/snapshot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvalin {

// Drives one session through its gestures and commands, so a test reads as the steps of a user.
// The notifier, the session and the gestures each refer to the one before, so their declaration
// order must stay. Settings persist between calls, as do the browsed kind and position that
// deleteBrowsed() later uses.
struct Lesson {
    RecordingNotifier notifier;
    ScratchDir dir{"session"};
    TSession session{notifier};
    TGestures gestures{session};

    // Scale and resolution are typed as edits, so a new Lesson already has two history steps and
    // counts as unsaved.
    Lesson() {
        session.openMap(300, 200, (dir.path / "mapa.png").string());
        session.setScale("50000");
        session.setDpi("100");
    }

    const TState& state() const { return session.state(); }
    Snapshot snap() const { return korvalin::snap(session.state()); }

    // The move to the end point is needed: a rectangle is stored as the last move showed it, and
    // without that move it would end where it began. With equal points this is a click.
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
        // All three are set every time, so a political mark does not carry over from an earlier
        // city.
        gestures.settings.cityCentre = stred;
        gestures.settings.cityEconomy = ekonom;
        gestures.settings.cityPolitical = pol;
        drag(p, p);
    }
    void rect(TKriterium k, int grade, TPoint a, TPoint e) {
        kind(k);
        // Zero keeps the grade already set.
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
        // This leaves only the helper; the calling test goes on, without the route taken over.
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
