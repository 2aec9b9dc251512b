// "Najít nejlevnější trasu" on the route tab: the search runs on a worker thread with a
// progress bar and a cancel button; the route found is a layer of its own over the map
// (with the corridor of nearly as cheap routes), the summary panel compares the student's
// route with it, and "Převzít trasu" may replace the student's route by it. The route
// found is the session's: the comparison, the summary and the report follow it there.
#pragma once

#include "core/search/hledani.h"
#include "ui/summary/summarypanel.h"
#include "ui/widgets/backgroundtask.h"
#include "ui/workspace/mapview.h"

#include <QObject>

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QImage;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QWidget;

namespace korvalin {

struct TState;
class TNotifier;
class TSession;
class TMapWorkspace;
class TTrasa;

// Its own widgets: the route tab its box goes on, the point fields it fills when the
// route found is taken over, and the map it draws the corridor into.
struct TCheapestRouteWidgets {
    QWidget* TabSheet2 = nullptr;
    QLineEdit* EStartTrans = nullptr;
    QLineEdit* ECilTrans = nullptr;
    TMapView* ScrollBox1 = nullptr;
};

class TCheapestRoute : public QObject, public TSummarySection, public TMapLayer {
    Q_OBJECT
public:
    // Builds its controls on the route tab; the window places akce() in its menu. The
    // summary's memo is what its lines are fitted to.
    TCheapestRoute(TSession& session, const TCheapestRouteWidgets& widgets, TNotifier& notifier,
                   TMapWorkspace& workspace, const TSummaryPanel& summary, QObject* parent = nullptr);
    ~TCheapestRoute() override;

    void najdi();     // starts a search unless one runs
    void zrus();      // asks a running search to stop
    void prevezmi();  // "Převzít trasu"
    bool bezi() const { return task_.running(); }
    // The last route found, or nullptr.
    const TVysledekHledani* vysledek() const;
    // The route found while its layer is shown, or nullptr: what the comparison and the
    // report take beside the student's route.
    const TTrasa* ukazanaTrasa() const;

    // The losses against the route found, under the summary.
    std::vector<std::string> summaryLines() const override;
    // The corridor, into the route view's picture.
    void paintInto(QImage& obraz) const override;

    QAction* akce() const { return akce_; }
    QPushButton* tlacitkoNajdi() const { return najdi_; }
    QPushButton* tlacitkoZrus() const { return zrus_; }
    QPushButton* tlacitkoPrevezmi() const { return prevezmi_; }
    QProgressBar* prubeh() const { return prubeh_; }
    QCheckBox* ukazatTrasu() const { return trasa_; }
    QCheckBox* ukazatKoridor() const { return koridor_; }
    QSpinBox* procenta() const { return procenta_; }

signals:
    void hotovo();  // a search ended: found, refused or cancelled

private:
    void dokonceno(const TWorkEnd& end);
    // The session's route found changed: its layers and the button follow.
    void ukaz();
    void prekresli();
    void pripravKoridor();
    void zahod();    // drops the result with its layers
    void zapomen();  // a new map: the result belongs to the old one

    TSession& session_;
    const TState& state_;
    TCheapestRouteWidgets w_;
    TNotifier& notifier_;
    TMapWorkspace& workspace_;
    const TSummaryPanel& summary_;
    int observer_ = 0;

    QAction* akce_ = nullptr;
    QPushButton* najdi_ = nullptr;
    QPushButton* zrus_ = nullptr;
    QPushButton* prevezmi_ = nullptr;
    QProgressBar* prubeh_ = nullptr;
    QCheckBox* trasa_ = nullptr;
    QCheckBox* koridor_ = nullptr;
    QSpinBox* procenta_ = nullptr;

    std::shared_ptr<TVysledekHledani> hledany_;  // what the running search fills in
    int hledanaGenerace_ = 0;
    std::unique_ptr<QImage> koridorObraz_;
    int generace_ = 0;  // bumped by a new map: a search of the old one is dropped
    // Last: destroyed first, it stops a running search before the rest goes.
    TBackgroundTask task_;
};

}  // namespace korvalin
