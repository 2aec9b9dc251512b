// Building the main window's controls. Positions are absolute within each region, the
// regions themselves are stacked by layouts: tab area 140 px, map area with the 210 px
// right-hand panel, segment status bar 50 px, main status bar 20 px.
#include "ui/window/form1.h"
#include "ui/widgets/widgets.h"
#include "ui/workspace/mapview.h"
#include "ui/widgets/panels.h"
#include "ui/summary/summarypanel.h"
#include "ui/workspace/mapworkspace.h"
#include "core/model/records.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QVBoxLayout>

#include <algorithm>

namespace korvalin {

namespace {

// Creates the window's widgets and stores their pointers in c_, where the other parts of the
// window reach them. buildWindow makes the menu first, then stacks the regions in a column without
// gaps, and last adds the controls that float over the tab area. Those belong to no layout:
// placeFloatingControls computes their places from the current tab page and the window's width,
// and has to run again when either changes. Qt's parent and child ownership frees the widgets, so
// nothing here is deleted by hand.
constexpr int TabAreaHeight = 140;
constexpr int RightPanelWidth = 210;
constexpr int SegmentBarHeight = 50;
constexpr int StatusBarHeight = 20;

// Rows of the criterion radio buttons inside RadioGroup1.
constexpr int RadioTop = 18;
// Six rows end at 18 + 6 * 15 = 108, inside the group's height of 114. A change of either number
// also moves CGFull, which is lined up with these rows.
constexpr int RadioRow = 15;
// RadioGroup1 within a tab page.
constexpr QRect RadioGroupRect{4, 0, 222, 114};
// The right edge of every tab page's own controls: the event browser floats beyond it.
constexpr int TabContentRight = 760;
// The event browser's width: narrower on a small screen, down to what its controls need.
constexpr int EventBoxWidest = 310;
constexpr int EventBoxNarrowest = 250;

// Returns the widget in its own type, so that creating, naming and storing it fit in one
// expression. The name is read as Latin-1, so it must not hold Czech accents.
template <class W>
W* named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// The parent owns the label. The default size suits one line of the window's small font; longer
// captions pass their own width.
QLabel* label(QWidget* parent, const QString& text, int x, int y, int w = 120, int h = 16) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(x, y, w, h);
    return l;
}

}  // namespace

QFont windowFont() {
    QFont f;
    // The family is tested first because Qt silently substitutes another font for one that is
    // missing, and the choice of the platform's own font would be lost.
    if (QFontDatabase::hasFamily(QStringLiteral("Tahoma")))
        f.setFamily(QStringLiteral("Tahoma"));
    else
        f = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    f.setStyleHint(QFont::SansSerif);
    // A size in pixels, not points, keeps the text in proportion to the controls, whose positions
    // are fixed in pixels.
    f.setPixelSize(11);
    return f;
}

