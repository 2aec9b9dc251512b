// The main window: the tab area with its floating controls, the map area, the right-hand
// panel, the segment status bar and the main status bar, and the menu. A view of the
// session: it composes the parts that work it, each given the session and its own
// controls, follows the session's history in its menu and title, and keeps only the
// shell's handlers.
#pragma once

#include "core/model/kriterium.h"
#include "ui/widgets/controls.h"

#include <QMainWindow>

#include <functional>
#include <memory>

namespace korvalin {

struct TState;
class TNotifier;
class TSession;
class TFileDialogs;
class TForm2;
class TMapWorkspace;
class TSegmentStatus;
class TSummaryPanel;
class TEventBrowser;
class TRouteEditor;
class TCriteriaGestures;
class TFileCommands;
class TRecentMaps;
class TCheapestRoute;
class TComparison;
class TReportCommand;
class TRecovery;
class TGuide;
class TOverview;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 1094;
    static constexpr int ClientHeight = 658;

    // The window is a view of the session: it shows its project and sends the user's edits
    // to it. The session outlives the window.
    TForm1(TSession& session, TNotifier& notifier, TFileDialogs& dialogs, QWidget* parent = nullptr);
    ~TForm1() override;

    TControls& controls() { return c_; }
    TMapWorkspace& workspace() { return *workspace_; }
    TSegmentStatus& status() { return *status_; }
    TSummaryPanel& summary() { return *summary_; }
    TEventBrowser& browser() { return *browser_; }
    TRouteEditor& routeEditor() { return *routeEditor_; }
    TCriteriaGestures& gestures() { return *gestures_; }
    TFileCommands& files() { return *files_; }
    TRecentMaps& recentMaps() { return *recent_; }

    // Opens what the program was given on its command line or by a drop: a map picture,
    // a route file (.mpt), or both. The map opens as "Otevřít mapu" opens it, the save
    // questions first; the route loads as "Nahrát trasu" loads it. Every problem gets a
    // message; false when something given was not opened.
    bool openGiven(const QStringList& paths);
    TCheapestRoute& cheapest() { return *cheapest_; }
    TSession& session() { return session_; }
    TComparison& comparison() { return *comparison_; }
    TReportCommand& report() { return *report_; }
    TRecovery& recovery() { return *recovery_; }
    // Offers a copy that a run which ended abnormally left. The About box's greeting waits
    // until that is answered: over the question it would hide it.
    void offerRecovery();
    // The user guide's window (made on first use); F1 and "Nápověda" show it.
    TGuide& guide();
    void NapovedaClick();
    // "Přehled třídy…": the overview dialog over the open map, shown; nullptr without a map.
    TOverview* PrehledClick();

    // The About dialog greeted with on the first paint and shown by "O programu".
    void setAboutDialog(TForm2* about);
    // The About box is still to greet: at the first paint, or after the recovery question.
    bool ACTIV = true;

    // The save command run when the window closes (the file commands' save). It may ask
    // and save; the window closes whatever the answers, but stays open when a file the
    // user chose to save could not be written, so the work is not lost.
    std::function<bool()> saveOnClose;

    // Handlers of the shell.
    void INICIAL();
    void POINTSTART();
    // False when the window must stay open (a chosen save failed).
    bool FormClose();
    void miExitClick();
    void AboutClick();
    void PageControl1Change();

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void FormPaint();
    // Building the window (form1_layout.cpp).
    void buildWindow();
    void buildMenu();
    QWidget* buildTabArea(QWidget* central);
    void buildCriteriaTab();
    void buildRouteTab();
    void buildFloatingControls(QWidget* central);
    QWidget* buildRightPanel();
    QWidget* buildSegmentBar();
    void placeFloatingControls();
    // The event browser box at the given width, its controls spread to fill it.
    void sizeEventBox(int width);
    // The edit history and the zoom (form1_edits.cpp).
    void buildEditMenus();
    void connectEdits();
    void updateTitle();
    // Undo or redo one step of the session's history, the views following it.
    void step(bool undo);
    void showSteps();
    // After an undo or a redo: the gesture in progress ends; a step of the route shows on
    // the route's tab.
    void showCriteria();
    void showRoute();
    // The teacher's desk: the student's name, the class overview, printing, the guide
    // (form1_desk.cpp).
    void buildDeskMenus();
    void connectDesk();
    void showStudent();
    void giveToolTips();  // form1_tooltips.cpp

    TSession& session_;
    const TState& state_;
    TNotifier& notifier_;
    TFileDialogs& dialogs_;
    TControls c_;
    TForm2* about_ = nullptr;
    std::unique_ptr<TMapWorkspace> workspace_;
    std::unique_ptr<TSegmentStatus> status_;
    std::unique_ptr<TSummaryPanel> summary_;
    std::unique_ptr<TEventBrowser> browser_;
    std::unique_ptr<TRouteEditor> routeEditor_;
    std::unique_ptr<TCriteriaGestures> gestures_;
    std::unique_ptr<TFileCommands> files_;
    std::unique_ptr<TRecentMaps> recent_;
    std::unique_ptr<TCheapestRoute> cheapest_;
    int observer_ = 0;       // the window's subscription to the session
    bool stepping_ = false;  // an undo or redo of the window is running
    std::unique_ptr<TComparison> comparison_;
    std::unique_ptr<TReportCommand> report_;
    std::unique_ptr<TRecovery> recovery_;
    TGuide* guide_ = nullptr;  // the user guide's window, made when first asked for
};

// The window's font: Tahoma at 11 pixels, or the platform's sans-serif where Tahoma is missing.
QFont windowFont();

}  // namespace korvalin
