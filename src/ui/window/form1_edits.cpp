// The window's edit history and zoom: the "Úpravy" and "Zobrazení" menus, the hooks that
// send every edit of the parts through the history, the title's unsaved mark and the
// zoom readout.
#include "ui/window/form1.h"

#include "ui/route/cheapestroute.h"

#include "core/model/state.h"
#include "ui/commands/filecommands.h"
#include "ui/edits/edithistory.h"
#include "ui/gestures/criteriagestures.h"
#include "ui/route/routeeditor.h"
#include "ui/workspace/eventbrowser.h"
#include "ui/workspace/mapview.h"
#include "ui/workspace/mapworkspace.h"

#include <QKeySequence>
#include <QMenuBar>

#include <cmath>

namespace korvalin {

namespace {

QList<QKeySequence> withExtra(QKeySequence::StandardKey key, std::initializer_list<QKeySequence> extra) {
    QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    for (const QKeySequence& k : extra)
        if (!keys.contains(k)) keys.append(k);
    return keys;
}

}  // namespace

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
    history_ = std::make_unique<TEditHistory>(state_, c_, *browser_, *routeEditor_, *summary_);
    TEditHistory* h = history_.get();
    gestures_->addCriterion = [h](TZasobnik& stack, const std::function<void()>& store) {
        h->addCriterion(stack, store);
    };
    browser_->deleteRecord = [h](TZasobnik& stack, int index) { h->deleteCriterion(stack, index); };
    browser_->deleteSegment = [h](int k) { h->deleteSegment(k); };
    routeEditor_->addSegment = [h](TPoint p, const std::string& popis) { h->addSegment(p, popis); };
    routeEditor_->changeRoute = [h](const QString& name, const std::function<void()>& change) {
        h->changeRoute(name, change);
    };
    files_->changeRoute = routeEditor_->changeRoute;
    cheapest_->replaceRoute = [h](const std::function<void()>& replace) {
        h->changeRoute(QStringLiteral("Převzetí nejlevnější trasy"), replace);
    };
    files_->saved = [this] {
        history_->markSaved();
        updateTitle();
    };
    // A part saved on its own, or a route read from its file.
    connect(files_.get(), &TFileCommands::criteriaStored, this, [this] {
        history_->markCriteriaSaved();
        updateTitle();
    });
    connect(files_.get(), &TFileCommands::routeStored, this, [this] {
        history_->markRouteSaved();
        updateTitle();
    });
    connect(files_.get(), &TFileCommands::restored, this, &TForm1::updateTitle);

    // A new map starts a new history: the old entries belong to the stacks it replaces.
    // What the criteria file gave is the saved state, also when it broke off midway.
    workspace_->loadCriteria = [this, load = workspace_->loadCriteria](const QString& path) {
        history_->clear();
        struct Saved {
            TForm1& f;
            ~Saved() {
                f.history_->markSaved();
                f.updateTitle();
            }
        } saved{*this};
        return load(path);
    };
    connect(workspace_.get(), &TMapWorkspace::mapOpened, this, [this] {
        history_->markSaved();
        updateTitle();
    });
    // The save offer only for a project with unsaved changes.
    workspace_->beforeOpen = [this] { return !history_->unsaved() || files_->saveProject(); };
    saveOnClose = [this] { return !history_->unsaved() || files_->saveProject(); };

    QUndoStack& stack = h->undoStack();
    connect(c_.miUndo, &QAction::triggered, &stack, &QUndoStack::undo);
    connect(c_.miRedo, &QAction::triggered, &stack, &QUndoStack::redo);
    const auto showSteps = [this, &stack] {
        c_.miUndo->setEnabled(stack.canUndo());
        c_.miRedo->setEnabled(stack.canRedo());
        c_.miUndo->setText(stack.canUndo() ? QStringLiteral("Zpět: ") + stack.undoText() : QStringLiteral("Zpět"));
        c_.miRedo->setText(stack.canRedo() ? QStringLiteral("Znovu: ") + stack.redoText()
                                           : QStringLiteral("Znovu"));
    };
    connect(&stack, &QUndoStack::indexChanged, this, showSteps);
    connect(&stack, &QUndoStack::cleanChanged, this, showSteps);
    connect(h, &TEditHistory::changed, this, &TForm1::updateTitle);
    connect(&stack, &QUndoStack::cleanChanged, this, &TForm1::updateTitle);
    connect(c_.EMer, &QLineEdit::textChanged, this, &TForm1::updateTitle);
    connect(c_.EDpi, &QLineEdit::textChanged, this, &TForm1::updateTitle);

    TMapView* view = c_.ScrollBox1;
    connect(c_.miZoomIn, &QAction::triggered, view, &TMapView::zoomIn);
    connect(c_.miZoomOut, &QAction::triggered, view, &TMapView::zoomOut);
    connect(c_.miZoom100, &QAction::triggered, view, [view] { view->setZoom(1.0); });
    connect(c_.miZoomFit, &QAction::triggered, view, &TMapView::zoomFit);
    connect(view, &TMapView::zoomChanged, this, [this](double zoom) {
        c_.StB1->setText(3, QStringLiteral("Zvětšení %1 %").arg(std::lround(zoom * 100)));
    });
}


}  // namespace korvalin
