// The lifecycle table (tests/lifecycle/cases.txt) through the core alone: a front-end of scripted
// answers that writes into a scratch folder, and a recovery store in memory.
#include "core/project.h"
#include "core/session/lifecycletable.h"

#include "core/files/textsoubor.h"
#include "core/model/state.h"
#include "core/report/porovnani.h"
#include "core/session/project.h"
#include "core/session/recoverycopy.h"
#include "core/session/session.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace korvalin {
namespace {

// Copies kept across runs, as the user's data folder keeps them.
struct MemoryStore : TRecoveryStore {
    std::map<std::string, std::string> copies;  // by id; "own" is this run's
    // Doubles as the key under which this run writes. Core::kill() changes it, which turns the
    // copy of the run before into one that left() lists.
    std::string own = "run-1";
    bool write(const std::string& bytes, std::string&) override {
        copies[own] = bytes;
        return true;
    }
    void remove() override { copies.erase(own); }
    // Leaves out this run's own copy and the ones setAside() renamed; the rest come in the order
    // of their ids, as the map keeps them.
    std::vector<std::string> left() override {
        std::vector<std::string> ids;
        for (const auto& [id, bytes] : copies)
            if (id != own && !id.ends_with(".vadna")) ids.push_back(id);
        return ids;
    }
    bool read(const std::string& id, std::string& bytes, std::string&) override {
        // at() throws for an id that is not kept, so callers pass ids that left() gave them; the
        // error text is never filled in.
        bytes = copies.at(id);
        return true;
    }
    void drop(const std::string& id) override { copies.erase(id); }
    // Renames instead of deleting: "dead" becomes "dead.vadna", whose bytes stay for inspection
    // while left() no longer lists it.
    std::string setAside(const std::string& id) override {
        copies[id + ".vadna"] = copies.at(id);
        copies.erase(id);
        return id + ".vadna";
    }
    // A fixed time, so that nothing derived from it differs between test runs.
    std::string now() override { return "2027-01-02T15:30:00"; }
};

// A browser that keeps nothing for the page.
struct RefusingStore : MemoryStore {
    // Fails without touching copies, and gives the keeper's own wording as the reason so that a
    // test can compare the message shown with it.
    bool write(const std::string&, std::string& reason) override {
        reason = TRecoveryKeeper::storageRefused();
        return false;
    }
};

// The front-end that runLifecycle drives. The folder, the notifier and the store outlive start(),
// as a disk and a user outlive the program, while session, project and keeper are built anew by
// it.
struct Core : TProjectFront {
    ScratchDir dir{"lifecycle"};
    RecordingNotifier notifier;
    std::unique_ptr<TSession> session;
    std::unique_ptr<TProject> project;
    std::unique_ptr<TRecoveryKeeper> keeper;
    MemoryStore store;
    // The names chosen in coming save dialogs, without extension, one taken per dialog; an empty
    // one stands for a dialog dismissed.
    std::deque<std::string> dialogPaths;
    int runs = 1;

    Core() { start(); }
    void start() {
        // The keeper refers to the project and the project to the session, so they go in that
        // order; replacing the session first would leave the old project with a dangling
        // reference.
        keeper.reset();
        project.reset();
        session = std::make_unique<TSession>(notifier);
        project = std::make_unique<TProject>(*session, *this);
        keeper = std::make_unique<TRecoveryKeeper>(*project);
    }

    // The front-end's half.
    TSaveChoice askSave(const std::string& text) override {
        // None is listed with Cancel because the default branch means DontSave: a question left
        // without an answer must not drop the work. Discard is the button that reaches the
        // default.
        switch (notifier.question("", text, {TButton::All, TButton::NoToAll, TButton::Discard, TButton::Cancel})) {
        case TButton::All: return TSaveChoice::SaveAll;
        case TButton::NoToAll: return TSaveChoice::ChooseParts;
        case TButton::Cancel:
        case TButton::None: return TSaveChoice::Cancel;
        default: return TSaveChoice::DontSave;
        }
    }
    TButton askPart(const std::string& text) override {
        return notifier.question("", text, {TButton::Yes, TButton::No, TButton::Cancel});
    }
    TWritten write(TPart part, const std::string& bytes) override {
        if (part == TPart::Criteria) {
            // Criteria need no dialog, their name follows from the map's. The map name may be a
            // full path, as open() passes one, so only its last component is kept for the scratch
            // folder.
            dir.write(std::filesystem::path(GETFILENAME(project->mapName()) + ".mpo").filename().string(), bytes);
            return TWritten::Written;
        }
        // With no name queued the part is skipped. An empty name is used up as well, so after {"",
        // "trasa"} the first dialog skips its part and the second one writes trasa.mpt or
        // trasa.png.
        if (dialogPaths.empty() || dialogPaths.front().empty()) {
            if (!dialogPaths.empty()) dialogPaths.pop_front();
            return TWritten::Skipped;
        }
        const std::string name = dialogPaths.front() + (part == TPart::Route ? ".mpt" : ".png");
        dialogPaths.pop_front();
        dir.write(name, bytes);
        return TWritten::Written;
    }

