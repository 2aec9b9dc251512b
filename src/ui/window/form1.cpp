/*
 * Assembles the main window from its parts and keeps the handlers that belong to no single part.
 * The constructor fills c_ with controls, creates the parts in the order they need one another,
 * then joins them by signals and by actions in the miEvent menu. Opening a map enables those
 * actions and brings the scale and DPI fields in line with the route. Painting and the recovery
 * offer share the ACTIV flag, and the recovery offer and closing share the recovery copy, so a
 * change to one of these handlers has to be checked against the others.
 */
#include "ui/window/form1.h"

#include "ui/window/form2.h"
#include "ui/window/recentmaps.h"
#include "ui/widgets/bytenames.h"
#include "ui/widgets/widgets.h"
#include "ui/commands/filecommands.h"
#include "ui/commands/pricelist.h"
#include "ui/commands/recovery.h"
#include "ui/commands/reportcommand.h"
#include "ui/route/comparison.h"
#include "core/model/state.h"
#include "core/session/session.h"
#include "core/report/srovnani.h"
#include "ui/route/cheapestroute.h"
#include "ui/route/routeeditor.h"
#include "ui/route/scenarios.h"
#include "ui/route/sensitivity.h"
#include "ui/summary/statusbar.h"
#include "ui/summary/summarypanel.h"
#include "ui/gestures/criteriagestures.h"
#include "ui/workspace/eventbrowser.h"
#include "ui/workspace/mapview.h"
#include "ui/workspace/mapworkspace.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTextBlock>

#include <exception>
#include <utility>

