/*
 * Builds the whole main window on recording doubles and checks what a user meets before a map is
 * opened: names, captions, start values, enabled and hidden flags, and the order of the menus.
 * Other tests show the window and measure it in pixels, down to small screens, and the last group
 * closes it through its save hook. The MainWindow tests each build their own TShell, so no state
 * passes between them. Those that measure must first show the form and wait until it is exposed,
 * because the layouts settle only then.
 */
#include "../shell.h"
#include "ui/route/cheapestroute.h"
#include "ui/commands/reportcommand.h"
#include "ui/commands/pricelist.h"
#include "ui/route/scenarios.h"
#include "ui/route/sensitivity.h"
#include "ui/route/comparison.h"

#include "ui/window/application.h"
#include "ui/widgets/widgets.h"
#include "ui/window/recentmaps.h"
#include "ui/workspace/mapview.h"
#include "ui/widgets/panels.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QLayout>
#include <QMenuBar>
#include <QTest>

#include <stdexcept>

#include <gtest/gtest.h>

using namespace korvalin;

namespace {

// Tries the types in turn, since Qt has no common accessor for a caption. Check boxes, radio
// buttons and push buttons all answer as QAbstractButton. A line edit gives its content, so an
// expected "" means an empty field. The final text matches no caption expected below, so a control
// of a type not listed here fails its check instead of passing as empty.
QString captionOf(QObject* o) {
    if (auto* b = qobject_cast<QAbstractButton*>(o)) return b->text();
    if (auto* l = qobject_cast<QLabel*>(o)) return l->text();
    if (auto* g = qobject_cast<QGroupBox*>(o)) return g->title();
    if (auto* a = qobject_cast<QAction*>(o)) return a->text();
    if (auto* m = qobject_cast<QMenu*>(o)) return m->title();
    if (auto* e = qobject_cast<QLineEdit*>(o)) return e->text();
    return QStringLiteral("<no caption>");
}

}  // namespace

TEST(MainWindow, ControlsCarryTheirNamesAndCaptions) {
    TShell s;
    TControls& c = s.c();
    // Held as QObject because the table mixes widgets with actions and a menu. The value 2
    // expected of STReky is also the start value of UDReky. The captions are UTF-8 in the source,
    // hence fromUtf8 in the comparison, while the ASCII names can go through fromLatin1.
    struct Case { QObject* control; const char* name; const char* caption; } cases[] = {
        {c.RBCity, "RBCity", "Město"},
        {c.RBReky, "RBReky", "Území řek"},
        {c.RBTeren, "RBTeren", "Fyzické a terénní překážky"},
        {c.RBEnviro, "RBEnviro", "Enviromentální překážky"},
        {c.RBEkonom, "RBEkonom", "Ekonomický potenciál"},
        {c.RBPolitika, "RBPolitika", "Politické překážky"},
        {c.chPpc, "chPpc", "Politický potencíál"},
        {c.Val1, "Val1", "Hodnota1"},
        {c.Val3, "Val3", "Hodnota3"},
        {c.Val5, "Val5", "Hodnota5"},
        {c.TBGrid, "TBGrid", "Mřížka vyp."},
        {c.STReky, "STReky", "2"},
        {c.EMer, "EMer", ""},
        {c.EDpi, "EDpi", ""},
        {c.CheckGroup1, "CheckGroup1", "Zobrazit"},
        {c.chCity, "chCity", "Města"},
        {c.chFtp, "chFtp", "Fyzické a terénní překážky"},
        {c.chEnp, "chEnp", "Enviromentální překážky"},
        {c.chEkp, "chEkp", "Ekonomický potenciál"},
        {c.chPlp, "chPlp", "Politické překážky"},
        {c.STStartTrans, "STStartTrans", "Počáteční bod trasy"},
        {c.EStartTrans, "EStartTrans", ""},
        {c.STCilTrans, "STCilTrans", "Cílový bod trasy"},
        {c.ECilTrans, "ECilTrans", ""},
        {c.CBLupa, "CBLupa", "Lupa"},
        {c.GBZasobnik, "GBZasobnik", "Událost č.1"},
        {c.BtnDelete, "BtnDelete", "Smazat ud. č."},
        {c.STUdalost, "STUdalost", "Popis Ud.č.1"},
        {c.BUdalostShow, "BUdalostShow", "Zobraz vše"},
        {c.eUdalost, "eUdalost", ""},
        {c.CGFull, "CGFull", "Plně"},
        {c.StPnlCesta, "StPnlCesta", "Základní"},
        {c.StPnlTeren, "StPnlTeren", "Terénní"},
        {c.StPnlReky, "StPnlReky", "Vodní díla"},
        {c.StPnlEkonom, "StPnlEkonom", "Industr."},
        {c.StPnlEknCity, "StPnlEknCity", "Populace"},
        {c.StPnlCity, "StPnlCity", "Fin.měst"},
        {c.StPnlPolitika, "StPnlPolitika", "Pol.přek."},
        {c.StPnlEnviro, "StPnlEnviro", "Enviro"},
        {c.StPnlDelka, "StPnlDelka", "Délka"},
        {c.miEvent, "miEvent", "Nástroje"},
        {c.miLoMap, "miLoMap", "Otevřít mapu"},
        {c.miLoTras, "miLoTras", "Nahrát trasu"},
        {c.miSave, "miSave", "Uložit projekt"},
        {c.miExit, "miExit", "Ukončit aplikaci"},
        {c.About, "About", "O programu"},
    };
    for (const auto& k : cases) {
        // Stops the test before a null control is dereferenced below. The two checks after it only
        // record a failure, so one run reports every wrong name and caption.
        ASSERT_NE(k.control, nullptr) << k.name;
        EXPECT_EQ(k.control->objectName(), QString::fromLatin1(k.name));
        EXPECT_EQ(captionOf(k.control), QString::fromUtf8(k.caption)) << k.name;
    }
    // The two leading spaces belong to the title.
    EXPECT_EQ(s.form.windowTitle(), QStringLiteral("  Korvalin"));
    EXPECT_EQ(c.PageControl1->tabText(0), QStringLiteral("definice kritérií"));
    EXPECT_EQ(c.PageControl1->tabText(1), QStringLiteral("návrh trasy komunikace"));
}