void TForm1::buildWindow() {
    // Child widgets that set no font of their own inherit this one.
    setFont(windowFont());
    buildMenu();

    auto* central = named(new QWidget(this), "ClientArea");
    setCentralWidget(central);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    column->addWidget(buildTabArea(central));

    auto* middle = new QHBoxLayout;
    middle->setSpacing(0);
    c_.ScrollBox1 = named(new TMapView(state_, central), "ScrollBox1");
    // The stretch factors share the width 4 to 1. At the default 1094 pixels the panel's fifth is
    // about 218, unless its minimum width asks for more.
    middle->addWidget(c_.ScrollBox1, 4);
    middle->addWidget(buildRightPanel(), 1);
    // Only this row stretches. The others are fixed at 140, 50 and 20 pixels, so at the default
    // height of 658 the map area gets 448 and takes all further growth.
    column->addLayout(middle, 1);

    column->addWidget(buildSegmentBar());

    // Twelve widths give panels 0 to 11, so the text set at index 11 goes to the last one.
    c_.StB1 = named(new TStatusBar({151, 0, 0, 160, 60, 60, 60, 60, 60, 60, 60, 60}, central), "StB1");
    c_.StB1->setFixedHeight(StatusBarHeight);
    c_.StB1->setText(0, QStringLiteral("  Tervalis 1.07"));
    c_.StB1->setText(11, QStringLiteral("Výuka dopravní geografie"));
    // Panel 3 stays empty otherwise: it carries the progress of a long open or save.
    c_.StBProgress = named(new QProgressBar(c_.StB1->panel(3)), "StBProgress");
    // The panel is 160 wide and the bar 20 high, which leaves a margin of 2 pixels on every side:
    // 2 + 156 + 2 and 2 + 16 + 2.
    c_.StBProgress->setGeometry(2, 2, 156, StatusBarHeight - 4);
    c_.StBProgress->setTextVisible(false);
    c_.StBProgress->hide();
    column->addWidget(c_.StB1);

    // Widgets made later lie above their earlier siblings, so the floating controls come after the
    // regions they cover.
    buildFloatingControls(central);

    // The client area is the central widget; the menu bar lies above it.
    resize(ClientWidth, ClientHeight + menuBar()->sizeHint().height());
}

void TForm1::buildMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    c_.miEvent = named(bar->addMenu(QStringLiteral("Nástroje")), "miEvent");
    c_.miLoMap = named(c_.miEvent->addAction(QStringLiteral("Otevřít mapu")), "miLoMap");
    c_.miLoTras = named(c_.miEvent->addAction(QStringLiteral("Nahrát trasu")), "miLoTras");
    c_.miSave = named(c_.miEvent->addAction(QStringLiteral("Uložit projekt")), "miSave");
    c_.miExit = named(c_.miEvent->addAction(QStringLiteral("Ukončit aplikaci")), "miExit");
    // These two calls add their menus to the bar, so their place here sets the menu order. They
    // must also come before the shortcuts below, which use miNapoveda and miTisk.
    buildEditMenus();
    buildDeskMenus();
    c_.About = named(bar->addAction(QStringLiteral("O programu")), "About");
    c_.miLoTras->setEnabled(false);
    c_.miSave->setEnabled(false);
    // The desktop's own keys where it has them; the usual ones where it has none.
    auto keys = [](QAction* action, QKeySequence::StandardKey key, const char* usual) {
        // A platform may bind nothing to a standard key. The list is then empty, and without the
        // fallback the action would have no shortcut at all.
        QList<QKeySequence> sequences = QKeySequence::keyBindings(key);
        if (sequences.isEmpty()) sequences << QKeySequence(QLatin1String(usual));
        action->setShortcuts(sequences);
    };
    keys(c_.miLoMap, QKeySequence::Open, "Ctrl+O");
    keys(c_.miSave, QKeySequence::Save, "Ctrl+S");
    keys(c_.miExit, QKeySequence::Quit, "Ctrl+Q");
    keys(c_.miNapoveda, QKeySequence::HelpContents, "F1");
    keys(c_.miTisk, QKeySequence::Print, "Ctrl+P");
    // An action of the menu bar itself answers its key only when the window holds it.
    addAction(c_.About);
}

QWidget* TForm1::buildTabArea(QWidget* central) {
    c_.PageControl1 = named(new QTabWidget(central), "PageControl1");
    c_.PageControl1->setFixedHeight(TabAreaHeight);
    // The pages are made without a parent; addTab gives them to the tab control, which then owns
    // them.
    c_.TabSheet1 = named(new QWidget, "TabSheet1");
    c_.TabSheet2 = named(new QWidget, "TabSheet2");
    c_.PageControl1->addTab(c_.TabSheet1, QStringLiteral("definice kritérií"));
    c_.PageControl1->addTab(c_.TabSheet2, QStringLiteral("návrh trasy komunikace"));
    buildCriteriaTab();
    buildRouteTab();
    // The route page comes up first. Its index 1 is also what showCriteria and showRoute test, so
    // the order of the two addTab calls must not change.
    c_.PageControl1->setCurrentIndex(1);
    // Events of both pages now pass through the window's eventFilter before the pages get them.
    c_.TabSheet1->installEventFilter(this);
    c_.TabSheet2->installEventFilter(this);
    return c_.PageControl1;
}

