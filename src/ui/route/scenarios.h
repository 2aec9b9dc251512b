// "Nástroje → Scénáře…": the project's named price lists edited in a table (one step when
// stored), and for each its cheapest route found off the interface thread, with progress and
// cancel; the routes on the map, each shown or hidden, and the table of how the student's
// route fares under each. The results go when the route, the prices or the map change.
#pragma once

#include "core/search/scenare.h"
#include "ui/widgets/backgroundtask.h"
#include "ui/workspace/mapview.h"

#include <QDialog>
#include <QObject>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QImage;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QWidget;

namespace korvalin {

class TSession;
class TMapWorkspace;

class TScenarios : public QObject, public TMapLayer {
    Q_OBJECT
public:
    TScenarios(TSession& session, TMapWorkspace& workspace, TMapView& view, QWidget* window,
               QObject* parent = nullptr);
    ~TScenarios() override;

    QAction* action() const { return action_; }
    QDialog* open();
    // The edited table as scenarios; false (and a message) when a price does not read.
    bool edited(std::vector<TScenar>& out) const;
    // Stores the edited table in the project: one step.
    bool store();
    void compute();
    void cancel() { task_.cancel(); }
    // The last result, for the report; nullptr when none or gone stale.
    const TScenareVysledek* result() const { return vysledek_.get(); }
    bool shown(size_t k) const { return k < ukazane_.size() && ukazane_[k]; }

    QTableWidget* editor() const { return editor_; }
    QTableWidget* results() const { return vysledky_; }
    QPushButton* addButton() const { return pridat_; }

signals:
    void finished();

private:
    void build();
    void showEditor();
    void showResults();
    void drop();
    void ended(const TWorkEnd& end);
    void paintInto(QImage& picture) const override;

    TSession& session_;
    TMapWorkspace& workspace_;
    TMapView& view_;
    QWidget* window_;
    QAction* action_ = nullptr;
    QDialog* dialog_ = nullptr;
    QTableWidget* editor_ = nullptr;
    QTableWidget* vysledky_ = nullptr;
    QPushButton* pridat_ = nullptr;
    QPushButton* odebrat_ = nullptr;
    QPushButton* ulozit_ = nullptr;
    QPushButton* spocitat_ = nullptr;
    QPushButton* zrusit_ = nullptr;
    QProgressBar* prubeh_ = nullptr;
    std::shared_ptr<TScenareVysledek> pocitany_;
    std::unique_ptr<TScenareVysledek> vysledek_;
    std::vector<bool> ukazane_;
    int observer_ = 0;
    int generace_ = 0, pocitanaGenerace_ = 0;
    bool showing_ = false;
    TBackgroundTask task_;
};

}  // namespace korvalin
