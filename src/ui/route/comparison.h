// Route versions beside the student's route: up to three route files shown read-only as
// layers B, C, D, each in its own colour over the map and in a column of the summary.
// Each is priced over the same criteria in its own usage-mark run, so none of them
// changes the student's route or its marks.
#pragma once

#include <QColor>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QPainter;
class QTabWidget;

namespace korvalin {

struct TState;
class TSession;
class TNotifier;
class TFileDialogs;
class TSummaryPanel;
class TTrasa;
struct TVysledekHledani;
class TMapView;

// Its own widgets: the map the layers are drawn over, and the tabs (the comparison shows
// in the summary on the route tab).
struct TComparisonWidgets {
    QTabWidget* PageControl1 = nullptr;
    TMapView* ScrollBox1 = nullptr;
};

class TComparison : public QObject {
    Q_OBJECT
public:
    static constexpr int MAX_LAYERS = 3;

    struct Layer {
        QString letter;  // B, C or D
        QColor color;
        QString file;
        std::unique_ptr<const TTrasa> route;
        bool visible = true;
    };

    TComparison(TSession& session, const TComparisonWidgets& widgets, TNotifier& notifier, TFileDialogs& dialogs,
                TSummaryPanel& summary, QObject* parent = nullptr);
    ~TComparison() override;

    // "Porovnat s trasou…": a route file chosen in the open dialog becomes a layer.
    void addClick();
    // Adds the route file as a layer; false (with a message) when it cannot.
    bool add(const QString& path);
    void setVisible(int index, bool visible);
    void remove(int index);
    // Every layer goes, as when another map is opened.
    void clear();

    const std::vector<Layer>& layers() const { return layers_; }
    // The layers shown, in letter order.
    std::vector<const Layer*> shown() const;

    // The cheapest route found while it is shown, or nullptr: the last column (N) of the
    // comparison and of the report. Set by the window.
    std::function<const TTrasa*()> found;
    // What that route is (proven the cheapest or not), for the report's words; with found.
    std::function<const TVysledekHledani*()> foundResult;
    static QString foundLetter() { return QStringLiteral("N"); }

    // The comparison lines under the summary; none without a shown layer.
    std::vector<std::string> summaryLines();
    // Draws the route layers over the map, the painter scaled to map pixels: the versions
    // beneath, then the route found, the student's route on top; line widths are screen
    // pixels, so no route thins out when the map is zoomed out.
    void paint(QPainter& painter) const;
    // Segment k of the student's route (from 1) stands out on the map; 0 for none.
    void highlightSegment(int k);
    int highlightedSegment() const { return highlighted_; }
    static QColor highlightColor() { return QColor(255, 230, 0); }

    // The menu of the layers: a show switch and a remove item per layer.
    QMenu* menu() const { return menu_; }
    QAction* addAction() const { return addAction_; }
    // Fills the menu from the layers (also done each time it opens).
    void rebuildMenu();

private:
    void changed();
    // A warning when the version starts or ends elsewhere than the student's route; empty when not.
    QString endsDiffer(const TTrasa& version, const QString& letter) const;
    int highlighted_ = 0;

    TSession& session_;
    const TState& state_;
    TComparisonWidgets w_;
    TNotifier& notifier_;
    TFileDialogs& dialogs_;
    TSummaryPanel& summary_;
    std::vector<Layer> layers_;
    QAction* addAction_ = nullptr;
    QMenu* menu_ = nullptr;
};

}  // namespace korvalin