// Widgets without a caption are found by their names, so later parts can look them up.
TEST(MainWindow, EveryControlIsFoundByName) {
    TShell s;
    TControls& c = s.c();
    const std::pair<QObject*, const char*> controls[] = {
        {c.PageControl1, "PageControl1"}, {c.TabSheet1, "TabSheet1"},   {c.TabSheet2, "TabSheet2"},
        {c.RadioGroup1, "RadioGroup1"},   {c.MestoBox, "MestoBox"},     {c.tbsc, "tbsc"},
        {c.tbEpc1, "tbEpc1"},             {c.ValueBox, "ValueBox"},     {c.GridBox, "GridBox"},
        {c.CBGrid, "CBGrid"},             {c.UDGrid, "UDGrid"},         {c.RekyBox, "RekyBox"},
        {c.UDReky, "UDReky"},             {c.ScrollBar1, "ScrollBar1"}, {c.TIProgressBar1, "TIProgressBar1"},
        {c.ScrollBox1, "ScrollBox1"},     {c.Panel2, "Panel2"},         {c.PBDetail, "PBDetail"},
        {c.Memo1, "Memo1"},               {c.Panel3, "Panel3"},         {c.StBUsek, "StBUsek"},
        {c.StB1, "StB1"},
    };
    for (const auto& [control, name] : controls) {
        ASSERT_NE(control, nullptr) << name;
        // Compares pointers, not just names: a second object with the same name that findChild
        // reached first would fail here.
        EXPECT_EQ(s.form.findChild<QObject*>(QString::fromLatin1(name)), control) << name;
    }
    // These two are reached through ScrollBox1, so they are checked by name on their own.
    EXPECT_EQ(c.ScrollBox1->image()->objectName(), QStringLiteral("Image2"));
    EXPECT_EQ(c.ScrollBox1->overlay()->objectName(), QStringLiteral("Bevel1"));
}

