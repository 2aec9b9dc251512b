// "Najít nejlevnější trasu" on the route tab: the search runs on a worker thread with a
// progress bar and a cancel button; the route found is a layer of its own over the map
// (with the corridor of nearly as cheap routes), the summary panel compares the student's
// route with it, and "Převzít trasu" may replace the student's route by it.
#pragma once

#include "core/search/hledani.h"
#include "ui/widgets/backgroundtask.h"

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
class TEventBrowser;
class TSummaryPanel;
class TRouteEditor;
class TTrasa;
class TMapView;

// Its own widgets: the route tab its box goes on, the point fields it fills when the
// route found is taken over, and the map it draws the corridor into.
struct TCheapestRouteWidgets {
    QWidget* TabSheet2 = nullptr;
    QLineEdit* EStartTrans = nullptr;
    QLineEdit* ECilTrans = nullptr;
    TMapView* ScrollBox1 = nullptr;
};

class TCheapestRoute : public QObject {
    Q_OBJECT
public:
    // Builds its controls on the route tab; the window places akce() in its menu.
    TCheapestRoute(TSession& session, const TCheapestRouteWidgets& widgets, TNotifier& notifier,
                   TMapWorkspace& workspace, TEventBrowser& browser, TSummaryPanel& summary,
                   TRouteEditor& editor, QObject* parent = nullptr);
    ~TCheapestRoute() override;

    void najdi();     // starts a search unless one runs
    void zrus();      // asks a running search to stop
    void prevezmi();  // "Převzít trasu"
    bool bezi() const { return task_.running(); }
    // The last route found, or nullptr.
    const TVysledekHledani* vysledek() const { return vysledek_.get(); }
    // The route found while its layer is shown, or nullptr: what the comparison and the
    // report take beside the student's route.
    const TTrasa* ukazanaTrasa() const;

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
    void kresli(QImage& obraz) const;
    void prekresli();
    void pripravKoridor();
    std::vector<std::string> srovnani() const;
    void zahod();    // drops the result with its layers
    void zapomen();  // a new map or new prices: the result belongs to the old ones

    TSession& session_;
    TState& state_;
    TCheapestRouteWidgets w_;
    TNotifier& notifier_;
    TMapWorkspace& workspace_;
    TEventBrowser& browser_;
    TSummaryPanel& summary_;
    TRouteEditor& editor_;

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
    std::unique_ptr<TVysledekHledani> vysledek_;
    std::unique_ptr<TTrasa> nalezena_;  // vysledek_ as a route over the project's criteria
    std::unique_ptr<QImage> koridorObraz_;
    int generace_ = 0;  // bumped by a new map: a search of the old one is dropped
    int observer_ = 0;  // the subscription to the session
    // Last: destroyed first, it stops a running search before the rest goes.
    TBackgroundTask task_;
};

}  // namespace korvalin
