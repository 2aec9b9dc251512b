// The project being edited, for every front-end: it owns the model, offers each edit with
// undo and redo, knows whether anything is unsaved and tells its observers what changed.
// A front-end is a view of it: it shows the model, sends the user's actions here and
// refreshes what it shows when told. Points are map pixels; texts are Czech.
#pragma once

#include "core/model/kriterium.h"
#include "core/model/profil.h"
#include "core/model/records.h"
#include "core/report/porovnani.h"
#include "core/report/prezentace.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace korvalin {

class TNotifier;
class TTrasa;
struct TState;
struct TVysledekHledani;
class THledani;

// What changed. An observer sets the callbacks it needs; each runs after the model has
// changed, on the thread that asked for the change.
struct TSessionObserver {
    // The kind's stack changed; position is the record concerned (1-based), for a view
    // that browses the records.
    std::function<void(TKriterium kind, int position)> criteriaChanged;
    // The route changed: its start, target, segments or the texts of its two ends.
    std::function<void()> routeChanged;
    // A map was opened: a new project, every view starts over.
    std::function<void()> mapOpened;
    // The scale or the resolution changed (their texts and the profile).
    std::function<void()> calibrationChanged;
    // The project's unit prices changed: every figure of every route is priced anew.
    std::function<void()> pricesChanged;
    // The project's scenarios changed (their names or prices; the project's own prices stay).
    std::function<void()> scenariosChanged;
    // What undo and redo would do, or whether the project is unsaved, may have changed.
    std::function<void()> historyChanged;
    // How the criteria are drawn changed (the fill of the area kinds); not an edit.
    std::function<void()> drawingChanged;
    // A version was added or removed, or shown or hidden.
    std::function<void()> versionsChanged;
    // The route found changed, or whether it is shown.
    std::function<void()> foundChanged;
};

// A route file compared with the student's route.
struct TVersion {
    std::string file;  // as given to addVersion
    std::unique_ptr<const TTrasa> route;
    bool shown = true;
};

class TSession {
public:
    // Messages of the model and of the gestures go to the notifier.
    explicit TSession(TNotifier& notifier);
    ~TSession();
    TSession(const TSession&) = delete;
    TSession& operator=(const TSession&) = delete;

    // The model, read-only: views read it and the file writers, the report and the search
    // take it; every change of the project goes through the commands below.
    const TState& state() const { return *state_; }
    TNotifier& notifier();

    // Returns the number to unsubscribe with.
    int subscribe(TSessionObserver observer);
    void unsubscribe(int id);

    // ---- the project ----

    // A new project on a map picture of width x height pixels (at most MAXI each): a new
    // price map, registries and stacks, an empty route, then the criteria file beside
    // mapPath when it exists, its scale and resolution taken over by the profile. Not an
    // edit: the history starts empty and what was read is the saved state, also when the
    // file broke off (TChybaSouboru is then passed on; the records read before it stay).
    // True when a criteria file was read; refused gets the record lines it refused.
    bool openMap(int width, int height, const std::string& mapPath, int* refused = nullptr);
    // As openMap, with the criteria file's lines (none: no file) read under fileName. A
    // map without criteria takes the scale and resolution texts the state holds (what the
    // fields show) into its profile. routeLines, when given, are a route file's the project
    // opens with (an assignment's start and target): opened too, not an edit.
    bool openMap(int width, int height, const std::vector<std::string>* criteriaLines,
                 const std::string& fileName, int* refused = nullptr,
                 const std::vector<std::string>* routeLines = nullptr);
    // A project recovered from a copy: a new project on the map without the file beside
    // it, then the copy's criteria-file and route-file lines. Not an edit, yet unsaved:
    // none of it is in the project's files.
    void restoreMap(int width, int height, const std::vector<std::string>& criteriaLines,
                    const std::vector<std::string>& routeLines);
    // A map is open: the price map, the stacks and the route exist.
    bool hasMap() const;

    // ---- edits; each returns whether it changed the project (a refused edit is no step) ----