TEST(MainWindow, StartsWithoutAMap) {
    TShell s;
    TControls& c = s.c();
    // Hidden and enabled are separate expectations. The form is never shown in this test, so
    // isVisible() would be false for every widget; isHidden() tells the widget's own state.
    // isEnabled() also counts the parents, so it is false for anything inside a disabled
    // container.
    struct Case { QWidget* w; const char* name; bool hidden; bool enabled; } cases[] = {
        {c.PageControl1, "PageControl1", false, false},
        {c.MestoBox, "MestoBox", true, false},
        {c.ValueBox, "ValueBox", true, false},
        {c.GridBox, "GridBox", true, false},
        {c.RekyBox, "RekyBox", true, false},
        {c.GBZasobnik, "GBZasobnik", true, true},
        {c.CGFull, "CGFull", true, true},
        {c.CBLupa, "CBLupa", false, true},
        {c.PBDetail, "PBDetail", true, true},
        {c.ScrollBox1->image(), "Image2", true, true},
        {c.ScrollBox1->overlay(), "Bevel1", true, true},
        {c.Memo1, "Memo1", false, true},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(k.w->isHidden(), k.hidden) << k.name;
        EXPECT_EQ(k.w->isEnabled(), k.enabled) << k.name;
    }
    // Asks about the control apart from its group. GridBox is disabled already, which would make a
    // plain isEnabled() false in any case; isEnabledTo() shows that enabling GridBox alone would
    // not bring these two to life.
    EXPECT_FALSE(c.CBGrid->isEnabledTo(c.GridBox));
    EXPECT_FALSE(c.UDGrid->isEnabledTo(c.GridBox));
    // Page 1 is the route page and page 0 the criteria page, as the tab texts checked above show.
    EXPECT_EQ(c.PageControl1->currentIndex(), 1);

    for (QRadioButton* rb : c.criterionButtons()) EXPECT_FALSE(rb->isChecked()) << rb->objectName().toStdString();
    for (QRadioButton* rb : {c.Val1, c.Val3, c.Val5}) EXPECT_FALSE(rb->isChecked());
    for (QCheckBox* cb : {c.chCity, c.chFtp, c.chEnp, c.chEkp, c.chPlp}) EXPECT_TRUE(cb->isChecked());
    // The first two items start checked and the last two unchecked. They carry no text of their
    // own because they stand beside criterion buttons that do, which RegionsHaveTheirSizes
    // measures.
    const bool full[] = {true, true, false, false};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(c.CGFullItems[size_t(i)]->isChecked(), full[i]) << i;
        EXPECT_TRUE(c.CGFullItems[size_t(i)]->text().isEmpty());
    }
    EXPECT_TRUE(c.BUdalostShow->isCheckable() && c.BUdalostShow->isChecked());
    EXPECT_TRUE(c.TBGrid->isCheckable() && !c.TBGrid->isChecked());
    EXPECT_FALSE(c.chPpc->isChecked());

    // ScrollBar1 runs from 1 to 1 at the start, so there is nothing to browse; its numbering
    // begins at 1, not 0. Comparing tuples puts all three numbers of a slider into one failure
    // message.
    struct Range { QAbstractSlider* slider; int min, max, value; } sliders[] = {
        {c.tbsc, 1, 10, 5}, {c.tbEpc1, 0, 14, 5}, {c.ScrollBar1, 1, 1, 1}};
    for (const auto& r : sliders)
        EXPECT_EQ(std::tuple(r.slider->minimum(), r.slider->maximum(), r.slider->value()),
                  std::tuple(r.min, r.max, r.value)) << r.slider->objectName().toStdString();
    // The step governs the arrows only: QSpinBox still accepts a typed or set value between steps,
    // such as 3 in UDReky, as long as it lies within the range.
    struct Updown { QSpinBox* box; int min, max, step, value; } updowns[] = {
        {c.UDGrid, 10, 120, 10, 50}, {c.UDReky, 2, 32, 2, 2}};
    for (const auto& u : updowns)
        EXPECT_EQ(std::tuple(u.box->minimum(), u.box->maximum(), u.box->singleStep(), u.box->value()),
                  std::tuple(u.min, u.max, u.step, u.value)) << u.box->objectName().toStdString();
    EXPECT_EQ(std::pair(c.TIProgressBar1->minimum(), c.TIProgressBar1->maximum()), std::pair(0, 100));

    // Without a map only opening one, leaving the program, About and miNapoveda are expected to
    // work. The rest must start disabled, including the submenu of comparison(), which is tested
    // through its menuAction().
    struct Item { QAction* a; bool enabled; } menu[] = {
        {c.miLoMap, true}, {c.miLoTras, false}, {c.miSave, false}, {c.miExit, true}, {c.About, true},
        {s.form.comparison().addAction(), false}, {s.form.comparison().menu()->menuAction(), false},
        {s.form.report().action(), false}, {s.form.cheapest().akce(), false},
        {s.form.priceList().action(), false}, {s.form.sensitivity().action(), false},
        {s.form.scenarios().action(), false}, {c.miPrehled, false},
        {c.miTisk, false}, {c.miNapoveda, true}};
    for (const auto& m : menu) EXPECT_EQ(m.a->isEnabled(), m.enabled) << m.a->objectName().toStdString();
    QAction* recent = s.form.recentMaps().menu()->menuAction();
    // The lists are compared by pointer and position, so an added, moved or missing item fails,
    // and so would a separator. A submenu appears in its parent as its menuAction(). A new command
    // therefore has to be entered here at its exact place.
    EXPECT_EQ(c.miEvent->actions(),
              (QList<QAction*>{c.miLoMap, recent, c.miLoTras, s.form.comparison().addAction(),
                               s.form.comparison().menu()->menuAction(), s.form.report().action(),
                               s.form.cheapest().akce(), s.form.priceList().action(),
                               s.form.sensitivity().action(), s.form.scenarios().action(), c.miPrehled, c.miTisk,
                               c.miSave, c.miExit}));
    // About is a plain action directly on the bar, while the four before it are menus.
    EXPECT_EQ(s.form.menuBar()->actions(), (QList<QAction*>{c.miEvent->menuAction(), c.miEdit->menuAction(),
                                                            c.miView->menuAction(), c.miHelp->menuAction(),
                                                            c.About}));
}

