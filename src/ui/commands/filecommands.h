// The project's save and load commands: "Uložit projekt", the criteria loader of the
// map-open command and "Nahrát trasu".
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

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

class TFileCommands : public QObject {
    Q_OBJECT
public:
    // The project's files are read and their saved state told through the session.
    TFileCommands(TSession& session, const TFileCommandsWidgets& widgets, TNotifier& notifier, TFileDialogs& dialogs,
                  TMapWorkspace& workspace, QObject* parent = nullptr);

    void miSaveClick();
    // The save command; false when the user went back ("Zrušit", Esc, the box closed) or a
    // file the user chose to save could not be written, so whoever is about to discard the
    // project (a map open, closing, another route) stops.
    bool saveProject();
    void SAVECENMAP();
    void SAVEOBR();
    void SAVETRASA();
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
    // Each writer answers false when a file could not be written (the save command then
    // ends); a cancelled dialog or a refused overwrite is not a failure.
    bool saveParts();
    bool saveCriteria();
    bool savePicture();
    bool saveRoute();
    void loadRoute();
    // A name for the criteria other than the broken file's, from a save dialog; empty
    // when cancelled.
    QString otherCriteriaName();
    // Asks before a chosen file is replaced; true when it may be written.
    bool mayReplace(const QString& path);
    // Writes the file whole or not at all, and reports a failure naming the file.
    bool writeWhole(const QString& path, const QByteArray& bytes);
    bool holdsRecord() const;
    bool holdsSegment() const;
    enum class TAnswer { Save, Skip, Back };
    // A question of one part: "Ano", "Ne" or "Zrušit".
    TAnswer ask(const char* text);
    bool offerRoute();
    void showCalibrationTexts();
    void showPointTexts();
    // Reads the route of the .mpt beside `chosen` and refreshes the views; a file that fails
    // to read leaves the current route as it was.
    bool readRoute(const QString& chosen);
    // Set while a save runs: which of the project's files it wrote.
    bool wroteCriteria_ = false;
    bool wroteRoute_ = false;
    std::vector<std::string> storedRoute_;  // the route as its file (or none) holds it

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
    QString readCriteria_;    // the criteria file of the open map
    QString brokenCriteria_;  // set when it failed to read: never written over
    int refusedCriteria_ = 0; // its records the stacks refused when it was read
};

}  // namespace korvalin
