// The project's save and load commands: "Uložit projekt", the criteria loader of the
// map-open command and "Nahrát trasu". What is asked and saved when is the core's
// (TProject); here are the dialogs, the files written and the views refreshed.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include "core/session/project.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QLineEdit;
class QProgressBar;
class QTabWidget;

namespace korvalin {

class TMapView;
struct TState;
class TNotifier;
class TSession;
class TFileDialogs;
class TMapWorkspace;

// The commands, the fields a file fills and the map view whose picture is saved.
struct TFileCommandsWidgets {
    QTabWidget* PageControl1 = nullptr;
    QLineEdit* EMer = nullptr;
    QLineEdit* EDpi = nullptr;
    QLineEdit* EStartTrans = nullptr;
    QLineEdit* ECilTrans = nullptr;
    TMapView* ScrollBox1 = nullptr;
    QProgressBar* StBProgress = nullptr;
    QAction* miLoTras = nullptr;
    QAction* miSave = nullptr;
};

class TFileCommands : public QObject, public TProjectFront {
    Q_OBJECT
public:
    // The project's files are read and their saved state told through the session.
    TFileCommands(TSession& session, const TFileCommandsWidgets& widgets, TNotifier& notifier, TFileDialogs& dialogs,
                  TMapWorkspace& workspace, QObject* parent = nullptr);
    ~TFileCommands() override;

    TProject& project() { return *project_; }

    void miSaveClick();
    // The save command; false when the user went back ("Zrušit", Esc, the box closed) or a
    // file the user chose to save could not be written, so whoever is about to discard the
    // project (a map open, closing, another route) stops.
    bool saveProject();
    // Saves the map picture as shown, through its dialog.
    void SAVEOBR();
    // A new project on the map picture of width x height pixels with the criteria file
    // beside it (or the lines of the recovery copy being restored); true when a criteria
    // file was read.
    bool LOADCENMAP(const QString& picturePath, int width, int height);
    void miLoTrasClick();
    // Loads the route file at `path` as "Nahrát trasu" does after its dialog; false when
    // no map is open or the file could not be read.
    bool loadRouteFile(const QString& path);

    // The picture of the open map (empty before one is opened).
    QString mapPath() const;
    // Opens the map picture and puts the given criteria and route lines in place of its
    // criteria file and of any route, as a recovery copy holds them; false when the
    // picture could not be opened.
    bool restoreProject(const QString& map, const std::vector<std::string>& criteria,
                        const std::vector<std::string>& route);

    // The filters of the save dialogs and of the route open dialog.
    static QString pictureFilter();
    static QString routeFilter();
    static QString criteriaFilter();

signals:
    // The criteria, or the route, as they are now are in their files (saved, or just read).
    void criteriaStored();
    void routeStored();
    // A recovery copy has been put in place: the project is unsaved.
    void restored();

private:
    // The front-end's half of the lifecycle: the questions and the files written.
    TSaveChoice askSave(const std::string& text) override;
    TButton askPart(const std::string& text) override;
    TWritten write(TPart part, const std::string& bytes) override;
    TWritten saveCriteria(const std::string& bytes);
    TWritten savePicture();
    TWritten saveRoute(const std::string& bytes);
    // A name for the criteria other than the broken file's, from a save dialog; empty
    // when cancelled.
    QString otherCriteriaName();
    // Asks before a chosen file is replaced; true when it may be written.
    bool mayReplace(const QString& path);
    // Writes the file whole or not at all, and reports a failure naming the file.
    bool writeWhole(const QString& path, const QByteArray& bytes);
    void showCalibrationTexts();
    void showPointTexts();
    void loadRoute();
    bool readRoute(const QString& path, bool asked);
    // Set while a save runs: which of the project's files it wrote.
    bool wroteCriteria_ = false;
    bool wroteRoute_ = false;

    TSession& session_;
    const TState& state_;
    TFileCommandsWidgets c_;
    TNotifier& notifier_;
    TFileDialogs& dialogs_;
    TMapWorkspace& workspace_;

    // The copy's criteria-file and route-file lines while a recovery copy is restored: they
    // replace the reading of the criteria file.
    struct TRestore {
        std::vector<std::string> criteria, route;
    };
    std::optional<TRestore> restore_;
    std::unique_ptr<TProject> project_;
};

}  // namespace korvalin
