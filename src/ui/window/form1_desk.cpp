// The teacher's desk: the student's name beside the map's in the title, the class
// overview, printing the report, and the user guide.
#include "ui/window/form1.h"

#include "ui/commands/filecommands.h"
#include "ui/commands/reportcommand.h"
#include "ui/desk/guide.h"
#include "ui/desk/overview.h"
#include "ui/route/comparison.h"
#include "ui/route/routeeditor.h"
#include "ui/widgets/bytenames.h"
#include "ui/workspace/mapworkspace.h"
#include "core/files/kriteria.h"
#include "core/files/textsoubor.h"
#include "core/model/state.h"
#include "core/session/session.h"

#include <QFile>
#include <QFileInfo>
#include <QMenuBar>

namespace korvalin {

// Creates the actions but puts only the guide into a menu: the overview and print actions hang on
// no menu until connectDesk inserts them, so this has to run first. Both stay disabled until the
// workspace reports an open map.
void TForm1::buildDeskMenus() {
    c_.miPrehled = new QAction(QStringLiteral("Přehled třídy…"), this);
    c_.miPrehled->setObjectName(QStringLiteral("miPrehled"));
    c_.miPrehled->setEnabled(false);
    c_.miTisk = new QAction(QStringLiteral("Tisk…"), this);
    c_.miTisk->setObjectName(QStringLiteral("miTisk"));
    c_.miTisk->setEnabled(false);
    c_.miHelp = menuBar()->addMenu(QStringLiteral("Nápověda"));
    c_.miHelp->setObjectName(QStringLiteral("miHelp"));
    c_.miNapoveda = c_.miHelp->addAction(QStringLiteral("Příručka"));
    c_.miNapoveda->setObjectName(QStringLiteral("miNapoveda"));
    addAction(c_.miNapoveda);  // F1 wherever the focus is in the window
}

void TForm1::connectDesk() {
    // Each insert goes directly before miSave, so the second lands between the first and miSave:
    // overview, print, save.
    c_.miEvent->insertAction(c_.miSave, c_.miPrehled);
    c_.miEvent->insertAction(c_.miSave, c_.miTisk);
    connect(workspace_.get(), &TMapWorkspace::mapOpened, this, [this] {
        c_.miPrehled->setEnabled(true);
        c_.miTisk->setEnabled(true);
        showStudent();
    });
    connect(c_.miPrehled, &QAction::triggered, this, &TForm1::PrehledClick);
    connect(c_.miTisk, &QAction::triggered, report_.get(), &TReportCommand::printClick);
    connect(c_.miNapoveda, &QAction::triggered, this, &TForm1::NapovedaClick);

    // A name typed is an edit of the route: it can be taken back and asks to be saved.
    connect(c_.EStudent, &QLineEdit::editingFinished, this, [this] {
        // editingFinished also comes when the field merely loses focus; comparing the trimmed text
        // with the stored name keeps that from adding an empty step to the history.
        const std::string name = c_.EStudent->text().trimmed().toStdString();
        if (!state_.DBCESTA || state_.DBCESTA->STUDENT == name) return;
        session_.setStudent(name);
        showStudent();
    });
    connect(files_.get(), &TFileCommands::routeStored, this, &TForm1::showStudent);
}

// Brings the field into line with the route; without a route the name is empty and the field is
// cleared. A field that differs only by surrounding blanks is left alone, so its cursor does not
// jump.
void TForm1::showStudent() {
    const QString name = state_.DBCESTA ? QString::fromStdString(state_.DBCESTA->STUDENT) : QString();
    if (c_.EStudent->text().trimmed() != name) {
        const QSignalBlocker quiet(c_.EStudent);
        c_.EStudent->setText(name);
    }
    updateTitle();
}

// Builds the whole title anew from the current state, so any signal may call it in any order. With
// map a.png, student X and unsaved edits it ends in "Korvalin – a.png – X *".
void TForm1::updateTitle() {
    QString title = QStringLiteral("  Korvalin");
    if (workspace_ && !workspace_->picturePath().isEmpty())
        title += QStringLiteral(" – ") + shownPath(QFileInfo(workspace_->picturePath()).fileName());
    if (state_.DBCESTA && !state_.DBCESTA->STUDENT.empty())
        title += QStringLiteral(" – ") + QString::fromStdString(state_.DBCESTA->STUDENT);
    if (session_.unsaved()) title += QStringLiteral(" *");
    setWindowTitle(title);
}

// Returns null when no map is open. Otherwise the window deletes itself on closing, so a caller
// must not keep the pointer beyond that.
TOverview* TForm1::PrehledClick() {
    if (workspace_->picturePath().isEmpty()) return nullptr;
    auto* overview = new TOverview(workspace_->picturePath(), notifier_, dialogs_,
                                   {.files = files_.get(), .comparison = comparison_.get()}, this);
    overview->setAttribute(Qt::WA_DeleteOnClose);
    // The overview reads the criteria file as the command line does: say so when the
    // window holds criteria that the file does not.
    bool unsaved = false;
    // A missing criteria file counts as unsaved, and so does one that cannot be read: the
    // exception ends here instead of leaving a slot.
    try {
        const QString mpo = nameFromBytes(GETFILENAME(bytesOfName(workspace_->picturePath())) + ".mpo");
        unsaved = !existsByBytes(mpo) || readProjectLines(bytesOfName(mpo)) != criteriaFileLines(state_);
    } catch (const std::exception&) {
        unsaved = true;
    }
    overview->setUnsavedCriteria(unsaved);
    overview->show();
    return overview;
}

// The guide is made on first use and the same one serves every later call.
TGuide& TForm1::guide() {
    if (!guide_) guide_ = new TGuide(this);
    return *guide_;
}

void TForm1::NapovedaClick() {
    TGuide& g = guide();
    // show() alone would leave a guide that is already open behind other windows, hence raise and
    // activate.
    g.showStart();
    g.show();
    g.raise();
    g.activateWindow();
}

}  // namespace korvalin