TEST(MainWindow, RegionsHaveTheirSizes) {
    TShell s;
    s.form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&s.form));
    s.about.close();
    TControls& c = s.c();

    // From here the regions are checked as a stack without gaps. QRect::bottom() is the last row
    // inside, so "bottom equals the next y minus 1" means the two touch. With height H, StB1
    // starts at H - 20 and Panel3 at H - 70, and ScrollBox1 fills rows 140 to H - 71, which is H -
    // 210 rows. Changing one fixed height moves the others.
    EXPECT_EQ(s.form.centralWidget()->size(), QSize(TForm1::ClientWidth, TForm1::ClientHeight));
    EXPECT_EQ(c.PageControl1->height(), 140);
    EXPECT_EQ(c.PageControl1->width(), TForm1::ClientWidth);
    EXPECT_GE(c.Panel2->width(), 210);  // wider where the summary's lines need it
    EXPECT_EQ(c.Panel2->geometry().right(), TForm1::ClientWidth - 1);
    EXPECT_EQ(c.Panel3->height(), 50);
    EXPECT_EQ(c.StB1->height(), 20);
    EXPECT_EQ(c.StB1->geometry().bottom(), TForm1::ClientHeight - 1);
    EXPECT_EQ(c.Panel3->geometry().bottom(), c.StB1->y() - 1);
    EXPECT_EQ(c.ScrollBox1->y(), 140);
    EXPECT_EQ(c.ScrollBox1->geometry().bottom(), c.Panel3->y() - 1);
    EXPECT_EQ(c.PBDetail->size(), QSize(121, 121));
    EXPECT_EQ(s.form.font().pixelSize(), 11);

    // The floating controls lie over the tab area.
    const QRect tabArea = c.PageControl1->geometry();
    // geometry() is relative to the parent, so this comparison has meaning only while these
    // controls and PageControl1 share the same parent.
    for (QWidget* w : std::initializer_list<QWidget*>{c.CBLupa, c.GBZasobnik, c.CGFull})
        EXPECT_TRUE(tabArea.contains(w->geometry())) << w->objectName().toStdString();
    // CGFull's four items stand beside the last four criterion radio buttons.
    for (int i = 0; i < 4; ++i) {
        // Item i pairs with criterion button i + 2, so items 0 to 3 go with buttons 2 to 5. The
        // two have different parents, so their centres are mapped to the central widget before
        // they are compared, with two pixels allowed for rounding and differing heights.
        QWidget* rb = c.criterionButtons()[size_t(i + 2)];
        QWidget* item = c.CGFullItems[size_t(i)];
        const int rbMid = rb->mapTo(s.form.centralWidget(), rb->rect().center()).y();
        const int itemMid = item->mapTo(s.form.centralWidget(), item->rect().center()).y();
        EXPECT_NEAR(itemMid, rbMid, 2) << i;
    }
}

