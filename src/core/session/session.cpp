/*
 * Carries out each edit on the one TState behind the session, tells the observers and records the
 * edit as a step that can be undone and redone. An editing method changes the model first and
 * compares it with what was there before; only a real difference is told and pushed, so a refused
 * edit leaves no step. Undo and redo move index_ through history_ and run the step there, which
 * writes to the model directly and tells through the same functions. Opening a map empties the
 * history and refills the model from file lines. Unsaved work is judged by comparing the lines the
 * files would hold with those remembered, not by the place in the history.
 */
#include "session.h"

#include "core/session/project.h"

#include "core/files/kriteria.h"
#include "core/files/textsoubor.h"
#include "core/files/trasasoubor.h"
#include "core/model/kalibrace.h"
#include "core/model/state.h"
#include "core/model/trasastav.h"
#include "core/report/porovnani.h"
#include "core/report/prezentace.h"
#include "core/search/hledani.h"

#include "core/files/textsoubor.h"

#include <array>
#include <filesystem>
#include <stdexcept>

namespace korvalin {

// One step of the history. It is recorded after the edit has been done; apply does it
// again (redo), takeBack restores the model it found (undo). Each tells what it changed.
class TSession::TEdit {
public:
    explicit TEdit(std::string name) : name(std::move(name)) {}
    virtual ~TEdit() = default;
    virtual void apply(TSession& s) = 0;
    virtual void takeBack(TSession& s) = 0;
    // Takes the next edit into this one; false when the two stay separate steps.
    virtual bool absorb(const TEdit&) { return false; }

