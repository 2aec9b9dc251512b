// Every edit a lesson makes, done as a front-end does it, then undone and redone: the
// whole project (price map, stacks, registries with their usage marks, route, calibration)
// must come back field for field.
#include "lesson.h"

#include "core/files/kriteria.h"
#include "core/files/obnova.h"
#include "core/files/textsoubor.h"
#include "core/files/trasasoubor.h"
#include "core/search/hledani.h"

#include <gtest/gtest.h>

#include <functional>

namespace korvalin {
namespace {

using K = TKriterium;

// The table shared with the window's test (edittable.h).
TEST(Session, UndoRestoresTheStateBeforeAndRedoTheStateAfter) {
    for (const TEditCase<Lesson>& k : editCases<Lesson>()) {
        SCOPED_TRACE(k.name);
        Lesson w;
        if (k.setUp) k.setUp(w);
        ASSERT_TRUE(w.notifier.messages.empty()) << w.notifier.messages.front();
        if (k.prepare) k.prepare(w);
        const int steps = w.session.historyIndex();
        const Snapshot before = w.snap();
        k.edit(w);
        w.notifier.messages.clear();  // a pick mode tells how it works
        ASSERT_EQ(w.session.historyIndex(), steps + 1);
        const Snapshot after = w.snap();
        ASSERT_NE(after.differences(before), "");
        EXPECT_EQ(w.session.undoName(), k.undoName);

        w.session.undo();
        EXPECT_EQ(w.snap().differences(before), "");
        EXPECT_EQ(w.session.redoName(), k.undoName);
        w.session.redo();
        EXPECT_EQ(w.snap().differences(after), "");
        w.session.undo();
        EXPECT_EQ(w.snap().differences(before), "");
        EXPECT_TRUE(w.notifier.messages.empty());
    }
}

// The whole history undone step by step gives the opened map back, and redone the full one.
TEST(Session, WholeLessonUndoesToTheOpenedMapAndRedoesBack) {
    Lesson w;
    const int calibration = w.session.historySize();
    const Snapshot calibrated = w.snap();
    criteria(w);
    twoSegments(w);
    const Snapshot full = w.snap();
    EXPECT_EQ(w.session.historySize() - calibration, 13);
    while (w.session.canUndo()) w.session.undo();
    EXPECT_FALSE(w.snap().differences(calibrated).empty());  // the calibration is undone too
    for (int i = 0; i < calibration; ++i) w.session.redo();
    EXPECT_EQ(w.snap().differences(calibrated), "");
    while (w.session.canRedo()) w.session.redo();
    EXPECT_EQ(w.snap().differences(full), "");
}

// An edit the model refuses, or one that changes nothing, is no step and leaves the
// project as it was.
TEST(Session, RefusedEditAddsNoStep) {
    const struct {
        const char* name;
        std::function<void(Lesson&)> setUp;
        std::function<bool(Lesson&)> edit;
    } cases[] = {
        {"city off the map", nullptr,
         [](Lesson& w) {
             TRecord r;
             r.PBOD = {301, 10};
             return w.session.addCriterion(K::City, r);
         }},
        {"zone touching a zone", criteria<Lesson>,
         [](Lesson& w) {
             TRecord r;
             r.PBOD = {40, 20};
             r.EBOD = {60, 30};
             return w.session.addCriterion(K::Ekonom, r);
         }},
        {"delete from an empty stack", nullptr, [](Lesson& w) { return w.session.deleteCriterion(K::Teren, 1); }},
        {"criterion under a route", [](Lesson& w) { criteria(w), twoSegments(w); },
         [](Lesson& w) {
             TRecord r;
             r.PBOD = {100, 20};
             r.MSTSTRED = 1;
             return w.session.addCriterion(K::City, r);
         }},
        {"delete a criterion under a route", [](Lesson& w) { criteria(w), twoSegments(w); },
         [](Lesson& w) { return w.session.deleteCriterion(K::City, 1); }},
        {"scale under a route", [](Lesson& w) { criteria(w), twoSegments(w); },
         [](Lesson& w) { return w.session.setScale("10000"); }},
        {"the same scale again", nullptr, [](Lesson& w) { return w.session.setScale("50 000"); }},
        {"the same start again", [](Lesson& w) { ends(w); }, [](Lesson& w) { return w.session.setStart("5, 60"); }},
        {"the same student's name again", [](Lesson& w) { w.session.setStudent("Jana"); },
         [](Lesson& w) { return w.session.setStudent("Jana"); }},
        {"segment off the map", ends<Lesson>, [](Lesson& w) { return w.session.addSegment({300, 201}, ""); }},
        {"delete a segment of an empty route", ends<Lesson>, [](Lesson& w) { return w.session.deleteSegment(); }},
        {"route file that does not convert", ends<Lesson>,
         [](Lesson& w) {
             const std::string path = w.dir.write("zla.mpt", "S, 10, 190,\nU, deset, 100, tam\n");
             EXPECT_THROW(w.session.loadRoute(path), TChybaSouboru);
             return false;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Lesson w;
        if (c.setUp) c.setUp(w);
        w.session.markSaved();
        const int steps = w.session.historySize();
        const Snapshot before = w.snap();
        EXPECT_FALSE(c.edit(w));
        EXPECT_EQ(w.session.historySize(), steps);
        EXPECT_EQ(w.snap().differences(before), "");
        EXPECT_FALSE(w.session.unsaved());
    }
}

// Unsaved: edits since the last save, undone back to it or not; a new map is no edit.
TEST(Session, UnsavedFollowsTheSavedState) {
    Lesson w;
    EXPECT_TRUE(w.session.unsaved());  // the calibration was typed
    w.city({100, 100}, 2, 2);
    w.session.markSaved();
    EXPECT_FALSE(w.session.unsaved());
    w.session.undo();
    EXPECT_TRUE(w.session.unsaved());
    w.session.redo();
    EXPECT_FALSE(w.session.unsaved());

    // A step after an undo from the saved state makes the saved state unreachable.
    w.session.undo();
    w.city({200, 60}, 1, 1);
    EXPECT_TRUE(w.session.unsaved());
    w.session.undo();
    EXPECT_TRUE(w.session.unsaved());

    w.session.openMap(120, 80, (w.dir.path / "jina.png").string());
    EXPECT_FALSE(w.session.unsaved());
    EXPECT_EQ(w.session.historySize(), 0);
    EXPECT_FALSE(w.session.canUndo());
    EXPECT_EQ(w.session.undoName(), "");
}

// Unsaved is by content: each file saved on its own counts for its part, and a route read
// from its file (a step that can be taken back) is what the file holds.
TEST(Session, EachFileSavedOnItsOwnCountsForItsPart) {
    Lesson w;
    criteria(w);
    twoSegments(w);
    w.session.markCriteriaSaved();
    EXPECT_TRUE(w.session.unsaved());  // the route is in no file
    w.session.markRouteSaved();
    EXPECT_FALSE(w.session.unsaved());

    w.loadRoute("S, 10, 190,\nF, 290, 10,\nU, 150, 100, tam\n");
    EXPECT_TRUE(w.session.unsaved());
    w.session.markRouteSaved();
    EXPECT_FALSE(w.session.unsaved());
    w.session.undo();
    EXPECT_TRUE(w.session.unsaved());
    w.session.redo();
    EXPECT_FALSE(w.session.unsaved());
}

// The text of an end alone is no step: a text that does not read (told, the point kept), or
// the same point written anew. The field's text is kept as typed.
TEST(Session, TheTextOfAnEndAloneIsNoStep) {
    Lesson w;
    ends(w);
    w.session.markSaved();
    const int steps = w.session.historySize();
    for (const char* text : {"pět, šedesát", "5,60"}) {
        SCOPED_TRACE(text);
        w.notifier.messages.clear();
        EXPECT_FALSE(w.session.setStart(text));
        EXPECT_EQ(w.state().EStartText, text);
        EXPECT_EQ(w.state().DBCESTA->GETSTARTPOINT(), (TPoint{5, 60}));
        EXPECT_EQ(w.session.historySize(), steps);
        EXPECT_FALSE(w.session.unsaved());
    }
    EXPECT_TRUE(w.notifier.messages.empty());  // the second text reads
}

// The cheapest route taken over is still the student's route; the name is one step.
TEST(Session, TheStudentStaysWithTheRouteTakenOver) {
    Lesson w;
    criteria(w);
    twoSegments(w);
    EXPECT_TRUE(w.session.setStudent("Jana Nováková"));
    EXPECT_FALSE(w.session.setStudent("Jana Nováková"));
    const int steps = w.session.historySize();
    w.takeOverCheapest();
    EXPECT_EQ(w.session.historySize(), steps + 1);
    EXPECT_EQ(w.state().DBCESTA->STUDENT, "Jana Nováková");
    w.session.undo();
    w.session.undo();
    EXPECT_EQ(w.state().DBCESTA->STUDENT, "");
}

// Keystrokes typed into one calibration field are one step; the other field is another.
TEST(Session, TypingACalibrationFieldIsOneStep) {
    Lesson w;
    w.session.markSaved();
    const Snapshot saved = w.snap();
    for (const char* text : {"2", "25", "25 ", "25 0", "25 00", "25 000"}) w.session.setScale(text);
    w.session.setDpi("300");
    EXPECT_EQ(w.session.historySize(), 4);  // the two typed at the start, then these two
    EXPECT_EQ(w.state().MPROF->MERITKO, 25000);
    EXPECT_EQ(w.state().EMerText, "25000");
    w.session.undo();
    w.session.undo();
    EXPECT_EQ(w.snap().differences(saved), "");
}

// The criteria file beside the map: its records and its calibration, which is no step.
TEST(Session, OpeningAMapReadsItsCriteriaAndIsNoEdit) {
    Lesson w;
    criteria(w);
    std::vector<std::string> lines = criteriaFileLines(w.state());
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    const std::string map = (w.dir.path / "ulozena.png").string();
    w.dir.write("ulozena.mpo", text);
    const Snapshot written = w.snap();

    RecordingNotifier notifier;
    TSession other(notifier);
    std::vector<std::string> told;
    TSessionObserver listener;
    listener.mapOpened = [&] { told.push_back("map"); };
    other.subscribe(listener);
    EXPECT_TRUE(other.openMap(300, 200, map));
    EXPECT_EQ(told, std::vector<std::string>{"map"});
    Snapshot read = snap(other.state());
    read.route = written.route;  // only the criteria were written
    EXPECT_EQ(read.differences(written), "");
    EXPECT_FALSE(other.unsaved());
    EXPECT_FALSE(other.canUndo());
}

// Versions, their prices and the route found borrow the project's usage marks and give
// them back: the project, its history and its saved state stay as they were.
TEST(Session, WorkBesideTheProjectLeavesItAsItWas) {
    Lesson w;
    criteria(w);
    twoSegments(w);
    std::string file;
    for (const std::string& l : routeFileLines(w.state())) file += l + "\r\n";
    const std::string path = w.dir.write("verze.mpt", file);
    THledani h(w.state());
    const TVysledekHledani found = h.najdi({5, 60}, {295, 150}, {});
    ASSERT_EQ(found.stav, TStavHledani::Nalezeno);
    w.session.markSaved();
    const Snapshot before = w.snap();
    const int steps = w.session.historySize();

    const std::unique_ptr<const TTrasa> version = w.session.readVersion(path);
    const std::unique_ptr<const TTrasa> cheapest = w.session.routeOf(found);
    const auto priced = w.session.priceRoutes({version.get(), cheapest.get(), w.state().DBCESTA.get()});
    ASSERT_EQ(priced.size(), 3u);
    EXPECT_EQ(version->GETSIZE(), 2);
    // Each in a run of its own: the same route prices the same, whatever was priced before it.
    EXPECT_EQ(priced[0].celkem.celkem, priced[2].celkem.celkem);
    EXPECT_LE(priced[1].celkem.celkem, priced[0].celkem.celkem);
    EXPECT_EQ(w.snap().differences(before), "");
    EXPECT_EQ(w.session.historySize(), steps);
    EXPECT_FALSE(w.session.unsaved());
    EXPECT_THROW(w.session.readVersion(w.dir.write("vadna.mpt", file + "Uabc\r\n")), TChybaSouboru);
    EXPECT_EQ(w.snap().differences(before), "");

    // Three versions at most, each in the first free slot; a new map starts without them.
    for (int slot : {0, 1, 2, -1}) EXPECT_EQ(w.session.addVersion(path), slot);
    w.session.removeVersion(1);
    EXPECT_EQ(w.session.addVersion(path), 1);
    w.session.setFound(std::make_unique<TVysledekHledani>(found));
    ASSERT_NE(w.session.shownFound(), nullptr);
    EXPECT_EQ(w.session.shownFound()->GETSIZE(), cheapest->GETSIZE());
    w.session.openMap(300, 200, (w.dir.path / "jina.png").string());
    for (int slot = 0; slot < TSession::MAX_VERSIONS; ++slot) EXPECT_EQ(w.session.version(slot), nullptr);
    EXPECT_EQ(w.session.found(), nullptr);
    EXPECT_EQ(w.session.shownFound(), nullptr);
}

// Before a map the fields' texts are kept for the map to come: no step, nothing told.
TEST(Session, TextsBeforeAMapAreKeptForIt) {
    RecordingNotifier notifier;
    TSession s(notifier);
    int told = 0;
    TSessionObserver o;
    o.routeChanged = o.calibrationChanged = o.historyChanged = [&] { ++told; };
    s.subscribe(o);
    EXPECT_FALSE(s.setScale("1 : 25 000"));
    EXPECT_FALSE(s.setDpi("300 dpi"));
    EXPECT_FALSE(s.setStart("5, 60"));
    EXPECT_FALSE(s.setTarget("bad"));
    EXPECT_EQ(s.state().EMerText, "125000");
    EXPECT_EQ(s.state().EDpiText, "300");
    EXPECT_EQ(s.state().EStartText, "5, 60");
    EXPECT_EQ(s.state().ECilText, "bad");
    EXPECT_EQ(told, 0);
    EXPECT_FALSE(s.canUndo());
    EXPECT_TRUE(notifier.messages.empty());
}

// A project recovered from its copy comes back whole, with no step, and is unsaved.
TEST(Session, RestoredProjectIsUnsavedWithoutSteps) {
    Lesson w;
    criteria(w);
    twoSegments(w);
    const Snapshot copied = w.snap();

    RecordingNotifier notifier;
    TSession other(notifier);
    other.restoreMap(300, 200, criteriaFileLines(w.state()), routeFileLines(w.state()));
    Snapshot restored = snap(other.state());
    // A route file gives its ends' texts as written after the letter: " 5, 60".
    EXPECT_EQ(restored.route.startText, " " + copied.route.startText);
    EXPECT_EQ(restored.route.cilText, " " + copied.route.cilText);
    restored.route.startText = copied.route.startText;
    restored.route.cilText = copied.route.cilText;
    EXPECT_EQ(restored.differences(copied), "");
    EXPECT_TRUE(other.unsaved());
    EXPECT_EQ(other.historySize(), 0);
    EXPECT_TRUE(notifier.messages.empty());
}

// Each view hears what it shows: the kind's stack, the route, the calibration, the history.
TEST(Session, ObserversHearWhatChanged) {
    Lesson w;
    std::vector<std::string> told;
    const int id = w.session.subscribe(TSessionObserver{
        [&](TKriterium k, int position) { told.push_back(std::string(druh(k).name) + " " + std::to_string(position)); },
        [&] { told.push_back("route"); }, [&] { told.push_back("map"); }, [&] { told.push_back("calibration"); },
        [&] { told.push_back("history"); }, [&] { told.push_back("drawing"); },
        [&] { told.push_back("versions"); }, [&] { told.push_back("found"); }});
    const struct {
        const char* name;
        std::function<void(Lesson&)> action;
        std::vector<std::string> heard;
    } cases[] = {
        {"a city", [](Lesson& l) { l.city({100, 100}, 2, 2); }, {"City 1", "history"}},
        {"its undo", [](Lesson& l) { l.session.undo(); }, {"City 0", "history"}},
        {"its redo", [](Lesson& l) { l.session.redo(); }, {"City 1", "history"}},
        {"a refused city", [](Lesson& l) { l.city({400, 100}, 2, 2); }, {}},
        {"a deleted city", [](Lesson& l) { l.session.deleteCriterion(K::City, 1); }, {"City 1", "history"}},
        {"the start", [](Lesson& l) { l.session.setStart("5, 60"); }, {"route", "history"}},
        {"the scale", [](Lesson& l) { l.session.setScale("10000"); }, {"calibration", "history"}},
        {"a save", [](Lesson& l) { l.session.markSaved(); }, {"history"}},
        {"the fills", [](Lesson& l) { l.session.setFills(false, true, true, false); }, {"drawing"}},
        {"a version", [](Lesson& l) { l.session.addVersion(l.dir.write("b.mpt", "U, 150, 100, \r\n")); }, {"versions"}},
        {"it hidden", [](Lesson& l) { l.session.showVersion(0, false); }, {"versions"}},
        {"it removed", [](Lesson& l) { l.session.removeVersion(0); }, {"versions"}},
        {"a route found", [](Lesson& l) { l.session.setFound(std::make_unique<TVysledekHledani>()); }, {"found"}},
        {"it hidden", [](Lesson& l) { l.session.showFound(false); }, {"found"}},
        {"it dropped", [](Lesson& l) { l.session.setFound(nullptr); }, {"found"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        told.clear();
        c.action(w);
        EXPECT_EQ(told, c.heard);
    }
    w.session.unsubscribe(id);
    told.clear();
    w.session.undo();
    EXPECT_TRUE(told.empty());
}

}  // namespace
}  // namespace korvalin

namespace korvalin {
namespace {

// A name and descriptions pasted with control characters (a NUL among them) are stored
// without them: the route file reads again, and so does the recovery copy of the lesson.
TEST(Session, PastedControlCharactersReachNoFile) {
    const std::string dirty = std::string("Jana\0", 5) + " Nová\x01\t\r\n\x7f\xc2\x85ková\xe2\x80\xa8";
    Lesson w;
    w.gestures.settings.popis = std::string("brod\0", 5) + "\xc2\x9f";
    w.city({40, 40}, 2, 1);
    w.gestures.settings.popis = std::string("přes\0most\n", sizeof "přes\0most\n" - 1);
    ends(w);
    w.segment({100, 60});
    ASSERT_TRUE(w.session.setStudent(dirty));
    const TState& s = w.state();
    EXPECT_EQ(s.DBCESTA->STUDENT, "Jana Nováková");
    EXPECT_EQ(s.DBCESTA->PTRASA[1].MPOPIS, "přesmost");
    EXPECT_EQ(s.stack(TKriterium::City)->GETRECORT(1).MPOPIS, "brod");

    const std::string trasa = w.dir.write("trasa.mpt", joinLines(routeFileLines(s)));
    Lesson back;
    ASSERT_TRUE(back.session.loadRoute(trasa));
    EXPECT_EQ(back.state().DBCESTA->STUDENT, "Jana Nováková");

    TKopieObnovy kopie{(w.dir.path / "mapa.png").string(), criteriaFileLines(s), routeFileLines(s),
                       "2027-01-02T10:00:00"};
    std::string why;
    ASSERT_TRUE(prectiKopii(zapisKopii(kopie), kopie, why)) << why;
    Lesson restored;
    restored.session.restoreMap(300, 200, kopie.kriteria, kopie.trasa);
    EXPECT_EQ(restored.state().DBCESTA->STUDENT, "Jana Nováková");
    EXPECT_EQ(restored.state().DBCESTA->GETSIZE(), 1);
    EXPECT_EQ(restored.state().stack(TKriterium::City)->GETRECORT(1).MPOPIS, "brod");
}

}  // namespace
}  // namespace korvalin
