// Every edit done through the real widgets, then undone and redone: the whole project
// (price map, stacks, registries with their usage marks, route) and what the window shows
// of it must come back field for field.
#include "../shell.h"

#include "core/model/trasastav.h"
#include "ui/edits/edithistory.h"
#include "ui/route/routeeditor.h"
#include "ui/workspace/mapview.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace korvalin {
namespace {

struct RecordState {
    TRecord r;
    int kod;
    bool operator==(const RecordState& o) const {
        return r.PBOD == o.r.PBOD && r.EBOD == o.r.EBOD && r.HODNOTA == o.r.HODNOTA && r.GRIDSIZE == o.r.GRIDSIZE &&
               r.MSTSTRED == o.r.MSTSTRED && r.MSTEKONOM == o.r.MSTEKONOM && r.MSTPOL == o.r.MSTPOL &&
               r.IDENT == o.r.IDENT && r.MPOPIS == o.r.MPOPIS && kod == o.kod;
    }
};

struct ObjectState {
    int32_t POLCITY;
    int64_t PERSONS;
    int32_t MINDEXOBJ, NAME, USETRASA;
    std::vector<std::tuple<int, int, int, int, int, int>> members;
    friend bool operator==(const ObjectState&, const ObjectState&) = default;
};

// The project and the views of it, as far as an edit may touch them.
struct Snapshot {
    std::vector<uint64_t> cells;
    std::vector<std::vector<RecordState>> stacks;
    std::vector<std::vector<ObjectState>> registries;
    TTrasaStav route;
    QImage picture;
    QStringList shown;  // browser, point fields, summary, segment status bar
    bool operator==(const Snapshot& o) const { return differences(o).empty(); }
    // The parts that differ, for the failure message.
    std::string differences(const Snapshot& o) const {
        std::string d;
        if (cells != o.cells) d += " price map;";
        if (stacks != o.stacks) d += " stacks;";
        if (registries != o.registries) d += " registries;";
        if (!(route == o.route)) d += " route;";
        if (picture != o.picture) d += " picture;";
        if (shown != o.shown) d += (" shown: " + shown.join('|') + " / " + o.shown.join('|')).toStdString();
        return d;
    }
};

struct EditWindow : TShell {
    QTemporaryDir dir;

    EditWindow() {
        QImage img(300, 200, QImage::Format_RGB32);
        img.fill(QColor(200, 230, 180));
        const QString path = dir.filePath(QStringLiteral("mapa.png"));
        EXPECT_TRUE(img.save(path));
        dialogs.paths.push_back(path);
        c().miLoMap->trigger();
        c().EMer->setText(QStringLiteral("50000"));
        c().EDpi->setText(QStringLiteral("100"));
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
        about.close();
        c().PageControl1->setCurrentIndex(0);
    }