namespace korvalin {

namespace {

// Each part of the window gets only the controls it works.
TCriteriaGesturesWidgets gestureWidgets(const TControls& c) {
    // Designated initializers must follow the order in which the struct declares its members. A
    // member left out takes its default without an error, so a control added to
    // TCriteriaGesturesWidgets has to be added here too; the same holds for the helpers below.
    return {.PageControl1 = c.PageControl1, .RBCity = c.RBCity, .RBReky = c.RBReky, .RBTeren = c.RBTeren,
            .RBEnviro = c.RBEnviro, .RBEkonom = c.RBEkonom, .RBPolitika = c.RBPolitika, .MestoBox = c.MestoBox,
            .tbsc = c.tbsc, .tbEpc1 = c.tbEpc1, .chPpc = c.chPpc, .ValueBox = c.ValueBox, .Val1 = c.Val1,
            .Val3 = c.Val3, .Val5 = c.Val5, .GridBox = c.GridBox, .TBGrid = c.TBGrid, .UDGrid = c.UDGrid,
            .RekyBox = c.RekyBox, .UDReky = c.UDReky, .STReky = c.STReky, .eUdalost = c.eUdalost,
            .BUdalostShow = c.BUdalostShow, .CGFullItems = c.CGFullItems, .ScrollBox1 = c.ScrollBox1,
            .PBDetail = c.PBDetail, .StBUsek = c.StBUsek, .StB1 = c.StB1};
}

TRouteEditorWidgets routeEditorWidgets(const TControls& c) {
    return {.EStartTrans = c.EStartTrans, .ECilTrans = c.ECilTrans, .eUdalost = c.eUdalost,
            .ScrollBox1 = c.ScrollBox1, .StB1 = c.StB1};
}

TEventBrowserWidgets browserWidgets(const TControls& c) {
    return {.PageControl1 = c.PageControl1, .RBCity = c.RBCity, .RBReky = c.RBReky, .RBTeren = c.RBTeren,
            .RBEnviro = c.RBEnviro, .RBEkonom = c.RBEkonom, .RBPolitika = c.RBPolitika, .GridBox = c.GridBox,
            .TBGrid = c.TBGrid, .CBGrid = c.CBGrid, .UDGrid = c.UDGrid, .EStartTrans = c.EStartTrans,
            .ECilTrans = c.ECilTrans, .GBZasobnik = c.GBZasobnik, .ScrollBar1 = c.ScrollBar1,
            .TIProgressBar1 = c.TIProgressBar1, .BtnDelete = c.BtnDelete, .eUdalost = c.eUdalost,
            .STUdalost = c.STUdalost, .BUdalostShow = c.BUdalostShow, .ScrollBox1 = c.ScrollBox1,
            .StBUsek = c.StBUsek};
}

TMapWorkspaceWidgets workspaceWidgets(const TControls& c) {
    return {.PageControl1 = c.PageControl1, .TBGrid = c.TBGrid, .CBGrid = c.CBGrid, .UDGrid = c.UDGrid,
            .EMer = c.EMer, .EDpi = c.EDpi, .chCity = c.chCity, .chFtp = c.chFtp, .chEnp = c.chEnp,
            .chEkp = c.chEkp, .chPlp = c.chPlp, .CBLupa = c.CBLupa, .CGFull = c.CGFull,
            .ScrollBox1 = c.ScrollBox1, .Panel2 = c.Panel2, .PBDetail = c.PBDetail, .Memo1 = c.Memo1,
            .StBProgress = c.StBProgress, .miLoMap = c.miLoMap, .miLoTras = c.miLoTras, .miSave = c.miSave};
}

TFileCommandsWidgets fileWidgets(const TControls& c) {
    return {.PageControl1 = c.PageControl1, .EMer = c.EMer, .EDpi = c.EDpi, .EStartTrans = c.EStartTrans,
            .ECilTrans = c.ECilTrans, .ScrollBox1 = c.ScrollBox1, .StBProgress = c.StBProgress,
            .miLoTras = c.miLoTras, .miSave = c.miSave};
}

}  // namespace

// The order of construction matters. buildWindow comes first because INICIAL and the widget
// helpers read c_. Then each part follows those it is given by reference: workspace_, status_ and
// summary_ before the browser, the route editor and the cheapest route, routeEditor_ before
// gestures_, and comparison_ before report_. Dereferencing a unique_ptr that is still empty would
// be undefined behaviour.
TForm1::TForm1(TSession& session, TNotifier& notifier, TFileDialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), session_(session), state_(session.state()), notifier_(notifier), dialogs_(dialogs) {
    setObjectName(QStringLiteral("Form1"));
    buildWindow();
    INICIAL();
    workspace_ = std::make_unique<TMapWorkspace>(session_, workspaceWidgets(c_), notifier_, dialogs_);
    status_ = std::make_unique<TSegmentStatus>(session_, TSegmentStatusWidgets{.StBUsek = c_.StBUsek});
    summary_ = std::make_unique<TSummaryPanel>(
        session_, TSummaryPanelWidgets{.Memo1 = c_.Memo1, .PageControl1 = c_.PageControl1});
    browser_ = std::make_unique<TEventBrowser>(session_, browserWidgets(c_), notifier_, *workspace_, *status_);
    routeEditor_ = std::make_unique<TRouteEditor>(session_, routeEditorWidgets(c_), notifier_, *workspace_, *status_);
    const TCheapestRouteWidgets cheapestWidgets{.TabSheet2 = c_.TabSheet2, .EStartTrans = c_.EStartTrans,
                                                .ECilTrans = c_.ECilTrans, .ScrollBox1 = c_.ScrollBox1};
    cheapest_ = std::make_unique<TCheapestRoute>(session_, cheapestWidgets, notifier_, *workspace_, *summary_);
    gestures_ = std::make_unique<TCriteriaGestures>(session_, gestureWidgets(c_), notifier_, *workspace_,
                                                    *routeEditor_);
    files_ = std::make_unique<TFileCommands>(session_, fileWidgets(c_), notifier_, dialogs_, *workspace_);
    comparison_ = std::make_unique<TComparison>(
        session_, TComparisonWidgets{.PageControl1 = c_.PageControl1, .ScrollBox1 = c_.ScrollBox1}, notifier_,
        dialogs_, *summary_);
    report_ = std::make_unique<TReportCommand>(session_, TReportCommandWidgets{.ScrollBox1 = c_.ScrollBox1},
                                               notifier_, dialogs_, *workspace_, *comparison_);
    // Under the route's summary: the versions' comparison, then the losses against the route found.
    summary_->addSection(*comparison_);
    summary_->addSection(*cheapest_);
    // A drag refused shows the summary as the route stands.
    connect(routeEditor_.get(), &TRouteEditor::dragEnded, this, [this] { summary_->VYPISSOUHRN(); });
    // A segment picked in the event browser or named on the summary line clicked stands out.
    connect(browser_.get(), &TEventBrowser::segmentPicked, comparison_.get(), &TComparison::highlightSegment);
    // The signal also comes when the cursor moves without a click, for instance when the text is
    // replaced, so k is checked against the route as it stands now. A k outside 1..GETSIZE() still
    // reaches highlightSegment but leaves the map where it is.
    connect(c_.Memo1, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        const int k = USEKZRADKU(c_.Memo1->textCursor().block().text().toStdString());
        comparison_->highlightSegment(k);
        if (k >= 1 && state_.DBCESTA && k <= state_.DBCESTA->GETSIZE()) {
            const TTrasa& t = *state_.DBCESTA;
            // Segments count from 1 and PTRASA[k] holds the end of segment k, so its start is the
            // end of the one before: segment 3 runs from PTRASA[2] to PTRASA[3]. Segment 1 has
            // none before it and starts at GETSTARTPOINT().
            const TPoint a = k > 1 ? t.PTRASA[size_t(k) - 1].RCESTA : t.GETSTARTPOINT(), b = t.PTRASA[size_t(k)].RCESTA;
            c_.ScrollBox1->bringIntoView(QRect(QPoint(a.X, a.Y), QPoint(b.X, b.Y)));
        }
    });
    // Each insertion lands directly above miSave and so below the earlier ones: the order of these
    // calls down to the scenarios is the order of the menu items.
    c_.miEvent->insertAction(c_.miSave, comparison_->addAction());
    c_.miEvent->insertMenu(c_.miSave, comparison_->menu());
    c_.miEvent->insertAction(c_.miSave, report_->action());
    c_.miEvent->insertAction(c_.miSave, cheapest_->akce());
    priceList_ = std::make_unique<TPriceList>(session_, this);
    c_.miEvent->insertAction(c_.miSave, priceList_->action());
    sensitivity_ = std::make_unique<TSensitivity>(session_, *workspace_, *c_.ScrollBox1, this);
    c_.miEvent->insertAction(c_.miSave, sensitivity_->action());
    // The report is built before sensitivity_ exists, so it gets a function that asks for the
    // result when called, not a result taken now. The scenarios are handed over the same way
    // below.
    report_->citlivost = [this] { return sensitivity_->result(); };
    scenarios_ = std::make_unique<TScenarios>(session_, *workspace_, *c_.ScrollBox1, this);
    c_.miEvent->insertAction(c_.miSave, scenarios_->action());
    report_->scenare = [this] { return scenarios_->result(); };
    // These three work on an open map, so they stay disabled until mapOpened arrives.
    comparison_->addAction()->setEnabled(false);
    report_->action()->setEnabled(false);
    cheapest_->akce()->setEnabled(false);
    connect(workspace_.get(), &TMapWorkspace::mapOpened, this, [this] {
        comparison_->addAction()->setEnabled(true);
        report_->action()->setEnabled(true);
        // Opening a map does not by itself enable this action: while bezi() is true it stays
        // disabled.
        cheapest_->akce()->setEnabled(!cheapest_->bezi());
        priceList_->action()->setEnabled(true);
        sensitivity_->action()->setEnabled(true);
        scenarios_->action()->setEnabled(true);
    });
    connectEdits();
    recovery_ = std::make_unique<TRecovery>(*files_);
    connectDesk();
    // setLockedTip keeps the tooltip it finds on its first call as the one to give back, so the
    // tooltips are set before PageControl1Change is connected and can lock EMer and EDpi.
    giveToolTips();
    connect(recovery_.get(), &TRecovery::problemChanged, this, [this](const QString& text) {
        // An empty text means the problem is over: it shows no note but still goes to the About
        // box, where it replaces the old notice.
        if (!text.isEmpty()) c_.StB1->showNote(text);
        if (about_) about_->setNotice(text);
    });
    connect(browser_.get(), &TEventBrowser::projectChanged, recovery_.get(), &TRecovery::projectChanged);
    connect(files_.get(), &TFileCommands::criteriaStored, recovery_.get(), &TRecovery::criteriaStored);
    connect(files_.get(), &TFileCommands::routeStored, recovery_.get(), &TRecovery::routeStored);
    // Slots run in the order they were connected, so the menu actions are already enabled when
    // this one runs.
    connect(workspace_.get(), &TMapWorkspace::mapOpened, this, &TForm1::PageControl1Change);
    recent_ = std::make_unique<TRecentMaps>(*c_.miEvent, c_.miLoTras, notifier_, *workspace_);
    connect(workspace_.get(), &TMapWorkspace::mapOpened, this, [this] {
        const QString map = workspace_->picturePath();
        if (carriesBytes(map))
            c_.StB1->showNote(QStringLiteral("Mapa „%1“ se do naposledy otevřených nezapíše: její jméno "
                                             "není v UTF-8.").arg(shownPath(QFileInfo(map).fileName())));
    });
    setAcceptDrops(true);
    connect(c_.PageControl1, &QTabWidget::currentChanged, this, &TForm1::PageControl1Change);
    connect(c_.miExit, &QAction::triggered, this, &TForm1::miExitClick);
    connect(c_.About, &QAction::triggered, this, &TForm1::AboutClick);
    // eventFilter follows these two widgets, since what it places has to move with them and not
    // just with the window.
    centralWidget()->installEventFilter(this);
    c_.Panel3->installEventFilter(this);
}

