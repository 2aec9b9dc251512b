#include "filewindow.h"

#include "core/files/kriteria.h"
#include "core/files/textsoubor.h"
#include "core/files/trasasoubor.h"
#include "ui/commands/recovery.h"
#include "ui/widgets/bytenames.h"
#include "ui/workspace/eventbrowser.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QSysInfo>
#include <QTest>
#include <QThread>

#include <cstdio>
#include <functional>

using namespace korvalin;

namespace {

using B = TButton;

// A lesson as the gestures and the route editor make it: every change ends with the
// browser's refresh. Terrain records first, then the route's segments.
struct Lesson {
    FileWindow& w;
    int edits = 0;
    void record() {
        const int n = w.state.DBTEREN->GETSIZE();
        w.state.DBTEREN->SETRECORD({5 + 12 * n, 10}, {15 + 12 * n, 20}, 3, 0, "svah, č. " + std::to_string(n));
        w.form.browser().NASTAVUDALOSTI(*w.state.DBTEREN, true);
        ++edits;
    }
    void segment() {
        if (!w.route().ZADANEES()) {
            w.route().SETSTARTPOINT("5, 100");
            w.route().SETFINISHPOINT("295, 100");
        }
        const int n = w.route().GETSIZE() + 1;
        w.route().SETCESTA({5 + 14 * n, 100 + (n % 3) * 20}, "úsek  " + std::to_string(n));
        w.form.browser().NASTAVUDALOSTI(w.route(), true);
        ++edits;
    }
};

QByteArray projectOf(const TState& s) {
    return QByteArray::fromStdString(joinLines(criteriaFileLines(s)) + "--\n" + joinLines(routeFileLines(s)));
}

}  // namespace

TEST(Recovery, CopyAtEveryTenthEditGoneWhenSavedOrClosed) {
    FileWindow w;
    const QString folder = w.path(QStringLiteral("data"));
    w.openMap();
    w.form.recovery().start(folder);
    const QString copy = w.form.recovery().copyPath();
    Lesson lesson{w};
    for (int i = 0; i < 9; ++i) lesson.record();
    w.form.browser().NASTAVUDALOSTI(*w.state.DBTEREN, false);  // a refresh changes nothing
    EXPECT_FALSE(QFileInfo::exists(copy));
    lesson.record();
    ASSERT_TRUE(QFileInfo::exists(copy));

    QFile file(copy);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    TRecovery::TCopy kept;
    ASSERT_TRUE(TRecovery::decode(file.readAll(), kept));
    EXPECT_EQ(kept.map, w.path("mapa.png"));
    EXPECT_EQ(kept.criteria, criteriaFileLines(w.state));
    EXPECT_EQ(kept.route, routeFileLines(w.state));

    // Saved: nothing is unsaved, the copy goes.
    w.save({B::All}, {w.path("obraz"), w.path("trasa")});
    EXPECT_FALSE(QFileInfo::exists(copy));
    for (int i = 0; i < 10; ++i) lesson.segment();
    EXPECT_TRUE(QFileInfo::exists(copy));
    w.notifier.answers = {B::No};  // closing without saving is a normal end too
    w.form.close();
    EXPECT_FALSE(QFileInfo::exists(copy));
}

// Fewer than ten edits are copied once the interval has passed, and each later one again.
TEST(Recovery, AnEditWaitsNoLongerThanTheInterval) {
    FileWindow w;
    w.openMap();
    w.form.recovery().start(w.path(QStringLiteral("data")));
    w.form.recovery().setInterval(50);
    const QString copy = w.form.recovery().copyPath();
    auto kept = [&] {
        TRecovery::TCopy c;
        QFile file(copy);
        if (file.open(QIODevice::ReadOnly)) TRecovery::decode(file.readAll(), c);
        return c.criteria;
    };
    auto waitFor = [&](const std::vector<std::string>& criteria) {
        for (int i = 0; i < 200 && kept() != criteria; ++i) {
            QCoreApplication::processEvents();
            QThread::msleep(10);
        }
        return kept() == criteria;
    };
    Lesson lesson{w};
    lesson.record();
    EXPECT_FALSE(QFileInfo::exists(copy));  // not at once: a drag would write at every step
    EXPECT_TRUE(waitFor(criteriaFileLines(w.state)));
    lesson.record();
    lesson.record();
    EXPECT_TRUE(waitFor(criteriaFileLines(w.state)));
}

