// Every edit of the session's table (edittable.h) done through the real widgets, then
// undone and redone from the menu: the whole project (price map, stacks, registries with
// their usage marks, route) and what the window shows of it must come back field for field.
#include "../shell.h"

#include "core/session/snapshot.h"
#include "core/session/edittable.h"
#include "ui/route/routeeditor.h"
#include "ui/widgets/panels.h"
#include "ui/workspace/mapview.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace korvalin {
namespace {

// The project and the views of it, as far as an edit may touch them.
struct ViewSnapshot {
    Snapshot project;
    QImage picture;
    QStringList shown;  // browser, point fields, summary, segment status bar, student
    // Equality is defined by the difference text, so a failed comparison can always name a part
    // that differs. A new field has to be added to differences() to count in either.
    bool operator==(const ViewSnapshot& o) const { return differences(o).empty(); }
    // The parts that differ, for the failure message.
    std::string differences(const ViewSnapshot& o) const {
        std::string d = project.differences(o.project);
        if (picture != o.picture) d += " picture;";
        if (shown != o.shown) d += (" shown: " + shown.join('|') + " / " + o.shown.join('|')).toStdString();
        return d;
    }
};

// The window as the edit table drives it. editCases is a template over this type, so the methods
// below carry the names its cases call; each does through widgets what the name says.
struct EditWindow : TShell {
    QTemporaryDir dir;

    EditWindow() {
        QImage img(300, 200, QImage::Format_RGB32);
        img.fill(QColor(200, 230, 180));
        const QString path = dir.filePath(QStringLiteral("mapa.png"));
        EXPECT_TRUE(img.save(path));
        // The path has to be queued before the action runs, because the open dialog takes its
        // answer from this list.
        dialogs.paths.push_back(path);
        c().miLoMap->trigger();
        // Scale and DPI typed here already leave steps in the history and mark the project
        // unsaved. Tests therefore count steps relative to this point.
        c().EMer->setText(QStringLiteral("50000"));
        c().EDpi->setText(QStringLiteral("100"));
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
        about.close();
        c().PageControl1->setCurrentIndex(0);
    }

    TMapView& view() { return *c().ScrollBox1; }
    QWidget* overlay() { return view().overlay(); }
    // Goes from map pixels through the viewport to the overlay, so the point stays right when the
    // map is scrolled.
    QPoint at(QPoint map) { return overlay()->mapFrom(view().viewport(), view().toViewport(map)); }
    void send(QEvent::Type type, QPoint map) {
        const QPoint p = at(map);
        const Qt::MouseButton b = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, p, overlay()->mapToGlobal(p), b, b, Qt::NoModifier);
        QApplication::sendEvent(overlay(), &e);
    }
    // The first move brings the pointer to the start before the press, as a real mouse does. With
    // both points equal this is a click.
    void drag(TPoint from, TPoint to) {
        send(QEvent::MouseMove, {from.X, from.Y});
        send(QEvent::MouseButtonPress, {from.X, from.Y});
        send(QEvent::MouseMove, {to.X, to.Y});
        send(QEvent::MouseButtonRelease, {to.X, to.Y});
    }
    QRadioButton* button(TKriterium k) {
        switch (k) {
            case TKriterium::Reky: return c().RBReky;
            case TKriterium::City: return c().RBCity;
            case TKriterium::Teren: return c().RBTeren;
            case TKriterium::Enviro: return c().RBEnviro;
            case TKriterium::Ekonom: return c().RBEkonom;
            case TKriterium::Politika: return c().RBPolitika;
        }
        // A value outside the six kinds ends here, and kind() would then call through a null
        // pointer.
        return nullptr;
    }
    void kind(TKriterium k) {
        c().PageControl1->setCurrentIndex(0);
        // A radio button already checked sends no signal, so choosing the same kind twice in a row
        // does not set its controls up again.
        button(k)->setChecked(true);
    }
    void typePoint(QLineEdit* field, const std::string& text) {
        c().PageControl1->setCurrentIndex(1);
        field->setFocus();
        // With the old text selected the first key replaces it. Without this the new point would
        // be typed into the old one.
        field->selectAll();
        QTest::keyClicks(field, QString::fromStdString(text));
        // Return finishes the edit, which is what passes the text on to the route.
        QTest::keyClick(field, Qt::Key_Return);
    }

