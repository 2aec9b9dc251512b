// The project's save and load commands: "Uložit projekt", the criteria loader of the
// map-open command and "Nahrát trasu".
#pragma once

#include <QObject>
#include <QString>

namespace korvalin {

struct TControls;
struct TState;
class TNotifier;
class TFileDialogs;
class TMapWorkspace;
class TEventBrowser;
class TSummaryPanel;

class TFileCommands : public QObject {
    Q_OBJECT
public:
    TFileCommands(TState& state, TControls& controls, TNotifier& notifier, TFileDialogs& dialogs,
                  TMapWorkspace& workspace, TEventBrowser& browser, TSummaryPanel& summary,
                  QObject* parent = nullptr);

    void miSaveClick();
    void SAVECENMAP();
    void SAVEOBR();
    void SAVETRASA();
    // Replaces the stacks and the route and reads the criteria file of the map picture;
    // true when one was read.
    bool LOADCENMAP(const QString& picturePath);
    void miLoTrasClick();
};

}  // namespace korvalin