TEST(MainWindow, StatusBarsHaveTheirPanels) {
    TShell s;
    s.form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&s.form));
    s.about.close();
    TControls& c = s.c();

    // Each panel must start where the widths before it add up to. In StB1 panels 1 and 2 have no
    // width, so panels 1, 2 and 3 all start at 151 and panel 4 at 311. In StBUsek panel 3 starts
    // at 250 and each later one 60 further.
    struct Bar { TStatusBar* bar; std::vector<int> widths; } bars[] = {
        {c.StB1, {151, 0, 0, 160, 60, 60, 60, 60, 60, 60, 60, 60}},
        {c.StBUsek, {150, 50, 50, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60}},
    };
    for (const auto& b : bars) {
        ASSERT_EQ(b.bar->count(), int(b.widths.size()));
        int x = 0;
        for (int i = 0; i < b.bar->count(); ++i) {
            EXPECT_EQ(b.bar->panel(i)->x(), x) << i;
            // The last panel may stretch to the end of its bar, so its width is only a minimum;
            // the others must match exactly.
            if (i + 1 < b.bar->count()) EXPECT_EQ(b.bar->panel(i)->width(), b.widths[size_t(i)]) << i;
            else EXPECT_GE(b.bar->panel(i)->width(), b.widths[size_t(i)]);
            x += b.widths[size_t(i)];
        }
    }
    EXPECT_EQ(c.StB1->text(0), QStringLiteral("  Tervalis 1.07"));
    // Only some text is required in the last panel; what it says is left open.
    EXPECT_FALSE(c.StB1->text(11).isEmpty());
    for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}) EXPECT_TRUE(c.StB1->text(i).isEmpty()) << i;
    EXPECT_EQ(c.StBUsek->text(0), QStringLiteral("Úsek cesty "));
    EXPECT_TRUE(c.StBUsek->panel(0)->alignment() & Qt::AlignRight);
    EXPECT_EQ(c.StBUsek->x(), 1);
    EXPECT_EQ(c.StBUsek->geometry().bottom(), c.Panel3->height() - 1);

    // The nine headings stand over panels 3 to 11 of StBUsek. The bar lies at x = 1 in Panel3, so
    // those panels start at 251, 311, 371 and so on to 731, and each heading begins 5 to 7 pixels
    // further right. A change to the panel widths needs these positions changed too.
    const std::pair<QLabel*, int> headings[] = {
        {c.StPnlCesta, 256}, {c.StPnlTeren, 318},    {c.StPnlReky, 376},
        {c.StPnlEkonom, 438}, {c.StPnlEknCity, 496}, {c.StPnlCity, 558},
        {c.StPnlPolitika, 617}, {c.StPnlEnviro, 678}, {c.StPnlDelka, 738},
    };
    for (const auto& [label, x] : headings) {
        EXPECT_EQ(label->parentWidget(), c.Panel3);
        EXPECT_EQ(label->x(), x) << label->objectName().toStdString();
        EXPECT_LT(label->geometry().bottom(), c.StBUsek->y());
    }
}

TEST(MainWindow, SummaryPanelIsReadOnlyOnItsColour) {
    TShell s;
    EXPECT_TRUE(s.c().Memo1->isReadOnly());
    // Base is the palette role that Qt text widgets paint their background with. It can be read
    // without showing the form.
    EXPECT_EQ(s.c().Memo1->palette().color(QPalette::Base), QColor(215, 218, 255));
}

