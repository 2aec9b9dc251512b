// Mouse work on the map in the criteria tab: a city by a click, a river by a dragged line,
// an obstacle or a zone by a dragged rectangle. The core's gestures decide what a press, a
// move and a release mean and store the criterion through the session; this part draws
// the figure meanwhile. Also the overlay's event dispatch by tab, the magnifier and the
// readouts of every pointer move.
#pragma once

#include "core/model/kriterium.h"
#include "core/model/records.h"
#include "core/session/gestures.h"
#include "ui/workspace/criterionfamilies.h"

#include <QObject>

#include <array>
#include <optional>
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
                      TMapWorkspace& workspace, TRouteEditor& route,
                      QObject* parent = nullptr);

    void Bevel1MouseDown(int X, int Y);
    void Bevel1MouseMove(int X, int Y);
    void Bevel1MouseUp(int X, int Y);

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
    // The kind chosen, nothing while none is.
    std::optional<TKriterium> chosenKind() const;
    // The core's tools take the chosen kind and the controls' values.
    void follow(TKriterium kind);
    // The family that draws the kind's drag, nullptr for the city (no drag).
    TRubberBand* band(TKriterium kind);
    // A rectangle kind lost the selection: snapping goes off with its box.
    void rectangleKindLeft();
    std::string description() const;

    TSession& session_;
    const TState& state_;
    TCriteriaGesturesWidgets c_;
    TNotifier& notifier_;
    TMapView& view_;
    TRouteEditor& route_;
    // What a press, a move and a release mean; the families below only draw.
    TGestures tools_;
    TCityGesture city_;
    TRubberBand rectangle_;
    TRubberBand river_;
};

}  // namespace korvalin
