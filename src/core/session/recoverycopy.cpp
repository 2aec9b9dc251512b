/*
 * Keeps a recovery copy of unsaved work while the user edits and offers the copies that earlier
 * runs left behind. The session's history event drives the writing: projectChanged() compares the
 * project's lines with the last ones seen, then writes at once or asks for a later flush(). The
 * seen lines are also the text of the next copy; pending_ says they are not stored yet, kept_ that
 * this run has a copy in the store. Without a store from start() nothing is written or offered.
 */
#include "recoverycopy.h"

#include "core/model/notifier.h"
#include "core/session/project.h"
#include "core/session/session.h"

#include <algorithm>
#include <exception>
#include <filesystem>

namespace korvalin {

// This run's own copy comes first, even if the run is listed as alive; copies of other living runs
// are left out. The rest go newest first, each run once. With r1 as the own run, r2 written at 1
// and 5, and r3 at 3, the sorted order is r2, r3, r2 and the result r1, r2, r3.
std::vector<std::string> copiesToOffer(const std::vector<TSharedCopy>& copies, const std::string& ownRun,
                                       const std::set<std::string>& alive) {
    std::vector<TSharedCopy> gone;
    bool own = false;
    for (const TSharedCopy& c : copies) {
        if (c.run == ownRun) own = true;
        else if (!alive.contains(c.run)) gone.push_back(c);
    }
    std::stable_sort(gone.begin(), gone.end(),
                     [](const TSharedCopy& a, const TSharedCopy& b) { return a.written > b.written; });
    std::vector<std::string> runs;
    if (own) runs.push_back(ownRun);
    for (const TSharedCopy& c : gone)
        if (std::find(runs.begin(), runs.end(), c.run) == runs.end()) runs.push_back(c.run);
    return runs;
}

TRecoveryKeeper::TRecoveryKeeper(TProject& project) : project_(project) {
    TSessionObserver o;
    // Every edit, undo and save moves the history: the name typed alone as much as a record.
    o.historyChanged = [this] { projectChanged(); };
    observer_ = project_.session().subscribe(std::move(o));
}

// The subscribed callback captures this object, so it must be removed before the keeper goes, and
// the project has to outlive the keeper.
TRecoveryKeeper::~TRecoveryKeeper() { project_.session().unsubscribe(observer_); }

void TRecoveryKeeper::start(TRecoveryStore& store) { store_ = &store; }

std::string TRecoveryKeeper::notRestored() {
    return "Porovnávané trasy (B–D) se neobnoví a nejlevnější trasu je třeba najít znovu.";
}

std::string TRecoveryKeeper::storageRefused() {
    return "prohlížeč této stránce nedovoluje ukládat data (například v anonymním okně nebo při zakázaných "
           "souborech cookie). Projekt proto průběžně ukládejte sami.";
}

std::string TRecoveryKeeper::shownTime(const std::string& iso) {
    // The minutes end at the sixteenth character; a shorter text is shown as it is. Day, month and
    // hour lose leading zeros, so 09 gives 9 and 00 gives 0, while the minutes keep both digits.
    if (iso.size() < 16) return iso;
    const auto number = [&](size_t at, size_t n) {
        const std::string digits = iso.substr(at, n);
        const size_t nonZero = digits.find_first_not_of('0');
        return nonZero == std::string::npos ? std::string("0") : digits.substr(nonZero);
    };
    return number(8, 2) + ". " + number(5, 2) + ". " + iso.substr(0, 4) + " " + number(11, 2) + ":" +
           iso.substr(14, 2);
}

void TRecoveryKeeper::projectChanged() {
    TSession& s = project_.session();
    if (!store_ || !s.hasMap()) return;
    if (!s.unsaved()) {
        // Saved, or back to what the files hold: nothing to recover.
        seenCriteria_.clear();
        seenRoute_.clear();
        edits_ = 0;
        pending_ = false;
        // Only a copy this run has written is removed. Clearing the seen lines above makes the
        // next unsaved state count as new, even if it repeats an earlier one.
        if (kept_) store_->remove();
        kept_ = false;
        return;
    }
    std::vector<std::string> criteria = s.criteriaLines();
    std::vector<std::string> route = s.routeLines();
    if (criteria == seenCriteria_ && route == seenRoute_) return;  // a refresh, not an edit
    seenCriteria_ = std::move(criteria);
    seenRoute_ = std::move(route);
    pending_ = true;
    // After a failed write each further change tries again at once. Otherwise the edit that
    // reaches EditsPerCopy writes, and the ones before it wait for the schedule.
    if (!problem_.empty() || ++edits_ >= EditsPerCopy) {
        write();
        return;
    }
    if (schedule) schedule();
}

void TRecoveryKeeper::flush() {
    if (pending_ && project_.session().unsaved()) write();
}

void TRecoveryKeeper::write() {
    edits_ = 0;
    if (!store_) return;
    const TKopieObnovy copy{store_->lasting(project_.mapName()), seenCriteria_, seenRoute_, store_->now()};
    std::string reason;
    if (store_->write(zapisKopii(copy), reason)) {
        // Cleared only on success: after a failure pending_ stays set, so a later flush() tries
        // again.
        pending_ = false;
        kept_ = true;
        if (!problem_.empty()) {
            problem_.clear();
            // The empty text tells the listener that copies are being stored again.
            if (problemChanged) problemChanged(problem_);
        }
        return;
    }
    // The student believes the lesson protected: told once, tried again at the next change.
    const bool first = problem_.empty();
    problem_ = "Záložní kopie rozpracované práce nelze ukládat: " + reason;
    const std::string place = store_->place();
    if (!place.empty()) problem_ += " Složka kopií: „" + place + "“.";
    if (first && problemChanged) problemChanged(problem_);
}

// The seen lines stay, so a mere refresh after this does not bring the copy back; the next real
// edit does.
void TRecoveryKeeper::discard() {
    pending_ = false;
    if (store_ && kept_) store_->remove();
    kept_ = false;
}

void TRecoveryKeeper::offer(const std::function<bool(const TKopieObnovy&)>& open) {
    if (!store_) return;
    for (const std::string& id : store_->left())
        if (offerOne(id, open)) return;
}

// True when the copy was restored (or kept for later): no other is offered then.
bool TRecoveryKeeper::offerOne(const std::string& id, const std::function<bool(const TKopieObnovy&)>& open) {
    std::string bytes, reason;
    TKopieObnovy copy;
    if (!store_->read(id, bytes, reason) || !prectiKopii(bytes, copy, reason)) {
        // Moved out of the way, not deleted, and the offering goes on to the next copy.
        setAside(id, reason.empty() ? "kopie je poškozená." : reason);
        return false;
    }
    std::error_code ec;
    // A map that no longer exists does not stop the recovery. Only a path that exists as something
    // else, such as a directory, does.
    if (std::filesystem::exists(copy.mapa, ec) && !std::filesystem::is_regular_file(copy.mapa, ec)) {
        setAside(id, "mapa „" + copy.mapa + "“ není obyčejný soubor.");
        return false;
    }
    TNotifier& notifier = project_.session().notifier();
    const std::string text = "Obnovit neuložený projekt z " + shownTime(copy.zapsano) + " (mapa „" +
                             store_->shown(copy.mapa) + "“)?\n\n" + notRestored();
    if (notifier.question("", text, {TButton::Yes, TButton::No}) != TButton::Yes) {
        store_->drop(id);
        return false;
    }
    try {
        if (!open(copy)) return true;  // kept for later
    } catch (const std::exception& e) {
        // Unlike a copy that cannot be read, a failure while opening also ends the offering.
        setAside(id, e.what());
        return true;
    }
    store_->drop(id);
    // Nothing of it is in a file yet: this run keeps its own copy from the start.
    seenCriteria_.clear();
    seenRoute_.clear();
    // Events during the opening may already have recorded these same lines. With them cleared,
    // this call takes them as new, and write() stores them without waiting for the edit count or
    // the schedule.
    projectChanged();
    write();
    return true;
}

void TRecoveryKeeper::setAside(const std::string& id, const std::string& reason) {
    // The copy is moved first so that the message can say where it went; an empty place leaves
    // that sentence out.
    const std::string where = store_->setAside(id);
    std::string text = "Neuložený projekt z minulého spuštění nelze obnovit: " + reason;
    if (!where.empty()) text += " Jeho kopie je odložena v souboru „" + where + "“.";
    project_.session().notifier().message(text);
}

}  // namespace korvalin