    TMapView& view() { return *c().ScrollBox1; }
    QWidget* overlay() { return view().overlay(); }
    QPoint at(QPoint map) { return overlay()->mapFrom(view().viewport(), view().toViewport(map)); }
    void send(QEvent::Type type, QPoint map) {
        const QPoint p = at(map);
        const Qt::MouseButton b = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, p, overlay()->mapToGlobal(p), b, b, Qt::NoModifier);
        QApplication::sendEvent(overlay(), &e);
    }
    void drag(QPoint from, QPoint to) {
        send(QEvent::MouseMove, from);
        send(QEvent::MouseButtonPress, from);
        send(QEvent::MouseMove, to);
        send(QEvent::MouseButtonRelease, to);
    }
    void kind(QRadioButton* b) {
        c().PageControl1->setCurrentIndex(0);
        b->setChecked(true);
    }
    void city(QPoint p, int stred, int ekonom, bool pol = false) {
        kind(c().RBCity);
        c().tbsc->setValue(stred);
        c().tbEpc1->setValue(ekonom);
        c().chPpc->setChecked(pol);
        drag(p, p);
    }
    void rect(QRadioButton* b, QRadioButton* grade, QPoint a, QPoint e) {
        kind(b);
        if (grade) grade->setChecked(true);
        drag(a, e);
    }
    void typePoint(QLineEdit* field, const char* text) {
        c().PageControl1->setCurrentIndex(1);
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, QString::fromUtf8(text));
        QTest::keyClick(field, Qt::Key_Return);
    }
    void segment(QPoint to) {
        c().PageControl1->setCurrentIndex(1);
        drag(to, to);
    }
    QUndoStack& history() { return form.history().undoStack(); }

    Snapshot snap() {
        Snapshot s;
        const TCenovaMapa& m = *state.CENOVAMAPA;
        for (size_t i = 0; i < size_t(m.HROZMER + 1) * size_t(m.VROZMER + 1); ++i) s.cells.push_back(m.raw(i));
        for (const char* k : {"Reky", "City", "Teren", "Enviro", "Ekonom", "Politika"}) {
            const TZasobnik& z = *state.stack(k);
            std::vector<RecordState> records;
            for (int i = 1; i <= z.GETSIZE(); ++i) records.push_back({z.GETRECORT(i), z.GETKOD(i)});
            s.stacks.push_back(records);
        }
        for (const TObjects* r : {&state.MESTA, &state.POLZONY, &state.EKNZONY}) {
            std::vector<ObjectState> objects;
            for (int i = 1; i <= r->count(); ++i) {
                const TREOBJEKT& o = r->OBJ(i);
                ObjectState os{o.POLCITY, o.PERSONS, o.MINDEXOBJ, o.NAME, o.USETRASA, {}};
                for (int j = 1; j <= o.MINDEXOBJ; ++j) {
                    const TOBJPOINT& p = o.ROBJEKT[size_t(j)];
                    os.members.emplace_back(p.CENTPOINT.X, p.CENTPOINT.Y, p.ENDPOINT.X, p.ENDPOINT.Y, p.EKNCITY, p.IDENT);
                }
                objects.push_back(os);
            }
            s.registries.push_back(objects);
        }
        s.route = ulozTrasu(state);
        s.picture = view().picture().copy();
        s.shown = {c().GBZasobnik->title(), QString::number(c().ScrollBar1->value()),
                   QString::number(c().ScrollBar1->maximum()), QString::number(c().GBZasobnik->isVisible()),
                   c().EStartTrans->text(), c().ECilTrans->text(), c().Memo1->toPlainText(),
                   QString::number(c().PageControl1->currentIndex())};
        for (int i = 3; i <= 12; ++i) s.shown << c().StBUsek->text(i);
        return s;
    }
};

// Four cities (the fourth joins the second), obstacles, zones and a river.
void criteria(EditWindow& w) {
    w.city({60, 60}, 2, 3);
    w.city({150, 60}, 3, 4, true);
    w.city({240, 150}, 1, 2);
    w.rect(w.c().RBTeren, w.c().Val3, {20, 100}, {120, 180});
    w.rect(w.c().RBTeren, w.c().Val5, {150, 120}, {200, 190});
    w.rect(w.c().RBEkonom, nullptr, {200, 10}, {290, 60});
    w.rect(w.c().RBEkonom, nullptr, {10, 10}, {40, 40});
    w.rect(w.c().RBPolitika, nullptr, {250, 80}, {290, 110});
    w.kind(w.c().RBReky);
    w.c().UDReky->setValue(6);
    w.drag({0, 90}, {299, 95});
}

void ends(EditWindow& w) {
    w.typePoint(w.c().EStartTrans, "5, 60");
    w.typePoint(w.c().ECilTrans, "295, 150");
}

void twoSegments(EditWindow& w) {
    ends(w);
    w.segment({150, 62});
    w.segment({240, 150});
}

// The kind chosen or the event browsed before an edit is not part of it: `prepare` does
// that before the state is taken, `edit` the edit itself.
struct EditCase {
    const char* name;
    std::function<void(EditWindow&)> setUp;
    std::function<void(EditWindow&)> prepare;
    std::function<void(EditWindow&)> edit;
    const char* undoText;
};

std::function<void(EditWindow&)> choose(QRadioButton* TControls::*kind, int position = 0) {
    return [kind, position](EditWindow& w) {
        w.kind(w.c().*kind);
        if (position > 0) w.c().ScrollBar1->setValue(position);
    };
}

void routeTab(EditWindow& w) { w.c().PageControl1->setCurrentIndex(1); }

