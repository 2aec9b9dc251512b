// "Přehled třídy…": the routes of a class over the open map, ranked by total, each with
// its difference to the cheapest route found between its own start and target. The
// figures come from the same readers and the same one-search-per-start-and-target as the
// command line's overview, over the criteria file beside the map, on a worker thread.
#pragma once

#include "core/report/souhrn.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace korvalin {

class TFileDialogs;
class TNotifier;
class TNejlevnejsiPary;
class TFileCommands;
class TComparison;

// Where a row of the overview opens: as the student's route, or as the next version.
struct TOverviewTargets {
    TFileCommands* files = nullptr;
    TComparison* comparison = nullptr;
};

class TOverview : public QDialog {
    Q_OBJECT
public:
    // One route file of the overview.
    struct Radek {
        QString soubor;    // its path
        std::string cesta;  // the same as the system names it: its bytes need not be UTF-8
        QString student;
        std::optional<TPolozky> polozky;  // none: not ranked, chyba says why
        std::optional<double> rozdil;     // to the cheapest route found, when one was found
        QString chyba;
    };
    enum Sloupec { Poradi, Student, Celkem, A, B, C, D, E, F, G, H, Delka, Rozdil, Sloupcu };

    // mapa: the open map's picture; its criteria file lies beside it.
    TOverview(const QString& mapa, TNotifier& notifier, TFileDialogs& dialogs, TOverviewTargets targets = {},
              QWidget* parent = nullptr);
    ~TOverview() override;

    // Tells the dialog that the open project has criteria not yet saved to the file.
    void setUnsavedCriteria(bool unsaved);

    // Reads the files and ranks them behind a progress dialog that can cancel; false when
    // cancelled (the table then stays empty) or the criteria could not be read.
    bool compute(const QStringList& files);
    // The same for files named by their bytes (a folder's, whose names need not be UTF-8).
    bool compute(const std::vector<std::string>& files);
    // The paths of a folder's route files, by name, as the system names them: a name Qt
    // cannot spell (not UTF-8) is read all the same, never left out.
    static std::vector<std::string> routeFilesIn(const QString& folder);

    const std::vector<Radek>& radky() const { return radky_; }
    QTableWidget* table() const { return table_; }
    QListWidget* unranked() const { return chyby_; }
    // The file of the table's row as shown now (after any sorting).
    QString fileAt(int row) const;
    // Opens the selected row; false when none is selected or it did not open.
    bool openSelected(bool asVersion);

    // The overview as korvalin-souhrn --prehled writes it (PDF) and as its --csv prints it.
    bool exportPdf(const QString& path);
    bool exportCsv(const QString& path);

private:
    void chooseFiles();
    void chooseFolder();
    void fill();
    void exportClick(bool pdf);
    // The job behind a progress dialog; false when it failed (told as a failure of `what`)
    // or was cancelled.
    bool runWorker(const QString& text, const QString& what,
                   const std::function<void(const std::function<bool(int)>&)>& job, bool cancellable);

    QString mapa_;
    TNotifier& notifier_;
    TFileDialogs& dialogs_;
    TOverviewTargets targets_;
    std::vector<std::string> files_;
    std::vector<Radek> radky_;
    // The searches, shared by the table and both exports as the command line shares them.
    std::ostringstream poznamky_;
    std::unique_ptr<TNejlevnejsiPary> pary_;
    QLabel* kriteria_ = nullptr;
    QTableWidget* table_ = nullptr;
    QListWidget* chyby_ = nullptr;
    QPushButton* student_ = nullptr;
    QPushButton* verze_ = nullptr;
    QPushButton* pdf_ = nullptr;
    QPushButton* csv_ = nullptr;
};

}  // namespace korvalin
