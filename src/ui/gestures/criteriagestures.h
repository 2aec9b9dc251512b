// Mouse work on the map in the criteria tab: a city by a click, a river by a dragged line,
// an obstacle or a zone by a dragged rectangle. Also the overlay's event dispatch by tab,
// the magnifier and the readouts of every pointer move.
#pragma once

#include "core/model/kriterium.h"
#include "core/model/records.h"
#include "ui/workspace/criterionfamilies.h"

#include <QObject>

#include <array>
#include <string>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabWidget;

namespace korvalin {

class TPaintBox;
class TStatusBar;
class TUpDown;
struct TState;
class TNotifier;
class TMapWorkspace;
class TEventBrowser;
class TRouteEditor;
class TMapView;
class TZasobnik;
class TSession;

// The controls of the criteria tab the gestures read and set, the map view, the magnifier
// and the status bars.
struct TCriteriaGesturesWidgets {
    QTabWidget* PageControl1 = nullptr;
    QRadioButton* RBCity = nullptr;
    QRadioButton* RBReky = nullptr;
    QRadioButton* RBTeren = nullptr;
    QRadioButton* RBEnviro = nullptr;
    QRadioButton* RBEkonom = nullptr;
    QRadioButton* RBPolitika = nullptr;
    QGroupBox* MestoBox = nullptr;
    QSlider* tbsc = nullptr;
    QSlider* tbEpc1 = nullptr;
    QCheckBox* chPpc = nullptr;
    QGroupBox* ValueBox = nullptr;
    QRadioButton* Val1 = nullptr;
    QRadioButton* Val3 = nullptr;
    QRadioButton* Val5 = nullptr;
    QGroupBox* GridBox = nullptr;
    QPushButton* TBGrid = nullptr;
    TUpDown* UDGrid = nullptr;
    QGroupBox* RekyBox = nullptr;
    TUpDown* UDReky = nullptr;
    QLabel* STReky = nullptr;
    QLineEdit* eUdalost = nullptr;
    QPushButton* BUdalostShow = nullptr;
    std::array<QCheckBox*, 4> CGFullItems{};
    TMapView* ScrollBox1 = nullptr;
    TPaintBox* PBDetail = nullptr;
    TStatusBar* StBUsek = nullptr;
    TStatusBar* StB1 = nullptr;
};

class TCriteriaGestures : public QObject {
    Q_OBJECT
public:
    // Criteria are stored through the session's edits.
    TCriteriaGestures(TSession& session, const TCriteriaGesturesWidgets& widgets, TNotifier& notifier,
                      TMapWorkspace& workspace, TEventBrowser& browser, TRouteEditor& route,
                      QObject* parent = nullptr);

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

protected:
    // A mouse release on either city slider is its click.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Criteria are drawn only while the route has no segment.
    bool criteriaOpen() const;
    bool lockNoted_ = false;  // the status bar has said why presses are ignored
    // Moves with the pointer on either tab: magnifier, position and the city under it.
    void showPointer(int X, int Y);
    // Stores the finished rectangle in a graded or a zone stack, then refreshes.
    void storeGraded(TKriterium kind);
    void storeZone(TKriterium kind);
    // A kind became selected: its box shows, its stack's events are set up.
    void kindSelected(TZasobnik& stack);
    // A rectangle kind lost the selection: snapping goes off with its box.
    void rectangleKindLeft();
    std::string description() const;
    // Stores the record through the session, then the browser shows the kind's stack.
    void store(TKriterium kind, TRecord record);

    TSession& session_;
    TState& state_;
    TCriteriaGesturesWidgets c_;
    TNotifier& notifier_;
    TMapView& view_;
    TEventBrowser& browser_;
    TRouteEditor& route_;
    TCityGesture city_;
    TRubberBand rectangle_;
    TRubberBand river_;
};

}  // namespace korvalin
