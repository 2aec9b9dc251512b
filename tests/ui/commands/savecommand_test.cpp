/*
 * Drives the save command through a FileWindow with scripted answers and paths, then compares what
 * was asked, what was reported and what is on disk. Each test opens a map, adds records or a
 * route, queues the replies and starts the save. One question covers the whole project. Answering
 * NoToAll goes on to the criteria, the picture and the route in that order, so queued answers must
 * follow it. The later tests make a write fail, through a missing folder or a lowered file size
 * limit, and check that the command stops there.
 */
#include "filewindow.h"

#include "core/files/kriteria.h"
#include "core/files/textsoubor.h"
#include "core/files/trasasoubor.h"

#include <QFileInfo>

#include <sys/resource.h>

#include <csignal>
#include <optional>

using namespace korvalin;

namespace {

using B = TButton;

// The expected path is put into the platform's separators first, because the messages show paths
// in that form.
bool mentions(const std::string& text, const QString& what) {
    return QString::fromStdString(text).contains(QDir::toNativeSeparators(what));
}

}  // namespace

TEST(SaveCommand, AsksWhatTheProjectHoldsAndSavesWhatIsAnswered) {
    const QString png = QStringLiteral("Obrázek PNG (*.png)");
    const QString mpt = QStringLiteral("Mapovnik Trasa (*.mpt)");
    struct Case {
        const char* name;
        bool records;
        // -1 adds no route at all, while 0 adds a route with its ends but no segment. The two
        // differ: part by part, only the second brings up the route question.
        int segments;
        // The first answer goes to the question about everything. Those after NoToAll go to the
        // parts the project holds, so without records the second answer is already the picture's.
        std::initializer_list<B> answers;
        std::initializer_list<QString> paths;
        std::vector<std::string> questions;
        // One entry for each save dialog shown, in order. The criteria add none, as their file is
        // written without a dialog.
        QStringList filters;
        QStringList files;
    } cases[] = {
        // The scale and DPI typed are unsaved as well.
        {"calibration typed only", false, -1, {B::All}, {"vystup-1", "vystup-2"}, {SaveAllText}, {png, mpt},
         {"mapa.mpo", "vystup-1.png", "vystup-2.mpt"}},
        // Typed ends are unsaved work, with no segment too.
        {"start and target only, part by part", false, 0, {B::NoToAll, B::No, B::Yes}, {"vystup-1"},
         {SaveAllText, PictureText, RouteText}, {mpt}, {"vystup-1.mpt"}},
        {"all", true, 2, {B::All}, {"vystup-1", "vystup-2"}, {SaveAllText}, {png, mpt},
         {"mapa.mpo", "vystup-1.png", "vystup-2.mpt"}},
        {"all, dialogs cancelled", true, 2, {B::All}, {"", ""}, {SaveAllText}, {png, mpt}, {"mapa.mpo"}},
        {"no", true, 2, {B::No}, {}, {SaveAllText}, {}, {}},
        {"do not save", true, 2, {B::Discard}, {}, {SaveAllText}, {}, {}},
        {"cancel", true, 2, {B::Cancel}, {}, {SaveAllText}, {}, {}},
        {"part by part, cancelled at the picture", true, 2, {B::NoToAll, B::Yes, B::Cancel}, {"vystup-1"},
         {SaveAllText, CriteriaText, PictureText}, {}, {"mapa.mpo"}},
        {"box closed", true, 2, {B::None}, {}, {SaveAllText}, {}, {}},
        {"records only, part by part", true, -1, {B::NoToAll, B::Yes, B::Yes}, {"vystup-1"},
         {SaveAllText, CriteriaText, PictureText}, {png}, {"mapa.mpo", "vystup-1.png"}},
        {"route only, part by part", false, 1, {B::NoToAll, B::No, B::Yes}, {"vystup-1"},
         {SaveAllText, PictureText, RouteText}, {mpt}, {"vystup-1.mpt"}},
        {"both, part by part", true, 2, {B::NoToAll, B::Yes, B::No, B::Yes}, {"vystup-1"},
         {SaveAllText, CriteriaText, PictureText, RouteText}, {mpt}, {"mapa.mpo", "vystup-1.mpt"}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        FileWindow w;
        w.openMap();
        if (k.records) w.addRecords();
        if (k.segments >= 0) w.addRoute(k.segments);
        std::deque<QString> paths;
        // An empty name plays a cancelled dialog and must stay empty, so it is not turned into a
        // path.
        for (const QString& p : k.paths) paths.push_back(p.isEmpty() ? p : w.path(p));
        w.dialogs.paths = paths;
        // Open dialogs are recorded in the same list, so it is emptied after the setup and holds
        // only what the save asks for.
        w.dialogs.filters.clear();
        w.save(k.answers);

        EXPECT_EQ(w.questionTexts(), k.questions);
        for (const auto& q : w.notifier.questions) {
            const std::vector<B> buttons = q.text == SaveAllText
                                               ? std::vector<B>{B::All, B::NoToAll, B::Discard, B::Cancel}
                                               : std::vector<B>{B::Yes, B::No, B::Cancel};
            EXPECT_EQ(q.buttons, buttons);
        }
        EXPECT_EQ(w.dialogs.filters, k.filters);
        // Parts already written stay when a later question is cancelled: Cancel at the picture
        // still leaves mapa.mpo.
        EXPECT_EQ(w.written(), k.files);
        // Cancelling a question or a dialog is not an error and must not be reported as one.
        EXPECT_TRUE(w.notifier.messages.empty());
    }
}

TEST(SaveCommand, WritesTheFilesAsTheProjectHoldsThem) {
    FileWindow w;
    w.openMap();
    w.addRecords();
    w.addRoute(0);  // All saves the route even without a segment
    w.save({B::All}, {w.path("obraz"), w.path("trasa")});

    EXPECT_EQ(w.read("mapa.mpo").toStdString(), joinLines(criteriaFileLines(w.state)));
    std::vector<std::string> route;
    HEADERLIST(route);
    // Written out by hand, so the expected text does not come from the route writer under test.
    // With no segment, the start and target lines alone follow the header.
    route.insert(route.end(), {"S, 5, 5", "F, 290, 190"});
    EXPECT_EQ(w.read("trasa.mpt").toStdString(), joinLines(route));
    const QImage png(w.path("obraz.png"));
    // A loaded PNG may store its pixels in another format than the view's picture, so both are
    // converted before they are compared.
    EXPECT_EQ(png.convertToFormat(QImage::Format_RGB32), w.view().picture().convertToFormat(QImage::Format_RGB32));
}

TEST(SaveCommand, NothingIsAskedBeforeAMapIsOpen) {
    FileWindow w;
    w.form.files().miSaveClick();
    w.form.close();
    EXPECT_TRUE(w.notifier.questions.empty());
    EXPECT_TRUE(w.dialogs.filters.empty());
}

TEST(SaveCommand, ClosingTheWindowOffersToSave) {
    FileWindow w;
    w.openMap();
    w.addRecords();
    // Queued before the close, since the questions come up inside close(). No route was added, so
    // the picture's is the last.
    w.notifier.answers = {B::NoToAll, B::Yes, B::No};
    w.form.show();
    w.form.close();
    EXPECT_EQ(w.questionTexts(), (std::vector<std::string>{SaveAllText, CriteriaText, PictureText}));
    EXPECT_EQ(w.written(), QStringList{"mapa.mpo"});
    EXPECT_FALSE(w.form.isVisible());
}

TEST(SaveCommand, TheExtensionIsForcedOnTheChosenName) {
    // The extension is replaced, not appended: trasa.txt gives trasa.mpt. A dot in a folder name
    // does not count as one, so atlas.old/trasa must not be cut at atlas.
    struct Case { const char* chosen; bool picture; const char* written; } cases[] = {
        {"trasa.txt", false, "trasa.mpt"},
        {"trasa", false, "trasa.mpt"},
        {"trasa.mpt", false, "trasa.mpt"},
        {"atlas.old/trasa", false, "atlas.old/trasa.mpt"},
        {"obraz.jpg", true, "obraz.png"},
        {"atlas.old/obraz", true, "atlas.old/obraz.png"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.chosen);
        FileWindow w;
        w.openMap();
        w.addRoute();
        QDir(w.dir.path()).mkdir(QStringLiteral("atlas.old"));
        // No records are added here, so the two answers after NoToAll belong to the picture and
        // the route.
        if (k.picture)
            w.save({B::NoToAll, B::Yes, B::No}, {w.path(k.chosen)});
        else
            w.save({B::NoToAll, B::No, B::Yes}, {w.path(k.chosen)});
        EXPECT_TRUE(QFileInfo::exists(w.path(k.written)));
        // When the chosen name already has the right extension, both names mean the same file,
        // which has to exist.
        if (QString(k.chosen) != QString(k.written)) {
            EXPECT_FALSE(QFileInfo::exists(w.path(k.chosen)));
        }
        EXPECT_TRUE(w.notifier.messages.empty());
    }
}

TEST(SaveCommand, AsksBeforeReplacingAFileUnderItsFinalName) {
    // The name checked for an existing file is the one after the extension is forced: trasa.txt
    // does not exist, but trasa.mpt does. For the picture, the target is the open map's own file.
    struct Case { const char* name; const char* chosen; bool picture; B answer; const char* target; } cases[] = {
        {"route kept", "trasa.txt", false, B::No, "trasa.mpt"},
        {"route replaced", "trasa.txt", false, B::Yes, "trasa.mpt"},
        {"map picture kept", "mapa.jpg", true, B::No, "mapa.png"},
        {"map picture replaced", "mapa.png", true, B::Yes, "mapa.png"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        FileWindow w;
        w.openMap();
        w.addRecords();
        w.addRoute();
        // Without this the saved picture could equal the map on disk, and the check that the file
        // changed would prove nothing.
        w.form.workspace().KRESLINAVIEWER();  // the criteria drawn over the map
        // The picture's target exists already, as the opened map; only the route needs an old file
        // to replace.
        if (!k.picture) w.file(k.target, "stara trasa");
        const QByteArray before = w.read(k.target);
        if (k.picture)
            w.save({B::NoToAll, B::No, B::Yes, k.answer, B::No}, {w.path(k.chosen)});
        else
            w.save({B::NoToAll, B::No, B::No, B::Yes, k.answer}, {w.path(k.chosen)});

        // Found by its text because its place varies: fourth when the picture is saved, fifth when
        // the route is.
        const auto asked = std::find_if(w.notifier.questions.begin(), w.notifier.questions.end(),
                                        [](const auto& q) { return q.text.find("již existuje") != std::string::npos; });
        ASSERT_NE(asked, w.notifier.questions.end());
        const auto& q = *asked;
        EXPECT_EQ(q.buttons, (std::vector<B>{B::Yes, B::No}));
        EXPECT_TRUE(mentions(q.text, w.path(k.target))) << q.text;
        EXPECT_NE(q.text.find("přepsat"), std::string::npos) << q.text;
        // The open map gets an extra warning in the question, which must not appear for a route
        // file.
        EXPECT_EQ(q.text.find("otevřené mapy") != std::string::npos, k.picture) << q.text;
        if (k.answer == B::No) {
            EXPECT_EQ(w.read(k.target), before);
        } else if (k.picture) {
            EXPECT_EQ(QImage(w.path(k.target)).convertToFormat(QImage::Format_RGB32),
                      w.view().picture().convertToFormat(QImage::Format_RGB32));
            EXPECT_NE(w.read(k.target), before);
        } else {
            EXPECT_EQ(w.read(k.target).toStdString(), joinLines(routeFileLines(w.state)));
        }
        EXPECT_TRUE(w.notifier.messages.empty());
    }
}

// A write beyond this many bytes fails as on a full disk (also for root, whom no
// permission stops).
struct DiskFull {
    // The limit and the signal handler belong to the whole process, so the former values are kept
    // for the destructor to put back.
    rlimit old{};
    void (*oldHandler)(int) = nullptr;
    explicit DiskFull(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old);
        // A write past the limit raises SIGXFSZ, which by default ends the process. Once ignored,
        // the write fails with an error the program can report.
        oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = old;
        // Only the soft limit is lowered. The hard one stays, so the destructor may raise the soft
        // limit again without special rights.
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~DiskFull() {
        // The limit goes back before the handler, so no write can meet the small limit while the
        // signal would still end the process.
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
    }
};

TEST(SaveCommand, AFailedWriteKeepsTheOldFileAndEndsTheCommand) {
    struct Case {
        const char* name;
        bool diskFull;
        std::initializer_list<B> answers;
        std::initializer_list<const char*> paths;
        QString failed;
        // Save dialogs shown up to the failure. The criteria are written first and without one, so
        // their failure gives 0; a picture failing right after them gives 1.
        size_t dialogs;
        QStringList files;
    } cases[] = {
        {"picture folder missing", false, {B::All}, {"chybi/obraz", "trasa"}, "chybi/obraz.png", 1,
         {"mapa.mpo", "trasa.mpt"}},
        {"criteria file on a full disk", true, {B::All}, {"obraz", "trasa"}, "mapa.mpo", 0,
         {"mapa.mpo", "trasa.mpt"}},
        {"route file on a full disk", true, {B::NoToAll, B::No, B::No, B::Yes, B::Yes}, {"trasa"},
         "trasa.mpt", 1, {"mapa.mpo", "trasa.mpt"}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        FileWindow w;
        w.openMap();
        w.addRecords();
        w.addRoute();
        w.file("mapa.mpo", "stara kriteria");
        w.file("trasa.mpt", "stara trasa");
        // Taken after the old files are put in place. For the missing folder there is no such
        // file, and the read afterwards must give the same result.
        const QByteArray before = w.read(k.failed);
        w.dialogs.filters.clear();
        for (const char* p : k.paths) w.dialogs.paths.push_back(w.path(p));
        w.notifier.answers.assign(k.answers.begin(), k.answers.end());
        {
            // Lives only in this block, so the limit is lifted before the checks run; it stays
            // empty in the case that fails for another reason.
            std::optional<DiskFull> full;
            if (k.diskFull) full.emplace(64);
            w.c().miSave->trigger();
        }
        ASSERT_EQ(w.notifier.messages.size(), 1u);
        const std::string& m = w.notifier.messages[0];
        EXPECT_TRUE(mentions(m, w.path(k.failed))) << m;
        EXPECT_NE(m.find("nelze uložit: "), std::string::npos) << m;
        EXPECT_EQ(w.dialogs.filters.size(), k.dialogs);  // nothing asked after the failure
        EXPECT_EQ(w.read(k.failed), before);
        // Holds in each case: either the command ended before reaching the route, or the route's
        // own write failed.
        EXPECT_EQ(w.read("trasa.mpt"), QByteArray("stara trasa"));
        EXPECT_EQ(w.written(), k.files);  // no temporary file left behind
    }
}

// Opening another map or closing the window discards the project: when the user chose to
// save it and the save failed, neither goes on, so the work is not lost.
TEST(SaveCommand, AFailedSaveKeepsTheProjectOpen) {
    for (bool closing : {false, true}) {
        SCOPED_TRACE(closing ? "closing" : "opening another map");
        FileWindow w;
        w.openMap();
        w.addRecords();
        w.addRoute();
        w.form.show();
        const int segments = w.route().GETSIZE();
        w.dialogs.filters.clear();
        // The folder chybi is never created, so writing the picture fails.
        w.dialogs.paths.push_back(w.path("chybi/obraz"));
        // Part by part, criteria No, picture Yes. Nothing is queued for the route, because the
        // failed picture ends the questions.
        w.notifier.answers.assign({B::NoToAll, B::No, B::Yes});
        if (closing)
            w.form.close();
        else
            w.c().miLoMap->trigger();
        ASSERT_EQ(w.notifier.messages.size(), 1u);
        EXPECT_EQ(w.dialogs.filters.size(), 1u);  // the picture's save dialog, no open dialog
        EXPECT_EQ(w.form.isVisible(), true);
        // An unchanged segment count shows that the route was not discarded, which visibility
        // alone would not show when another map is opened.
        EXPECT_EQ(w.route().GETSIZE(), segments);
    }
}
