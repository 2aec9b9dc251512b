// The window's edit history and zoom: the "Úpravy" and "Zobrazení" menus as a view of the
// session's history, the title's unsaved mark and the zoom readout.
#include "ui/window/form1.h"

#include "core/model/state.h"
#include "core/session/session.h"
#include "ui/commands/filecommands.h"
#include "ui/gestures/criteriagestures.h"
#include "ui/route/routeeditor.h"
#include "ui/workspace/eventbrowser.h"
#include "ui/workspace/mapview.h"
#include "ui/workspace/mapworkspace.h"
#include "ui/summary/summarypanel.h"

#include <QKeySequence>
#include <QMenuBar>
#include <QSignalBlocker>

#include <algorithm>
#include <array>
#include <cmath>

namespace korvalin {

namespace {

// The platform's own bindings come first and an extra is appended only if absent. Where the
// platform gives just Ctrl+Y for redo, the result is Ctrl+Y, Ctrl+Shift+Z.
QList<QKeySequence> withExtra(QKeySequence::StandardKey key, std::initializer_list<QKeySequence> extra) {
    QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    for (const QKeySequence& k : extra)
        if (!keys.contains(k)) keys.append(k);
    return keys;
}

}  // namespace

// Only builds the actions; connectEdits gives them their effect and must follow. Undo and redo
// start disabled because showSteps first sets them when the history changes.
void TForm1::buildEditMenus() {
    QMenuBar* bar = menuBar();
    c_.miEdit = bar->addMenu(QStringLiteral("Úpravy"));
    c_.miEdit->setObjectName(QStringLiteral("miEdit"));
    c_.miUndo = c_.miEdit->addAction(QStringLiteral("Zpět"));
    c_.miUndo->setObjectName(QStringLiteral("miUndo"));
    c_.miUndo->setShortcuts(QKeySequence::Undo);
    c_.miRedo = c_.miEdit->addAction(QStringLiteral("Znovu"));
    c_.miRedo->setObjectName(QStringLiteral("miRedo"));
    // Ctrl+Shift+Z and Ctrl+Y both, whatever the desktop's own choice.
    c_.miRedo->setShortcuts(withExtra(QKeySequence::Redo, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                                                           QKeySequence(Qt::CTRL | Qt::Key_Y)}));
    c_.miUndo->setEnabled(false);
    c_.miRedo->setEnabled(false);

    c_.miView = bar->addMenu(QStringLiteral("Zobrazení"));
    c_.miView->setObjectName(QStringLiteral("miView"));
    c_.miZoomIn = c_.miView->addAction(QStringLiteral("Přiblížit"));
    c_.miZoomIn->setObjectName(QStringLiteral("miZoomIn"));
    // Ctrl+= reaches zoom in without Shift on keyboards where plus shares the key with the equals
    // sign.
    c_.miZoomIn->setShortcuts(withExtra(QKeySequence::ZoomIn, {QKeySequence(Qt::CTRL | Qt::Key_Equal)}));
    c_.miZoomOut = c_.miView->addAction(QStringLiteral("Oddálit"));
    c_.miZoomOut->setObjectName(QStringLiteral("miZoomOut"));
    c_.miZoomOut->setShortcuts(QKeySequence::ZoomOut);
    c_.miZoom100 = c_.miView->addAction(QStringLiteral("Skutečná velikost (100 %)"));
    c_.miZoom100->setObjectName(QStringLiteral("miZoom100"));
    c_.miZoom100->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    c_.miZoomFit = c_.miView->addAction(QStringLiteral("Přizpůsobit oknu"));
    c_.miZoomFit->setObjectName(QStringLiteral("miZoomFit"));
}

