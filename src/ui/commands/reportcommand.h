// "Exportovat zprávu (PDF)…": the project's report with the shown route versions, written
// off the interface thread behind a progress dialog that can cancel it.
#pragma once

#include <QObject>
#include <QString>

class QAction;

namespace korvalin {

struct TControls;
struct TState;
class TNotifier;
class TFileDialogs;
class TMapWorkspace;
class TComparison;

class TReportCommand : public QObject {
    Q_OBJECT
public:
    TReportCommand(TState& state, TControls& controls, TNotifier& notifier, TFileDialogs& dialogs,
                   TMapWorkspace& workspace, TComparison& comparison, QObject* parent = nullptr);

    QAction* action() const { return action_; }
    void exportClick();
    // Writes the report to path (".pdf" added when missing); true when it was written.
    bool exportTo(const QString& path);

    static QString pdfFilter();

private:
    TState& state_;
    TControls& c_;
    TNotifier& notifier_;
    TFileDialogs& dialogs_;
    TMapWorkspace& workspace_;
    TComparison& comparison_;
    QAction* action_ = nullptr;
};

}  // namespace korvalin