    // The table's actions.
    void open(const std::string& name, const char* criteria) {
        const std::string map = (dir.path / name).string();
        // Written before openMapFile runs, so that the criteria lie beside the map by then; null
        // leaves the folder without new ones.
        if (criteria) dir.write(GETFILENAME(name) + ".mpo", criteria);
        if (!project->mayReplace()) return;
        try {
            project->openMapFile(300, 200, map);
        } catch (const TChybaSouboru& e) {
            notifier.message(e.what());
        }
    }
    // Replaces what is still queued, so answers a case did not use up cannot leak into its next
    // question.
    void answers(std::vector<TButton> b) { notifier.answers.assign(b.begin(), b.end()); }
    void paths(std::vector<std::string> p) { dialogPaths.assign(p.begin(), p.end()); }
    void city(TPoint p) {
        TRecord r;
        r.PBOD = p;
        r.MSTSTRED = 2;
        r.MSTEKONOM = 3;
        session->addCriterion(TKriterium::City, r);
    }
    void setStart(const std::string& t) { session->setStart(t); }
    void setTarget(const std::string& t) { session->setTarget(t); }
    void setStudent(const std::string& t) { session->setStudent(t); }
    // The file written and the file chosen are named apart, so a case can choose a path other than
    // the one it has just written.
    bool loadRoute(const std::string& chosen, const std::string& file, const std::string& bytes) {
        dir.write(file, bytes);
        return project->loadRouteFile((dir.path / chosen).string());
    }
    bool addVersion(const std::string& file, const std::string& bytes) {
        const std::string path = dir.write(file, bytes);
        try {
            // The session returns a slot number, and slot 0 is a success too; a negative number
            // means that no version was added.
            return session->addVersion(path) >= 0;
        } catch (const TChybaSouboru& e) {
            notifier.message(e.what());
            return false;
        }
    }
    bool quit() {
        // The copy is discarded only once the question allows leaving; a cancelled quit keeps both
        // the work and its recovery copy.
        if (!project->mayReplace()) return false;
        keeper->discard();
        return true;
    }
    void startRecovery() { keeper->start(store); }
    // Ends the run without a save question and without discarding the copy, then starts another on
    // the same store.
    void kill() {
        keeper->flush();  // the front-end's timer has run by then
        // Must come after the flush: the last copy is then written as "run-1", and with own at
        // "run-2" left() finds it. Renamed earlier, it would be written under the new run's id and
        // stay hidden.
        store.own = "run-" + std::to_string(++runs);
        start();
        keeper->start(store);
    }
    void offer() {
        // A copy is restored from its map name, criteria and route alone; the picture size is
        // passed separately and matches the one open() uses.
        keeper->offer([this](const TKopieObnovy& copy) {
            project->restore(300, 200, copy.mapa, copy.kriteria, copy.trasa);
            return true;
        });
    }
    // "dead" is never a run's own id, those being "run-" and a number, so left() lists it like the
    // copy of an earlier run. The bytes go in as given, malformed ones included.
    void plantCopy(const std::string& bytes) { store.copies["dead"] = bytes; }

