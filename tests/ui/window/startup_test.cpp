// What the window is given at start or by a drop: the command line, the files it names,
// and files dropped on the window.
#include "../commands/filewindow.h"

#include "ui/widgets/bytenames.h"
#include "ui/window/application.h"
#include "core/files/kriteria.h"
#include "core/files/textsoubor.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

using namespace korvalin;

namespace {

const QString Examples = QStringLiteral(KORVALIN_EXAMPLES);

// The parser takes the whole argument list, so the program's name is put in front; without it the
// first real argument would stand in its place.
TStartArguments parsed(const QStringList& rest) {
    return parseStartArguments(QStringList{QStringLiteral("korvalin")} + rest);
}

// Drops `paths` on the window as a file manager would; answers whether it was taken.
bool drop(TForm1& form, const QStringList& paths) {
    // Both events hold just a pointer to this data, so it has to outlive them.
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& p : paths) urls << QUrl::fromLocalFile(p);
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(20, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &enter);
    // A widget that refuses the enter event gets no drop event from Qt, so the drop ends here as
    // it would with a real drag.
    if (!enter.isAccepted()) return false;
    QDropEvent event(QPointF(20, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &event);
    QCoreApplication::processEvents();  // the drop opens once it has been answered
    return event.isAccepted();
}

}  // namespace

TEST(StartArguments, OptionsAndFiles) {
    // An unknown option does not swallow what follows it: "--barva mapa.png" gives the error and
    // still lists mapa.png among the files. After "--" a leading dash no longer marks an option,
    // so "-divny.png" is a file.
    struct Case {
        QStringList args;
        QStringList files;
        bool help, version;
        const char* error;  // part of the message; empty when none
    } cases[] = {
        {{}, {}, false, false, ""},
        {{"mapa.png"}, {"mapa.png"}, false, false, ""},
        {{"mapa.png", "trasa.mpt"}, {"mapa.png", "trasa.mpt"}, false, false, ""},
        {{"--help"}, {}, true, false, ""},
        {{"-h"}, {}, true, false, ""},
        {{"--version"}, {}, false, true, ""},
        {{"-v"}, {}, false, true, ""},
        {{"--", "-divny.png"}, {"-divny.png"}, false, false, ""},
        {{"--barva", "mapa.png"}, {"mapa.png"}, false, false, "Neznámá volba „--barva“"},
        {{"-x"}, {}, false, false, "Neznámá volba „-x“"},
    };
    for (const Case& k : cases) {
        const TStartArguments a = parsed(k.args);
        const std::string what = k.args.join(' ').toStdString();
        EXPECT_EQ(a.files, k.files) << what;
        EXPECT_EQ(a.help, k.help) << what;
        EXPECT_EQ(a.version, k.version) << what;
        // An error is compared by its beginning, which leaves the rest of the wording free; a row
        // with an empty string demands that there is no error at all.
        if (*k.error)
            EXPECT_TRUE(a.error.startsWith(QString::fromUtf8(k.error))) << a.error.toStdString();
        else
            EXPECT_TRUE(a.error.isEmpty()) << what << ": " << a.error.toStdString();
    }
    EXPECT_TRUE(helpText().contains(QStringLiteral("korvalin [MAPA [TRASA.mpt]]")));
}

TEST(StartArguments, MapOpensWithItsCriteriaAndTheRouteWithIt) {
    FileWindow w;
    const TStartArguments a = parsed({Examples + "/mapa.png", Examples + "/trasa.mpt"});
    ASSERT_TRUE(w.form.openGiven(a.files));
    EXPECT_TRUE(w.notifier.messages.empty());
    EXPECT_EQ(w.form.workspace().picturePath(), Examples + "/mapa.png");
    // The arguments name just the map and the route, so these records must come from the criteria
    // file found beside the map. The two stacks are summed because it does not matter here which
    // of them the file fills.
    EXPECT_GT(w.state.DBCITY->GETSIZE() + w.state.DBTEREN->GETSIZE(), 0);  // the criteria file
    EXPECT_FALSE(w.c().EMer->text().isEmpty());
    EXPECT_GT(w.route().GETSIZE(), 0);
    EXPECT_EQ(w.c().PageControl1->currentIndex(), 1);
    EXPECT_FALSE(w.c().Memo1->toPlainText().isEmpty());  // the route's summary
}

