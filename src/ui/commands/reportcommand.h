// "Exportovat zprávu (PDF)…": the project's report with the shown route versions, written
// off the interface thread behind a progress dialog that can cancel it.
#pragma once

#include "print/zprava.h"

#include <QObject>
#include <QString>

class QAction;
class QPrinter;

namespace korvalin {

struct TState;
class TSession;
class TNotifier;
class TFileDialogs;
class TMapWorkspace;
class TComparison;
class TMapView;

// The command's own widget: the map view whose clean picture the report shows.
struct TReportCommandWidgets {
    TMapView* ScrollBox1 = nullptr;
};

class TReportCommand : public QObject {
    Q_OBJECT
public:
    TReportCommand(TSession& session, const TReportCommandWidgets& widgets, TNotifier& notifier, TFileDialogs& dialogs,
                   TMapWorkspace& workspace, TComparison& comparison, QObject* parent = nullptr);

    QAction* action() const { return action_; }
    // "Tisk…": the report's pages through the system's print dialog.
    void printClick();
    // Prints the same pages as the PDF on an accepted printer; true when printed.
    bool printTo(QPrinter& printer);
    void exportClick();
    // Writes the report to path (".pdf" added when missing); true when it was written.
    bool exportTo(const QString& path);

    static QString pdfFilter();

private:
    // The project's report as the PDF and the printer get it.
    TZpravaVstup input();

    TSession& session_;
    const TState& state_;
    TReportCommandWidgets w_;
    TNotifier& notifier_;
    TFileDialogs& dialogs_;
    TMapWorkspace& workspace_;
    TComparison& comparison_;
    QAction* action_ = nullptr;
};

}  // namespace korvalin