    std::vector<std::string> questions() const {
        std::vector<std::string> out;
        for (const auto& q : notifier.questions) out.push_back(q.text);
        return out;
    }
    const std::vector<std::string>& messages() const { return notifier.messages; }
    // Queued answers and dialog paths stay; only what has been recorded so far is forgotten.
    void clear() {
        notifier.questions.clear();
        notifier.messages.clear();
    }
    std::string mapName() const { return std::filesystem::path(project->mapName()).filename().string(); }
    // A file that cannot be read gives an empty string, the same as an empty file.
    std::string saved(const std::string& name) const {
        std::string bytes, error;
        return readFileBytes((dir.path / name).string(), bytes, error) ? bytes : std::string();
    }
    std::string scaleShown() const { return session->state().EMerText; }
    // The numbers the costing works with, as opposed to the text in scaleShown(); the two can be
    // checked separately.
    std::pair<int, int> priced() const { return {session->state().MPROF->MERITKO, session->state().MPROF->DPI}; }
    int records() const { return session->state().DBCITY->GETSIZE(); }
    int segments() const { return session->state().DBCESTA->GETSIZE(); }
    std::string student() const { return session->state().DBCESTA->STUDENT; }
    int versions() const {
        // Looks at every slot instead of stopping at the first empty one, so gaps between versions
        // do not matter.
        int n = 0;
        for (int slot = 0; slot < TSession::MAX_VERSIONS; ++slot) n += session->version(slot) != nullptr;
        return n;
    }
};

TEST(Lifecycle, TheTableThroughTheCore) {
    for (const lifecycle::TCase& k : lifecycle::readCases(KORVALIN_LIFECYCLE "/cases.txt")) {
        SCOPED_TRACE(k.name);
        // A new Core for each case, so that no file, copy, answer or undo step carries over from
        // the one before.
        Core w;
        runLifecycle(w, k);
    }
}

// Copies in a store that open tabs share: the tab's own after a reload first, then those of
// tabs gone, newest first; one of a tab still open never.
TEST(Lifecycle, ATabIsOfferedItsOwnCopyAndThoseOfTabsGoneNeverAnOpenTabs) {
    struct TCase {
        const char* name;
        std::vector<TSharedCopy> copies;
        std::set<std::string> alive;
        std::vector<std::string> offered;
    };
    // The tab asking is "a" throughout. In the second case "b" is newer, 9 against 5, but its tab
    // is alive, so only "a" is offered; in the third "a" comes first although 1 is older than 9.
    const std::vector<TCase> cases = {
        {"nothing kept", {}, {}, {}},
        {"a reload beside an open tab", {{"b", 9}, {"a", 5}}, {"b"}, {"a"}},
        {"own first, even when older", {{"c", 9}, {"a", 1}}, {}, {"a", "c"}},
        {"a closed tab's, not the open one's", {{"b", 3}, {"c", 4}}, {"c"}, {"b"}},
        {"no tab open: all, the newest first", {{"b", 3}, {"c", 7}, {"", 0}}, {}, {"c", "b", ""}},
        {"every other tab open", {{"b", 3}, {"c", 7}}, {"b", "c"}, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(copiesToOffer(c.copies, "a", c.alive), c.offered);
    }
}

// The student believes the lesson kept: a store that keeps nothing is told at the first
// change, once, and tried again at every change.
TEST(Lifecycle, AStoreThatKeepsNothingIsToldOnce) {
    Core w;
    RefusingStore refusing;
    std::vector<std::string> told;
    w.keeper->problemChanged = [&](const std::string& text) { told.push_back(text); };
    // Flushes at once where a front-end would wait for its timer, so each change tries the
    // refusing store before the next line runs.
    w.keeper->schedule = [&] { w.keeper->flush(); };
    w.keeper->start(refusing);
    w.open("mapa.png", "m, 50000\r\nd, 100\r\n");
    w.setStudent("Jana");
    w.setStudent("Jana Nováková");
    // Both name changes meet the same refusal, yet the text is reported a single time; problem()
    // goes on holding it afterwards.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], "Záložní kopie rozpracované práce nelze ukládat: " + TRecoveryKeeper::storageRefused());
    EXPECT_EQ(w.keeper->problem(), told[0]);
}

// A map opened with the start and target it comes with (an assignment's) holds them as
// opened: nothing to take back, nothing unsaved, and a save question only once edited.
TEST(Lifecycle, AMapOpensWithItsRouteAsOpenedNotAsAnEdit) {
    Core w;
    // Criteria and route are handed over as text, so nothing has to be in the scratch folder.
    w.project->openMap(300, 200, "zadani.png", std::string("m, 50000\r\nd, 100\r\n"), "zadani.mpo",
                       "S, 10, 20\r\nF, 250, 150\r\n");
    const TTrasa& route = *w.session->state().DBCESTA;
    EXPECT_EQ(route.GETSTARTPOINT(), (TPoint{10, 20}));
    EXPECT_EQ(route.GETFINISHPOINT(), (TPoint{250, 150}));
    EXPECT_FALSE(w.session->canUndo());
    EXPECT_FALSE(w.session->unsaved());
    w.setStudent("Jana Nováková");
    EXPECT_TRUE(w.session->unsaved());
    // One step back reaches the state as opened, which counts as saved, and the start point is
    // still there because it was never a step of its own.
    w.session->undo();
    EXPECT_FALSE(w.session->unsaved());
    EXPECT_EQ(w.session->state().DBCESTA->GETSTARTPOINT(), (TPoint{10, 20}));
}

}  // namespace
}  // namespace korvalin