TEST(StartArguments, WhatCannotBeOpenedGetsItsMessage) {
    // One window serves all the rows. This works because no row leaves a map open: the row with
    // the route alone needs a window without a map, and the last check in the loop guards that.
    FileWindow w;
    const QString map = w.picture(QStringLiteral("mapa.png"));
    const QString route = w.file(QStringLiteral("trasa.mpt"), "");
    const QString text = w.file(QStringLiteral("poznamky.txt"), "x");
    struct Case { QStringList files; const char* message; } cases[] = {
        {{w.path("chybi.png")}, "neexistuje"},
        {{nameFromBytes(bytesOfName(w.dir.path()) + "/chybi\xE9.png")}, "chybi\\xE9.png“ neexistuje"},
        {{text}, "není obrázek mapy"},
        {{map, map}, "jednu mapu a k ní jednu trasu"},
        {{map, route, route}, "jednu mapu a k ní jednu trasu"},
        {{route}, "až k otevřené mapě"},
    };
    for (const Case& k : cases) {
        // Cleared for each row, so that the size of 1 below counts the message of this row and not
        // those of the rows before.
        w.notifier.messages.clear();
        EXPECT_FALSE(w.form.openGiven(k.files)) << k.message;
        ASSERT_EQ(w.notifier.messages.size(), 1u) << k.message;
        EXPECT_NE(w.notifier.messages[0].find(k.message), std::string::npos) << w.notifier.messages[0];
        EXPECT_TRUE(w.form.workspace().picturePath().isEmpty()) << k.message;
    }
}

// A map named in Latin-2, as copied from an old USB stick: it opens with its criteria file
// and its route by the bytes of their names, and its criteria are saved under the same bytes.
TEST(StartArguments, NamesNotInUtf8OpenAndSaveByTheirBytes) {
    namespace fs = std::filesystem;
    for (const bool byCommandLine : {true, false}) {
        SCOPED_TRACE(byCommandLine ? "command line" : "open command");
        // A new window with its own directory for each pass; otherwise the second pass would start
        // from the criteria file the first one saved.
        FileWindow w;
        w.form.show();  // the status bar's note shows on a shown window
        const fs::path dir(bytesOfName(w.dir.path()));
        const fs::path examples(bytesOfName(Examples));
        // Byte E9 followed by a dot is not valid UTF-8, since E9 opens a sequence of three bytes.
        // In the literal the escape ends at the dot because that is no hex digit; a letter from a
        // to f in its place would be read as part of the escape.
        const std::string map = (dir / "mapa\xE9.png").string();
        const std::string criteria = (dir / "mapa\xE9.mpo").string();
        const std::string route = (dir / "trasa\xE9.mpt").string();
        // Declared after the window, so it is destroyed before it and the files are gone by the
        // time the temporary directory removes itself. It also stands before the copying, so a
        // failed step further down still cleans up. The error_code form of remove() keeps a file
        // that was never made from throwing out of the destructor.
        struct Removed {  // QTemporaryDir cannot remove names Qt cannot spell
            std::vector<std::string> files;
            ~Removed() {
                std::error_code e;
                for (const std::string& f : files) fs::remove(f, e);
            }
        } removed{{map, criteria, route}};
        fs::copy_file(examples / "mapa.png", map);
        fs::copy_file(examples / "mapa.mpo", criteria);
        fs::copy_file(examples / "trasa.mpt", route);

        if (byCommandLine) {
            // As main() hands the bytes of its arguments over.
            ASSERT_TRUE(w.form.openGiven(parsed({nameFromBytes(map), nameFromBytes(route)}).files));
        } else {
            // The same two files through the window's own commands, map first, because a route is
            // refused while no map is open.
            w.open(nameFromBytes(map));
            w.loadRoute(nameFromBytes(route));
        }
        // The text after << is evaluated just when the check fails, so front() is never called on
        // an empty list.
        EXPECT_TRUE(w.notifier.messages.empty()) << w.notifier.messages.front();
        // Compared as bytes, since the name Qt holds must turn back into exactly the bytes on the
        // disk.
        EXPECT_EQ(bytesOfName(w.form.workspace().picturePath()), map);
        EXPECT_GT(w.state.DBCITY->GETSIZE() + w.state.DBTEREN->GETSIZE(), 0);
        EXPECT_GT(w.route().GETSIZE(), 0);
        // The title spells the byte out as four characters, a backslash, x, E and 9, where the
        // name itself keeps the single byte.
        EXPECT_TRUE(w.form.windowTitle().contains(QStringLiteral("mapa\\xE9.png"))) << w.form.windowTitle().toStdString();
        EXPECT_TRUE(w.c().StB1->note().contains(QStringLiteral("naposledy otevřených"))) << w.c().StB1->note().toStdString();

        // A new record makes the criteria differ from the copied file, so the comparison below
        // fails if the save writes nothing or writes elsewhere.
        w.state.DBCITY->SETRECORD({150, 100}, 4, 7, true, "nove");
        w.save({TButton::NoToAll, TButton::Yes, TButton::No, TButton::No});
        // Binary mode keeps the line ends as they are on the disk, for a comparison byte by byte
        // with the lines built from the present state.
        std::ifstream in(criteria, std::ios::binary);
        EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), {}) == joinLines(criteriaFileLines(w.state)))
            << "the criteria file beside the map holds what was saved";
        // Nothing written under another spelling of the name.
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
        // The whole set is compared: a save under another spelling would leave a fourth name here
        // even if the right file were written too.
        EXPECT_EQ(names, (std::set<std::string>{"mapa\xE9.png", "mapa\xE9.mpo", "trasa\xE9.mpt"}));
    }
}