TEST(Recovery, CopyReadsBackWhole) {
    TRecovery::TCopy copy{QStringLiteral("/mapy/ob last/mapa 1.png"),
                          {"m, 50000", "T, 1, 2, 3, 4, 3, 0, svah, starý  ", ""},
                          {"S, 5, 5", "U, 7, 8,  přes most"},
                          QDateTime(QDate(2026, 12, 15), QTime(11, 30, 5))};
    TRecovery::TCopy back;
    ASSERT_TRUE(TRecovery::decode(TRecovery::encode(copy), back));
    EXPECT_EQ(back.map, copy.map);
    EXPECT_EQ(back.criteria, copy.criteria);
    EXPECT_EQ(back.route, copy.route);
    EXPECT_EQ(back.written, copy.written);
    const QByteArray whole = TRecovery::encode(copy);
    for (qsizetype cut : {qsizetype(0), qsizetype(10), whole.size() / 2, whole.size() - 2})
        EXPECT_FALSE(TRecovery::decode(whole.left(cut), back)) << cut;  // a cut copy is no copy
}

// The lesson of the test below, run in a process of its own that is then killed.
TEST(Recovery, KilledLesson) {
    const QByteArray folder = qgetenv("KORVALIN_RECOVERY_LESSON");
    if (folder.isEmpty()) GTEST_SKIP() << "run by Recovery.KilledMidLessonAllComesBack";
    FileWindow w;
    w.open(QString::fromUtf8(folder) + QStringLiteral("/mapa.png"));
    w.form.recovery().start(QString::fromUtf8(qgetenv("KORVALIN_RECOVERY_FOLDER")));
    Lesson lesson{w};
    for (int i = 0; i < 12; ++i) lesson.record();
    for (int i = 0; i < 8; ++i) lesson.segment();  // 20 edits: the last one is in the copy
    QFile expected(QString::fromUtf8(folder) + QStringLiteral("/expected"));
    ASSERT_TRUE(expected.open(QIODevice::WriteOnly));
    expected.write(projectOf(w.state));
    expected.close();
    std::puts("lesson done");
    std::fflush(stdout);
    for (;;) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);  // until killed
}

// Keys for a program on Qt's VNC platform: the little of the RFB protocol that types.
class VncKeys {
public:
    bool connect(quint16 port) {
        for (int i = 0; i < 100 && socket_.state() != QAbstractSocket::ConnectedState; ++i) {
            socket_.connectToHost(QStringLiteral("127.0.0.1"), port);
            if (!socket_.waitForConnected(200)) QThread::msleep(100);
        }
        if (!read(12)) return false;           // the server's version
        socket_.write("RFB 003.003\n");
        if (!read(4)) return false;            // security: none
        socket_.write(QByteArray(1, '\1'));    // shared
        if (!read(24)) return false;           // size, pixel format, name length
        return true;
    }
    void key(quint32 keysym) {
        for (const char down : {'\1', '\0'}) {
            QByteArray event(8, '\0');
            event[0] = 4;
            event[1] = down;
            for (int i = 0; i < 4; ++i) event[4 + i] = char(keysym >> (24 - 8 * i));
            socket_.write(event);
            socket_.flush();
            socket_.waitForBytesWritten(1000);
        }
    }

private:
    bool read(qint64 n) {
        while (socket_.bytesAvailable() < n)
            if (!socket_.waitForReadyRead(10000)) return false;
        socket_.read(n);
        return true;
    }
    QTcpSocket socket_;
};

// The copies in folder other than those in `known`.
QStringList newCopies(const QString& folder, const QStringList& known) {
    QStringList found;
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.mpr")}, QDir::Files))
        if (!known.contains(name)) found << QDir(folder).filePath(name);
    return found;
}