void TForm1::connectEdits() {
    // The window follows the session: the menu's steps, the title's unsaved mark and the
    // student's name on every change of the history; after an undo or a redo the gesture
    // in progress ends and the route's tab shows a step of the route (each part shows the
    // change itself).
    TSessionObserver o;
    // Ordinary edits arrive here too. Only those that come while step() is running reset the view,
    // so a user who is drawing keeps the gesture and the tab.
    o.criteriaChanged = [this](TKriterium, int) {
        if (stepping_) showCriteria();
    };
    o.routeChanged = [this] {
        if (stepping_) showRoute();
    };
    o.historyChanged = [this] {
        showSteps();
        showStudent();
    };
    observer_ = session_.subscribe(std::move(o));
    // True means the window may close: either nothing is unsaved or the save succeeded.
    // saveProject is not called when there is nothing to save.
    saveOnClose = [this] { return !session_.unsaved() || files_->saveProject(); };

    connect(c_.miUndo, &QAction::triggered, this, [this] { step(true); });
    connect(c_.miRedo, &QAction::triggered, this, [this] { step(false); });
    connect(files_.get(), &TFileCommands::restored, this, &TForm1::updateTitle);
    // Typing in these two fields refreshes the title at once, without waiting for a change of the
    // history.
    connect(c_.EMer, &QLineEdit::textChanged, this, &TForm1::updateTitle);
    connect(c_.EDpi, &QLineEdit::textChanged, this, &TForm1::updateTitle);

    TMapView* view = c_.ScrollBox1;
    connect(c_.miZoomIn, &QAction::triggered, view, &TMapView::zoomIn);
    connect(c_.miZoomOut, &QAction::triggered, view, &TMapView::zoomOut);
    connect(c_.miZoom100, &QAction::triggered, view, [view] { view->setZoom(1.0); });
    connect(c_.miZoomFit, &QAction::triggered, view, &TMapView::zoomFit);
    connect(view, &TMapView::zoomChanged, this, [this](double zoom) {
        // The factor 1.0 is 100 %, rounded to a whole number: 0.667 shows as "Zvětšení 67 %". The
        // last percent sign has no digit after it, so arg() leaves it in place.
        c_.StB1->setText(3, QStringLiteral("Zvětšení %1 %").arg(std::lround(zoom * 100)));
    });
}

// Runs one undo or redo with stepping_ set, which is how the observers tell it from an ordinary
// edit. This relies on the session notifying them before undo() or redo() returns.
void TForm1::step(bool undo) {
    struct Stepping {
        bool& flag;
        explicit Stepping(bool& f) : flag(f) { flag = true; }
        // Cleared in a destructor so that the flag also falls when the session throws; left set,
        // it would make every later edit end the gesture in progress.
        ~Stepping() { flag = false; }
    } stepping{stepping_};
    if (undo)
        session_.undo();
    else
        session_.redo();
}

// Mirrors the session's history in the two menu items. A step named X gives "Zpět: X"; an empty
// name leaves the bare word without a colon.
void TForm1::showSteps() {
    const auto text = [](const char* action, const std::string& name) {
        return name.empty() ? QString::fromUtf8(action) : QString::fromUtf8(action) + QStringLiteral(": ") +
                                                              QString::fromStdString(name);
    };
    c_.miUndo->setEnabled(session_.canUndo());
    c_.miRedo->setEnabled(session_.canRedo());
    c_.miUndo->setText(text("Zpět", session_.undoName()));
    c_.miRedo->setText(text("Znovu", session_.redoName()));
}

// Clearing the overlay and forgetting the gesture's points belong together: figures are removed by
// drawing them a second time, so a point kept after the clearing would make the next move paint an
// old figure instead of erasing it.
void TForm1::showCriteria() {
    c_.ScrollBox1->clearOverlay();
    POINTSTART();
}

void TForm1::showRoute() {
    c_.ScrollBox1->clearOverlay();
    POINTSTART();
    // Tab 1 is the route's, the same index that TEventBrowser::routeTab tests.
    if (c_.PageControl1->currentIndex() != 1)
        c_.PageControl1->setCurrentIndex(1);  // its change handler sets up the route view
}

}  // namespace korvalin
