// Route editing on the route tab: the start and target fields, picking them on the map,
// and dragging the route segment by segment with a live priced preview.
#pragma once

#include <QObject>

namespace korvalin {

struct TControls;
struct TState;
class TNotifier;
class TMapWorkspace;
class TEventBrowser;
class TSegmentStatus;
class TSummaryPanel;

class TRouteEditor : public QObject {
    Q_OBJECT
public:
    TRouteEditor(TState& state, TControls& controls, TNotifier& notifier, TMapWorkspace& workspace,
                 TEventBrowser& browser, TSegmentStatus& status, TSummaryPanel& summary,
                 QObject* parent = nullptr);

    // A point field applies its text when editing is finished and when the program sets it.
    void EStartTransChange();
    void ECilTransChange();
    void EStartTransDblClick();
    void ECilTransDblClick();

    void VLDMOUSEDOWN(int X, int Y);
    void VLDMOUSEMOVE(int X, int Y);
    void VLDMOUSEUP(int X, int Y);
};

}  // namespace korvalin
