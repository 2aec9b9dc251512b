/*
 * Prints the report of the open map or writes it to a PDF file. The two click handlers check that
 * there is something to report and ask the user where it goes; printTo() and exportTo() check
 * again and do the work. Both gather their data through input() on the interface thread before
 * anything is drawn. Printing then paints on that same thread, while the export runs behind a
 * progress dialog.
 */
#include "ui/commands/reportcommand.h"

#include "ui/route/comparison.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/backgroundtask.h"
#include "ui/widgets/bytenames.h"
#include "ui/workspace/mapview.h"
#include "ui/workspace/mapworkspace.h"
#include "core/model/notifier.h"
#include "core/model/state.h"
#include "core/session/session.h"
#include "core/report/porovnani.h"
#include "print/zprava.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLocale>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace korvalin {

TReportCommand::TReportCommand(TSession& session, const TReportCommandWidgets& widgets, TNotifier& notifier, TFileDialogs& dialogs,
                               TMapWorkspace& workspace, TComparison& comparison, QObject* parent)
    : QObject(parent),
      session_(session),
      state_(session.state()),
      w_(widgets),
      notifier_(notifier),
      dialogs_(dialogs),
      workspace_(workspace),
      comparison_(comparison) {
    action_ = new QAction(QStringLiteral("Exportovat zprávu (PDF)…"), this);
    action_->setObjectName(QStringLiteral("miZprava"));
    connect(action_, &QAction::triggered, this, &TReportCommand::exportClick);
}

void TReportCommand::printClick() {
    if (!state_.DBCESTA || !w_.ScrollBox1->hasMap()) {
        notifier_.message("Tisknout lze až zprávu k otevřené mapě.");
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    // Set before the dialog opens, so it starts from these values. A4 is 210 x 297 mm, so the
    // margins leave 180 x 267 mm for the report.
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                                      QPageLayout::Millimeter));
    printer.setDocName(QStringLiteral("Korvalin – ") + shownPath(QFileInfo(workspace_.picturePath()).fileName()));
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    dialog.setWindowTitle(QStringLiteral("Tisk zprávy"));
    if (dialog.exec() != QDialog::Accepted) return;
    printTo(printer);
}

// A missing map, route or profile gives false without a message; a printer or painting failure is
// also told to the user.
bool TReportCommand::printTo(QPrinter& printer) {
    if (!state_.DBCESTA || !state_.MPROF || !w_.ScrollBox1->hasMap()) return false;
    const TZpravaVstup v = input();
    // At the PDF's resolution the fonts and every measure of the pages come out the same.
    printer.setResolution(TISK_DPI);
    QPainter p;
    // The resolution has to be set before this, as a printer does not change it once painting has
    // begun.
    if (!p.begin(&printer)) {
        notifier_.message("Tiskárnu nelze použít.");
        return false;
    }
    // Read from the printer rather than assumed, so paper or margins changed in the print dialog
    // are followed.
    const QRect area = printer.pageLayout().paintRectPixels(TISK_DPI);
    // The printer's pages are painted here, on the interface thread; a failure is told all the same.
    QString error;
    // The rectangle starts at 0,0 because the painter's origin is already the corner of the
    // printable area, inside the margins.
    const TWorkEnd end = TBackgroundTask::runHere([&](TWorkControl&) {
        error = kresliZpravu(p, [&printer] { return printer.newPage(); }, v, QRectF(QPointF(0, 0), QSizeF(area.size())));
    });
    if (end.failure) error = end.failureText(QStringLiteral("vytištění zprávy"));
    if (!error.isEmpty()) {
        // Drops the print job, so that a report broken off halfway is not sent on as a finished
        // one where the system allows it.
        printer.abort();
        notifier_.message(error.toStdString());
        return false;
    }
    return p.end();
}

QString TReportCommand::pdfFilter() { return QStringLiteral("Zpráva PDF (*.pdf)"); }