TEST(EditHistory, UndoRestoresTheStateBeforeAndRedoTheStateAfter) {
    const EditCase cases[] = {
        {"city that founds an object", criteria, choose(&TControls::RBCity),
         [](EditWindow& w) { w.city({100, 150}, 2, 2); }, "přidání města"},
        {"city that joins an object", criteria, choose(&TControls::RBCity),
         [](EditWindow& w) { w.city({170, 70}, 1, 5, true); }, "přidání města"},
        {"terrain over terrain", criteria, choose(&TControls::RBTeren),
         [](EditWindow& w) { w.rect(w.c().RBTeren, w.c().Val1, {15, 98}, {130, 190}); },
         "přidání terénní překážky"},
        {"economic zone", criteria, choose(&TControls::RBEkonom),
         [](EditWindow& w) { w.rect(w.c().RBEkonom, nullptr, {100, 10}, {140, 40}); },
         "přidání zóny ekonomického potenciálu"},
        {"river", criteria, choose(&TControls::RBReky), [](EditWindow& w) { w.drag({150, 0}, {150, 199}); },
         "přidání území řek"},
        {"first city of the project", nullptr, choose(&TControls::RBCity),
         [](EditWindow& w) { w.city({100, 100}, 2, 2); }, "přidání města"},
        {"delete a city in the middle", criteria, choose(&TControls::RBCity, 2),
         [](EditWindow& w) { w.c().BtnDelete->click(); }, "smazání města"},
        {"delete the lower terrain", criteria, choose(&TControls::RBTeren, 1),
         [](EditWindow& w) { w.c().BtnDelete->click(); }, "smazání terénní překážky"},
        {"delete the only river", criteria, choose(&TControls::RBReky, 1),
         [](EditWindow& w) { w.c().BtnDelete->click(); }, "smazání území řek"},
        {"start point", criteria, routeTab, [](EditWindow& w) { w.typePoint(w.c().EStartTrans, "5, 60"); },
         "nastavení počátečního bodu trasy"},
        {"target point picked on the map", criteria, routeTab,
         [](EditWindow& w) {
             w.form.routeEditor().ECilTransDblClick();
             w.drag({295, 150}, {295, 150});
         },
         "nastavení cílového bodu trasy"},
        {"segment through a city", [](EditWindow& w) { criteria(w), ends(w); }, routeTab,
         [](EditWindow& w) { w.segment({150, 62}); }, "přidání úseku trasy"},
        {"segment after a segment", [](EditWindow& w) { criteria(w), ends(w), w.segment({150, 62}); }, routeTab,
         [](EditWindow& w) { w.segment({295, 150}); }, "přidání úseku trasy"},
        {"delete the last segment", [](EditWindow& w) { criteria(w), twoSegments(w); }, routeTab,
         [](EditWindow& w) { w.c().BtnDelete->click(); }, "smazání úseku trasy"},
        {"load a route", [](EditWindow& w) { criteria(w), twoSegments(w); }, routeTab,
         [](EditWindow& w) {
             QFile f(w.dir.filePath(QStringLiteral("jina.mpt")));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("S, 10, 190,\nF, 290, 10,\nU, 150, 100, tam\nU, 290, 10, zpet\n");
             f.close();
             w.dialogs.paths.push_back(f.fileName());
             w.c().miLoTras->trigger();
         },
         "nahrání trasy"},
    };
    for (const EditCase& k : cases) {
        SCOPED_TRACE(k.name);
        EditWindow w;
        if (k.setUp) k.setUp(w);
        ASSERT_TRUE(w.notifier.messages.empty()) << w.notifier.messages.front();
        k.prepare(w);
        const int steps = w.history().index();
        const Snapshot before = w.snap();
        k.edit(w);
        w.notifier.messages.clear();  // a pick mode tells how it works
        ASSERT_EQ(w.history().index(), steps + 1);
        const Snapshot after = w.snap();
        ASSERT_FALSE(after == before);
        EXPECT_EQ(w.c().miUndo->text(), QStringLiteral("Zpět: ") + QString::fromUtf8(k.undoText));

        w.c().miUndo->trigger();
        EXPECT_EQ(w.snap().differences(before), "");
        EXPECT_EQ(w.c().miRedo->text(), QStringLiteral("Znovu: ") + QString::fromUtf8(k.undoText));
        w.c().miRedo->trigger();
        EXPECT_EQ(w.snap().differences(after), "");
        w.c().miUndo->trigger();
        EXPECT_EQ(w.snap().differences(before), "");
        EXPECT_TRUE(w.notifier.messages.empty());
    }
}