    // A record of the kind (the fields the kind uses; IDENT is given by the stack). Criteria
    // change only while the route has no segment: the route's sums would go stale.
    bool addCriterion(TKriterium kind, const TRecord& record);
    // Record index (1-based) of the kind's stack.
    bool deleteCriterion(TKriterium kind, int index);
    // Appends a route point; the segment to it is walked and priced.
    bool addSegment(TPoint point, const std::string& popis);
    // Deletes the route's last segment.
    bool deleteSegment();
    // The route's start or target from a text "x, y". The text is kept as typed; a bad one
    // is told and leaves the point as it was. The text alone, with the point unchanged, is
    // no step. Before a map only the text is kept, for the map to come.
    bool setStart(const std::string& text);
    bool setTarget(const std::string& text);
    // The name of the student whose route it is (the route file keeps it). This, a segment's
    // and a record's description are stored without control characters (withoutControls).
    bool setStudent(const std::string& name);
    // Replaces the route by a route file's. A file that does not convert throws
    // TChybaSouboru and leaves the route as it was. refused gets the lines refused.
    bool loadRoute(const std::string& path, int* refused = nullptr);
    // Replaces the route by a route file's lines read under fileName, as loadRoute; with
    // whole, a route that refused any line is taken back (false, nothing changed).
    bool loadRouteLines(const std::vector<std::string>& lines, const std::string& fileName, bool whole,
                        int* refused = nullptr);
    // Replaces the route by the cheapest route found; it stays the same student's route.
    bool takeOverRoute(const TVysledekHledani& found);
    // Calibration: the digits of the text become the scale denominator (1:N) or the
    // resolution (DPI) of the picture. Only while the route has no segment (its
    // kilometres depend on them). Steps typed one after another in one field make one step.
    // Before a map only the digits are kept: the map's opening takes them.
    bool setScale(const std::string& text);
    bool setDpi(const std::string& text);
    // The project's price list (in the order of CENY()), one step however many prices
    // change. Allowed while a route exists: its stored walks are priced anew. Refused (told)
    // when a price is not one duvodCeny accepts.
    bool setPrices(const TCenik& cenik);
    bool setPrice(const std::string& jmeno, double value);
    // The project's scenarios (named price lists), one step. Refused (told) when there are
    // more than MAXSCENARU, a name is empty, repeated or holds a comma, or a price is refused.
    bool setScenarios(const std::vector<TScenar>& scenare);

    // ---- settings: no step, nothing to save ----

    // Whether the figures of terrain, environmental, economic and political criteria are
    // drawn filled. A new map brings the default profile, and with it the default fills.
    void setFills(bool terrain, bool environment, bool economy, bool politics);

    // ---- work on the project that leaves it as it was (each needs a map) ----

    // A route file read as a version over the project's criteria, beside the student's
    // route. A file that does not convert throws TChybaSouboru.
    std::unique_ptr<const TTrasa> readVersion(const std::string& path);
    // The routes priced over the project's criteria, each in a run of its own.
    std::vector<TOcenenaTrasa> priceRoutes(const std::vector<const TTrasa*>& routes);
    // The student's route beside the versions and the route found (either may be absent), as
    // the front-ends show it; the lines on the route found come only with its popis.
    TPorovnaniTras compareRoutes(const std::vector<TVerzeKPorovnani>& versions, const TTrasa* found,
                                 const TPopisNalezene* popis, const std::string& sep);
    // The route found as a route of its own, to draw and price beside the student's.
    std::unique_ptr<const TTrasa> routeOf(const TVysledekHledani& found);
    // A search that borrows the project's price map until it is destroyed instead of copying
    // it: only for a front-end that lets nothing else touch the project meanwhile (the page's
    // search worker, which holds a project of its own).
    std::unique_ptr<THledani> borrowingSearch();

    // ---- beside the route: the versions compared with it and the cheapest route found ----
    // Neither is part of the project's files; a new map starts without them.

    static constexpr int MAX_VERSIONS = MAX_VERZI;
    // Reads the route file as a version into the first free slot and returns the slot; -1
    // when every slot is taken, or (told) when the route has no valid point on this map.
    // A file that does not convert throws TChybaSouboru.
    int addVersion(const std::string& path);
    void removeVersion(int slot);
    void showVersion(int slot, bool shown);
    // The version in a slot (0 to MAX_VERSIONS - 1), or nullptr when the slot is free.
    const TVersion* version(int slot) const;

