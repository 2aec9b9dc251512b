// Every control of the main window, under its own name: the window's own table, filled
// as it builds itself. The window owns the widgets (Qt parent ownership); each part that
// works the window gets a small struct of only its own controls, made from this table.
// The pointers stay valid for the window's lifetime.
#pragma once

#include "ui/widgets/panels.h"
#include "ui/widgets/widgets.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>

#include <array>
#include <initializer_list>

namespace korvalin {

class TMapView;  // the map view sits above the widgets; the table only points at it

struct TControls {
    // Tab area: criteria tab (index 0) and route tab (index 1).
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QGroupBox* RadioGroup1 = nullptr;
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
    QPushButton* TBGrid = nullptr;  // checkable: snapping on
    QCheckBox* CBGrid = nullptr;
    TUpDown* UDGrid = nullptr;
    QGroupBox* RekyBox = nullptr;
    TUpDown* UDReky = nullptr;
    QLabel* STReky = nullptr;
    QLineEdit* EMer = nullptr;  // scale denominator
    QLineEdit* EDpi = nullptr;  // picture resolution

    QWidget* TabSheet2 = nullptr;
    QGroupBox* CheckGroup1 = nullptr;
    QCheckBox* chCity = nullptr;
    QCheckBox* chFtp = nullptr;
    QCheckBox* chEnp = nullptr;
    QCheckBox* chEkp = nullptr;
    QCheckBox* chPlp = nullptr;
    QLabel* STStartTrans = nullptr;
    QLineEdit* EStartTrans = nullptr;
    QLabel* STCilTrans = nullptr;
    QLineEdit* ECilTrans = nullptr;
    QLabel* STStudent = nullptr;
    QLineEdit* EStudent = nullptr;  // the student's name, stored with the route

    // Floating over the tab area, visible on both tabs.
    QCheckBox* CBLupa = nullptr;
    QGroupBox* GBZasobnik = nullptr;
    QScrollBar* ScrollBar1 = nullptr;
    QProgressBar* TIProgressBar1 = nullptr;
    QPushButton* BtnDelete = nullptr;
    QLineEdit* eUdalost = nullptr;
    QLabel* STUdalost = nullptr;
    QPushButton* BUdalostShow = nullptr;  // checkable: show all events
    QGroupBox* CGFull = nullptr;
    std::array<QCheckBox*, 4> CGFullItems{};  // fill flags: terrain, enviro, ekonom, politika

    // Map area and right-hand panel.
    TMapView* ScrollBox1 = nullptr;
    TScalePanel* Panel2 = nullptr;
    TPaintBox* PBDetail = nullptr;
    QPlainTextEdit* Memo1 = nullptr;

    // Bottom: the segment status bar with its headings, then the main status bar.
    QWidget* Panel3 = nullptr;
    TStatusBar* StBUsek = nullptr;
    QLabel* StPnlCesta = nullptr;
    QLabel* StPnlTeren = nullptr;
    QLabel* StPnlReky = nullptr;
    QLabel* StPnlEkonom = nullptr;
    QLabel* StPnlEknCity = nullptr;
    QLabel* StPnlCity = nullptr;
    QLabel* StPnlPolitika = nullptr;
    QLabel* StPnlEnviro = nullptr;
    QLabel* StPnlDelka = nullptr;
    TStatusBar* StB1 = nullptr;
    QProgressBar* StBProgress = nullptr;  // in panel 3 of StB1, shown only during long work

    // Main menu.
    QMenu* miEvent = nullptr;
    QAction* miLoMap = nullptr;
    QAction* miLoTras = nullptr;
    QAction* miSave = nullptr;
    QAction* miExit = nullptr;
    QAction* About = nullptr;
    // The teacher's desk: the class overview, printing and the user guide.
    QAction* miPrehled = nullptr;
    QAction* miTisk = nullptr;
    QMenu* miHelp = nullptr;
    QAction* miNapoveda = nullptr;
    // Undo and redo of the edits; the zoom of the map.
    QMenu* miEdit = nullptr;
    QAction* miUndo = nullptr;
    QAction* miRedo = nullptr;
    QMenu* miView = nullptr;
    QAction* miZoomIn = nullptr;
    QAction* miZoomOut = nullptr;
    QAction* miZoom100 = nullptr;
    QAction* miZoomFit = nullptr;

    std::array<QRadioButton*, 6> criterionButtons() const {
        return {RBCity, RBReky, RBTeren, RBEnviro, RBEkonom, RBPolitika};
    }
};

// Leaves none of the radio buttons checked. Each button that was checked reports its
// change (toggled(false)) as a user's deselection would.
inline void uncheckRadios(std::initializer_list<QRadioButton*> buttons) {
    for (QRadioButton* b : buttons) {
        if (!b->isChecked()) continue;
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
}

}  // namespace korvalin
