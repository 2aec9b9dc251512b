// The recovery copy of a project with unsaved changes: written as the session's history
// moves, offered at the next start after a run that ended abnormally, restored or set
// aside. Where copies live is the front-end's (TRecoveryStore): files under the user's
// data folder on the desktop, the browser's own storage in the page.
#pragma once

#include "core/files/obnova.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace korvalin {

class TProject;

class TRecoveryStore {
public:
    virtual ~TRecoveryStore() = default;
    // This run's copy, whole or not at all: a failure leaves the previous one and says why
    // in Czech.
    virtual bool write(const std::string& bytes, std::string& reason) = 0;
    // Where copies are kept, as the user would look for them; empty when there is no such place.
    virtual std::string place() { return {}; }
    virtual void remove() = 0;
    // Copies that runs which are gone left, newest first; each stays this run's to offer
    // until it is dropped or set aside. A store that open runs share answers copiesToOffer.
    virtual std::vector<std::string> left() = 0;
    // A copy's bytes, or false with a Czech reason.
    virtual bool read(const std::string& id, std::string& bytes, std::string& reason) = 0;
    // Declined or restored: gone.
    virtual void drop(const std::string& id) = 0;
    // Kept for a person and never offered again; where it now is (shown to the user), or
    // empty when it could only be removed.
    virtual std::string setAside(const std::string& id) = 0;
    // The map's name as a copy keeps it (so that it opens the same picture from anywhere).
    virtual std::string lasting(const std::string& mapName) { return mapName; }
    // That name as the question about the copy shows it: where the user keeps the map.
    virtual std::string shown(const std::string& lastingName) { return lastingName; }
    // The local date and time, "2026-12-15T11:30:05".
    virtual std::string now() = 0;
};

// A copy in a store that runs alive at the same time share (the page's tabs): the run whose
// copy it is and when it was last written (any clock, later is larger).
struct TSharedCopy {
    std::string run;
    long long written = 0;
};

// The runs whose copies a run starting as ownRun offers, in order: its own first (the same
// tab reloaded), then those of runs that are gone, newest first. A copy of a run still
// alive is its run's alone: never offered, taken or removed elsewhere.
std::vector<std::string> copiesToOffer(const std::vector<TSharedCopy>& copies, const std::string& ownRun,
                                       const std::set<std::string>& alive);

class TRecoveryKeeper {
public:
    static constexpr int EditsPerCopy = 10;

    explicit TRecoveryKeeper(TProject& project);
    ~TRecoveryKeeper();
    TRecoveryKeeper(const TRecoveryKeeper&) = delete;
    TRecoveryKeeper& operator=(const TRecoveryKeeper&) = delete;

    // Copies go to store from now on (nothing is kept before).
    void start(TRecoveryStore& store);
    // Told when an edit waits for its copy: the front-end flushes it within its interval.
    std::function<void()> schedule;
    // Writes the copy an edit waits for.
    void flush();
    // A normal end: this run's copy goes.
    void discard();
    // The project may have changed without the history (a refresh): counts an edit when it did.
    void projectChanged();
    // Why no copy can be kept now ("Záložní kopie rozpracované práce nelze ukládat: …"),
    // empty while copies are written. While set, every change tries the copy again.
    const std::string& problem() const { return problem_; }
    // Told when the problem begins (once, not at every failed try) and when it ends (empty).
    std::function<void(const std::string&)> problemChanged;

    // Offers the copies left, newest first, until one is restored. open puts the copy's
    // map picture in place and restores the copy with TProject::restore; false when the
    // picture could not be opened (the copy is kept for later). A copy that does not read
    // is told and set aside; a declined one is dropped.
    void offer(const std::function<bool(const TKopieObnovy&)>& open);

    // What a restore leaves out, as the question says it.
    static std::string notRestored();
    // Why a store that the browser refuses (a private window, site data blocked) keeps nothing.
    static std::string storageRefused();
    // "15. 12. 2026 11:30" of "2026-12-15T11:30:05".
    static std::string shownTime(const std::string& iso);

private:
    bool offerOne(const std::string& id, const std::function<bool(const TKopieObnovy&)>& open);
    void setAside(const std::string& id, const std::string& reason);
    void write();

    TProject& project_;
    TRecoveryStore* store_ = nullptr;
    int observer_ = 0;
    int edits_ = 0;
    bool pending_ = false;  // changed since the copy was last written
    bool kept_ = false;     // this run's copy exists
    std::string problem_;
    std::vector<std::string> seenCriteria_, seenRoute_;
};

}  // namespace korvalin