    // Shown through undoName and redoName. When a step absorbs the next one, its own name stays.
    const std::string name;

protected:
    // The access TEdit has as a class nested in TSession is not inherited by the classes derived
    // from it, so these helpers pass it on to the steps below.
    static TState& state(TSession& s) { return *s.state_; }
    static void criteriaChanged(TSession& s, TKriterium k, int position) { s.criteriaChanged(k, position); }
    static void routeChanged(TSession& s) { s.routeChanged(); }
    static void calibrationChanged(TSession& s) { s.calibrationChanged(); }
    static void pricesChanged(TSession& s) { s.pricesChanged(); }
    static void scenariosChanged(TSession& s) { s.scenariosChanged(); }
};

namespace {

using TEdit = TSession::TEdit;

std::string editName(TKriterium kind, bool adding) {
    return std::string(adding ? "přidání " : "smazání ") + druh(kind).genitive;
}

// What storing a criterion can change in the three registries.
struct TRegistryWeights {
    // In the order MESTA, POLZONY, EKNZONY; the constructor and restore must agree on it.
    std::array<TObjects::TWeights, 3> w;
    explicit TRegistryWeights(const TState& s) : w{s.MESTA.weights(), s.POLZONY.weights(), s.EKNZONY.weights()} {}
    void restore(TState& s) const {
        s.MESTA.restoreWeights(w[0]);
        s.POLZONY.restoreWeights(w[1]);
        s.EKNZONY.restoreWeights(w[2]);
    }
};

// Holds the record as the stack stored it, not as the caller gave it, and the registries' weights
// from before the addition. Redo can then put back the same record and undo the same weights.
class TAddCriterion : public TEdit {
public:
    TAddCriterion(TKriterium kind, TRecord record, TRegistryWeights before)
        : TEdit(editName(kind, true)), kind_(kind), record_(std::move(record)), before_(std::move(before)) {}
    void apply(TSession& s) override {
        TZasobnik& z = *state(s).stack(kind_);
        z.OBNOVRECORD(record_);
        criteriaChanged(s, kind_, z.GETSIZE());
    }
    void takeBack(TSession& s) override {
        TZasobnik& z = *state(s).stack(kind_);
        // The added record is the last one again by now, because every later step has been taken
        // back before this one.
        z.DELRECORD(z.GETSIZE());
        before_.restore(state(s));
        // After the deletion this is the position of the new last record, 0 when the stack is
        // empty; apply tells the position of the added one.
        criteriaChanged(s, kind_, z.GETSIZE());
    }

private:
    TKriterium kind_;
    TRecord record_;
    TRegistryWeights before_;
};

// Keeps the record's code beside the record, so that undo inserts it at its old position under the
// code it had. Positions count from 1, as the last one is GETSIZE().
class TDeleteCriterion : public TEdit {
public:
    TDeleteCriterion(TKriterium kind, int index, TRecord record, int kod)
        : TEdit(editName(kind, false)), kind_(kind), index_(index), record_(std::move(record)), kod_(kod) {}
    void apply(TSession& s) override {
        state(s).stack(kind_)->DELRECORD(index_);
        criteriaChanged(s, kind_, index_);
    }
    void takeBack(TSession& s) override {
        state(s).stack(kind_)->VLOZRECORD(index_, record_, kod_);
        criteriaChanged(s, kind_, index_);
    }

private:
    TKriterium kind_;
    int index_;
    TRecord record_;
    int kod_;
};

// Adding (or deleting) the route's last segment; the other direction puts it back.
class TSegmentEdit : public TEdit {
public:
    TSegmentEdit(bool adding, TPosledniUsek segment)
        : TEdit(adding ? "přidání úseku trasy" : "smazání úseku trasy"), adding_(adding),
          segment_(std::move(segment)) {}
    void apply(TSession& s) override { adding_ ? append(s) : remove(s); }
    void takeBack(TSession& s) override { adding_ ? remove(s) : append(s); }

private:
    void append(TSession& s) {
        vratUsek(state(s), segment_);
        routeChanged(s);
    }
    void remove(TSession& s) {
        TTrasa& route = *state(s).DBCESTA;
        // Segments count from 1, so the size is also the number of the last one.
        route.DELUSEK(route.GETSIZE());
        routeChanged(s);
    }
    bool adding_;
    TPosledniUsek segment_;
};

// Keeps the whole route before and after, since a change such as loading a file can replace any
// part of it. Both directions are then the same operation with a different state.
class TRouteEdit : public TEdit {
public:
    TRouteEdit(const char* name, TTrasaStav before, TTrasaStav after)
        : TEdit(name), before_(std::move(before)), after_(std::move(after)) {}
    void apply(TSession& s) override {
        obnovTrasu(state(s), after_);
        routeChanged(s);
    }
    void takeBack(TSession& s) override {
        obnovTrasu(state(s), before_);
        routeChanged(s);
    }

private:
    TTrasaStav before_, after_;
};

// The text of a calibration field and the profile's value made of it.
struct TCalibrationValue {
    // The two are kept together because they can disagree: a number too large for the profile
    // stays in the field while the value remains the previous one. Undo has to bring back both.
    std::string text;
    int32_t value = 0;
    friend bool operator==(const TCalibrationValue&, const TCalibrationValue&) = default;
};

class TCalibrationEdit : public TEdit {
public:
    TCalibrationEdit(bool scale, TCalibrationValue before, TCalibrationValue after)
        : TEdit(scale ? "úprava měřítka mapy" : "úprava rozlišení mapy"), scale_(scale),
          before_(std::move(before)), after_(std::move(after)) {}
    void apply(TSession& s) override { put(s, after_); }
    void takeBack(TSession& s) override { put(s, before_); }
    // Merges successive edits of the same field, as when digits are typed. With a field going from
    // empty to 2, 25 and 250, the first step keeps its empty before_ and its after_ ends as 250,
    // so one undo empties the field. An edit of the other field, or of another kind, stays
    // separate.
    bool absorb(const TEdit& next) override {
        const auto* c = dynamic_cast<const TCalibrationEdit*>(&next);
        if (!c || c->scale_ != scale_) return false;
        after_ = c->after_;
        return true;
    }

private:
    void put(TSession& s, const TCalibrationValue& v) {
        TState& st = state(s);
        (scale_ ? st.EMerText : st.EDpiText) = v.text;
        // Writes the value straight into the profile without parsing the text again, so a pair
        // whose text was refused comes back exactly as it was. The profile must exist; calibrate
        // records no step without one.
        st.MPROF.get()->*(scale_ ? &TProfil::MERITKO : &TProfil::DPI) = v.value;
        calibrationChanged(s);
    }
    bool scale_;
    TCalibrationValue before_, after_;
};

// Holds two complete price lists, so changing several prices at once is one step.
class TPricesEdit : public TEdit {
public:
    TPricesEdit(TCenik before, TCenik after) : TEdit("úprava ceníku"), before_(before), after_(after) {}
    void apply(TSession& s) override { put(s, after_); }
    void takeBack(TSession& s) override { put(s, before_); }

private:
    void put(TSession& s, const TCenik& c) {
        nastavCenik(*state(s).MPROF, c);
        pricesChanged(s);
    }
    TCenik before_, after_;
};

// Replaces the whole list of scenarios in either direction, so adding, renaming, reordering and
// deleting need no steps of their own.
class TScenariosEdit : public TEdit {
public:
    TScenariosEdit(std::vector<TScenar> before, std::vector<TScenar> after)
        : TEdit("úprava scénářů"), before_(std::move(before)), after_(std::move(after)) {}
    void apply(TSession& s) override { put(s, after_); }
    void takeBack(TSession& s) override { put(s, before_); }

private:
    void put(TSession& s, const std::vector<TScenar>& v) {
        state(s).MPROF->SCENARE = v;
        scenariosChanged(s);
    }
    std::vector<TScenar> before_, after_;
};

}  // namespace

TSession::TSession(TNotifier& notifier) : state_(std::make_unique<TState>(notifier)) {}

TSession::~TSession() = default;

TNotifier& TSession::notifier() { return state_->notifier; }

// ---- observers ----

int TSession::subscribe(TSessionObserver observer) {
    // Numbers only go up, so an id kept after unsubscribe does not come to mean another observer.
    observers_.emplace_back(nextObserver_, std::move(observer));
    return nextObserver_++;
}

void TSession::unsubscribe(int id) {
    // An unknown id, or one already removed, changes nothing.
    std::erase_if(observers_, [id](const auto& o) { return o.first == id; });
}

// A copy: an observer may subscribe or unsubscribe while it is told.
void TSession::tell(const std::function<void(const TSessionObserver&)>& call) {
    // The round goes by the list as it was at its start: an observer removed meanwhile is still
    // called this once, and one added meanwhile waits for the next change.
    const auto observers = observers_;
    for (const auto& [id, o] : observers) call(o);
}

// An observer may fill only the callbacks it needs; calling an empty std::function would throw,
// hence the test.
void TSession::tell(std::function<void()> TSessionObserver::*which) {
    tell([which](const TSessionObserver& o) {
        if (o.*which) (o.*which)();
    });
}

void TSession::criteriaChanged(TKriterium kind, int position) {
    tell([&](const TSessionObserver& o) {
        if (o.criteriaChanged) o.criteriaChanged(kind, position);
    });
}

void TSession::routeChanged() { tell(&TSessionObserver::routeChanged); }

void TSession::calibrationChanged() { tell(&TSessionObserver::calibrationChanged); }

void TSession::pricesChanged() { tell(&TSessionObserver::pricesChanged); }

void TSession::scenariosChanged() { tell(&TSessionObserver::scenariosChanged); }

void TSession::historyChanged() { tell(&TSessionObserver::historyChanged); }

void TSession::drawingChanged() { tell(&TSessionObserver::drawingChanged); }

void TSession::versionsChanged() { tell(&TSessionObserver::versionsChanged); }

void TSession::foundChanged() { tell(&TSessionObserver::foundChanged); }

// ---- the project ----

void TSession::startProject(int width, int height) {
    // Checked before anything is touched, so a refused size leaves the previous project whole. A
    // side of exactly MAXI is still accepted.
    if (width < 0 || height < 0 || width > MAXI || height > MAXI)
        throw std::invalid_argument("map picture larger than the program takes");
    TState& s = *state_;
    // The old price map goes first so that two full-size maps never coexist.
    s.CENOVAMAPA.reset();
    // Should the allocation throw, CENOVAMAPA stays null and hasMap() answers false.
    s.CENOVAMAPA = std::make_unique<TCenovaMapa>(width, height, s.MESTA);
    // A new map starts its own numbering of cities and zones.
    s.MESTA.CLEAR();
    s.POLZONY.CLEAR();
    s.EKNZONY.CLEAR();
    // The old steps belong to the stacks the new ones replace.
    history_.clear();
    // clean_ still points into the old history here; callers run markSaved before any edit can be
    // pushed.
    index_ = 0;
    // Versions and the route found were routes over the old map's criteria.
    for (auto& v : versions_) v.reset();
    // Observers are not told about the emptied versions and found route separately; they learn of
    // it from mapOpened, which the callers send through opened().
    found_.reset();
    foundRoute_.reset();
}

// Cleans both fields and hands them to the profile. An empty field is skipped here, because
// applyCalibration would turn it into 0 and overwrite the value the profile already has.
void TSession::takeCalibration() {
    TState& s = *state_;
    s.EMerText = KONTROLACISLA(s.EMerText);
    s.EDpiText = KONTROLACISLA(s.EDpiText);
    if (!s.EMerText.empty()) applyCalibration(TCalibration::Scale);
    if (!s.EDpiText.empty()) applyCalibration(TCalibration::Dpi);
}

// The new map is told before its history. markSaved has already sent one historyChanged by then,
// so an observer of the history can be called before it hears of the map.
void TSession::opened() {
    tell(&TSessionObserver::mapOpened);
    historyChanged();
}

// Opens the map with the project lying beside it, named by GETFILENAME of the picture's path plus
// ".mpo". True means that criteria lines were read, false that the project started empty.
bool TSession::openMap(int width, int height, const std::string& mapPath, int* refused) {
    const std::string name = GETFILENAME(mapPath) + ".mpo";
    // With an error code exists() does not throw; a path that cannot be examined counts as having
    // no project file.
    std::error_code ec;
    if (!std::filesystem::exists(name, ec)) return openMap(width, height, nullptr, name, refused);
    std::vector<std::string> lines;
    try {
        // Read before the session is touched, so the lines are complete before the old project
        // goes.
        lines = readProjectLines(name);
    } catch (...) {
        // A file that cannot be read at all: a new empty project all the same.
        openMap(width, height, nullptr, name, refused);
        // The caller gets the exception although a map is now open and usable; it must not take
        // the throw for a session without a project.
        throw;
    }
    return openMap(width, height, &lines, name, refused);
}

// The order matters: empty registries, new stacks and route, then criteria, calibration and
// finally the route, which is priced by what came before it. If reading throws, what was taken so
// far stays, counts as saved and is told to the observers before the exception goes on. Lines that
// were only refused do not throw; their number goes to refused.
bool TSession::openMap(int width, int height, const std::vector<std::string>* criteriaLines,
                       const std::string& fileName, int* refused, const std::vector<std::string>* routeLines) {
    startProject(width, height);
    TState& s = *state_;
    s.createStacks();
    s.DBCESTA = std::make_unique<TTrasa>(s);  // the old route keeps its marks
    if (refused) *refused = 0;
    try {
        if (criteriaLines) {
            // Written to refused only when the reading finished; after an exception the caller
            // sees 0.
            const int n = readCriteriaLines(s, *criteriaLines, fileName);
            if (refused) *refused = n;
        }
    } catch (...) {
        markSaved();  // what could be read; only later edits are unsaved
        opened();
        throw;
    }
    // A file's texts, or (a map alone) those the fields show: the profile prices by them.
    takeCalibration();
    try {
        if (routeLines) readRouteLines(s, *routeLines, "");
    } catch (...) {
        markSaved();
        opened();
        throw;
    }
    markSaved();
    opened();
    return criteriaLines != nullptr;
}

// Builds the project from a copy's lines. Unlike openMap it has no file to be equal to, so what it
// reads must count as unsaved.
void TSession::restoreMap(int width, int height, const std::vector<std::string>& criteriaLines,
                          const std::vector<std::string>& routeLines) {
    startProject(width, height);
    TState& s = *state_;
    s.createStacks();
    s.DBCESTA = std::make_unique<TTrasa>(s);
    // Must come before the reading: the remembered lines are then those of an empty project, and
    // whatever is restored differs from them. Marked after it, the restored work would look saved
    // and could be closed without a question.
    markSaved();
    try {
        readCriteriaLines(s, criteriaLines, "");
        takeCalibration();
        readRouteLines(s, routeLines, "");
    } catch (...) {
        opened();
        throw;
    }
    opened();
}

// All three are needed: startProject makes the price map first and the stacks and route follow, so
// an opening that failed in between is not taken for a map.
bool TSession::hasMap() const { return state_->CENOVAMAPA && state_->DBREKY && state_->DBCESTA; }

// Criteria and calibration may change only while the route has no segments. Undo and redo need not
// ask, because going step by step brings the route back to the length it had when the edit was
// made.
bool TSession::criteriaOpen() const { return hasMap() && state_->DBCESTA->GETSIZE() == 0; }

// ---- criteria ----

bool TSession::addCriterion(TKriterium kind, const TRecord& r) {
    if (!criteriaOpen()) return false;
    TZasobnik& z = *state_->stack(kind);
    // Taken before SETRECORD, which may change the weights; afterwards the old ones could not be
    // told.
    const TRegistryWeights before(*state_);
    const int size = z.GETSIZE();
    const std::string popis = withoutControls(r.MPOPIS);
    // The shape of the kind decides which fields of the record are used; the others are ignored.
    switch (druh(kind).shape) {
        case TTvar::Kruh: z.SETRECORD(r.PBOD, r.MSTSTRED, r.MSTEKONOM, r.MSTPOL, popis); break;
        case TTvar::Cara: z.SETRECORD(r.PBOD, r.EBOD, r.HODNOTA, popis); break;
        case TTvar::Obdelnik: z.SETRECORD(r.PBOD, r.EBOD, r.GRIDSIZE, popis); break;
        case TTvar::HodnocenyObdelnik: z.SETRECORD(r.PBOD, r.EBOD, r.HODNOTA, r.GRIDSIZE, popis); break;
    }
    if (z.GETSIZE() == size) return false;  // refused, and told why
    criteriaChanged(kind, z.GETSIZE());
    // Read back from the stack, so that redo repeats what was really stored.
    push(std::make_unique<TAddCriterion>(kind, z.GETRECORT(z.GETSIZE()), before));
    return true;
}

bool TSession::deleteCriterion(TKriterium kind, int index) {
    if (!criteriaOpen()) return false;
    TZasobnik& z = *state_->stack(kind);
    const int size = z.GETSIZE();
    // The record and its code must be read before DELRECORD, as undo needs both. An unchanged size
    // afterwards means nothing was deleted, and no step is made.
    const TRecord record = z.GETRECORT(index);
    const int kod = z.GETKOD(index);
    z.DELRECORD(index);
    if (z.GETSIZE() == size) return false;
    criteriaChanged(kind, index);
    push(std::make_unique<TDeleteCriterion>(kind, index, record, kod));
    return true;
}

// ---- the route ----

bool TSession::addSegment(TPoint point, const std::string& popis) {
    if (!hasMap()) return false;
    TTrasa& route = *state_->DBCESTA;
    const int size = route.GETSIZE();
    route.SETCESTA(point, withoutControls(popis));
    if (route.GETSIZE() == size) return false;
    routeChanged();
    // The segment is read after it was added, with all that the route made of the point;
    // deleteSegment has to read it before it goes.
    push(std::make_unique<TSegmentEdit>(true, posledniUsek(*state_)));
    return true;
}

bool TSession::deleteSegment() {
    if (!hasMap()) return false;
    TTrasa& route = *state_->DBCESTA;
    const int size = route.GETSIZE();
    const TPosledniUsek last = posledniUsek(*state_);
    route.DELUSEK(size);
    if (route.GETSIZE() == size) return false;
    routeChanged();
    push(std::make_unique<TSegmentEdit>(false, last));
    return true;
}

// Runs any change of the route as one step: takes the state, lets change work, takes the state
// again and records both when they differ. A call made from inside another change only does its
// work and returns true, leaving the outer call to record everything together.
bool TSession::changeRoute(const char* name, const std::function<void()>& change) {
    if (!hasMap()) return false;
    if (changingRoute_) {
        change();
        return true;
    }
    TTrasaStav before = ulozTrasu(*state_);
    changingRoute_ = true;
    try {
        change();
    } catch (...) {
        // Without this, every later change would count as nested and never reach the history.
        changingRoute_ = false;
        throw;
    }
    changingRoute_ = false;
    TTrasaStav after = ulozTrasu(*state_);
    // The texts alone (a refused one, or the same point written anew) are no step.
    TTrasaStav textsOnly = before;
    // With the new texts copied into the old state, the comparison below sees only the rest of the
    // route. If just the wording of a point changed, both sides are equal and no step is made.
    textsOnly.startText = after.startText;
    textsOnly.cilText = after.cilText;
    if (after == textsOnly) return false;
    routeChanged();
    push(std::make_unique<TRouteEdit>(name, std::move(before), std::move(after)));
    return true;
}

bool TSession::setEnd(bool start, const std::string& text) {
    if (!hasMap()) {
        (start ? state_->EStartText : state_->ECilText) = text;  // for the map to come
        return false;
    }
    return changeRoute(start ? "nastavení počátečního bodu trasy" : "nastavení cílového bodu trasy", [&] {
        TState& s = *state_;
        TTrasa& route = *s.DBCESTA;
        (start ? s.EStartText : s.ECilText) = text;
        TPoint& point = start ? route.SPOINT : route.FPOINT;
        const TPoint kept = point;
        // A refusal is recognised by the count of messages: when it moved during the call, the
        // text was refused. Any message sent from inside SETSTARTPOINT or SETFINISHPOINT therefore
        // counts as a refusal.
        const int said = s.relay.said();
        if (start)
            route.SETSTARTPOINT(text);
        else
            route.SETFINISHPOINT(text);
        // A refused text (it was told) leaves the point as it was: nothing to undo or save.
        if (s.relay.said() != said) point = kept;
    });
}

bool TSession::setStart(const std::string& text) { return setEnd(true, text); }
bool TSession::setTarget(const std::string& text) { return setEnd(false, text); }

bool TSession::setStudent(const std::string& name) {
    // Pasted text may carry a NUL or a line end, which would leave the route file unreadable.
    return changeRoute("jméno studenta", [&] { state_->DBCESTA->STUDENT = withoutControls(name); });
}

bool TSession::loadRoute(const std::string& path, int* refused) {
    return changeRoute("nahrání trasy", [&] { loadRouteFile(*state_, path, refused); });
}

// With whole set, the lines are taken all or not at all. If 2 of 10 are refused, the previous
// route returns, refused gets 2 and the result is false; without whole the other 8 stay and make a
// step.
bool TSession::loadRouteLines(const std::vector<std::string>& lines, const std::string& fileName, bool whole,
                              int* refused) {
    if (!hasMap()) return false;
    const TTrasaStav before = ulozTrasu(*state_);
    int n = 0;
    bool taken = false;
    const bool changed = changeRoute("nahrání trasy", [&] {
        n = replaceRouteLines(*state_, lines, fileName);
        if (whole && n > 0) {
            // Put back inside the change: no step is recorded and nobody sees the other route.
            obnovTrasu(*state_, before);
            taken = true;
        }
    });
    if (refused) *refused = n;
    // changed alone is not enough: inside another change changeRoute returns true even when the
    // route was put back.
    return changed && !taken;
}

bool TSession::takeOverRoute(const TVysledekHledani& found) {
    return changeRoute("převzetí nejlevnější trasy", [&] {
        const std::string student = state_->DBCESTA->STUDENT;  // still the same student's route
        PREVEZMITRASU(*state_, found);
        state_->DBCESTA->STUDENT = student;
    });
}

// ---- calibration ----

void TSession::applyCalibration(TCalibration which) {
    // Turns the field's digits into the profile's value: empty gives 0, a number that does not fit
    // is told and leaves the value alone. It neither notifies observers nor records a step; that
    // is left to calibrate.
    TState& s = *state_;
    if (!s.MPROF) return;
    const bool scale = which == TCalibration::Scale;
    const std::string& digits = scale ? s.EMerText : s.EDpiText;
    int32_t& value = scale ? s.MPROF->MERITKO : s.MPROF->DPI;
    if (digits.empty()) {
        value = 0;
        return;
    }
    int32_t number = 0;
    if (!calibrationNumber(digits, number)) {
        s.notifier.message("Číslo " + digits + " v poli " + (scale ? "Měřítko mapy" : "DPI") +
                           " je příliš velké; platí dosavadní hodnota " + std::to_string(value) + ".");
        return;
    }
    value = number;
}

bool TSession::calibrate(TCalibration which, const std::string& text) {
    if (!hasMap()) {
        // No profile yet: the map's opening takes the digits.
        (which == TCalibration::Scale ? state_->EMerText : state_->EDpiText) = KONTROLACISLA(text);
        return false;
    }
    if (!criteriaOpen() || !state_->MPROF) return false;
    TState& s = *state_;
    const bool scale = which == TCalibration::Scale;
    std::string& field = scale ? s.EMerText : s.EDpiText;
    const int32_t& value = scale ? s.MPROF->MERITKO : s.MPROF->DPI;
    // field and value are references, so this copies them before the lines below change what they
    // refer to.
    const TCalibrationValue before{field, value};
    field = KONTROLACISLA(text);
    applyCalibration(which);
    const TCalibrationValue after{field, value};
    // The text counts too: a refused number leaves the value as it was, yet the changed field is
    // still a step that undo can take back.
    if (after == before) return false;
    calibrationChanged();
    push(std::make_unique<TCalibrationEdit>(scale, before, after));
    return true;
}

bool TSession::setScale(const std::string& text) { return calibrate(TCalibration::Scale, text); }
bool TSession::setDpi(const std::string& text) { return calibrate(TCalibration::Dpi, text); }

// ---- settings ----

void TSession::setFills(bool terrain, bool environment, bool economy, bool politics) {
    TProfil* p = state_->MPROF.get();
    if (!p) return;
    p->FULLTEREN = terrain;
    p->FULLENV = environment;
    p->FULLEKONOM = economy;
    p->FULLPOLITIKA = politics;
    drawingChanged();
}

// ---- work that leaves the project as it was ----

std::unique_ptr<const TTrasa> TSession::readVersion(const std::string& path) { return NACTIVERZI(*state_, path); }

std::vector<TOcenenaTrasa> TSession::priceRoutes(const std::vector<const TTrasa*>& routes) {
    return OCENTRASY(*state_, routes);
}

TPorovnaniTras TSession::compareRoutes(const std::vector<TVerzeKPorovnani>& versions, const TTrasa* found,
                                      const TPopisNalezene* popis, const std::string& sep) {
    return POROVNANITRAS(*state_, versions, found, popis, sep);
}

std::unique_ptr<THledani> TSession::borrowingSearch() {
    return std::make_unique<THledani>(*state_, THledani::TPujcitMapu{});
}

std::unique_ptr<const TTrasa> TSession::routeOf(const TVysledekHledani& found) {
    return TRASAVYSLEDKU(*state_, found);
}

// ---- beside the route ----

int TSession::addVersion(const std::string& path) {
    if (!hasMap()) return -1;
    // Takes the lowest free slot, and the others keep their numbers when one is emptied. The file
    // is read only once a slot is found. A refused version is told; a missing map or full slots
    // give -1 without a message.
    for (int slot = 0; slot < MAX_VERSIONS; ++slot) {
        if (versions_[size_t(slot)]) continue;
        auto route = readVersion(path);
        if (const std::string refusal = TProject::versionRefusal(*route, path); !refusal.empty()) {
            notifier().message(refusal);
            return -1;
        }
        versions_[size_t(slot)] = TVersion{path, std::move(route), true};
        versionsChanged();
        return slot;
    }
    return -1;
}

void TSession::removeVersion(int slot) {
    if (!version(slot)) return;
    versions_[size_t(slot)].reset();
    versionsChanged();
}

void TSession::showVersion(int slot, bool shown) {
    if (!version(slot) || versions_[size_t(slot)]->shown == shown) return;
    versions_[size_t(slot)]->shown = shown;
    versionsChanged();
}

// Answers null for a number out of range as well as for an empty slot, so callers need no check of
// their own. The pointer holds only until the slot is emptied or another map is opened.
const TVersion* TSession::version(int slot) const {
    if (slot < 0 || slot >= MAX_VERSIONS || !versions_[size_t(slot)]) return nullptr;
    return &*versions_[size_t(slot)];
}

void TSession::setFound(std::unique_ptr<const TVysledekHledani> found) {
    if (!found && !found_) return;
    // Built before found_ is replaced: if it throws, the previous result and its route both stay
    // and still belong together. Without a map the result is kept with no route.
    foundRoute_ = found && hasMap() ? routeOf(*found) : nullptr;
    found_ = std::move(found);
    foundChanged();
}

void TSession::showFound(bool shown) {
    if (foundShown_ == shown) return;
    foundShown_ = shown;
    // The choice is remembered even with nothing found, and applies to the next result.
    if (found_) foundChanged();
}

// ---- prices ----

bool TSession::setPrices(const TCenik& cenik) {
    if (!hasMap() || !state_->MPROF) return false;
    // All prices are checked before the first is set, so one bad price leaves the whole list as it
    // was.
    for (size_t i = 0; i < cenik.size(); ++i)
        if (const std::string why = duvodCeny(cenik[i]); !why.empty()) {
            state_->notifier.message(std::string("Cena ") + CENY()[i].nazev + " " + why + ".");
            return false;
        }
    const TCenik before = cenikProfilu(*state_->MPROF);
    nastavCenik(*state_->MPROF, cenik);
    // Read back from the profile, so that the comparison and the step hold what it really keeps
    // rather than what was asked for.
    const TCenik after = cenikProfilu(*state_->MPROF);
    if (after == before) return false;
    pricesChanged();
    push(std::make_unique<TPricesEdit>(before, after));
    return true;
}

bool TSession::setPrice(const std::string& jmeno, double value) {
    const TCena* cena = cenaJmenem(jmeno);
    if (!cena || !state_->MPROF) return false;
    TCenik c = cenikProfilu(*state_->MPROF);
    // The distance from the start of the CENY() table is the index into the price list: the third
    // entry gives 2. Both must keep the same order.
    c[size_t(cena - CENY().data())] = value;
    return setPrices(c);
}

bool TSession::setScenarios(const std::vector<TScenar>& scenare) {
    if (!hasMap() || !state_->MPROF) return false;
    auto refuse = [this](const std::string& why) {
        state_->notifier.message(why);
        return false;
    };
    // Every check comes before the change, so a refusal leaves the previous scenarios untouched.
    if (scenare.size() > MAXSCENARU)
        return refuse("Projekt má nejvýše " + std::to_string(MAXSCENARU) + " scénáře.");
    for (size_t k = 0; k < scenare.size(); ++k) {
        const TScenar& sc = scenare[k];
        // The test for an empty name must stay first, since front() and back() are not defined on
        // an empty string.
        if (sc.nazev.empty() || sc.nazev.find(',') != std::string::npos || sc.nazev.front() == ' ' ||
            sc.nazev.back() == ' ')
            return refuse("Jméno scénáře „" + sc.nazev + "“ nesmí být prázdné, obsahovat čárku ani začínat či končit mezerou.");
        // Compares only with earlier names, so each pair is tested once: for A, B, A the third is
        // refused against the first.
        for (size_t j = 0; j < k; ++j)
            if (scenare[j].nazev == sc.nazev) return refuse("Scénář „" + sc.nazev + "“ je zadán dvakrát.");
        for (size_t i = 0; i < sc.cenik.size(); ++i)
            if (const std::string why = duvodCeny(sc.cenik[i]); !why.empty())
                return refuse("Scénář „" + sc.nazev + "“: cena " + CENY()[i].nazev + " " + why + ".");
    }
    std::vector<TScenar> after = scenare;
    // Adding 0.0 turns a negative zero into a plain one and leaves other numbers alone. The two
    // compare equal, but would be written differently, as -0 and 0.
    for (TScenar& sc : after)
        for (double& v : sc.cenik) v += 0.0;
    if (after == state_->MPROF->SCENARE) return false;
    std::vector<TScenar> before = state_->MPROF->SCENARE;
    state_->MPROF->SCENARE = after;
    scenariosChanged();
    push(std::make_unique<TScenariosEdit>(std::move(before), std::move(after)));
    return true;
}

// ---- history ----

void TSession::push(std::unique_ptr<TEdit> edit) {
    // A new edit drops the steps waiting for redo. With 5 steps and 2 undone, index_ is 3 and the
    // last two go; if the project was saved at 5, that state is lost and clean_ becomes -1.
    history_.resize(size_t(index_));
    if (clean_ > index_) clean_ = -1;  // the saved state can no longer be reached
    // The saved state stays a step of its own, so that undo can come back to it.
    if (index_ > 0 && clean_ != index_ && history_.back()->absorb(*edit)) {
        historyChanged();
        return;
    }
    history_.push_back(std::move(edit));
    ++index_;
    historyChanged();
}

// index_ counts the steps that are done: those before it can be undone, and the one at it is the
// next to redo.
bool TSession::canUndo() const { return index_ > 0; }
bool TSession::canRedo() const { return index_ < int(history_.size()); }
std::string TSession::undoName() const { return canUndo() ? history_[size_t(index_ - 1)]->name : std::string(); }
std::string TSession::redoName() const { return canRedo() ? history_[size_t(index_)]->name : std::string(); }
int TSession::historySize() const { return int(history_.size()); }
int TSession::historyIndex() const { return index_; }

void TSession::undo() {
    if (!canUndo()) return;
    // Lowered first, so observers told from inside takeBack already see the new position. In redo
    // it moves only after apply, so there they see the old one until historyChanged.
    --index_;
    history_[size_t(index_)]->takeBack(*this);
    historyChanged();
}

void TSession::redo() {
    if (!canRedo()) return;
    history_[size_t(index_)]->apply(*this);
    ++index_;
    historyChanged();
}

void TSession::markSaved() {
    // Used only by push, to keep a later edit from merging into the saved step; unsaved() does not
    // look at it.
    clean_ = index_;
    savedCriteria_ = criteriaLines();
    savedRoute_ = routeLines();
    historyChanged();
}

void TSession::markCriteriaSaved() {
    // Only the criteria's side: unsaved() goes on answering true while the route differs from its
    // own file.
    savedCriteria_ = criteriaLines();
    historyChanged();
}

void TSession::markRouteSaved() {
    savedRoute_ = routeLines();
    historyChanged();
}

void TSession::forgetSaved(bool criteria) {
    (criteria ? savedCriteria_ : savedRoute_).clear();  // no file holds no lines at all
    historyChanged();
}

// Empty until there are both a price map and stacks, since the lines are made from them.
std::vector<std::string> TSession::criteriaLines() const {
    return state_->CENOVAMAPA && state_->DBREKY ? criteriaFileLines(*state_) : std::vector<std::string>{};
}

std::vector<std::string> TSession::routeLines() const {
    return state_->DBCESTA ? routeFileLines(*state_) : std::vector<std::string>{};
}

bool TSession::unsaved() const {
    if (!state_->CENOVAMAPA || !state_->DBREKY) return false;  // no project yet
    // Both texts are made anew at each call, so the answer follows the content: an edit undone, or
    // reversed by hand, counts as saved again. The price is the work of writing out the project,
    // so it does not belong in a tight loop.
    return criteriaLines() != savedCriteria_ || routeLines() != savedRoute_;
}

// ---- gestures ----

TCESTAREC TSession::priceSegment(TPoint from, TPoint to) {
    // Only asks the price; the route and the history stay as they are. Without a map the result is
    // an empty record.
    if (!hasMap()) return {};
    return state_->DBCESTA->GETUSEKCENA(from, to);
}

std::optional<double> TSession::cityValueAt(TPoint p) const {
    const TState& s = *state_;
    if (!s.CENOVAMAPA || !s.MPROF) return std::nullopt;
    // Both edges belong to the map: with HROZMER 800, X may be 0 to 800.
    if (p.X < 0 || p.X > s.CENOVAMAPA->HROZMER || p.Y < 0 || p.Y > s.CENOVAMAPA->VROZMER) return std::nullopt;
    // Cities count from 1, so 0 means none here; a number above the count is not looked up either.
    const int n = s.CENOVAMAPA->GET(p.X, p.Y).CITY;
    if (n <= 0 || n > s.MESTA.count()) return std::nullopt;
    // Multiplied as double: 1000 PERSONS at a rate of 2.5 give 2500.
    return double(s.MESTA.OBJ(n).PERSONS) * s.MPROF->CENACITYEKONOM;
}

}  // namespace korvalin
