/*
 * Drives the main window the way a user would, opening maps, typing the calibration and flipping
 * switches, then checks the model, the widgets and the drawn picture. A map is opened by queuing
 * its path as the file dialog's answer and then triggering the menu command, in that order. Each
 * test builds its own window, so nothing passes between tests, but inside a test state carries
 * over and several cases rely on it. Drawing is judged by comparing the view's picture() with its
 * clean() copy, which holds the map without grid or layers.
 */
#include "../shell.h"

#include "ui/workspace/mapview.h"
#include "ui/workspace/mapworkspace.h"
#include "ui/widgets/panels.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace korvalin;

namespace {

// A main window with a scratch folder for map pictures and criteria files.
struct Workspace : TShell {
    // Members of a derived struct are destroyed before its base, so the folder is removed while
    // the window still exists.
    QTemporaryDir dir;
    TMapView& view() { return *c().ScrollBox1; }

    QString path(const QString& name) const { return dir.filePath(name); }
    // QImage::save picks the format from the suffix of the name, so "x.bmp" and "x.png" give
    // different kinds of file. EXPECT is used because ASSERT returns without a value and would not
    // compile in a function that returns one.
    QString picture(const QString& name, int w, int h, QColor colour = QColor(200, 230, 180)) {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(colour);
        const QString p = path(name);
        EXPECT_TRUE(img.save(p));
        return p;
    }
    // The bytes reach the disk when f is destroyed on return, so the file is complete before the
    // caller goes on. The suffix is not checked against the content, which lets a test write plain
    // text under a .png name.
    QString file(const QString& name, const QByteArray& bytes) {
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    // The path must be queued before the trigger, because the command asks the dialog while it
    // runs. An empty path stands for a cancelled dialog.
    void open(const QString& p) {
        dialogs.paths.push_back(p);
        c().miLoMap->trigger();
    }
};

// One scale line, one DPI line and one zone from (10, 10) to (60, 60). Tests that use it expect
// 50000, 100 and exactly one zone.
const QByteArray Criteria = "m, 50000\r\nd, 100\r\nP, 10, 10, 60, 60, 0, hranice\r\n";

}  // namespace

TEST(MapOpening, OpensAPictureWithItsCriteria) {
    Workspace w;
    // The criteria file is found by the picture's base name, mapa.png with mapa.mpo, so it has to
    // exist before the map is opened.
    w.file("mapa.mpo", Criteria);
    // Leftover text that the opening must replace; without it the check of the summary's first
    // line could not tell a fresh text from an appended one.
    w.c().Memo1->setPlainText(QStringLiteral("souhrn"));
    w.open(w.picture("mapa.png", 300, 200));

    EXPECT_EQ(w.dialogs.filters, QStringList{TMapWorkspace::pictureFilter()});
    // The dialog opens on every picture kind, so the sample PNG shows; route dialogs start beside the map.
    EXPECT_TRUE(TMapWorkspace::pictureFilter().startsWith(
        QStringLiteral("Všechny obrázky (*.png *.jpg *.jpeg *.bmp *.gif);;")));
    EXPECT_EQ(w.dialogs.projectFolder(), QFileInfo(w.path("mapa.png")).absolutePath());
    EXPECT_TRUE(w.notifier.messages.empty());
    EXPECT_EQ(w.form.workspace().picturePath(), w.path("mapa.png"));
    EXPECT_EQ(w.view().clean().size(), QSize(300, 200));
    // ASSERT stops the test here on a null pointer, since the next line dereferences it.
    ASSERT_TRUE(w.state.CENOVAMAPA);
    EXPECT_EQ(std::pair(w.state.CENOVAMAPA->HROZMER, w.state.CENOVAMAPA->VROZMER), std::pair(300, 200));
    ASSERT_TRUE(w.state.DBPOLITIKA && w.state.DBCESTA);
    EXPECT_EQ(w.state.DBPOLITIKA->GETSIZE(), 1);
    EXPECT_EQ(w.state.DBCESTA->GETSIZE(), 0);

    EXPECT_EQ(w.c().EMer->text(), QStringLiteral("50000"));
    EXPECT_EQ(w.c().EDpi->text(), QStringLiteral("100"));
    EXPECT_EQ(std::pair(w.state.MPROF->MERITKO, w.state.MPROF->DPI), std::pair(50000, 100));

    // isHidden() reads the widget's own state, so the check does not depend on the main window
    // being on screen, as isVisible() would.
    EXPECT_FALSE(w.view().image()->isHidden());
    EXPECT_FALSE(w.view().overlay()->isHidden());
    EXPECT_TRUE(w.c().PageControl1->isEnabled());
    EXPECT_FALSE(w.c().CGFull->isHidden());
    EXPECT_TRUE(w.c().miSave->isEnabled());
    EXPECT_TRUE(w.c().miLoTras->isEnabled());
    // The route tab is shown, so the opening ends with the summary of the empty route.
    EXPECT_TRUE(w.c().Memo1->toPlainText().startsWith(QStringLiteral("Souhrnná kalkulace cesty:\n")));
}

// Shown, priced and saved alike: the profile takes what the fields show, the default where
// a field is empty.
TEST(MapOpening, WithoutCriteriaFileTheProfileTakesTheFields) {
    Workspace w;
    w.c().EMer->setText(QStringLiteral("25000"));
    w.open(w.picture("bez.png", 120, 80));
    EXPECT_EQ(w.c().EMer->text(), QStringLiteral("25000"));
    // The DPI field was left alone, so 1 is the default taken at opening. Clearing the field later
    // is another matter: that stores 0, as the calibration cases show.
    EXPECT_EQ(std::pair(w.state.MPROF->MERITKO, w.state.MPROF->DPI), std::pair(25000, 1));
    EXPECT_TRUE(w.c().miSave->isEnabled());
}

TEST(MapOpening, EveryOpenNumbersCitiesAndZonesFromOne) {
    Workspace w;
    w.file("mapa.mpo", Criteria);
    const QString map = w.picture("mapa.png", 300, 200);
    for (int round = 0; round < 2; ++round) {
        w.open(map);
        // The second round opens the same map again; zones carried over from the first would make
        // the count 2.
        EXPECT_EQ(w.state.POLZONY.count(), 1) << round;
        // The point (30, 30) lies inside the zone from 10 to 60, so its cell holds the zone's
        // number, which must be 1 again after reopening.
        EXPECT_EQ(w.state.CENOVAMAPA->GET(30, 30).PLPM, 1) << round;
    }
}

TEST(MapOpening, RefusedPictureKeepsTheOpenMap) {
    Workspace w;
    w.open(w.picture("dobra.png", 200, 100));
    // Raw addresses are kept so that the later checks compare identity: the old map and route must
    // be the same objects, not equal ones built anew.
    const TCenovaMapa* map = w.state.CENOVAMAPA.get();
    const TTrasa* route = w.state.DBCESTA.get();
    w.notifier.messages.clear();

    // Cut where the pixel data begin: the size is known, decoding would fail with
    // another message.
    const QString wide = w.picture("siroka.png", 4001, 10);
    QFile wideFile(wide);
    ASSERT_TRUE(wideFile.open(QIODevice::ReadOnly));
    const QByteArray bytes = wideFile.readAll();
    // A PNG stores its width and height in the header chunk ahead of IDAT, so 4001 x 10 survives
    // the cut. The + 4 keeps the chunk's name and drops its data.
    w.file("hlavicka.png", bytes.left(bytes.indexOf("IDAT") + 4));

    const QString tooLarge = TMapWorkspace::tooLargeMessage();
    const QString unreadable = QStringLiteral("nelze otevřít jako obrázek: ");
    // The message decides how a case is checked: tooLarge must match as a whole, unreadable must
    // appear together with the file's name, and an empty one means that nothing may be reported.
    // 4001 is one pixel over the limit, tried once as width and once as height.
    struct Case { QString file; QString message; } cases[] = {
        {wide, tooLarge},
        {w.picture("vysoka.bmp", 10, 4001), tooLarge},
        {w.path("hlavicka.png"), tooLarge},
        {w.file("text.png", "toto není obrázek"), unreadable},
        {w.path("chybi.png"), unreadable},
        {QString(), QString()},  // cancelled
    };
    for (const auto& k : cases) {
        // Filled again for each case, because even a refused or cancelled opening is expected to
        // empty the summary.
        w.c().Memo1->setPlainText(QStringLiteral("souhrn"));
        w.notifier.messages.clear();
        w.open(k.file);
        if (k.message.isEmpty()) {
            EXPECT_TRUE(w.notifier.messages.empty());
        } else {
            // ASSERT guards the read of messages[0] just below.
            ASSERT_EQ(w.notifier.messages.size(), 1u) << k.file.toStdString();
            const QString got = QString::fromStdString(w.notifier.messages[0]);
            if (k.message == tooLarge) {
                EXPECT_EQ(got.toStdString(), tooLarge.toStdString()) << k.file.toStdString();
            } else {
                EXPECT_TRUE(got.contains(QFileInfo(k.file).fileName()) && got.contains(k.message))
                    << got.toStdString();
            }
        }
        EXPECT_EQ(w.state.CENOVAMAPA.get(), map);
        EXPECT_EQ(w.state.DBCESTA.get(), route);
        EXPECT_EQ(w.view().clean().size(), QSize(200, 100));
        EXPECT_EQ(w.form.workspace().picturePath(), w.path("dobra.png"));
        EXPECT_TRUE(w.c().Memo1->toPlainText().isEmpty());
    }
}

TEST(MapOpening, PicturesUpTo4000PixelsOpen) {
    Workspace w;
    // The accepted side of the limit, with 4000 as width and then as height; 4001 is refused in
    // the test above.
    for (QSize size : {QSize(4000, 10), QSize(10, 4000)}) {
        w.open(w.picture(QStringLiteral("okraj%1.png").arg(size.width()), size.width(), size.height()));
        EXPECT_TRUE(w.notifier.messages.empty());
        EXPECT_EQ(w.view().clean().size(), size);
    }
}

TEST(MapOpening, BrokenCriteriaFileEndsTheCommandKeepingWhatWasRead) {
    Workspace w;
    // The first line is valid and the second has "x" where a number belongs, so reading stops with
    // one zone already stored.
    const QString mpo = w.file("vadna.mpo", "P, 10, 10, 60, 60, 0, dobra\r\nP, 10, x, 60, 60, 0, vadna\r\n");
    w.open(w.picture("vadna.png", 200, 100));
    ASSERT_EQ(w.notifier.messages.size(), 1u);
    EXPECT_NE(w.notifier.messages[0].find(QFileInfo(mpo).fileName().toStdString()), std::string::npos);
    EXPECT_EQ(w.state.DBPOLITIKA->GETSIZE(), 1);
    // A complete opening enables the tabs; here the command ends before that, although the zone
    // read so far stays in the model.
    EXPECT_FALSE(w.c().PageControl1->isEnabled());
}

TEST(Calibration, FieldsKeepDigitsAndSetTheProfile) {
    Workspace w;
    w.open(w.picture("mapa.png", 100, 100));
    // The order of the rows matters, since a rejected number must leave the value set by an
    // earlier row: 99999999999 does not fit in 32 bits, so MERITKO stays 25000. Only non-digits
    // are dropped, so "1:50 000" becomes 150000, with the leading 1 kept. 2147483647 is the
    // largest int32_t and passes; one more is refused.
    struct Case { QLineEdit* field; const char* typed; const char* shown; int32_t TProfil::*value; int32_t want; bool complains; } cases[] = {
        {w.c().EMer, "1:50 000", "150000", &TProfil::MERITKO, 150000, false},
        {w.c().EMer, "", "", &TProfil::MERITKO, 0, false},
        {w.c().EMer, "25000", "25000", &TProfil::MERITKO, 25000, false},
        {w.c().EMer, "99999999999", "99999999999", &TProfil::MERITKO, 25000, true},
        {w.c().EDpi, "300 dpi", "300", &TProfil::DPI, 300, false},
        {w.c().EDpi, "abc", "", &TProfil::DPI, 0, false},
        {w.c().EDpi, "2147483647", "2147483647", &TProfil::DPI, 2147483647, false},
        {w.c().EDpi, "2147483648", "2147483648", &TProfil::DPI, 2147483647, true},
    };
    for (const auto& k : cases) {
        w.notifier.messages.clear();
        k.field->setText(QString::fromUtf8(k.typed));
        EXPECT_EQ(k.field->text(), QString::fromUtf8(k.shown)) << k.typed;
        // MPROF is a smart pointer without an operator for member pointers, hence get() before
        // ->*.
        EXPECT_EQ(w.state.MPROF.get()->*k.value, k.want) << k.typed;
        EXPECT_EQ(w.notifier.messages.size(), k.complains ? 1u : 0u) << k.typed;
    }
    // The stored texts follow the fields even when the number was refused, so they differ from the
    // profile's values here.
    EXPECT_EQ(w.state.EMerText, "99999999999");
    EXPECT_EQ(w.state.EDpiText, "2147483648");
}

TEST(ScaleBar, LengthAndLabelFollowTheCalibration) {
    Workspace w;
    w.open(w.picture("mapa.png", 100, 100));
    // At 1:50000 and 100 DPI, 2 km is 4 cm on the map, and 4 / 2.54 * 100 = 157.5, shown as 157
    // pixels; 1 km would give only about 79. At 1:25000 and 300 DPI, 200 m is 0.8 cm or 94 pixels.
    // A zero scale or DPI gives no bar and an empty label.
    struct Case { int32_t meritko, dpi; int px; const char* label; } cases[] = {
        {50000, 100, 157, "2 km"}, {25000, 300, 94, "200 m"}, {0, 100, 0, ""}, {50000, 0, 0, ""},
        {1, 2147483647, 0, ""}, {2147483647, 1, 92, "5000000 km"},
    };
    for (const auto& k : cases) {
        w.state.MPROF->MERITKO = k.meritko;
        w.state.MPROF->DPI = k.dpi;
        // The profile is written directly, past the fields, so the bar has to be redrawn by hand.
        w.form.workspace().MPDRAWMERITKO();
        EXPECT_EQ(w.c().Panel2->barLength(), k.px) << k.meritko << "/" << k.dpi;
        EXPECT_EQ(w.c().Panel2->barLabel(), QString::fromUtf8(k.label));
    }
}

TEST(ScaleBar, PaintsThreeRowsFromX10) {
    Workspace w;
    w.open(w.picture("mapa.png", 100, 100));
    w.state.MPROF->MERITKO = 50000;
    w.state.MPROF->DPI = 100;
    w.form.workspace().MPDRAWMERITKO();
    const QImage panel = w.c().Panel2->grab().toImage();
    const QRgb bar = TScalePanel::barColor().rgb();
    // Rows 4, 5, 9 and 10 are scanned too, so a bar that is too thick or shifted up or down fails
    // as well.
    for (int y = 4; y <= 10; ++y) {
        int first = -1, count = 0;
        for (int x = 0; x < panel.width(); ++x)
            if (panel.pixel(x, y) == bar) {
                if (first < 0) first = x;
                ++count;
            }
        const bool onBar = y >= 6 && y <= 8;
        EXPECT_EQ(count, onBar ? 157 : 0) << "row " << y;
        if (onBar) {
            EXPECT_EQ(first, 10) << "row " << y;
        }
    }
}

TEST(GridControls, SnappingSwitchDrivesTheGridAndItsStep) {
    Workspace w;
    w.open(w.picture("mapa.png", 200, 120, Qt::white));
    TControls& c = w.c();
    // True where the drawn picture differs from the clean map, which on a white map means that
    // something was painted there.
    auto changed = [&](int x, int y) { return w.view().picture().pixel(x, y) != w.view().clean().pixel(x, y); };

    c.TBGrid->setChecked(true);
    EXPECT_EQ(c.TBGrid->text(), QStringLiteral("Mřížka 50 px"));
    EXPECT_TRUE(c.CBGrid->isChecked() && c.CBGrid->isEnabled() && c.UDGrid->isEnabled());
    // With a step of 50, (50, 10) lies on a vertical line and (10, 100) on a horizontal one, while
    // (60, 10) lies on neither.
    EXPECT_TRUE(changed(50, 10) && changed(10, 100));
    EXPECT_FALSE(changed(60, 10));

    c.UDGrid->setValue(60);
    EXPECT_EQ(c.TBGrid->text(), QStringLiteral("Mřížka 60 px"));
    EXPECT_EQ(w.drawing.STEPGR, 60);
    EXPECT_TRUE(changed(60, 10) && changed(120, 10));
    // The line at x = 50 belonged to the old step, so it must be wiped before the new grid is
    // drawn.
    EXPECT_FALSE(changed(50, 10));

    c.TBGrid->setChecked(false);
    EXPECT_EQ(c.TBGrid->text(), QStringLiteral("Mřížka vyp."));
    EXPECT_FALSE(c.CBGrid->isChecked() || c.CBGrid->isEnabled() || c.UDGrid->isEnabled());
    EXPECT_EQ(w.view().picture(), w.view().clean());

    // With the grid hidden a new step only changes the caption.
    c.UDGrid->setValue(80);
    EXPECT_EQ(c.TBGrid->text(), QStringLiteral("Mřížka 80 px"));
    EXPECT_EQ(w.view().picture(), w.view().clean());
}

// The grid is drawn into the picture: a map opened while it is shown must not keep a
// stray grid (it would end up in the saved PNG), and it starts with the grid off.
TEST(GridControls, ANewMapStartsWithoutTheGrid) {
    Workspace w;
    w.open(w.picture("prvni.png", 200, 120, Qt::white));
    TControls& c = w.c();
    c.TBGrid->setChecked(true);
    // Makes sure the first map really shows a grid; otherwise the checks after the second opening
    // would prove nothing.
    ASSERT_NE(w.view().picture(), w.view().clean());

    w.open(w.picture("druha.png", 240, 160, Qt::white));
    EXPECT_EQ(w.view().picture(), w.view().clean());
    EXPECT_FALSE(c.TBGrid->isChecked() || c.CBGrid->isChecked());
    EXPECT_EQ(c.TBGrid->text(), QStringLiteral("Mřížka vyp."));
    // Switching it on again draws exactly one grid; off again leaves the clean map.
    c.TBGrid->setChecked(true);
    EXPECT_NE(w.view().picture(), w.view().clean());
    c.TBGrid->setChecked(false);
    EXPECT_EQ(w.view().picture(), w.view().clean());
}

TEST(LayerSwitches, RedrawTheRouteViewWithoutTheLayer) {
    Workspace w;
    w.open(w.picture("mapa.png", 200, 120, Qt::white));
    // The record goes straight into the model, which is why the test asks for the redraw itself.
    // The switches below must redraw on their own.
    w.state.DBTEREN->SETRECORD({20, 20}, {80, 80}, 3, 0, "les");
    w.form.workspace().KRESLINAVIEWER();
    EXPECT_NE(w.view().picture(), w.view().clean());
    w.c().chFtp->setChecked(false);
    // The terrain record is the only thing added, so hiding its layer must give back the clean map
    // exactly. The record itself stays, as switching the layer on again shows.
    EXPECT_EQ(w.view().picture(), w.view().clean());
    w.c().chFtp->setChecked(true);
    EXPECT_NE(w.view().picture(), w.view().clean());
}

TEST(Magnifier, SwitchShowsItsBox) {
    Workspace w;
    w.c().CBLupa->setChecked(true);
    EXPECT_TRUE(w.drawing.LUPA);
    EXPECT_FALSE(w.c().PBDetail->isHidden());
    w.c().CBLupa->setChecked(false);
    EXPECT_FALSE(w.drawing.LUPA);
    EXPECT_TRUE(w.c().PBDetail->isHidden());
}

TEST(Overlay, RepaintAbandonsTheGesture) {
    Workspace w;
    w.drawing.OP = {5, 6};
    w.drawing.EP = {7, 8};
    w.drawing.ISDRAWING = true;
    // The signal is emitted by hand, so the reset is tested without a real repaint. The points and
    // the flag were set to a gesture in progress beforehand, so that the reset can be seen.
    emit w.view().overlayRepainted();
    EXPECT_EQ(w.drawing.OP, NO_POINT);
    EXPECT_EQ(w.drawing.EP, NO_POINT);
    EXPECT_FALSE(w.drawing.ISDRAWING);
}

TEST(TabSwitch, CalibrationIsLockedUnderARouteAndTheTabStartsClean) {
    for (bool segment : {false, true}) {
        Workspace w;
        w.open(w.picture("mapa.png", 200, 120));
        TControls& c = w.c();
        if (segment) {
            w.state.DBCESTA->SETSTARTPOINT("10, 10");
            w.state.DBCESTA->SETFINISHPOINT("150, 100");
            w.state.DBCESTA->SETCESTA({50, 50}, "úsek");
            // Confirms that the segment was accepted, because the locked fields below depend on
            // the route not being empty.
            ASSERT_EQ(w.state.DBCESTA->GETSIZE(), 1);
        }
        // Going back to tab 0 shows that the effects of the route tab are undone, not just absent
        // at the start.
        for (int tab : {0, 1, 0}) {
            // The widgets are disturbed before each switch, so the checks see what the switch does
            // and not what the previous round left.
            c.Memo1->setPlainText(QStringLiteral("souhrn"));
            c.GBZasobnik->show();
            c.RBEkonom->setChecked(true);
            c.BUdalostShow->setChecked(false);
            c.BUdalostShow->setEnabled(true);
            c.PageControl1->setCurrentIndex(tab);
            // The route tab writes the summary afresh and browses the route once it has
            // its start and target; the criteria tab starts empty.
            EXPECT_EQ(c.Memo1->toPlainText().isEmpty(), tab == 0) << tab;
            EXPECT_FALSE(c.Memo1->toPlainText().contains(QStringLiteral("souhrn"))) << tab;
            EXPECT_FALSE(c.RBEkonom->isChecked()) << tab;
            EXPECT_EQ(c.GBZasobnik->isHidden(), tab == 0 || !segment) << tab;
            // The calibration depends on the route alone, not on the tab: one segment locks both
            // fields on either tab.
            EXPECT_EQ(c.EMer->isEnabled(), !segment) << tab;
            EXPECT_EQ(c.EDpi->isEnabled(), !segment) << tab;
            // The route tab checks and disables this button, while the criteria tab leaves it
            // unchecked and enabled, as it was set above.
            EXPECT_EQ(c.BUdalostShow->isChecked(), tab == 1) << tab;
            EXPECT_EQ(c.BUdalostShow->isEnabled(), tab == 0) << tab;
        }
    }
}
