// Mouse work on the map in the criteria tab: a city by a click, a river by a dragged line,
// an obstacle or a zone by a dragged rectangle. Also the overlay's event dispatch by tab,
// the magnifier and the readouts of every pointer move.
#pragma once

#include <QObject>

namespace korvalin {

struct TControls;
struct TState;
class TNotifier;
class TMapWorkspace;
class TEventBrowser;
class TRouteEditor;

class TCriteriaGestures : public QObject {
    Q_OBJECT
public:
    TCriteriaGestures(TState& state, TControls& controls, TNotifier& notifier, TMapWorkspace& workspace,
                      TEventBrowser& browser, TRouteEditor& route, QObject* parent = nullptr);

    void Bevel1MouseDown(int X, int Y);
    void Bevel1MouseMove(int X, int Y);
    void Bevel1MouseUp(int X, int Y);

    void ELDMOUSEDOWNCITY(int X, int Y);
    void ELDMOUSEMOVECITY(int X, int Y);
    void ELDMOUSEUPCITY(int X, int Y);
    void ELDMOUSEDOWNTEREN(int X, int Y);
    void ELDMOUSEMOVETEREN(int X, int Y);
    void ELDMOUSEUPTEREN(int X, int Y);
    void ELDUPTEREN();
    void ELDUPENVIRO();
    void ELDMOUSEDOWNEKONOM(int X, int Y);
    void ELDMOUSEMOVEEKONOM(int X, int Y);
    void ELDMOUSEUPEKONOM(int X, int Y);
    void ELDUPEKONOM();
    void ELDUPPOLITIKA();
    void ELDMOUSEDOWNREKY(int X, int Y);
    void ELDMOUSEMOVEREKY(int X, int Y);
    void ELDMOUSEUPREKY(int X, int Y);

    void RBCityChange();
    void RBRekyChange();
    void RBTerenChange();
    void RBEnviroChange();
    void RBEkonomChange();
    void RBPolitikaChange();
    void tbscClick();
    void UDRekyClick();
    void CGFullItemClick();
};

}  // namespace korvalin
