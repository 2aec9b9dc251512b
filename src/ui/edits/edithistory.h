// The history of the project's edits (QUndoStack): criteria added and deleted, route
// segments added and deleted, and whole-route changes (start, target, a loaded route).
// Each entry undoes to the exact model it found, and the views are brought up to date.
#pragma once

#include "core/model/records.h"

#include <QObject>
#include <QString>
#include <QUndoStack>

#include <functional>
#include <string>
#include <vector>

namespace korvalin {

struct TControls;
struct TState;
class TEventBrowser;
class TRouteEditor;
class TSummaryPanel;
class TZasobnik;

class TEditHistory : public QObject {
    Q_OBJECT
public:
    TEditHistory(TState& state, TControls& controls, TEventBrowser& browser, TRouteEditor& editor,
                 TSummaryPanel& summary, QObject* parent = nullptr);
    ~TEditHistory() override;

    QUndoStack& undoStack() { return stack_; }

    // Runs `store` (a SETRECORD of `stack`) and records it when the stack took the record.
    void addCriterion(TZasobnik& stack, const std::function<void()>& store);
    // Deletes record `index` of `stack` (as the event browser does) and records it.
    void deleteCriterion(TZasobnik& stack, int index);
    // Appends a route point (SETCESTA) and records the segment when the route took it.
    void addSegment(TPoint point, const std::string& popis);
    // Deletes the route's last segment k and records it.
    void deleteSegment(int k);
    // Runs a change of the whole route (its start or target, a loaded or a found route),
    // recorded under `name` when it changed anything.
    void changeRoute(const QString& name, const std::function<void()>& change);

    // A new project: no history, nothing unsaved.
    void clear();
    // The project as it now stands is in its files (saved, or just read).
    void markSaved();
    // Only the criteria, or only the route, are now in their files.
    void markCriteriaSaved();
    void markRouteSaved();
    // The project's files would now read differently: an edit not taken back, a changed
    // scale, a route not saved. Opening a file is not an edit.
    bool unsaved() const;

    // Brings the views up to date after an undo or redo (used by the entries).
    void showCriteria(TZasobnik& stack, int position);
    void showRoute();
    TState& state() { return state_; }

signals:
    // The project changed through an edit, its undo or its redo.
    void changed();

private:
    TState& state_;
    TControls& c_;
    TEventBrowser& browser_;
    TRouteEditor& editor_;
    TSummaryPanel& summary_;
    QUndoStack stack_;
    // A route change run inside another (a loaded route sets its ends) is part of it.
    bool changingRoute_ = false;
    std::vector<std::string> savedCriteria_, savedRoute_;
};

// The Czech name of an edit of a criterion kind: "přidání města", "smazání města" ...
QString criterionEditName(const std::string& kind, bool adding);

}  // namespace korvalin
