#include "filewindow.h"

#include "core/files/kriteria.h"
#include "core/files/textsoubor.h"
#include "core/files/trasasoubor.h"
#include "ui/commands/recovery.h"
#include "ui/workspace/eventbrowser.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <cstdio>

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
    const QString own = dataHome + QStringLiteral("/Korvalin/Mapovnik/obnova-%1.mpr").arg(program.processId());
    VncKeys keys;
    if (keys.connect(port)) {
        // Enter until the program's own copy appears: the About box may take the first one.
        for (int i = 0; i < 6 && !QFileInfo::exists(own); ++i) {
            keys.key(0xff0d);
            for (int k = 0; k < 30 && !QFileInfo::exists(own); ++k) QThread::msleep(100);
        }
    }
    program.kill();
    program.waitForFinished();
    return QFileInfo::exists(own) ? own : QString();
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
    EXPECT_EQ(q.back(), '?');
    EXPECT_TRUE(w.notifier.messages.empty());
    EXPECT_EQ(w.form.workspace().picturePath(), map);
    EXPECT_EQ(w.state.DBTEREN->GETSIZE(), 12);
    EXPECT_EQ(w.route().GETSIZE(), 8);
    EXPECT_EQ(projectOf(w.state), w.read("expected"));
    EXPECT_EQ(w.c().Memo1->toPlainText().isEmpty(), false);  // summary of the restored route
    // The old copy is gone; this run keeps its own, the restored project being unsaved.
    EXPECT_EQ(QDir(w.path("xdg/Korvalin/Mapovnik")).entryList({QStringLiteral("*.mpr")}, QDir::Files),
              QStringList{QFileInfo(w.form.recovery().copyPath()).fileName()});

    // Offered once: a second start finds nothing of a dead run.
    w.notifier.questions.clear();
    w.form.recovery().offer();
    EXPECT_TRUE(w.notifier.questions.empty());
    w.form.recovery().discard();  // before the scratch folder goes
}
