// The event browser (GBZasobnik): steps through the records of the selected kind's stack,
// or the route's segments, shows and deletes them, and takes the description of the next
// one. Its set-up is the single refresh after every change to a stack or to the route.
#pragma once

#include "core/model/kriterium.h"

#include <QObject>
#include <QPalette>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTabWidget;

namespace korvalin {

class TMapView;
class TStatusBar;
class TUpDown;
struct TState;
class TNotifier;
class TSession;
class TMapWorkspace;
class TSegmentStatus;
class TSummaryPanel;
class TTrasa;
class TZasobnik;

// The event browser box and what it shows or locks around it.
struct TEventBrowserWidgets {
    QTabWidget* PageControl1 = nullptr;
    QRadioButton* RBCity = nullptr;
    QRadioButton* RBReky = nullptr;
    QRadioButton* RBTeren = nullptr;
    QRadioButton* RBEnviro = nullptr;
    QRadioButton* RBEkonom = nullptr;
    QRadioButton* RBPolitika = nullptr;
    QGroupBox* GridBox = nullptr;
    QPushButton* TBGrid = nullptr;
    QCheckBox* CBGrid = nullptr;
    TUpDown* UDGrid = nullptr;
    QLineEdit* EStartTrans = nullptr;
    QLineEdit* ECilTrans = nullptr;
    QGroupBox* GBZasobnik = nullptr;
    QScrollBar* ScrollBar1 = nullptr;
    QProgressBar* TIProgressBar1 = nullptr;
    QPushButton* BtnDelete = nullptr;
    QLineEdit* eUdalost = nullptr;
    QLabel* STUdalost = nullptr;
    QPushButton* BUdalostShow = nullptr;
    TMapView* ScrollBox1 = nullptr;
    TStatusBar* StBUsek = nullptr;
};

class TEventBrowser : public QObject {
    Q_OBJECT
public:
    // Deletions go through the session's edits. It follows the session: the kind's list
    // after a change of its criteria, the route's after a change of the route, and the
    // list of the kind chosen in the criteria tab.
    TEventBrowser(TSession& session, const TEventBrowserWidgets& widgets, TNotifier& notifier, TMapWorkspace& workspace,
                  TSegmentStatus& status, QObject* parent = nullptr);
    ~TEventBrowser() override;

    // SETPOSITION moves the selection to the newest record (segment).
    void NASTAVUDALOSTI(const TZasobnik& ZSBNK, bool SETPOSITION);
    void NASTAVUDALOSTI(const TTrasa& ZSBNK, bool SETPOSITION);
    void VYKRESLIZASOBNIK(const TZasobnik& ZSBNK);

    void ScrollBar1Change();
    void BtnDeleteClick();
    void BUdalostShowChange();

    // The stack of the criterion kind selected in the criteria tab, or nullptr.
    const TZasobnik* selectedStack() const;

signals:
    // The single refresh ran: the project may have changed (recovery counts its edits).
    void projectChanged();
    // The user stepped to segment k of the route (from 1).
    void segmentPicked(int k);

private:
    // The parts both lists share: position, captions, colour and the description edit.
    // Returns the selected position.
    int showList(int size, int occupancy, bool SETPOSITION);
    // The kind's list with the record at position selected; the route's on the route tab.
    void showCriteria(TKriterium kind, int position);
    // A kind chosen in the criteria tab: its whole list, the newest record selected.
    void kindChosen();
    // Another tab, or a new map: no kind chosen; the route's list on the route tab.
    void tabShown();
    void lockGrid(const TZasobnik& ZSBNK);
    bool routeTab() const;

    TSession& session_;
    const TState& state_;
    TEventBrowserWidgets c_;
    TNotifier& notifier_;
    TMapWorkspace& workspace_;
    TSegmentStatus& status_;
    int observer_ = 0;
    QPalette normal_;  // the box's palette on the window's normal background
};

}  // namespace korvalin
