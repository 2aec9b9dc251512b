// "Nástroje → Citlivost na cenu…": how the cheapest route between the route's start and
// target answers one unit price. Computed off the interface thread with progress and
// cancel; shown as the chart, the words and the table of intervals, the route of a picked
// interval on the map. The result goes when the route, the prices or the map change.
#pragma once

#include "core/search/citlivost.h"
#include "ui/widgets/backgroundtask.h"
#include "ui/workspace/mapview.h"

#include <QDialog>
#include <QObject>
#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QDoubleSpinBox;
class QImage;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace korvalin {

class TSession;
class TMapWorkspace;

class TSensitivityChart : public QWidget {
public:
    explicit TSensitivityChart(QWidget* parent = nullptr);
    void setResult(const TCitlivost* c) {
        c_ = c;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    const TCitlivost* c_ = nullptr;
};

class TSensitivity : public QObject, public TMapLayer {
    Q_OBJECT
public:
    TSensitivity(TSession& session, TMapWorkspace& workspace, TMapView& view, QWidget* window,
                 QObject* parent = nullptr);
    ~TSensitivity() override;

    QAction* action() const { return action_; }
    // Shows the dialog (made on first use); nullptr without a map.
    QDialog* open();
    // Starts the computation for the price and range chosen unless one runs.
    void compute();
    void cancel() { task_.cancel(); }
    bool running() const { return task_.running(); }
    // The last result, for the report; nullptr when none or gone stale.
    const TCitlivost* result() const { return vysledek_.get(); }
    // Shows the route of interval row (0-based) on the map; -1 none.
    void pick(int row);

    QComboBox* priceBox() const { return cena_; }
    QDoubleSpinBox* fromBox() const { return od_; }
    QDoubleSpinBox* toBox() const { return do_; }
    QTableWidget* table() const { return tabulka_; }
    QLabel* words() const { return slova_; }
    TSensitivityChart* chart() const { return graf_; }

signals:
    void finished();  // a computation ended: done, refused or cancelled

private:
    void build();
    void show();
    void drop();
    void ended(const TWorkEnd& end);
    void paintInto(QImage& picture) const override;

    TSession& session_;
    TMapWorkspace& workspace_;
    TMapView& view_;
    QWidget* window_;
    QAction* action_ = nullptr;
    QDialog* dialog_ = nullptr;
    QComboBox* cena_ = nullptr;
    QDoubleSpinBox* od_ = nullptr;
    QDoubleSpinBox* do_ = nullptr;
    QPushButton* spocitat_ = nullptr;
    QPushButton* zrusit_ = nullptr;
    QProgressBar* prubeh_ = nullptr;
    TSensitivityChart* graf_ = nullptr;
    QLabel* slova_ = nullptr;
    QTableWidget* tabulka_ = nullptr;
    std::shared_ptr<TCitlivost> pocitany_;
    std::unique_ptr<TCitlivost> vysledek_;
    int vybrany_ = -1;
    int observer_ = 0;
    int generace_ = 0, pocitanaGenerace_ = 0;
    // Last: destroyed first, it stops a running computation before the rest goes.
    TBackgroundTask task_;
};

}  // namespace korvalin
