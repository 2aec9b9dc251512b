/*
 * Keeps the undo history of criteria and route edits and tells whether the project differs from
 * its files. An edit is first carried out on the model, and an entry is pushed only when the size
 * of the stack or route, or the route's snapshot, shows that it took effect. The entry holds
 * copies of what it needs to go both ways, and after an undo or redo it calls showCriteria or
 * showRoute to bring the views along. Several entries work on the last record or segment, so they
 * rely on being undone in reverse order. Unsaved work is judged separately, by comparing file
 * lines.
 */
#include "ui/edits/edithistory.h"

#include "core/files/kriteria.h"
#include "core/files/trasasoubor.h"
#include "core/model/state.h"
#include "core/model/trasastav.h"
#include "ui/route/routeeditor.h"
#include "ui/summary/summarypanel.h"
#include "ui/widgets/controls.h"
#include "ui/workspace/eventbrowser.h"
#include "ui/workspace/mapview.h"

#include <QSignalBlocker>
#include <QUndoCommand>

#include <algorithm>
#include <array>

namespace korvalin {

namespace {

// QUndoStack::push runs redo(); the edit itself has already been done by then.
class TEdit : public QUndoCommand {
public:
    TEdit(TEditHistory& history, const QString& name) : QUndoCommand(name), h_(history) {}
    void redo() final {
        // The first redo comes from push and is swallowed without a signal, which is why the
        // methods below emit changed() themselves. push finds done_ true and clears it; undo then
        // runs takeBack, and the next redo runs apply.
        if (done_) {
            done_ = false;
            return;
        }
        apply();
        emit h_.changed();
    }
    void undo() final {
        takeBack();
        emit h_.changed();
    }

protected:
    virtual void apply() = 0;
    virtual void takeBack() = 0;
    TEditHistory& h_;

private:
    bool done_ = true;
};

// The weights of the three registries as they stood before a criterion was added. The constructor
// and restore use the same order in w and must change together.
struct TRegistryWeights {
    std::array<TObjects::TWeights, 3> w;
    explicit TRegistryWeights(const TState& s) : w{s.MESTA.weights(), s.POLZONY.weights(), s.EKNZONY.weights()} {}
    void restore(TState& s) const {
        s.MESTA.restoreWeights(w[0]);
        s.POLZONY.restoreWeights(w[1]);
        s.EKNZONY.restoreWeights(w[2]);
    }
};

class TAddCriterion : public TEdit {
public:
    // Built after the record was stored, since it reads it from the top of the stack; records
    // count from 1, so GETSIZE() is the last one's index. The weights must come from before the
    // storing.
    TAddCriterion(TEditHistory& h, const TZasobnik& stack, TRegistryWeights before)
        : TEdit(h, criterionEditName(stack.MTYPE, true)), kind_(stack.MTYPE),
          record_(stack.GETRECORT(stack.GETSIZE())), before_(std::move(before)) {}

protected:
    void apply() override {
        TZasobnik& z = *h_.state().stack(kind_);
        z.OBNOVRECORD(record_);
        h_.showCriteria(z, z.GETSIZE());
    }
    void takeBack() override {
        TZasobnik& z = *h_.state().stack(kind_);
        z.DELRECORD(z.GETSIZE());
        // After the deletion, so that the weights end as they were noted, whatever DELRECORD did
        // to them.
        before_.restore(h_.state());
        h_.showCriteria(z, z.GETSIZE());
    }

private:
    // The kind is kept rather than the stack's address, and the stack is looked up in the state at
    // every undo and redo.
    std::string kind_;
    TRecord record_;
    TRegistryWeights before_;
};

class TDeleteCriterion : public TEdit {
public:
    TDeleteCriterion(TEditHistory& h, const TZasobnik& stack, int index, TRecord record, int kod)
        : TEdit(h, criterionEditName(stack.MTYPE, false)), kind_(stack.MTYPE), index_(index),
          record_(std::move(record)), kod_(kod) {}

protected:
    void apply() override {
        TZasobnik& z = *h_.state().stack(kind_);
        z.DELRECORD(index_);
        // The index now belongs to the record that followed, or lies one past the end, which
        // showCriteria clamps.
        h_.showCriteria(z, index_);
    }
    void takeBack() override {
        TZasobnik& z = *h_.state().stack(kind_);
        // Back at its old index with its old code, so entries further down the history still find
        // the records where they expect them.
        z.VLOZRECORD(index_, record_, kod_);
        h_.showCriteria(z, index_);
    }

private:
    std::string kind_;
    int index_;
    TRecord record_;
    int kod_;
};

// Adding (or deleting) the route's last segment; the other direction puts it back.
class TSegmentEdit : public TEdit {
public:
    TSegmentEdit(TEditHistory& h, bool adding, TPosledniUsek segment)
        : TEdit(h, adding ? QStringLiteral("přidání úseku trasy") : QStringLiteral("smazání úseku trasy")),
          adding_(adding), segment_(std::move(segment)) {}

protected:
    void apply() override { adding_ ? append() : remove(); }
    void takeBack() override { adding_ ? remove() : append(); }

private:
    void append() {
        vratUsek(h_.state(), segment_);
        h_.showRoute();
    }
    void remove() {
        if (h_.state().DBCESTA) h_.state().DBCESTA->DELUSEK(h_.state().DBCESTA->GETSIZE());
        h_.showRoute();
    }
    bool adding_;
    TPosledniUsek segment_;
};

// Holds the whole route from before and after, so it needs to know nothing of what the change did.
class TRouteChange : public TEdit {
public:
    TRouteChange(TEditHistory& h, const QString& name, TTrasaStav before, TTrasaStav after)
        : TEdit(h, name), before_(std::move(before)), after_(std::move(after)) {}

protected:
    void apply() override {
        obnovTrasu(h_.state(), after_);
        h_.showRoute();
    }
    void takeBack() override {
        obnovTrasu(h_.state(), before_);
        h_.showRoute();
    }

private:
    TTrasaStav before_, after_;
};

}  // namespace

QString criterionEditName(const std::string& kind, bool adding) {
    static const std::array<std::pair<const char*, const char*>, 6> names{{
        {"City", "města"},
        {"Reky", "území řek"},
        {"Teren", "terénní překážky"},
        {"Enviro", "environmentální překážky"},
        {"Ekonom", "zóny ekonomického potenciálu"},
        {"Politika", "zóny politických překážek"},
    }};
    // Stands when the kind is not in the table. The names are genitives because they follow a
    // noun: Reky with adding false gives "smazání území řek".
    QString what = QStringLiteral("kritéria");
    for (const auto& [k, genitive] : names)
        if (kind == k) what = QString::fromUtf8(genitive);
    return (adding ? QStringLiteral("přidání ") : QStringLiteral("smazání ")) + what;
}

TEditHistory::TEditHistory(TState& state, TControls& controls, TEventBrowser& browser, TRouteEditor& editor,
                           TSummaryPanel& summary, QObject* parent)
    : QObject(parent), state_(state), c_(controls), browser_(browser), editor_(editor), summary_(summary) {}

// The stack's destructor clears it and reports cleanChanged; whoever listens would ask
// unsaved() of a history whose members are already gone.
TEditHistory::~TEditHistory() { stack_.disconnect(); }

void TEditHistory::addCriterion(TZasobnik& stack, const std::function<void()>& store) {
    // Taken before store runs, so that an undo can return to the weights from before the record.
    const TRegistryWeights before(state_);
    const int size = stack.GETSIZE();
    store();
    if (stack.GETSIZE() == size) return;  // refused
    stack_.push(new TAddCriterion(*this, stack, before));
    emit changed();
}

void TEditHistory::deleteCriterion(TZasobnik& stack, int index) {
    const int size = stack.GETSIZE();
    // Record and code are copied while they still exist; after DELRECORD the index names another
    // record or none.
    const TRecord record = stack.GETRECORT(index);
    const int kod = stack.GETKOD(index);
    stack.DELRECORD(index);
    if (stack.GETSIZE() == size) return;
    stack_.push(new TDeleteCriterion(*this, stack, index, record, kod));
    emit changed();
}

void TEditHistory::addSegment(TPoint point, const std::string& popis) {
    if (!state_.DBCESTA) return;
    TTrasa& route = *state_.DBCESTA;
    const int size = route.GETSIZE();
    route.SETCESTA(point, popis);
    if (route.GETSIZE() == size) return;
    // The segment is read after the route grew, so it is the new one; deleteSegment reads it
    // before the deletion for the same reason.
    stack_.push(new TSegmentEdit(*this, true, posledniUsek(state_)));
    emit changed();
}

void TEditHistory::deleteSegment(int k) {
    if (!state_.DBCESTA) return;
    TTrasa& route = *state_.DBCESTA;
    const int size = route.GETSIZE();
    const TPosledniUsek last = posledniUsek(state_);
    // The entry undoes and redoes at the route's end, so k has to be its last segment.
    route.DELUSEK(k);
    if (route.GETSIZE() == size) return;
    stack_.push(new TSegmentEdit(*this, false, last));
    emit changed();
}

void TEditHistory::changeRoute(const QString& name, const std::function<void()>& change) {
    // Already inside a change: the inner one is run plainly and falls within the outer snapshots,
    // giving one undo step instead of two.
    if (changingRoute_) {
        change();
        return;
    }
    TTrasaStav before = ulozTrasu(state_);
    changingRoute_ = true;
    try {
        change();
    } catch (...) {
        // Without this the flag would stay set after an exception, and later route changes would
        // run as inner ones, unrecorded. The failed change itself gets no entry.
        changingRoute_ = false;
        throw;
    }
    changingRoute_ = false;
    TTrasaStav after = ulozTrasu(state_);
    // The texts alone (a refused one, or the same point written anew) are no edit.
    TTrasaStav textsOnly = before;
    // This is the old route with the new texts put in: if it equals the new route, nothing but the
    // texts differed and no entry is pushed.
    textsOnly.startText = after.startText;
    textsOnly.cilText = after.cilText;
    if (after == textsOnly) return;
    stack_.push(new TRouteChange(*this, name, std::move(before), std::move(after)));
    emit changed();
}

void TEditHistory::markSaved() {
    stack_.setClean();
    markCriteriaSaved();
    markRouteSaved();
}

void TEditHistory::markCriteriaSaved() {
    // Without a map and a river stack an empty list is noted; unsaved() answers false in that
    // state before it compares anything.
    savedCriteria_ = state_.CENOVAMAPA && state_.DBREKY ? criteriaFileLines(state_) : std::vector<std::string>{};
}

void TEditHistory::markRouteSaved() {
    savedRoute_ = state_.DBCESTA ? routeFileLines(state_) : std::vector<std::string>{};
}

// By content, not by the stack's clean index: a loaded route is a step of the history
// that can be taken back, yet it is what its file holds.
bool TEditHistory::unsaved() const {
    if (!state_.CENOVAMAPA || !state_.DBREKY) return false;  // no project yet
    // A missing route counts as an empty list, as in markRouteSaved, so having no route both then
    // and now is no difference. Undoing an edit back to the noted lines makes this false again.
    return criteriaFileLines(state_) != savedCriteria_ ||
           (state_.DBCESTA ? routeFileLines(state_) : std::vector<std::string>{}) != savedRoute_;
}

void TEditHistory::clear() {
    stack_.clear();
    stack_.setClean();
}

// The view shows the edited list as it was around the edit: the kind's stack with the
// record concerned selected, or the route view on the route tab.
void TEditHistory::showCriteria(TZasobnik& stack, int position) {
    c_.ScrollBox1->clearOverlay();
    state_.POINTSTART();
    // On the route tab the route is set in the browser again, and neither the radio buttons nor
    // the position are touched.
    if (c_.PageControl1->currentIndex() == 1) {
        if (state_.DBCESTA) browser_.NASTAVUDALOSTI(*state_.DBCESTA, true);
        return;
    }
    const std::array<std::pair<QRadioButton*, const char*>, 6> kinds{{
        {c_.RBCity, "City"}, {c_.RBReky, "Reky"}, {c_.RBTeren, "Teren"},
        {c_.RBEnviro, "Enviro"}, {c_.RBEkonom, "Ekonom"}, {c_.RBPolitika, "Politika"},
    }};
    // Checking the button runs whatever is connected to its toggled signal, so this comes before
    // the scroll bar is set; otherwise those handlers could move the position again.
    for (const auto& [button, kind] : kinds)
        if (state_.stack(kind) == &stack && !button->isChecked()) button->setChecked(true);
    {
        // Silenced so that the two changes do not set off the scroll bar's handlers halfway;
        // NASTAVUDALOSTI is called once both are right.
        const QSignalBlocker quiet(c_.ScrollBar1);
        c_.ScrollBar1->setMaximum(std::max(stack.GETSIZE(), 1));
        // Deleting record 3 of 3 leaves size 2, and position 3 becomes 2. An empty stack gives
        // maximum 1 and value 1, which also keeps the upper bound of clamp from falling below its
        // lower one.
        c_.ScrollBar1->setValue(std::clamp(position, 1, std::max(stack.GETSIZE(), 1)));
    }
    browser_.NASTAVUDALOSTI(stack, false);
}

void TEditHistory::showRoute() {
    c_.ScrollBox1->clearOverlay();
    state_.POINTSTART();
    editor_.showPointTexts();
    if (c_.PageControl1->currentIndex() != 1) {
        c_.PageControl1->setCurrentIndex(1);  // its change handler sets up the route view
        return;
    }
    // The tab is already open, so no change signal comes, and the view and the summary are
    // refreshed here.
    if (state_.DBCESTA) browser_.NASTAVUDALOSTI(*state_.DBCESTA, true);
    summary_.VYPISSOUHRN();
}

}  // namespace korvalin