void TForm1::buildCriteriaTab() {
    QWidget* page = c_.TabSheet1;

    c_.RadioGroup1 = named(new QGroupBox(QStringLiteral("Kritérium"), page), "RadioGroup1");
    c_.RadioGroup1->setGeometry(RadioGroupRect);
    // Each row holds the address of a control's pointer, so that the loop can fill it. The
    // captions are paired with the rows by index alone: both lists must keep the same order and
    // length.
    const std::pair<QRadioButton**, const char*> radios[] = {
        {&c_.RBCity, "RBCity"},   {&c_.RBReky, "RBReky"},     {&c_.RBTeren, "RBTeren"},
        {&c_.RBEnviro, "RBEnviro"}, {&c_.RBEkonom, "RBEkonom"}, {&c_.RBPolitika, "RBPolitika"},
    };
    const QString captions[] = {
        QStringLiteral("Město"),
        QStringLiteral("Území řek"),
        QStringLiteral("Fyzické a terénní překážky"),
        QStringLiteral("Enviromentální překážky"),
        QStringLiteral("Ekonomický potenciál"),
        QStringLiteral("Politické překážky"),
    };
    for (int i = 0; i < 6; ++i) {
        auto* rb = named(new QRadioButton(captions[i], c_.RadioGroup1), radios[i].second);
        rb->setGeometry(8, RadioTop + i * RadioRow, RadioGroupRect.width() - 12, RadioRow);
        *radios[i].first = rb;
    }

    // The parameter boxes share the space right of the radio group; one kind shows
    // MestoBox, RekyBox, ValueBox with GridBox, or GridBox alone.
    c_.MestoBox = named(new QGroupBox(QStringLiteral("Parametry města"), page), "MestoBox");
    // The box ends at 272 + 300 = 572, just short of the scale and DPI labels, which start at 578.
    c_.MestoBox->setGeometry(272, 0, 300, 114);
    label(c_.MestoBox, QStringLiteral("Velikost středu města"), 8, 22, 140);
    c_.tbsc = named(new QSlider(Qt::Horizontal, c_.MestoBox), "tbsc");
    c_.tbsc->setRange(1, 10);
    c_.tbsc->setValue(5);
    c_.tbsc->setTickPosition(QSlider::TicksBelow);
    c_.tbsc->setGeometry(150, 18, 140, 24);
    label(c_.MestoBox, QStringLiteral("Ekonomický potenciál"), 8, 52, 140);
    c_.tbEpc1 = named(new QSlider(Qt::Horizontal, c_.MestoBox), "tbEpc1");
    c_.tbEpc1->setRange(0, 14);
    c_.tbEpc1->setValue(5);
    c_.tbEpc1->setTickPosition(QSlider::TicksBelow);
    c_.tbEpc1->setGeometry(150, 48, 140, 24);
    c_.chPpc = named(new QCheckBox(QStringLiteral("Politický potencíál"), c_.MestoBox), "chPpc");
    c_.chPpc->setGeometry(8, 84, 200, 18);

    c_.ValueBox = named(new QGroupBox(QStringLiteral("Ohodnocení"), page), "ValueBox");
    // This box ends at 372 and GridBox starts at 378, so the two can be shown together. MestoBox
    // covers the area of both and must be hidden then.
    c_.ValueBox->setGeometry(272, 0, 100, 114);
    const std::pair<QRadioButton**, const char*> values[] = {
        {&c_.Val1, "Val1"}, {&c_.Val3, "Val3"}, {&c_.Val5, "Val5"}};
    for (int i = 0; i < 3; ++i) {
        // The captions for i = 0, 1 and 2 become Hodnota1, Hodnota3 and Hodnota5, in step with the
        // names Val1, Val3 and Val5.
        auto* rb = named(new QRadioButton(QStringLiteral("Hodnota%1").arg(2 * i + 1), c_.ValueBox),
                         values[i].second);
        rb->setGeometry(8, 18 + i * 24, 86, 18);
        *values[i].first = rb;
    }

    c_.GridBox = named(new QGroupBox(QStringLiteral("Mřížka"), page), "GridBox");
    c_.GridBox->setGeometry(378, 0, 150, 114);
    // The caption comes from the workspace class, so the wording for the grid being off is kept in
    // one place.
    c_.TBGrid = named(new QPushButton(TMapWorkspace::gridOffText(), c_.GridBox), "TBGrid");
    c_.TBGrid->setCheckable(true);
    c_.TBGrid->setGeometry(8, 18, 100, 24);
    c_.CBGrid = named(new QCheckBox(QStringLiteral("Zobrazit mřížku"), c_.GridBox), "CBGrid");
    c_.CBGrid->setGeometry(8, 50, 136, 18);
    c_.CBGrid->setEnabled(false);
    c_.UDGrid = named(new TUpDown(10, 120, 10, 50, c_.GridBox), "UDGrid");
    c_.UDGrid->setGeometry(8, 78, 60, 22);
    c_.UDGrid->setEnabled(false);

    c_.RekyBox = named(new QGroupBox(QStringLiteral("Šířka řeky"), page), "RekyBox");
    c_.RekyBox->setGeometry(272, 0, 120, 114);
    c_.UDReky = named(new TUpDown(2, 32, 2, 2, c_.RekyBox), "UDReky");
    c_.UDReky->setGeometry(8, 22, 60, 22);
    c_.STReky = named(label(c_.RekyBox, QStringLiteral("2"), 76, 25, 30), "STReky");

    // No radio button is checked yet, so no kind is chosen and no box applies. Shown all at once
    // they would lie over one another.
    for (QGroupBox* box : {c_.MestoBox, c_.ValueBox, c_.GridBox, c_.RekyBox}) box->hide();

    label(page, QStringLiteral("Měřítko mapy 1:"), 578, 22, 90);
    c_.EMer = named(new QLineEdit(page), "EMer");
    // The field ends at 670 + 88 = 758, inside TabContentRight. A control placed further right
    // would come under the floating event box.
    c_.EMer->setGeometry(670, 19, 88, 20);
    label(page, QStringLiteral("DPI"), 578, 54, 90);
    c_.EDpi = named(new QLineEdit(page), "EDpi");
    c_.EDpi->setGeometry(670, 51, 88, 20);
}