// The lesson of the test below is killed; the program itself then starts, is offered the
// copy, restores it (Enter: "Ano"), keeps its own copy, and is killed too.
QString restoreInTheProgramAndKillIt(const QString& dataHome) {
    QTcpServer probe;  // a free port for the program's VNC screen
    if (!probe.listen(QHostAddress::LocalHost)) return {};
    const quint16 port = probe.serverPort();
    probe.close();
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("vnc:size=1400x900:port=%1").arg(port));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(KORVALIN_PROGRAM), {});
    if (!program.waitForStarted()) return {};
    const QString folder = dataHome + QStringLiteral("/Korvalin/Mapovnik");
    const QStringList before = QDir(folder).entryList({QStringLiteral("*.mpr")}, QDir::Files);
    const auto own = [&] {
        const QStringList found = newCopies(folder, before);
        return found.size() == 1 ? found[0] : QString();
    };
    VncKeys keys;
    if (keys.connect(port)) {
        // Enter until the program's own copy appears.
        for (int i = 0; i < 6 && own().isEmpty(); ++i) {
            keys.key(0xff0d);
            for (int k = 0; k < 30 && own().isEmpty(); ++k) QThread::msleep(100);
        }
    }
    program.kill();
    program.waitForFinished();
    return own();
}

// The program is killed (SIGKILL) mid-lesson; the next start offers the copy and gets
// every criterion and segment back.
TEST(Recovery, KilledMidLessonAllComesBack) {
    FileWindow w;
    const QString map = w.picture(QStringLiteral("mapa.png"));
    QProcess lesson;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KORVALIN_RECOVERY_LESSON"), w.dir.path());
    env.insert(QStringLiteral("KORVALIN_RECOVERY_FOLDER"), w.path("xdg/Korvalin/Mapovnik"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    lesson.setProcessEnvironment(env);
    lesson.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=Recovery.KilledLesson")});
    ASSERT_TRUE(lesson.waitForStarted());
    QByteArray out;
    while (!out.contains("lesson done") && lesson.waitForReadyRead(60000)) out += lesson.readAllStandardOutput();
    ASSERT_TRUE(out.contains("lesson done")) << out.toStdString();
    lesson.kill();  // SIGKILL: no handler, no normal end
    ASSERT_TRUE(lesson.waitForFinished());
    EXPECT_EQ(lesson.exitStatus(), QProcess::CrashExit);

    // The program itself restores the copy, and is killed before anything is saved.
    const QString programsCopy = restoreInTheProgramAndKillIt(w.path("xdg"));
    EXPECT_FALSE(programsCopy.isEmpty()) << "the program did not restore and keep the copy";

    w.form.recovery().start(w.path("xdg/Korvalin/Mapovnik"));
    w.notifier.answers = {B::Yes};
    w.form.recovery().offer();
    ASSERT_EQ(w.notifier.questions.size(), 1u);
    const std::string& q = w.notifier.questions[0].text;
    EXPECT_EQ(q.rfind("Obnovit neuložený projekt z ", 0), 0u) << q;
    EXPECT_NE(q.find(TRecovery::notRestored().toStdString()), std::string::npos) << q;  // what is not restored
    EXPECT_TRUE(w.notifier.messages.empty());
    EXPECT_EQ(w.form.workspace().picturePath(), map);
    EXPECT_EQ(w.state.DBTEREN->GETSIZE(), 12);
    EXPECT_EQ(w.route().GETSIZE(), 8);
    EXPECT_EQ(projectOf(w.state), w.read("expected"));
    EXPECT_EQ(w.c().Memo1->toPlainText().isEmpty(), false);  // summary of the restored route
    EXPECT_EQ(w.form.windowTitle(), QStringLiteral("  Korvalin – mapa.png *"));  // in no file yet
    // The old copy is gone; this run keeps its own, the restored project being unsaved.
    EXPECT_EQ(QDir(w.path("xdg/Korvalin/Mapovnik")).entryList({QStringLiteral("*.mpr")}, QDir::Files),
              QStringList{QFileInfo(w.form.recovery().copyPath()).fileName()});

    // Offered once: a second start finds nothing of a dead run.
    w.notifier.questions.clear();
    w.form.recovery().offer();
    EXPECT_TRUE(w.notifier.questions.empty());
    w.form.recovery().discard();  // before the scratch folder goes
}

namespace {

// A copy of a small project on mapa.png, as a run that was killed leaves it.
TRecovery::TCopy copyOf(FileWindow& w, std::vector<std::string> criteria = {"m, 50000", "d, 100"}) {
    return {QFileInfo(w.picture(QStringLiteral("mapa.png"))).canonicalFilePath(), std::move(criteria),
            {"S, 5, 5", "F, 290, 190", "U, 100, 60, les"}, QDateTime::currentDateTime()};
}

// The lock that a run of this program with this process's id took and left behind.
QByteArray lockOfThisId() {
    return QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
           QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8() + '\n' +
           QSysInfo::machineHostName().toUtf8() + '\n';
}

// The copy the window keeps once a lesson has had enough edits for one.
TRecovery::TCopy keptAfterLesson(FileWindow& w) {
    w.form.recovery().start(w.path(QStringLiteral("data")));
    Lesson lesson{w};
    for (int i = 0; i < TRecovery::EditsPerCopy; ++i) lesson.record();
    QFile file(w.form.recovery().copyPath());
    TRecovery::TCopy kept;
    EXPECT_TRUE(file.open(QIODevice::ReadOnly) && TRecovery::decode(file.readAll(), kept)) << "no copy kept";
    return kept;
}

}  // namespace

// The map is stored by its canonical path: restored from anywhere, the same picture opens.
TEST(Recovery, TheMapIsStoredByItsCanonicalPath) {
    FileWindow w;
    const QString map = w.picture(QStringLiteral("mapa.png"));
    QDir(w.dir.path()).mkdir(QStringLiteral("jinde"));
    w.open(w.path(QStringLiteral("jinde/../mapa.png")));
    const TRecovery::TCopy kept = keptAfterLesson(w);
    EXPECT_EQ(kept.map, QFileInfo(map).canonicalFilePath());
    w.form.recovery().discard();
}

// A map named in Latin-2: the copy records it by its bytes, and the copy restores it.
TEST(Recovery, AMapNamedNotInUtf8IsKeptAndRestoredByItsBytes) {
    FileWindow w;
    const std::string map = bytesOfName(QFileInfo(w.dir.path()).canonicalFilePath()) + "/mapa\xE9.png";
    ASSERT_EQ(std::rename(bytesOfName(w.picture(QStringLiteral("mapa.png"))).c_str(), map.c_str()), 0);
    w.open(nameFromBytes(map));
    const TRecovery::TCopy kept = keptAfterLesson(w);
    EXPECT_EQ(bytesOfName(kept.map), map);
    w.form.recovery().discard();

    FileWindow other;
    ASSERT_TRUE(other.form.files().restoreProject(kept.map, kept.criteria, kept.route));
    EXPECT_TRUE(other.notifier.messages.empty()) << other.notifier.messages.front();
    EXPECT_EQ(bytesOfName(other.form.workspace().picturePath()), map);
    EXPECT_EQ(criteriaFileLines(other.state), kept.criteria);
    std::remove(map.c_str());  // QTemporaryDir cannot remove it
}

// A copy that does not read as a whole is told once, set aside for a person, and the
// program goes on without a project; it is not offered again.
TEST(Recovery, ACopyThatDoesNotReadIsSetAsideOnce) {
    enum class Make { Link, Bytes };
    struct Case {
        const char* what;
        Make make;
        std::function<QByteArray(FileWindow&)> bytes;
    } cases[] = {
        {"a link to /dev/zero", Make::Link, {}},
        {"a criterion that does not convert", Make::Bytes,
         [](FileWindow& w) { return TRecovery::encode(copyOf(w, {"C, abc, 1, 2, 3, 4, x"})); }},
        {"cut in half", Make::Bytes, [](FileWindow& w) {
             const QByteArray whole = TRecovery::encode(copyOf(w));
             return whole.left(whole.size() / 2);
         }},
        {"a map path as typed", Make::Bytes, [](FileWindow& w) {
             TRecovery::TCopy c = copyOf(w);
             c.map = QStringLiteral("mapa.png");
             return TRecovery::encode(c);
         }},
        {"a map that is a folder", Make::Bytes, [](FileWindow& w) {
             TRecovery::TCopy c = copyOf(w);
             c.map = w.dir.path();
             return TRecovery::encode(c);
         }},
    };
    for (const Case& k : cases) {
        FileWindow w;
        const QString folder = w.path(QStringLiteral("data"));
        QDir().mkpath(folder);
        const QString copy = folder + QStringLiteral("/obnova-0b5e1c.mpr");
        if (k.make == Make::Link) {
            ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), copy));
        } else {
            QFile f(copy);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(k.bytes(w));
        }
        w.form.recovery().start(folder);
        w.notifier.answers = {B::Yes};
        w.form.recovery().offer();
        EXPECT_TRUE(w.notifier.questions.empty()) << k.what;
        ASSERT_EQ(w.notifier.messages.size(), 1u) << k.what;
        EXPECT_NE(w.notifier.messages[0].find("obnova-0b5e1c.mpr.vadna"), std::string::npos) << w.notifier.messages[0];
        EXPECT_FALSE(QFileInfo(copy).exists() || QFileInfo(copy).isSymLink()) << k.what;
        EXPECT_TRUE(QFileInfo(copy + QStringLiteral(".vadna")).isSymLink() || QFileInfo::exists(copy + QStringLiteral(".vadna"))) << k.what;
        EXPECT_TRUE(w.form.workspace().picturePath().isEmpty()) << k.what;
        w.form.recovery().offer();
        EXPECT_EQ(w.notifier.messages.size(), 1u) << k.what;
        w.form.recovery().discard();
    }
}