// Runs before the members are destroyed, so the session cannot call back into a half-destroyed
// window. The session must still be alive here.
TForm1::~TForm1() { session_.unsubscribe(observer_); }

void TForm1::INICIAL() {
    // The picture, the overlay and their canvases belong to the map view (ScrollBox1);
    // the registries are members of the state and exist from its creation on.
    c_.ScrollBox1->image()->hide();
    c_.ScrollBox1->overlay()->hide();
    c_.PageControl1->setEnabled(false);
    setWindowTitle(QStringLiteral("  Korvalin"));
}

void TForm1::POINTSTART() { c_.ScrollBox1->drawing().POINTSTART(); }

void TForm1::paintEvent(QPaintEvent* event) {
    QMainWindow::paintEvent(event);
    FormPaint();
}

void TForm1::FormPaint() {
    // Paint events keep coming, but the exchange lets only the first one greet. The flag is
    // cleared even with no About dialog set, so a dialog given after the first paint is not shown
    // by itself.
    const bool first = std::exchange(ACTIV, false);
    if (first && about_) AboutClick();
}

// The Exit action arrives here too, because close() sends this event. The recovery copy is
// discarded only once FormClose has agreed; after a refusal it stays, as the unsaved work does.
void TForm1::closeEvent(QCloseEvent* event) {
    if (FormClose()) {
        event->accept();
        recovery_->discard();  // a normal end: whatever was not saved was declined
    } else {
        event->ignore();
    }
}