void TForm1::buildRouteTab() {
    QWidget* page = c_.TabSheet2;
    c_.CheckGroup1 = named(new QGroupBox(QStringLiteral("Zobrazit"), page), "CheckGroup1");
    // The same rectangle as RadioGroup1 on the other tab. CGFull is placed by that rectangle
    // whichever page is in front, so the two groups must stay alike.
    c_.CheckGroup1->setGeometry(RadioGroupRect);
    const std::pair<QCheckBox**, const char*> layers[] = {
        {&c_.chCity, "chCity"}, {&c_.chFtp, "chFtp"}, {&c_.chEnp, "chEnp"},
        {&c_.chEkp, "chEkp"},   {&c_.chPlp, "chPlp"},
    };
    const QString captions[] = {
        QStringLiteral("Města"),
        QStringLiteral("Fyzické a terénní překážky"),
        QStringLiteral("Enviromentální překážky"),
        QStringLiteral("Ekonomický potenciál"),
        QStringLiteral("Politické překážky"),
    };
    // As on the criteria tab, layers and captions are paired by index. The five rows use the same
    // row height as the radio buttons, which keeps them level with CGFull.
    for (int i = 0; i < 5; ++i) {
        auto* cb = named(new QCheckBox(captions[i], c_.CheckGroup1), layers[i].second);
        cb->setGeometry(8, RadioTop + i * RadioRow, RadioGroupRect.width() - 12, RadioRow);
        cb->setChecked(true);
        *layers[i].first = cb;
    }

    c_.STStartTrans = named(label(page, QStringLiteral("Počáteční bod trasy"), 290, 22, 130), "STStartTrans");
    c_.EStartTrans = named(new QLineEdit(page), "EStartTrans");
    c_.EStartTrans->setGeometry(422, 19, 110, 20);
    c_.STCilTrans = named(label(page, QStringLiteral("Cílový bod trasy"), 290, 54, 130), "STCilTrans");
    c_.ECilTrans = named(new QLineEdit(page), "ECilTrans");
    c_.ECilTrans->setGeometry(422, 51, 110, 20);
    c_.STStudent = named(label(page, QStringLiteral("Jméno studenta"), 290, 86, 130), "STStudent");
    c_.EStudent = named(new QLineEdit(page), "EStudent");
    c_.EStudent->setGeometry(422, 83, 110, 20);
}