// Where process ids repeat, the copy of an earlier run with this run's id is offered, not
// taken for this run's own; locks of runs that are gone and left no copy are removed.
TEST(Recovery, AnEarlierRunWithTheSameIdIsNotThisOne) {
    FileWindow w;
    const QString folder = w.path(QStringLiteral("data"));
    QDir().mkpath(folder);
    const qint64 me = QCoreApplication::applicationPid();
    const QString earlier = folder + QStringLiteral("/obnova-%1").arg(me);
    w.file(QStringLiteral("data/obnova-%1.mpr").arg(me), TRecovery::encode(copyOf(w)));
    w.file(QStringLiteral("data/obnova-%1.lock").arg(me), lockOfThisId());
    for (const char* gone : {"a", "b", "c"})  // killed runs without unsaved changes
        w.file(QStringLiteral("data/obnova-%1.lock").arg(QLatin1String(gone)), lockOfThisId());

    w.form.recovery().start(folder);
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/obnova-a.lock")));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/obnova-c.lock")));
    EXPECT_NE(w.form.recovery().copyPath(), earlier + QStringLiteral(".mpr"));
    w.notifier.answers = {B::Yes};
    w.form.recovery().offer();
    ASSERT_EQ(w.notifier.questions.size(), 1u);
    EXPECT_TRUE(w.notifier.messages.empty());
    EXPECT_EQ(w.route().GETSIZE(), 1);
    EXPECT_FALSE(QFileInfo::exists(earlier + QStringLiteral(".mpr")));
    EXPECT_FALSE(QFileInfo::exists(earlier + QStringLiteral(".lock")));
    w.notifier.answers = {B::Discard};
    w.form.close();  // a normal end removes this run's copy and lock, and only those
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden), QStringList{});
}

