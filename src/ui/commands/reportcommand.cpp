#include "ui/commands/reportcommand.h"

#include "ui/route/comparison.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/dialogs.h"
#include "ui/workspace/mapview.h"
#include "ui/workspace/mapworkspace.h"
#include "core/model/notifier.h"
#include "core/model/state.h"
#include "core/report/porovnani.h"
#include "print/zprava.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QLocale>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include <atomic>

namespace korvalin {

TReportCommand::TReportCommand(TState& state, TControls& controls, TNotifier& notifier, TFileDialogs& dialogs,
                               TMapWorkspace& workspace, TComparison& comparison, QObject* parent)
    : QObject(parent),
      state_(state),
      c_(controls),
      notifier_(notifier),
      dialogs_(dialogs),
      workspace_(workspace),
      comparison_(comparison) {
    action_ = new QAction(QStringLiteral("Exportovat zprávu (PDF)…"), this);
    action_->setObjectName(QStringLiteral("miZprava"));
    connect(action_, &QAction::triggered, this, &TReportCommand::exportClick);
}

QString TReportCommand::pdfFilter() { return QStringLiteral("Zpráva PDF (*.pdf)"); }

void TReportCommand::exportClick() {
    if (!state_.DBCESTA || !c_.ScrollBox1->hasMap()) {
        notifier_.message("Zprávu lze vytvořit až k otevřené mapě.");
        return;
    }
    const QString chosen = dialogs_.saveFile(pdfFilter());
    if (chosen.isEmpty()) return;
    const QString path = chosen.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive) ? chosen
                                                                                        : chosen + QStringLiteral(".pdf");
    if (QFileInfo::exists(path) &&
        notifier_.question("", QStringLiteral("Soubor „%1“ již existuje. Přejete si jej přepsat?")
                                   .arg(QFileInfo(path).fileName())
                                   .toStdString(),
                           {TButton::Yes, TButton::No}) != TButton::Yes)
        return;
    exportTo(path);
}

bool TReportCommand::exportTo(const QString& path) {
    if (!state_.DBCESTA || !state_.MPROF || !c_.ScrollBox1->hasMap()) return false;
    // The figures are worked out here: pricing borrows the usage marks for a moment.
    TZpravaVstup v;
    v.state = &state_;
    v.mapa = c_.ScrollBox1->clean();
    v.mapaSoubor = QFileInfo(workspace_.picturePath()).fileName();
    v.sep = QLocale::system().decimalPoint().toStdString();
    v.trasy.push_back({QStringLiteral("A"), QString(), barvaTrasy(0), state_.DBCESTA.get(),
                       OCENTRASU(*state_.DBCESTA, *state_.MPROF).celkem});
    const auto layers = comparison_.shown();
    const TTrasa* cheapest = comparison_.found ? comparison_.found() : nullptr;
    std::vector<const TTrasa*> routes;
    for (const auto* l : layers) routes.push_back(l->route.get());
    if (cheapest) routes.push_back(cheapest);
    const auto priced = OCENTRASY(state_, routes);
    for (size_t i = 0; i < layers.size(); ++i)
        v.trasy.push_back({layers[i]->letter, QFileInfo(layers[i]->file).fileName(), layers[i]->color,
                           layers[i]->route.get(), priced[i].celkem});
    const TVysledekHledani* vysledek = comparison_.foundResult ? comparison_.foundResult() : nullptr;
    if (cheapest && vysledek)
        v.trasy.push_back({TComparison::foundLetter(), QString(), barvaNalezene(), cheapest, priced.back().celkem, vysledek});

    // The dialog is modal and shown at once: nothing changes the project while the worker
    // reads it, and the window keeps painting.
    QProgressDialog progress(QStringLiteral("Vytváří se zpráva…"), QStringLiteral("Zrušit"), 0, 100,
                             QApplication::activeWindow());
    progress.setWindowTitle(QStringLiteral("Zpráva (PDF)"));
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(0);
    progress.setValue(0);
    progress.show();
    tiskoveFont(8);  // the fonts are added to Qt's database here, not from the worker
    std::atomic<bool> cancel{false};
    std::atomic<int> done{0};
    connect(&progress, &QProgressDialog::canceled, this, [&cancel] { cancel = true; });
    QString error;
    QThread* worker = QThread::create([&] {
        error = zapisZpravu(v, path, [&](int pct) {
            done = pct;
            return !cancel.load();
        });
    });
    QEventLoop loop;
    connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    QTimer* tick = new QTimer(&loop);
    connect(tick, &QTimer::timeout, &progress, [&] { progress.setValue(std::min(99, done.load())); });
    tick->start(50);
    worker->start();
    loop.exec();
    worker->wait();
    delete worker;
    progress.reset();
    if (cancel) return false;
    if (!error.isEmpty()) {
        notifier_.message(error.toStdString());
        return false;
    }
    return true;
}

}  // namespace korvalin