void TForm1::buildFloatingControls(QWidget* central) {
    c_.CBLupa = named(new QCheckBox(QStringLiteral("Lupa"), central), "CBLupa");

    c_.GBZasobnik = named(new QGroupBox(QStringLiteral("Událost č.1"), central), "GBZasobnik");
    // The box floats over other widgets, so it has to paint its own background; otherwise what
    // lies beneath would show through.
    c_.GBZasobnik->setAutoFillBackground(true);
    c_.ScrollBar1 = named(new QScrollBar(Qt::Horizontal, c_.GBZasobnik), "ScrollBar1");
    // Record positions count from 1, and an empty list also keeps the bar at 1, as showCriteria
    // does.
    c_.ScrollBar1->setRange(1, 1);
    c_.ScrollBar1->setValue(1);
    c_.ScrollBar1->setPageStep(0);
    c_.TIProgressBar1 = named(new QProgressBar(c_.GBZasobnik), "TIProgressBar1");
    c_.TIProgressBar1->setRange(0, 100);
    c_.TIProgressBar1->setValue(0);
    // With its percentage shown it reads as a gauge, not as a field to type into.
    c_.TIProgressBar1->setTextVisible(true);
    // Qt puts the percentage in place of %p; the percent sign after it is plain text.
    c_.TIProgressBar1->setFormat(QStringLiteral("obsazeno %p %"));
    c_.TIProgressBar1->setToolTip(QStringLiteral("Kolik ze %1 míst seznamu je obsazeno: kritérií zvoleného druhu, "
                                                 "na kartě Trasa úseků trasy.").arg(MAXT));
    c_.TIProgressBar1->setFocusPolicy(Qt::NoFocus);
    c_.BtnDelete = named(new QPushButton(QStringLiteral("Smazat ud. č."), c_.GBZasobnik), "BtnDelete");
    // A click leaves the focus where it was: a focused delete button would delete one more
    // record with every space or Enter typed afterwards.
    c_.BtnDelete->setFocusPolicy(Qt::TabFocus);
    c_.STUdalost = named(label(c_.GBZasobnik, QStringLiteral("Popis Ud.č.1"), 8, 66, 90), "STUdalost");
    c_.eUdalost = named(new QLineEdit(c_.GBZasobnik), "eUdalost");
    c_.BUdalostShow = named(new QPushButton(QStringLiteral("Zobraz vše"), c_.GBZasobnik), "BUdalostShow");
    c_.BUdalostShow->setCheckable(true);
    c_.BUdalostShow->setChecked(true);
    c_.BUdalostShow->setGeometry(8, 87, 100, 22);
    // Sets the size of the box and the places of the controls that depend on its width. STUdalost
    // and BUdalostShow do not, so they were placed once above.
    sizeEventBox(EventBoxWidest);
    c_.GBZasobnik->hide();

    c_.CGFull = named(new QGroupBox(QStringLiteral("Plně"), central), "CGFull");
    c_.CGFull->setAutoFillBackground(true);
    // Room for the title row and four items: the last item ends at 2 + 4 * 15 + 15 = 77 of the 79
    // pixels.
    c_.CGFull->resize(40, RadioRow * 5 + 4);
    for (int i = 0; i < 4; ++i) {
        auto* item = new QCheckBox(c_.CGFull);
        item->setObjectName(QStringLiteral("CGFull%1").arg(i + 1));
        // The first item starts at 17 inside the group. placeFloatingControls puts the group at 18
        // + 15 - 2 = 31 on the page, so the item comes to 48, the top of the third radio row (18 +
        // 2 * 15).
        item->setGeometry(12, RadioRow * (i + 1) + 2, 20, RadioRow);
        item->setChecked(i < 2);
        c_.CGFullItems[size_t(i)] = item;
    }
    c_.CGFull->hide();
}