// The whole history undone step by step gives the empty project back, and redone the full one.
TEST(EditHistory, WholeLessonUndoesToTheOpenedMapAndRedoesBack) {
    EditWindow w;
    const Snapshot empty = w.snap();
    criteria(w);
    twoSegments(w);
    const Snapshot full = w.snap();
    const int steps = w.history().count();
    EXPECT_EQ(steps, 13);
    // The map has the focus: a point field would take the keys for its own text.
    w.form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.form));
    w.view().setFocus();
    for (int i = 0; i < steps; ++i) QTest::keySequence(&w.form, QKeySequence::Undo);
    w.c().PageControl1->setCurrentIndex(0);
    w.c().PageControl1->setCurrentIndex(1);
    Snapshot back = w.snap();
    EXPECT_EQ(back.cells, empty.cells);
    EXPECT_EQ(back.stacks, empty.stacks);
    EXPECT_EQ(back.registries, empty.registries);
    EXPECT_TRUE(back.route == empty.route);
    EXPECT_FALSE(w.c().miUndo->isEnabled());
    for (int i = 0; i < steps; ++i) QTest::keyClick(&w.form, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(w.snap().differences(full), "");
}

// The title names the map; unsaved changes mark it and bring the save offer; a save or
// undoing back to the saved state clears them; another map starts without history.
TEST(EditHistory, TitleAndSaveOfferFollowTheSavedState) {
    EditWindow w;
    EXPECT_EQ(w.form.windowTitle(), QStringLiteral("  Korvalin – mapa.png *"));  // the scale was typed
    w.city({100, 100}, 2, 2);
    w.dialogs.paths = {w.dir.filePath(QStringLiteral("obraz")), w.dir.filePath(QStringLiteral("trasa"))};
    w.notifier.answers = {TButton::All};
    w.c().miSave->trigger();
    EXPECT_EQ(w.form.windowTitle(), QStringLiteral("  Korvalin – mapa.png"));

    w.c().miUndo->trigger();
    EXPECT_EQ(w.form.windowTitle(), QStringLiteral("  Korvalin – mapa.png *"));
    w.c().miRedo->trigger();
    EXPECT_EQ(w.form.windowTitle(), QStringLiteral("  Korvalin – mapa.png"));
    w.notifier.questions.clear();
    EXPECT_TRUE(w.form.FormClose());
    EXPECT_TRUE(w.notifier.questions.empty());

    w.city({200, 60}, 1, 1);
    EXPECT_EQ(w.form.windowTitle(), QStringLiteral("  Korvalin – mapa.png *"));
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
    EXPECT_EQ(w.notifier.questions.size(), 2u);
    EXPECT_EQ(w.history().count(), 0);
    EXPECT_FALSE(w.c().miUndo->isEnabled());
    EXPECT_EQ(w.c().miUndo->text(), QStringLiteral("Zpět"));
    EXPECT_EQ(w.form.windowTitle(), QStringLiteral("  Korvalin – jina.png"));
}

TEST(EditHistory, ShortcutsFollowTheDesktop) {
    EditWindow w;
    EXPECT_TRUE(w.c().miUndo->shortcuts().contains(QKeySequence(QKeySequence::Undo)));
    for (const QKeySequence& k : {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)})
        EXPECT_TRUE(w.c().miRedo->shortcuts().contains(k)) << k.toString().toStdString();
    EXPECT_TRUE(w.c().miZoomIn->shortcuts().contains(QKeySequence(QKeySequence::ZoomIn)));
    EXPECT_TRUE(w.c().miZoomOut->shortcuts().contains(QKeySequence(QKeySequence::ZoomOut)));
    EXPECT_EQ(w.c().miZoom100->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_0));
}

}  // namespace
}  // namespace korvalin
