// Route versions beside the student's route: up to three route files shown read-only as
// layers B, C, D, each in its own colour over the map and in a column of the summary. The
// versions and the route found are the session's; this part draws and compares them.
// Each is priced over the same criteria in its own usage-mark run, so none of them
// changes the student's route or its marks.
#pragma once

#include "core/report/prezentace.h"
#include "ui/summary/summarypanel.h"
#include "ui/workspace/mapview.h"

#include <QColor>
#include <QObject>
#include <QString>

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

class TComparison : public QObject, public TSummarySection, public TMapLayer {
    Q_OBJECT
public:
    static constexpr int MAX_LAYERS = MAX_VERZI;

    // A version of the session as the window shows it.
    struct Layer {
        QString letter;  // B, C or D
        QColor color;
        QString file;
        const TTrasa* route = nullptr;
        bool visible = true;
        int slot = 0;  // the session's
    };

    // The summary's memo is what its tables are fitted to.
    TComparison(TSession& session, const TComparisonWidgets& widgets, TNotifier& notifier, TFileDialogs& dialogs,
                const TSummaryPanel& summary, QObject* parent = nullptr);
    ~TComparison() override;

    // "Porovnat s trasou…": a route file chosen in the open dialog becomes a layer.
    void addClick();
    // Adds the route file as a layer; false (with a message) when it cannot.
    bool add(const QString& path);
    void setVisible(int index, bool visible);
    void remove(int index);

    // The layers, in letter order.
    const std::vector<Layer>& layers() const { return layers_; }
    // The layers shown, in letter order.
    std::vector<Layer> shown() const;

    // The last column of the comparison and of the report: the session's route found.
    static QString foundLetter() { return QString::fromStdString(PISMENONALEZENE()); }

    // The comparison lines under the summary; none without a shown layer or route found.
    std::vector<std::string> summaryLines() const override;
    // Draws the route layers over the map, the painter scaled to map pixels: the versions
    // beneath, then the route found, the student's route on top; line widths are screen
    // pixels, so no route thins out when the map is zoomed out.
    void paintOver(QPainter& painter) const override;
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
    // The versions or the route found changed.
    void changed();
    // The session's versions as layers; what layers() holds since the last change.
    std::vector<Layer> current() const;
    int highlighted_ = 0;

    TSession& session_;
    const TState& state_;
    TComparisonWidgets w_;
    TNotifier& notifier_;
    TFileDialogs& dialogs_;
    const TSummaryPanel& summary_;
    std::vector<Layer> layers_;  // the session's versions as shown
    int observer_ = 0;
    QAction* addAction_ = nullptr;
    QMenu* menu_ = nullptr;
};

}  // namespace korvalin
