// The lifecycle table (tests/lifecycle/cases.txt) through the window: the menu's commands, the
// mouse on the map, typed fields, the recovery files of the data folder.
#include "filewindow.h"

#include "core/files/trasasoubor.h"
#include "core/session/lifecycletable.h"
#include "ui/commands/recovery.h"
#include "ui/route/comparison.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSpinBox>
#include <QCheckBox>
#include <QTest>
#include <QThread>

#include <memory>

using namespace korvalin;

namespace {

// The window side of a lifecycle case: steps that act through the real controls, and readers that
// return what the user or the disk would show. `home` is declared first because `data` is built
// from it and because it has to outlive each window; kill() replaces `w` while the files stay.
struct Window {
    QTemporaryDir home;  // the user's files and data folder: they outlive a killed run
    std::unique_ptr<FileWindow> w = std::make_unique<FileWindow>();
    QString data = path("data");

    QString path(const std::string& name) const { return home.filePath(QString::fromStdString(name)); }
    QString write(const std::string& name, const std::string& bytes) const {
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), qint64(bytes.size()));
        return f.fileName();
    }

    Window() { show(); }
    void show() {
        w->form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w->form));
        w->about.close();
    }
    TControls& c() { return w->c(); }

    // Makes a 300 x 200 picture and, if criteria are given, a file of the same base name beside
    // it: mapa.png gets mapa.mpo. That file has to be there before the command runs. With null
    // nothing is written, and an .mpo from an earlier step stays in place.
    void open(const std::string& name, const char* criteria) {
        QImage img(300, 200, QImage::Format_RGB32);
        img.fill(QColor(200, 230, 180));
        const QString picture = path(name);
        EXPECT_TRUE(img.save(picture, "PNG"));
        if (criteria) write(QFileInfo(picture).completeBaseName().toStdString() + ".mpo", criteria);
        w->dialogs.paths.push_back(picture);
        c().miLoMap->trigger();
    }
    void answers(std::vector<TButton> b) { w->notifier.answers.assign(b.begin(), b.end()); }
    // Adds to the queue, whereas answers() replaces its queue. Paths for save dialogs have to be
    // queued before open() or loadRoute() adds the file to be opened. An empty name stands for a
    // cancelled dialog.
    void paths(std::vector<std::string> p) {
        for (const std::string& name : p)
            w->dialogs.paths.push_back(name.empty() ? QString() : path(name));
    }
    // Sets the city's inputs first, then clicks. `p` is a point of the picture; it is converted to
    // the viewport and from there to the overlay, which receives the mouse events, so scrolling
    // does not shift the place.
    void city(TPoint p) {
        c().PageControl1->setCurrentIndex(0);
        c().RBCity->setChecked(true);
        c().tbsc->setValue(2);
        c().tbEpc1->setValue(3);
        QWidget* overlay = w->view().overlay();
        const QPoint at = overlay->mapFrom(w->view().viewport(), w->view().toViewport(QPoint(p.X, p.Y)));
        for (const QEvent::Type type : {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            const Qt::MouseButton b = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent e(type, at, overlay->mapToGlobal(at), b, b, Qt::NoModifier);
            QApplication::sendEvent(overlay, &e);
        }
    }
    void type(QLineEdit* field, const std::string& text) {
        c().PageControl1->setCurrentIndex(1);
        field->setFocus();
        field->selectAll();
        field->insert(QString::fromStdString(text));  // as typed; keyClicks takes only ASCII
        QTest::keyClick(field, Qt::Key_Return);
    }
    void setStart(const std::string& t) { type(c().EStartTrans, t); }
    void setTarget(const std::string& t) { type(c().ECilTrans, t); }
    void setStudent(const std::string& t) { type(c().EStudent, t); }
    // `chosen` is the name given in the dialog and `file` the one written, so a case can let them
    // differ. Success means no new message and a changed route; loading a route equal to the
    // current one therefore returns false.
    bool loadRoute(const std::string& chosen, const std::string& file, const std::string& bytes) {
        write(file, bytes);
        const auto before = w->notifier.messages.size();
        const auto lines = routeFileLines(w->state);
        w->loadRoute(path(chosen));
        return w->notifier.messages.size() == before && routeFileLines(w->state) != lines;
    }
    bool addVersion(const std::string& file, const std::string& bytes) {
        const size_t before = w->form.comparison().layers().size();
        w->dialogs.paths.push_back(write(file, bytes));
        w->form.comparison().addAction()->trigger();
        return w->form.comparison().layers().size() > before;
    }
    bool quit() {
        c().miExit->trigger();
        return !w->form.isVisible();
    }
    void startRecovery() {
        w->form.recovery().start(data);
        w->form.recovery().setInterval(10);
    }
    // The copy is written within the interval; then the run is gone without a word and
    // the program starts again on the same data folder.
    void kill() {
        const QString copy = w->form.recovery().copyPath();
        // Waits at most 300 rounds of 10 ms, about 3 seconds. Events have to be processed in each
        // round, as sleeping alone would hold up the window's own work.
        for (int i = 0; i < 300 && !QFileInfo::exists(copy); ++i) {
            QCoreApplication::processEvents();
            QThread::msleep(10);
        }
        ASSERT_TRUE(QFileInfo::exists(copy));
        // Assigning the new window directly would construct it while the old one still lives, and
        // two runs would share the data folder.
        w.reset();  // no close, no normal end: the copy stays
        w = std::make_unique<FileWindow>();
        show();
        w->form.recovery().start(data);
    }
    void offer() { w->form.recovery().offer(); }
    void plantCopy(const std::string& bytes) {
        // The folder may not exist yet, since a copy can be planted before recovery is started.
        QDir().mkpath(data);
        QFile f(QDir(data).filePath(QStringLiteral("obnova-mrtvy.mpr")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::fromStdString(bytes));
    }

    std::vector<std::string> questions() const { return w->questionTexts(); }
    // The reference belongs to the current window and must not be kept across kill(), which
    // destroys it.
    const std::vector<std::string>& messages() const { return w->notifier.messages; }
    void clear() {
        w->notifier.questions.clear();
        w->notifier.messages.clear();
    }
    std::string mapName() const { return QFileInfo(w->form.workspace().picturePath()).fileName().toStdString(); }
    // A missing file and an empty one both give an empty string.
    std::string saved(const std::string& name) const {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
    }
    std::string scaleShown() { return c().EMer->text().toStdString(); }
    std::pair<int, int> priced() const { return {w->state.MPROF->MERITKO, w->state.MPROF->DPI}; }
    int records() const { return w->state.DBCITY->GETSIZE(); }
    int segments() const { return w->state.DBCESTA->GETSIZE(); }
    std::string student() const { return w->state.DBCESTA->STUDENT; }
    int versions() const { return int(w->form.comparison().layers().size()); }
};

}  // namespace

TEST(Lifecycle, TheTableThroughTheWindow) {
    for (const lifecycle::TCase& k : lifecycle::readCases(KORVALIN_LIFECYCLE "/cases.txt")) {
        SCOPED_TRACE(k.name);
        // Every case gets its own window and home folder, so no file or answer carries over to the
        // next one.
        Window w;
        runLifecycle(w, k);
        w.w->notifier.answers.assign(8, TButton::Discard);  // the scratch windows close unasked
    }
}