// The floating controls keep their places relative to the tab pages, wherever the style
// puts the pages inside the tab control.
void TForm1::placeFloatingControls() {
    QWidget* central = centralWidget();
    QWidget* page = c_.PageControl1->currentWidget();
    // PageControl1 must exist already. The others are tested, so a call made while the window is
    // still being built does nothing.
    if (!central || !page || !c_.CGFull || !c_.GBZasobnik || !c_.CBLupa) return;
    // The page's corner in the central widget's coordinates; it takes in the height of the tab bar
    // and the style's frame.
    const QPoint origin = page->mapTo(central, QPoint(0, 0));
    // CGFull's title sits on the row of the second radio button, its items beside rows 3 to 6.
    c_.CGFull->move(origin + QPoint(RadioGroupRect.right() + 3,
                                    RadioGroupRect.top() + RadioTop + RadioRow - 2));
    // Beside the page's controls, never over them: on a small screen the box narrows.
    const int room = central->width() - 6 - (origin.x() + TabContentRight + 4);
    // With the page starting at x = 2, a central width of 1094 leaves 322, which is cut to 310. A
    // width of 1024 leaves 252, which is used as it is, and 1000 leaves 228, which is raised to
    // 250.
    sizeEventBox(std::clamp(room, EventBoxNarrowest, EventBoxWidest));
    // The box is aligned to the right edge by its width, so it has to be sized before it is moved.
    c_.GBZasobnik->move(central->width() - c_.GBZasobnik->width() - 6, origin.y());
    c_.CBLupa->setGeometry(central->width() - 70, 2, 64, 18);
    // The tab control is a sibling of these three, so they are raised to stay above it.
    c_.CGFull->raise();
    c_.GBZasobnik->raise();
    c_.CBLupa->raise();
}

void TForm1::sizeEventBox(int width) {
    // Nothing is done when the width is unchanged. The scroll bar is tested too, because a box
    // that happens to have the right width may not have had its controls laid out yet.
    if (c_.GBZasobnik->width() == width && c_.ScrollBar1->width() == width - 16) return;
    c_.GBZasobnik->resize(width, 112);
    c_.ScrollBar1->setGeometry(8, 17, width - 16, 17);
    // The gauge takes what the delete button leaves: 156 pixels in a box of 310, 96 in one of 250.
    // The button starts at width - 140, which keeps a gap of 6 between them.
    c_.TIProgressBar1->setGeometry(8, 40, width - 16 - 132 - 6, 16);
    c_.BtnDelete->setGeometry(width - 140, 37, 132, 22);
    c_.eUdalost->setGeometry(100, 63, width - 108, 20);
}