// Two starts at the same moment: while the program asks about a copy, it holds the copy's
// lock, and another start does not offer the same copy.
TEST(Recovery, ACopyIsOfferedByOneStartOnly) {
    FileWindow w;
    const QString folder = w.path(QStringLiteral("xdg/Korvalin/Mapovnik"));
    QDir().mkpath(folder);
    const QString lock = folder + QStringLiteral("/obnova-0c1d.lock");
    w.file(QStringLiteral("xdg/Korvalin/Mapovnik/obnova-0c1d.mpr"), TRecovery::encode(copyOf(w)));
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), w.path(QStringLiteral("xdg")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(KORVALIN_PROGRAM), {});
    ASSERT_TRUE(program.waitForStarted());
    const QByteArray pid = QByteArray::number(program.processId()) + '\n';
    auto held = [&] {
        QFile f(lock);
        return f.open(QIODevice::ReadOnly) && f.readAll().startsWith(pid);
    };
    for (int i = 0; i < 300 && !held(); ++i) QThread::msleep(50);  // the question is up
    EXPECT_TRUE(held());
    w.form.recovery().start(folder);
    w.form.recovery().offer();
    EXPECT_TRUE(w.notifier.questions.empty());
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/obnova-0c1d.mpr")));
    program.kill();
    program.waitForFinished();
    w.form.recovery().discard();
}