void TReportCommand::exportClick() {
    if (!state_.DBCESTA || !w_.ScrollBox1->hasMap()) {
        notifier_.message("Zprávu lze vytvořit až k otevřené mapě.");
        return;
    }
    const QString path = chooseReportPath(dialogs_, notifier_, pdfFilter(), QStringLiteral(".pdf"));
    if (path.isEmpty()) return;
    exportTo(path);
}

// The callers must have checked DBCESTA, MPROF and the map, which are used here unchecked. State
// and routes are handed over by pointer, so they have to outlive the drawing of the report.
TZpravaVstup TReportCommand::input() {
    // The figures are worked out here: pricing borrows the usage marks for a moment.
    TZpravaVstup v;
    v.state = &state_;
    v.mapa = w_.ScrollBox1->clean();
    v.mapaSoubor = shownPath(QFileInfo(workspace_.picturePath()).fileName());
    v.sep = QLocale::system().decimalPoint().toStdString();
    // Both sources are optional; when one is not set, its part of the input keeps its default.
    if (citlivost) v.citlivost = citlivost();
    if (scenare) v.scenare = scenare();
    // The project's own route comes first, with the letter A and the first route colour; the
    // compared routes and the cheapest one found follow.
    v.trasy.push_back({QStringLiteral("A"), QString::fromStdString(state_.DBCESTA->STUDENT), barvaTrasy(0),
                       state_.DBCESTA.get(),
                       OCENTRASU(*state_.DBCESTA, *state_.MPROF).celkem});
    const auto layers = comparison_.shown();
    const TTrasa* cheapest = session_.shownFound();
    // The order matters: compared routes first, the cheapest last. With two compared routes,
    // priced[0] and priced[1] are theirs and priced.back() is priced[2], the cheapest.
    std::vector<const TTrasa*> routes;
    for (const auto& l : layers) routes.push_back(l.route);
    if (cheapest) routes.push_back(cheapest);
    const auto priced = session_.priceRoutes(routes);
    // A route with STUDENT "Test" read from b.txt is named "Test, b.txt"; with STUDENT empty it is
    // just "b.txt".
    for (size_t i = 0; i < layers.size(); ++i)
        v.trasy.push_back({layers[i].letter,
                           (layers[i].route->STUDENT.empty()
                                ? QString()
                                : QString::fromStdString(layers[i].route->STUDENT) + QStringLiteral(", ")) +
                               QFileInfo(layers[i].file).fileName(),
                           layers[i].color,
                           layers[i].route, priced[i].celkem});
    const TVysledekHledani* vysledek = cheapest ? session_.found() : nullptr;
    if (cheapest && vysledek)
        v.trasy.push_back({TComparison::foundLetter(), QString(), barvaNalezene(), cheapest, priced.back().celkem, vysledek});
    return v;
}

// False when there is nothing to report, when the user cancels and when writing fails; only the
// last gives a message.
bool TReportCommand::exportTo(const QString& path) {
    if (!state_.DBCESTA || !state_.MPROF || !w_.ScrollBox1->hasMap()) return false;
    const TZpravaVstup v = input();

    tiskoveFont(8);  // the fonts are added to Qt's database here, not from the worker
    QString error;
    // The work captures v, path and error by reference, so they must live until this call returns.
    const TWorkEnd end = runWithDialog(
        QApplication::activeWindow(), QStringLiteral("Zpráva (PDF)"), QStringLiteral("Vytváří se zpráva…"), true,
        [&](TWorkControl& control) {
            error = zapisZpravu(v, path, [&control](int percent) { return control.progress(percent); });
        });
    // Tested before the error text, so a cancelled export ends silently even if the interrupted
    // writing left a message.
    if (end.cancelled) return false;
    if (end.failure) error = end.failureText(QStringLiteral("vytvoření zprávy"));
    if (!error.isEmpty()) {
        notifier_.message(error.toStdString());
        return false;
    }
    return true;
}

}  // namespace korvalin