QWidget* TForm1::buildRightPanel() {
    // Made without a parent; adding it to the row in buildWindow puts it under the central widget,
    // which then owns it.
    c_.Panel2 = named(new TScalePanel, "Panel2");
    auto* column = new QVBoxLayout(c_.Panel2);
    // The scale bar's row on top, the magnifier (when on) under it, then the summary.
    column->setContentsMargins(2, TScalePanel::barRowHeight(), 2, 2);
    c_.PBDetail = named(new TPaintBox(121, 121, c_.Panel2), "PBDetail");
    // Centred for the panel's least width: (210 - 121) / 2 is 44 in whole pixels. The box is not
    // in the column, so it covers the top of Memo1 unless room is made for it when it is shown.
    c_.PBDetail->move((RightPanelWidth - 121) / 2, TScalePanel::barRowHeight());
    c_.PBDetail->hide();
    c_.Memo1 = named(new QPlainTextEdit(c_.Panel2), "Memo1");
    c_.Memo1->setReadOnly(true);
    // The summary pads its labels with blanks; wrapped lines would break the columns.
    c_.Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    QPalette pal = c_.Memo1->palette();
    pal.setColor(QPalette::Base, QColor(215, 218, 255));
    c_.Memo1->setPalette(pal);
    column->addWidget(c_.Memo1);
    // Every summary line whole at the default size; a wider window widens the panel too.
    c_.Panel2->setMinimumWidth(std::max(RightPanelWidth, TSummaryPanel::wholeLinesWidth(*c_.Memo1) + 4));
    return c_.Panel2;
}

QWidget* TForm1::buildSegmentBar() {
    c_.Panel3 = named(new QWidget, "Panel3");
    c_.Panel3->setFixedHeight(SegmentBarHeight);
    // Thirteen panels, 0 to 12. The headings below are placed by these widths, so a change here
    // means moving them too.
    c_.StBUsek = named(new TStatusBar({150, 50, 50, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60}, c_.Panel3),
                       "StBUsek");
    c_.StBUsek->panel(0)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The text is aligned to the right, and its trailing blank keeps it off the panel's edge.
    c_.StBUsek->setText(0, QStringLiteral("Úsek cesty "));
    // The bar is placed by hand at the bottom of the 50 pixel strip, from y = 30, so it keeps this
    // width when the window grows.
    c_.StBUsek->setGeometry(1, SegmentBarHeight - StatusBarHeight, ClientWidth - 1, StatusBarHeight);

    // The x positions follow the panels of StBUsek. The first three take 150 + 50 + 50 = 250
    // pixels, so the heading at 256 stands over panel 3; the next panel starts at 310 and has its
    // heading at 318.
    const std::tuple<QLabel**, const char*, const char*, int> headings[] = {
        {&c_.StPnlCesta, "StPnlCesta", "Základní", 256},
        {&c_.StPnlTeren, "StPnlTeren", "Terénní", 318},
        {&c_.StPnlReky, "StPnlReky", "Vodní díla", 376},
        {&c_.StPnlEkonom, "StPnlEkonom", "Industr.", 438},
        {&c_.StPnlEknCity, "StPnlEknCity", "Populace", 496},
        {&c_.StPnlCity, "StPnlCity", "Fin.měst", 558},
        {&c_.StPnlPolitika, "StPnlPolitika", "Pol.přek.", 617},
        {&c_.StPnlEnviro, "StPnlEnviro", "Enviro", 678},
        {&c_.StPnlDelka, "StPnlDelka", "Délka", 738},
    };
    // Each heading is 58 wide, so the one at 318 ends at 376, where the next begins. With y = 12
    // and a height of 16 they end at 28, above the bar.
    for (const auto& [slot, name, text, x] : headings)
        *slot = named(label(c_.Panel3, QString::fromUtf8(text), x, 12, 58), name);
    return c_.Panel3;
}

}  // namespace korvalin