// The About box greets after the recovery question, never over it.
TEST(Recovery, TheGreetingWaitsForTheQuestion) {
    FileWindow w;
    const QString folder = w.path(QStringLiteral("data"));
    QDir().mkpath(folder);
    w.file(QStringLiteral("data/obnova-0d2e.mpr"), TRecovery::encode(copyOf(w)));
    w.form.recovery().start(folder);
    w.form.ACTIV = true;  // before the first paint
    w.form.show();
    bool aboutWhileAsked = true;
    w.notifier.whileAsked = [&] {
        QTest::qWait(50);  // the window paints while the box is up
        aboutWhileAsked = w.about.isVisible();
    };
    w.notifier.answers = {B::No};
    w.form.offerRecovery();
    ASSERT_EQ(w.notifier.questions.size(), 1u);
    EXPECT_FALSE(aboutWhileAsked);
    EXPECT_TRUE(w.about.isVisible());
    w.form.recovery().discard();
}

// A data folder that cannot be written is told once, in the status bar and in the About
// box, and every further change tries again until a copy is written.
TEST(Recovery, AFolderThatCannotBeWrittenIsToldOnceAndTriedAgain) {
    FileWindow w;
    w.form.show();  // the status bar's note shows on a window on the screen
    w.file(QStringLiteral("blok"), "not a folder");
    w.openMap();
    w.form.recovery().start(w.path(QStringLiteral("blok/data")));
    QSignalSpy told(&w.form.recovery(), &TRecovery::problemChanged);
    Lesson lesson{w};
    for (int i = 0; i < TRecovery::EditsPerCopy; ++i) lesson.record();
    ASSERT_EQ(told.size(), 1);
    const QString problem = w.form.recovery().problem();
    EXPECT_TRUE(problem.startsWith(QStringLiteral("Záložní kopie rozpracované práce nelze ukládat: složka neexistuje.")))
        << problem.toStdString();
    EXPECT_EQ(w.c().StB1->note(), problem);
    const QString about = w.about.Memo1->toPlainText().simplified();
    EXPECT_TRUE(about.contains(QStringLiteral("Záložní kopie rozpracované práce nelze ukládat"))) << about.toStdString();

    lesson.record();  // tried at once, not told again
    EXPECT_EQ(told.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(w.form.recovery().copyPath()));

    QFile::remove(w.path(QStringLiteral("blok")));
    lesson.record();
    EXPECT_TRUE(QFileInfo::exists(w.form.recovery().copyPath()));
    ASSERT_EQ(told.size(), 2);
    EXPECT_TRUE(told.last().first().toString().isEmpty());
    EXPECT_TRUE(w.form.recovery().problem().isEmpty());
    EXPECT_FALSE(w.about.Memo1->toPlainText().contains(QStringLiteral("Záložní kopie")));
}
