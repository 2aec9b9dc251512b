// The project's save and load commands: "Uložit projekt", the criteria loader of the
// map-open command and "Nahrát trasu".
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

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
    // The save command; false when a file the user chose to save could not be written,
    // so whoever is about to discard the project (a map open, closing) can stop.
    bool saveProject();
    void SAVECENMAP();
    void SAVEOBR();
    void SAVETRASA();
    // Replaces the stacks and the route and reads the criteria file of the map picture;
    // true when one was read.
    bool LOADCENMAP(const QString& picturePath);
    void miLoTrasClick();

    // The filters of the two save dialogs and of the route open dialog.
    static QString pictureFilter();
    static QString routeFilter();

    // Set by the window: loading a route goes through the edit history; the save reports
    // that the project as it stands is in its files.
    std::function<void(const QString& name, const std::function<void()>& change)> changeRoute;
    std::function<void()> saved;

private:
    // Each writer answers false when a file could not be written (the save command then
    // ends); a cancelled dialog or a refused overwrite is not a failure.
    bool saveParts();
    bool saveCriteria();
    bool savePicture();
    bool saveRoute();
    // Asks before a chosen file is replaced; true when it may be written.
    bool mayReplace(const QString& path);
    // Writes the file whole or not at all, and reports a failure naming the file.
    bool writeWhole(const QString& path, const QByteArray& bytes);
    bool holdsRecord() const;
    bool holdsSegment() const;
    bool ask(const char* text);
    void showCalibrationTexts();
    void showPointTexts();
    void loadRoute();
    // Set while a save runs: which of the project's files it wrote.
    bool wroteCriteria_ = false;
    bool wroteRoute_ = false;

    TState& state_;
    TControls& c_;
    TNotifier& notifier_;
    TFileDialogs& dialogs_;
    TMapWorkspace& workspace_;
    TEventBrowser& browser_;
    TSummaryPanel& summary_;
};

}  // namespace korvalin