TEST(MainWindow, ExitClosesThroughTheSaveHook) {
    TShell s;
    int saves = 0;
    // Stands in for the real save: it counts its calls and returns true, with which the window is
    // expected to close.
    s.form.saveOnClose = [&] {
        ++saves;
        return true;
    };
    s.form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&s.form));
    s.c().miExit->trigger();
    EXPECT_FALSE(s.form.isVisible());
    // Exactly one call: leaving through the menu must not run the save twice. The empty question
    // list shows that the window asks nothing itself when a hook is set.
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(s.notifier.questions.empty());
}

// A failure inside the save on closing is told and keeps the window (and the work) open.
TEST(MainWindow, AFailingSaveOnCloseKeepsTheWindow) {
    TShell s;
    // The return type is spelt out because a lambda that only throws would deduce void, which does
    // not fit a hook returning bool.
    s.form.saveOnClose = []() -> bool { throw std::runtime_error("disk gone"); };
    s.form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&s.form));
    s.c().miExit->trigger();
    EXPECT_TRUE(s.form.isVisible());
    // The text of the exception reaches the user unchanged, and only once.
    EXPECT_EQ(s.notifier.messages, std::vector<std::string>{"disk gone"});
}

TEST(Application, ShowsItsOwnName) {
    // Sets application-wide state, so the name stays in force for tests that run later in the same
    // process.
    setApplicationIdentity();
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("Korvalin"));
}

// On a netbook or a projector the event browser stands beside each page's controls, never
// over them, and every control stays inside the window.
TEST(MainWindow, NothingOverlapsOnSmallScreens) {
    // The last entry is the window's own design size, so the rule is tested there as well as on
    // the small screens.
    const QSize sizes[] = {{1024, 600}, {1280, 720}, {1366, 768}, {TForm1::ClientWidth, TForm1::ClientHeight}};
    for (const QSize& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
        // A new window for each size, so no layout left from the previous size can influence the
        // result.
        TShell s;
        s.form.resize(size);
        s.form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&s.form));
        s.about.close();
        TControls& c = s.c();
        QWidget* central = s.form.centralWidget();
        // A minimum size larger than the screen would override the resize above and show up here.
        // The 16 pixels leave room for the side borders, since frameGeometry() includes the frame;
        // height() does not.
        EXPECT_LE(s.form.frameGeometry().width(), size.width() + 16);
        EXPECT_LE(s.form.height(), size.height());
        for (int tab : {0, 1}) {
            c.PageControl1->setCurrentIndex(tab);
            // The box starts hidden without a map, so it is shown by hand. Pending layout events
            // must run before its geometry is read, or the old position would be measured.
            c.GBZasobnik->show();
            QApplication::processEvents();
            const QRect box = c.GBZasobnik->geometry();
            EXPECT_LE(box.right(), central->width() - 1);
            // Only the page's direct children are compared, because anything nested lies within
            // one of them. They are mapped to the central widget, the coordinates in which the box
            // is measured.
            for (QWidget* w : c.PageControl1->currentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (w->isHidden()) continue;
                const QRect r(w->mapTo(central, QPoint(0, 0)), w->size());
                EXPECT_FALSE(r.intersects(box)) << tab << " " << w->objectName().toStdString();
                EXPECT_LE(r.right(), central->width() - 1) << tab << " " << w->objectName().toStdString();
            }
            // No mapping is needed here: a child's geometry() is already in the coordinates of its
            // parent's rect().
            for (QWidget* w : c.GBZasobnik->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                EXPECT_TRUE(c.GBZasobnik->rect().contains(w->geometry())) << w->objectName().toStdString();
        }
        // The scale bar's row is never under the magnifier.
        c.CBLupa->setChecked(true);
        // Recomputes the layout at once after the magnifier is switched on; otherwise the
        // positions below could still be those from before. The order required from the top is the
        // scale bar's row, the magnifier, then the summary.
        c.Panel2->layout()->activate();
        EXPECT_GE(c.PBDetail->y(), TScalePanel::barRowHeight());
        EXPECT_GE(c.Memo1->y(), c.PBDetail->geometry().bottom());
    }
}