TEST(Drop, PictureOpensAfterTheSaveQuestion) {
    FileWindow w;
    w.openMap();
    w.addRecords();
    const QString other = w.picture(QStringLiteral("jina.png"), 120, 80);
    // Set before the drop, because the question comes up while drop() is still running and
    // processing events.
    w.notifier.answers = {TButton::No};
    ASSERT_TRUE(drop(w.form, {other}));
    ASSERT_EQ(w.questionTexts(), std::vector<std::string>{SaveAllText});
    EXPECT_EQ(w.form.workspace().picturePath(), other);
    EXPECT_EQ(w.view().picture().size(), QSize(120, 80));
    // The No lets the added records go with the old map instead of carrying them over to the new
    // one.
    EXPECT_EQ(w.state.DBCITY->GETSIZE(), 0);
}

TEST(Drop, RouteFileLoadsIntoTheOpenMap) {
    FileWindow w;
    w.openMap();
    w.addRoute(2);
    w.save({TButton::NoToAll, TButton::No, TButton::Yes}, {w.path("trasa.mpt")});
    // Tells a failed save from a failed drop: without the file the rest of the test would prove
    // nothing.
    ASSERT_TRUE(QFileInfo::exists(w.path("trasa.mpt")));
    w.route().DESTROY();
    // A fresh route takes the place of the saved one, so the size of 2 below can come from the
    // dropped file alone.
    w.state.DBCESTA = std::make_unique<TTrasa>(w.state);
    // The save asked its own questions; they are cleared so that the empty list below speaks for
    // the drop.
    w.notifier.questions.clear();

    ASSERT_TRUE(drop(w.form, {w.path("trasa.mpt")}));
    EXPECT_TRUE(w.notifier.questions.empty());  // as "Nahrát trasu": no save question
    EXPECT_EQ(w.route().GETSIZE(), 2);
    EXPECT_EQ(w.c().EStartTrans->text().trimmed(), QStringLiteral("5, 5"));
}

TEST(Drop, OtherFilesAreNotTaken) {
    FileWindow w;
    const QString text = w.file(QStringLiteral("poznamky.txt"), "x");
    EXPECT_FALSE(drop(w.form, {text}));
    const QString map = w.picture(QStringLiteral("mapa.png"));
    // Even good pictures are refused when there are three of them; a start takes at most one map
    // and one route.
    EXPECT_FALSE(drop(w.form, {map, map, map}));
    EXPECT_TRUE(w.form.workspace().picturePath().isEmpty());
    // A refused drop stays silent, while the same text file given at start gets a message.
    EXPECT_TRUE(w.notifier.messages.empty());
}

// A picture big enough for the progress bar decodes off the interface thread; the bar
// steps through the open and is gone afterwards, and a PNG save of it shows it again.
TEST(StartArguments, BigMapOpensAndSavesWithProgress) {
    FileWindow w;
    const QString big = w.picture(QStringLiteral("velka.png"), 2000, 1000);
    QList<int> steps;
    // valueChanged comes just when the value differs from the last one, so the list holds the
    // steps of the bar and no repeats.
    QObject::connect(w.c().StBProgress, &QProgressBar::valueChanged, [&](int v) { steps << v; });
    ASSERT_TRUE(w.form.openGiven({big}));
    EXPECT_EQ(w.view().picture().size(), QSize(2000, 1000));
    // The last pixel of the last row, at 1999, 999, shows that the decoding was complete when the
    // open returned.
    EXPECT_EQ(w.view().picture().pixel(1999, 999), QImage(big).pixel(1999, 999));
    EXPECT_TRUE(steps.contains(50) && steps.contains(85)) << steps.size();
    // isHidden() asks for the bar's own state; isVisible() would also be false merely because the
    // window around it is not shown.
    EXPECT_TRUE(w.c().StBProgress->isHidden());

    // Emptied so that the 90 below must come from the save and not from the open.
    steps.clear();
    // The path is queued first, since SAVEOBR() takes it as the answer to its file dialog.
    w.dialogs.paths.push_back(w.path("ulozena.png"));
    w.form.files().SAVEOBR();
    EXPECT_TRUE(steps.contains(90));
    EXPECT_TRUE(w.c().StBProgress->isHidden());
    EXPECT_EQ(QImage(w.path("ulozena.png")).size(), QSize(2000, 1000));
}