    // The actions of the edit table, as the user does them.
    void city(TPoint p, int stred, int ekonom, bool pol = false) {
        // The kind comes first and then all three city values, so nothing is left over from an
        // earlier city.
        kind(TKriterium::City);
        c().tbsc->setValue(stred);
        c().tbEpc1->setValue(ekonom);
        c().chPpc->setChecked(pol);
        drag(p, p);
    }
    void rect(TKriterium k, int grade, TPoint a, TPoint e) {
        kind(k);
        // Grade 0 leaves the choice as it is; 1 and 3 pick their buttons and any other number
        // picks Val5.
        if (grade) (grade == 1 ? c().Val1 : grade == 3 ? c().Val3 : c().Val5)->setChecked(true);
        drag(a, e);
    }
    void river(int width, TPoint a, TPoint e) {
        kind(TKriterium::Reky);
        // Width 0 keeps the width the spin box has.
        if (width) c().UDReky->setValue(width);
        drag(a, e);
    }
    void browse(TKriterium k, int position) {
        kind(k);
        // Position 0 keeps the record the browser chose itself when the kind was selected.
        if (position > 0) c().ScrollBar1->setValue(position);
    }
    void browseRoute() { c().PageControl1->setCurrentIndex(1); }
    void deleteBrowsed() { c().BtnDelete->click(); }
    void setStart(const std::string& text) { typePoint(c().EStartTrans, text); }
    void setTarget(const std::string& text) { typePoint(c().ECilTrans, text); }
    void pickTarget(TPoint p) {
        // The double click starts the pick mode, and the click that follows on the map becomes the
        // target instead of a segment.
        form.routeEditor().ECilTransDblClick();
        drag(p, p);
    }
    void segment(TPoint to) {
        // The route tab has to be in front, since the same click on the criteria tab would place a
        // criterion.
        c().PageControl1->setCurrentIndex(1);
        drag(to, to);
    }
    void loadRoute(const std::string& bytes) {
        QFile f(dir.filePath(QStringLiteral("jina.mpt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), qint64(bytes.size()));
        // Closing flushes the bytes to disk before the menu action reads the file.
        f.close();
        dialogs.paths.push_back(f.fileName());
        c().miLoTras->trigger();
    }
    void setStudent(const std::string& name) {
        c().EStudent->setFocus();
        c().EStudent->selectAll();
        c().EStudent->insert(QString::fromStdString(name));  // as typed; keyClicks takes only ASCII
        QTest::keyClick(c().EStudent, Qt::Key_Return);
    }
    // Only in the session's run of the table.
    void takeOverCheapest() { ADD_FAILURE(); }
    void setScale(const std::string& text) { typeInto(c().EMer, text); }
    void setDpi(const std::string& text) { typeInto(c().EDpi, text); }
    void typeInto(QLineEdit* field, const std::string& text) {
        c().PageControl1->setCurrentIndex(0);
        field->setFocus();
        field->selectAll();
        // One insert over the selection is one change of the text, where keys would make one for
        // each character. No Return follows.
        field->insert(QString::fromStdString(text));
    }

    ViewSnapshot snap() {
        ViewSnapshot s;
        // The qualified name is needed: inside the class, snap means this method and hides the
        // free function.
        s.project = korvalin::snap(state);
        // A copy of its own, so later drawing on the map cannot change a snapshot already taken.
        s.picture = view().picture().copy();
        s.shown = {c().GBZasobnik->title(), QString::number(c().ScrollBar1->value()),
                   QString::number(c().ScrollBar1->maximum()), QString::number(c().GBZasobnik->isVisible()),
                   c().EStartTrans->text(), c().ECilTrans->text(), c().Memo1->toPlainText(),
                   QString::number(c().PageControl1->currentIndex()), c().EStudent->text(),
                   c().EMer->text(), c().EDpi->text(), QString::number(c().Panel2->barLength())};
        // Panels 1 and 2 are left out because they show the pointer's coordinates, which follow
        // the mouse and are not restored by an undo.
        for (int i = 3; i <= 12; ++i) s.shown << c().StBUsek->text(i);
        return s;
    }
};

// The table shared with the session's test.
TEST(EditHistory, UndoRestoresTheStateBeforeAndRedoTheStateAfter) {
    // Each case gets a new window, so its step counts and snapshots do not depend on the case
    // before it.
    for (const TEditCase<EditWindow>& k : editCases<EditWindow>()) {
        // Some edits belong to the session's run alone; takeOverCheapest, for one, fails here if
        // it is called.
        if (!k.inWindow) continue;
        SCOPED_TRACE(k.name);
        EditWindow w;
        if (k.setUp) k.setUp(w);
        ASSERT_TRUE(w.notifier.messages.empty()) << w.notifier.messages.front();
        if (k.prepare) k.prepare(w);
        // The index and the snapshot are taken after both preparations, so the undo below is
        // measured against the edit alone.
        const int steps = w.session.historyIndex();
        const ViewSnapshot before = w.snap();
        k.edit(w);
        w.notifier.messages.clear();  // a pick mode tells how it works
        // An edit must be exactly one step. If it made two, a single undo would stop halfway and
        // the comparison with the state before would fail.
        ASSERT_EQ(w.session.historyIndex(), steps + 1);
        const ViewSnapshot after = w.snap();
        // An edit that changed nothing would make the undo checks below pass without proving
        // anything.
        ASSERT_FALSE(after == before);
        EXPECT_EQ(w.c().miUndo->text(), QStringLiteral("Zpět: ") + QString::fromUtf8(k.undoName));

        w.c().miUndo->trigger();
        EXPECT_EQ(w.snap().differences(before), "");
        EXPECT_EQ(w.c().miRedo->text(), QStringLiteral("Znovu: ") + QString::fromUtf8(k.undoName));
        w.c().miRedo->trigger();
        EXPECT_EQ(w.snap().differences(after), "");
        // The second undo shows that a redone step is whole again and can be taken back like the
        // first time.
        w.c().miUndo->trigger();
        EXPECT_EQ(w.snap().differences(before), "");
        EXPECT_TRUE(w.notifier.messages.empty());
    }
}

// The whole history undone step by step gives the empty project back, and redone the full one.
TEST(EditHistory, WholeLessonUndoesToTheOpenedMapAndRedoesBack) {
    EditWindow w;
    // Empty means the opened map with scale and DPI already typed; the undo loop below stops there
    // and not at a blank history.
    const ViewSnapshot empty = w.snap();
    const int calibration = w.session.historySize();  // the scale and DPI typed
    criteria(w);
    twoSegments(w);
    const ViewSnapshot full = w.snap();
    const int steps = w.session.historySize() - calibration;
    // The criteria and the two segments together make 13 steps, one for each edit; the loops below
    // rely on this number.
    EXPECT_EQ(steps, 13);
    // The map has the focus: a point field would take the keys for its own text.
    w.form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.form));
    w.view().setFocus();
    for (int i = 0; i < steps; ++i) QTest::keySequence(&w.form, QKeySequence::Undo);
    w.c().PageControl1->setCurrentIndex(0);
    w.c().PageControl1->setCurrentIndex(1);
    ViewSnapshot back = w.snap();
    // The project is compared part by part and the views are left out, since the tab has been
    // switched in between. The comparison after the redo covers the views too.
    EXPECT_EQ(back.project.cells, empty.project.cells);
    EXPECT_EQ(back.project.stacks, empty.project.stacks);
    EXPECT_EQ(back.project.registries, empty.project.registries);
    EXPECT_TRUE(back.project.route == empty.project.route);
    EXPECT_EQ(w.session.historyIndex(), calibration);
    // The scale was typed before the DPI, so the step next in line to be undone is the DPI.
    EXPECT_EQ(w.c().miUndo->text(), QStringLiteral("Zpět: úprava rozlišení mapy"));
    for (int i = 0; i < steps; ++i) QTest::keyClick(&w.form, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(w.snap().differences(full), "");
}

// The title names the map; unsaved changes mark it and bring the save offer; a save or
// undoing back to the saved state clears them; another map starts without history.
TEST(EditHistory, TitleAndSaveOfferFollowTheSavedState) {
    EditWindow w;
    EXPECT_EQ(w.form.windowTitle(), QStringLiteral("  Korvalin – mapa.png *"));  // the scale was typed
    w.city({100, 100}, 2, 2);
    // Saving everything takes two answers from the dialog, for the picture and for the route; the
    // criteria file gets its name from the map.
    w.dialogs.paths = {w.dir.filePath(QStringLiteral("obraz")), w.dir.filePath(QStringLiteral("trasa"))};
    w.notifier.answers = {TButton::All};
    w.c().miSave->trigger();
    EXPECT_EQ(w.form.windowTitle(), QStringLiteral("  Korvalin – mapa.png"));

    // The mark depends on the distance from the saved step and not on whether something was done
    // since: one undo leaves that step and sets the star, one redo returns to it and clears it.
    w.c().miUndo->trigger();
    EXPECT_EQ(w.form.windowTitle(), QStringLiteral("  Korvalin – mapa.png *"));
    w.c().miRedo->trigger();
    EXPECT_EQ(w.form.windowTitle(), QStringLiteral("  Korvalin – mapa.png"));
    w.notifier.questions.clear();
    EXPECT_TRUE(w.form.FormClose());
    EXPECT_TRUE(w.notifier.questions.empty());

    w.city({200, 60}, 1, 1);
    EXPECT_EQ(w.form.windowTitle(), QStringLiteral("  Korvalin – mapa.png *"));
    // FormClose asks and tells whether the window may end but does not end it, so the test can go
    // on with the same window.
    w.notifier.answers = {TButton::No};
    EXPECT_TRUE(w.form.FormClose());
    EXPECT_EQ(w.notifier.questions.size(), 1u);

    // Another map: the save is offered, then the history is gone.
    QImage other(120, 80, QImage::Format_RGB32);
    other.fill(Qt::white);
    const QString path = w.dir.filePath(QStringLiteral("jina.png"));
    ASSERT_TRUE(other.save(path));
    w.notifier.answers = {TButton::No};
    w.dialogs.paths = {path};
    w.c().miLoMap->trigger();
    // One question came from FormClose above and one from opening the map. Answering No saves
    // nothing, so the same changes are asked about again.
    EXPECT_EQ(w.notifier.questions.size(), 2u);
    EXPECT_EQ(w.session.historySize(), 0);
    EXPECT_FALSE(w.c().miUndo->isEnabled());
    EXPECT_EQ(w.c().miUndo->text(), QStringLiteral("Zpět"));
    EXPECT_EQ(w.form.windowTitle(), QStringLiteral("  Korvalin – jina.png"));
}

TEST(EditHistory, ShortcutsFollowTheDesktop) {
    EditWindow w;
    EXPECT_TRUE(w.c().miUndo->shortcuts().contains(QKeySequence(QKeySequence::Undo)));
    // Both redo keys are bound whatever the platform's own choice is, so they are looked for by
    // their exact combination.
    for (const QKeySequence& k : {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)})
        EXPECT_TRUE(w.c().miRedo->shortcuts().contains(k)) << k.toString().toStdString();
    EXPECT_TRUE(w.c().miZoomIn->shortcuts().contains(QKeySequence(QKeySequence::ZoomIn)));
    EXPECT_TRUE(w.c().miZoomOut->shortcuts().contains(QKeySequence(QKeySequence::ZoomOut)));
    EXPECT_EQ(w.c().miZoom100->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_0));
}

}  // namespace
}  // namespace korvalin