// With no saveOnClose set the window may close at once. An exception from saving is caught here
// because it must not travel through Qt's event handling, and it counts as a refusal.
bool TForm1::FormClose() {
    try {
        return !saveOnClose || saveOnClose();
    } catch (const std::exception& e) {
        notifier_.message(e.what());  // the window stays open: nothing is lost unasked
        return false;
    }
}

void TForm1::miExitClick() { close(); }

void TForm1::offerRecovery() {
    // Cleared before offer(), since the window may be painted while the question is open and
    // FormPaint would then greet over it. greet remembers whether the greeting was still due, so a
    // window already painted does not greet twice.
    const bool greet = std::exchange(ACTIV, false);
    recovery_->offer();
    if (greet) AboutClick();
}

void TForm1::setAboutDialog(TForm2* about) {
    about_ = about;
    // Fetches the current problem, because one reported before the dialog was set had no About box
    // to go to.
    if (about_) about_->setNotice(recovery_->problem());
}

void TForm1::AboutClick() {
    if (!about_) return;
    about_->show();
    about_->raise();
    about_->activateWindow();
}

void TForm1::PageControl1Change() {
    // The event browser and the summary panel set themselves up for the tab.
    // A drag begun on the other tab cannot go on here: drop its preview with the gesture.
    if (c_.ScrollBox1) c_.ScrollBox1->clearOverlay();
    POINTSTART();

    // A missing route counts as one without segments, so both fields are free then; from the first
    // segment on they are locked. The empty reason below brings back their own tooltips.
    const bool noSegment = !state_.DBCESTA || state_.DBCESTA->GETSIZE() == 0;
    c_.EMer->setEnabled(noSegment);
    c_.EDpi->setEnabled(noSegment);
    for (QWidget* field : {static_cast<QWidget*>(c_.EMer), static_cast<QWidget*>(c_.EDpi)})
        setLockedTip(field, noSegment ? QString() : routeLocksCriteria());
}

// Panel3 sets the width of the segment bar, 499 for a panel 500 wide; any other watched widget
// leads to placing the floating controls again. Show is included so that the placing is also right
// when a widget first appears. The event is passed on to the base class and not swallowed, so the
// watched widget still handles it.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type t = event->type();
    if (t == QEvent::Move || t == QEvent::Resize || t == QEvent::Show) {
        if (watched == c_.Panel3)
            c_.StBUsek->resize(c_.Panel3->width() - 1, c_.StBUsek->height());
        else
            placeFloatingControls();
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace korvalin