    // The cheapest route found between the route's ends; nullptr clears it.
    void setFound(std::unique_ptr<const TVysledekHledani> found);
    void showFound(bool shown);
    const TVysledekHledani* found() const { return found_.get(); }
    // The route found, over the project's criteria, while it is shown; else nullptr.
    const TTrasa* shownFound() const { return foundShown_ ? foundRoute_.get() : nullptr; }

    // ---- history ----

    bool canUndo() const;
    bool canRedo() const;
    // The Czech name of the step undo or redo would take ("přidání města"), empty when none.
    std::string undoName() const;
    std::string redoName() const;
    void undo();
    void redo();
    // Steps recorded, and how many of them are done.
    int historySize() const;
    int historyIndex() const;

    // The project as it now stands is in its files (saved, or just read).
    void markSaved();
    // Only the criteria, or only the route, are now in their files.
    void markCriteriaSaved();
    void markRouteSaved();
    // The project's files would now read differently. By content, not by the history's
    // steps: a loaded route is a step that can be taken back, yet it is what its file holds.
    bool unsaved() const;
    // The criteria (or the route) were not written after all: unsaved again.
    void forgetSaved(bool criteria);
    // What the files held when last saved or read.
    const std::vector<std::string>& savedCriteriaLines() const { return savedCriteria_; }
    const std::vector<std::string>& savedRouteLines() const { return savedRoute_; }
    // What the criteria file and the route file would now hold.
    std::vector<std::string> criteriaLines() const;
    std::vector<std::string> routeLines() const;

    // ---- what the gestures need ----

    // The figures of a segment between two points, priced by the very costing that prices
    // a placed one; nothing is stored. Needs a map.
    TCESTAREC priceSegment(TPoint from, TPoint to);
    // The value of the city under p (mil. Kč): its weight at the unit price of its
    // economic potential; nothing where there is no city.
    std::optional<double> cityValueAt(TPoint p) const;

    // One step of the history; the kinds of step live with the session's code.
    class TEdit;

private:
    friend class TSessionAccess;
    enum class TCalibration { Scale, Dpi };

    // Records an edit already done, then tells the views.
    void push(std::unique_ptr<TEdit> edit);
    // A new price map and registries, an empty history.
    void startProject(int width, int height);
    // The profile takes over the calibration texts a file gave, as digits.
    void takeCalibration();
    // Tells every view to start over.
    void opened();
    bool criteriaOpen() const;
    // Runs a change of the whole route and records it under name when it changed anything
    // but the texts of its ends. A change run inside another is part of that one.
    bool changeRoute(const char* name, const std::function<void()>& change);
    bool setEnd(bool start, const std::string& text);
    bool calibrate(TCalibration which, const std::string& text);
    // Gives the profile the digits of the state's text of the field; a number that does
    // not fit is told and the old value stays.
    void applyCalibration(TCalibration which);

    void criteriaChanged(TKriterium kind, int position);
    void routeChanged();
    void calibrationChanged();
    void pricesChanged();
    void scenariosChanged();
    void historyChanged();
    void drawingChanged();
    void versionsChanged();
    void foundChanged();
    void tell(const std::function<void(const TSessionObserver&)>& call);
    void tell(std::function<void()> TSessionObserver::*which);

    std::unique_ptr<TState> state_;
    std::vector<std::pair<int, TSessionObserver>> observers_;
    int nextObserver_ = 1;
    std::vector<std::unique_ptr<TEdit>> history_;
    int index_ = 0;  // steps done
    int clean_ = 0;  // steps done when saved; -1 when that state is gone from the history
    std::vector<std::string> savedCriteria_, savedRoute_;
    bool changingRoute_ = false;
    std::array<std::optional<TVersion>, MAX_VERSIONS> versions_;
    std::unique_ptr<const TVysledekHledani> found_;
    std::unique_ptr<const TTrasa> foundRoute_;
    bool foundShown_ = true;
};

}  // namespace korvalin
