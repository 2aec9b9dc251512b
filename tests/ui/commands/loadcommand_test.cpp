/*
 * Drives the map and route loading commands of a real window with scripted answers and dialog
 * paths, then checks the project, the fields, the messages and the files on disk. The tests cover
 * the round trip of a saved project, names and extensions, cancelled and unreadable files, and the
 * offers to save before something is replaced. Answers and paths are queues, so their order in a
 * test has to follow the order in which the program asks. Expected file contents come from
 * criteriaFileLines and routeFileLines, taken from the state at the moment that should have been
 * saved.
 */
#include "filewindow.h"

#include "core/files/kriteria.h"
#include "core/files/textsoubor.h"
#include "core/files/trasasoubor.h"
#include "ui/summary/summarypanel.h"
#include "core/report/souhrn.h"
#include "ui/workspace/eventbrowser.h"

#include <QFileInfo>

using namespace korvalin;

namespace {

using B = TButton;

// QImage's comparison also looks at the pixel format, so both sides are brought to one format and
// only the pixels decide.
QImage rgb(const QImage& img) { return img.convertToFormat(QImage::Format_RGB32); }

// The route tab with the route's browser and summary, as after drawing the route.
void showRoute(FileWindow& w) {
    w.c().PageControl1->setCurrentIndex(1);
    // addRoute() writes to the state alone, so the browser and the summary in Memo1 have to be
    // filled here before a test can compare them.
    w.form.browser().NASTAVUDALOSTI(w.route(), true);
    w.form.summary().VYPISSOUHRN();
}

// One segment, while addRoute() makes two by default, so the number of segments tells which route
// the window holds.
const QByteArray RouteFile = "S, 5, 5\r\nF, 290, 190\r\nU, 100, 60, les\r\n";

}  // namespace

TEST(LoadCommands, ASavedProjectLoadsBackIntoAFreshWindow) {
    FileWindow a;
    a.openMap();
    a.addRecords();
    a.addRoute();
    showRoute(a);
    // One answer, All, covers every part. Only the picture and the route ask for a path; the
    // criteria go to mapa.mpo beside the map, where window `b` finds them on opening the same
    // picture.
    a.save({B::All}, {a.path("obraz"), a.path("trasa")});
    ASSERT_TRUE(a.notifier.messages.empty());
    const QImage png(a.path("obraz.png"));
    EXPECT_EQ(rgb(png), rgb(a.view().picture()));
    EXPECT_NE(rgb(png), rgb(a.view().clean()));  // the map as shown, criteria and route drawn

    FileWindow b;
    b.open(a.path("mapa.png"));
    b.loadRoute(a.path("trasa.mpt"));
    EXPECT_TRUE(b.notifier.messages.empty());
    EXPECT_EQ(criteriaFileLines(b.state), criteriaFileLines(a.state));
    EXPECT_EQ(routeFileLines(b.state), routeFileLines(a.state));
    EXPECT_EQ(std::pair(b.state.MPROF->MERITKO, b.state.MPROF->DPI), std::pair(50000, 100));
    ASSERT_EQ(b.route().GETSIZE(), 2);
    // Sums are not taken on trust from the equal file lines: each segment's price and the total
    // have to come out the same after loading.
    for (int i = 1; i <= 2; ++i) EXPECT_EQ(b.route().GETUSEK(i).RPOCELT, a.route().GETUSEK(i).RPOCELT) << i;
    EXPECT_EQ(b.route().GETCELATRASACENA(), a.route().GETCELATRASACENA());
    EXPECT_EQ(SOUHRN(b.route(), *b.state.MPROF, "."), SOUHRN(a.route(), *a.state.MPROF, "."));
    EXPECT_FALSE(b.c().Memo1->toPlainText().isEmpty());
    EXPECT_EQ(b.c().Memo1->toPlainText(), a.c().Memo1->toPlainText());
    EXPECT_EQ(b.c().EMer->text(), QStringLiteral("50000"));
    // The field keeps the blank that follows the first comma in the file's line "S, 5, 5".
    EXPECT_EQ(b.c().EStartTrans->text(), QStringLiteral(" 5, 5"));
    EXPECT_EQ(b.c().ECilTrans->text(), QStringLiteral(" 290, 190"));
    EXPECT_EQ(b.c().PageControl1->currentIndex(), 1);
    // The loaded criteria and route have to be drawn again exactly as they were in the saved
    // picture, pixel by pixel.
    EXPECT_EQ(rgb(b.view().picture()), rgb(png));
}

TEST(LoadCommands, TheRouteFileNameTakesTheRouteExtension) {
    // A route file that is not there is told and the route stays; the extension's case
    // does not matter.
    struct Case { const char* chosen; int segments; bool missing = false; } cases[] = {
        {"plan.mpt", 1}, {"plan.bak", 1}, {"plan", 1}, {"PLAN.MPT", 1}, {"jiny.bak", 2, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.chosen);
        FileWindow w;
        w.openMap();
        w.addRoute();
        w.file("plan.mpt", RouteFile);
        // Where the file system tells case apart, PLAN.MPT is a second file and has to exist for
        // its case; elsewhere this writes the same bytes again.
        w.file("PLAN.MPT", RouteFile);
        // Starting from page 0 makes the switch to the route page visible: a successful load ends
        // on page 1, a missing file leaves the page alone.
        w.c().PageControl1->setCurrentIndex(0);
        w.dialogs.filters.clear();
        w.loadRoute(w.path(k.chosen));
        EXPECT_EQ(w.dialogs.filters, QStringList{"Mapovnik Trasa (*.mpt)"});
        EXPECT_EQ(w.route().GETSIZE(), k.segments);
        EXPECT_EQ(w.c().PageControl1->currentIndex(), k.missing ? 0 : 1);
        if (k.missing) {
            ASSERT_EQ(w.notifier.messages.size(), 1u);
            // The message has to name jiny.mpt, the file that was looked for, and not the chosen
            // jiny.bak.
            EXPECT_NE(w.notifier.messages[0].find(QFile::encodeName(w.path("jiny.mpt")).toStdString()),
                      std::string::npos);
        } else {
            EXPECT_TRUE(w.notifier.messages.empty());
        }
    }
}

// Cancel, or a route file that fails to read, leaves the current route exactly as it was:
// points, sums, usage marks and fields, and a later save writes it whole.
TEST(LoadCommands, ACancelledOrFailedRouteLoadKeepsTheRoute) {
    struct Case { const char* name; QByteArray file; size_t messages; } cases[] = {
        {"cancelled", {}, 0},
        {"bad line", "S, 5, 5\r\nF, 290, 190\r\nU, 100, 60, les\r\nU, 150, x, chyba\r\n", 1},
        {"not text", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), 1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        FileWindow w;
        w.openMap();
        w.addRecords();
        w.addRoute();
        showRoute(w);
        w.c().EStartTrans->setText(QStringLiteral(" 5, 5"));
        const auto lines = routeFileLines(w.state);
        const TCESTAREC total = w.route().GETCELATRASACENA();
        const int mark = w.state.MESTA.OBJ(1).USETRASA;
        // With a mark of 0 the later comparison could not tell a kept mark from a cleared one.
        ASSERT_NE(mark, 0);
        const QString memo = w.c().Memo1->toPlainText();
        // The address is kept too, so a failed load may not even put an equal route object in
        // place of the current one.
        const TTrasa* before = &w.route();

        // Answers the offer to save the current route, which comes before the dialog for the new
        // file.
        w.notifier.answers = {B::No};  // not saved first
        if (k.file.isEmpty()) {
            w.loadRoute(QString());
        } else {
            w.loadRoute(w.file("jina.mpt", k.file));
        }
        EXPECT_EQ(w.notifier.messages.size(), k.messages);
        EXPECT_EQ(&w.route(), before);
        EXPECT_EQ(routeFileLines(w.state), lines);
        EXPECT_EQ(w.route().GETCELATRASACENA(), total);
        EXPECT_EQ(w.state.MESTA.OBJ(1).USETRASA, mark);
        EXPECT_EQ(w.c().EStartTrans->text(), QStringLiteral(" 5, 5"));
        EXPECT_EQ(w.c().Memo1->toPlainText(), memo);
        EXPECT_EQ(w.state.DBCITY->GETSIZE(), 1);  // the criteria stay

        // In the two failing cases jina.mpt is the very file that could not be read. Saving over
        // it has to leave the complete old route there, with nothing of the broken content.
        w.save({B::All, B::Yes}, {w.path("obraz"), w.path("jina")});
        EXPECT_EQ(w.read("jina.mpt"), QByteArray::fromStdString(joinLines(lines)));
    }
}

// A route with segments, or typed ends alone, is offered for saving before another one
// replaces it.
TEST(LoadCommands, LoadingARouteOffersToSaveTheCurrentOne) {
    // Without segments the route still has a start and a target, and these alone are enough for
    // the question.
    struct Case { int segments; std::vector<std::string> questions; bool saved; } cases[] = {
        {2, {RouteText}, true}, {0, {RouteText}, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.segments);
        FileWindow w;
        w.openMap();
        w.addRoute(k.segments);
        const auto old = routeFileLines(w.state);
        w.file("plan.mpt", RouteFile);
        w.notifier.answers = {B::Yes};
        // Queued before loadRoute() adds plan.mpt, because the save dialog opens first and takes
        // the first path.
        if (k.saved) w.dialogs.paths.push_back(w.path("stara"));
        w.loadRoute(w.path("plan.mpt"));
        EXPECT_EQ(w.questionTexts(), k.questions);
        EXPECT_EQ(QFileInfo::exists(w.path("stara.mpt")), k.saved);
        if (k.saved) {
            EXPECT_EQ(w.read("stara.mpt"), QByteArray::fromStdString(joinLines(old)));
        }
        EXPECT_EQ(w.route().GETSIZE(), 1);  // then the chosen one is read
    }
}

// A conversion error names file, line number and line; what was read before stays and
// the command ends there.
TEST(LoadCommands, AConversionErrorKeepsWhatWasReadBefore) {
    FileWindow w;
    const QString map = w.picture(QStringLiteral("mapa.png"));
    // The third line has too few fields and the fourth is valid again. One terrain record
    // afterwards shows that reading stopped at the error and did not go on to the fourth line.
    w.file("mapa.mpo", "m, 25000\r\nT, 10, 10, 60, 50, 3, 0, svah\r\nT, 100, 120, 180, 200, 3\r\n"
                       "T, 200, 20, 250, 60, 5, 0, dalsi\r\n");
    w.open(map);
    ASSERT_EQ(w.notifier.messages.size(), 1u);
    std::string m = w.notifier.messages[0];
    EXPECT_NE(m.find(QFile::encodeName(w.path("mapa.mpo")).toStdString()), std::string::npos) << m;
    EXPECT_NE(m.find("řádek 3"), std::string::npos) << m;
    EXPECT_NE(m.find("T, 100, 120, 180, 200, 3"), std::string::npos) << m;
    EXPECT_EQ(w.state.DBTEREN->GETSIZE(), 1);
    EXPECT_EQ(w.c().EMer->text(), QStringLiteral("25000"));
    EXPECT_FALSE(w.c().PageControl1->isEnabled());  // the map-open command ended
    EXPECT_TRUE(w.c().miSave->isEnabled());  // saved under another name, see below
    EXPECT_TRUE(w.c().miLoTras->isEnabled());

    w.notifier.messages.clear();
    // The failed opening left the pages disabled. They are enabled by hand, and page 0 and a
    // marker text in Memo1 are set, so that any refresh by the failed route load would show.
    w.c().PageControl1->setEnabled(true);
    w.c().PageControl1->setCurrentIndex(0);
    w.c().Memo1->setPlainText(QStringLiteral("souhrn"));
    w.file("trasa.mpt", "S, 5, 5\r\nF, 290, 190\r\nU, 100, 60, les\r\nU, 150, x, chyba\r\nU, 290, 190,\r\n");
    w.loadRoute(w.path("trasa.mpt"));
    ASSERT_EQ(w.notifier.messages.size(), 1u);
    m = w.notifier.messages[0];
    EXPECT_NE(m.find(QFile::encodeName(w.path("trasa.mpt")).toStdString()), std::string::npos) << m;
    EXPECT_NE(m.find("řádek 4"), std::string::npos) << m;
    EXPECT_NE(m.find("U, 150, x, chyba"), std::string::npos) << m;
    EXPECT_EQ(w.route().GETSIZE(), 0);  // the previous route, nothing of the broken file
    EXPECT_EQ(w.route().GETSTARTPOINT(), UNSET_POINT);
    EXPECT_EQ(w.c().EStartTrans->text(), QString());
    EXPECT_EQ(w.c().PageControl1->currentIndex(), 0);  // no refresh
    EXPECT_EQ(w.c().Memo1->toPlainText(), QStringLiteral("souhrn"));
}

// Over an open project too: the new map opens empty, never the old one's records under its name.
TEST(LoadCommands, ACriteriaFileThatIsNotTextOpensTheNewMapEmpty) {
    FileWindow w;
    w.openMap();
    w.addRecords();
    const QString other = w.picture(QStringLiteral("jina.png"), 120, 80);
    // The length is given because the bytes contain zeros; without it the array would end after 8
    // of the 16.
    w.file("jina.mpo", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    w.notifier.answers = {B::Discard};
    w.open(other);
    ASSERT_EQ(w.notifier.messages.size(), 1u);
    EXPECT_NE(w.notifier.messages[0].find("jina.mpo"), std::string::npos) << w.notifier.messages[0];
    // 120 is the width of the new picture, so the map was replaced even though its criteria could
    // not be read.
    EXPECT_EQ(w.state.CENOVAMAPA->HROZMER, 120);
    EXPECT_EQ(w.state.DBCITY->GETSIZE(), 0);
}

TEST(LoadCommands, AFileThatIsNotTextIsRefusedByName) {
    const QByteArray png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    FileWindow w;
    const QString map = w.picture(QStringLiteral("mapa.png"));
    w.file("mapa.mpo", png);
    w.open(map);
    // Only obraz.mpt exists, so the message naming it proves that the extension was replaced
    // before reading.
    w.file("obraz.mpt", png);
    w.loadRoute(w.path("obraz.png"));  // the route command looks for obraz.mpt
    ASSERT_EQ(w.notifier.messages.size(), 2u);
    for (const auto& [m, name] : {std::pair(w.notifier.messages[0], "mapa.mpo"),
                                  std::pair(w.notifier.messages[1], "obraz.mpt")}) {
        EXPECT_NE(m.find(QFile::encodeName(w.path(name)).toStdString()), std::string::npos) << m;
        EXPECT_NE(m.find("není to textový soubor"), std::string::npos) << m;
    }
    EXPECT_EQ(w.state.DBCITY->GETSIZE(), 0);
    EXPECT_EQ(w.route().GETSIZE(), 0);
}

// Another map replaces the project: it is offered for saving before the open dialog.
TEST(LoadCommands, OpeningAnotherMapOffersToSaveTheProject) {
    // A count of -1 skips addRoute() altogether, leaving just the scale and DPI typed by
    // openMap(); even then All writes a route file.
    struct Case { const char* name; bool records; int segments; bool asked; } cases[] = {
        {"records", true, 0, true},
        {"a segment", false, 1, true},
        {"start and target only", false, 0, true},
        {"calibration typed only", false, -1, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        FileWindow w;
        w.openMap();
        if (k.records) w.addRecords();
        if (k.segments >= 0) w.addRoute(k.segments);
        const QString other = w.picture(QStringLiteral("jina.png"), 120, 80);
        w.dialogs.filters.clear();
        w.notifier.answers = {B::All};
        w.dialogs.paths = {other};
        // The order follows the dialogs: picture, route, then the map to open. The criteria need
        // no path, as they are saved to mapa.mpo.
        if (k.asked) w.dialogs.paths = {w.path("obraz"), w.path("trasa"), other};
        w.c().miLoMap->trigger();

        if (k.asked) {
            EXPECT_EQ(w.questionTexts(), std::vector<std::string>{SaveAllText});
            EXPECT_EQ(w.dialogs.filters, (QStringList{TFileCommands::pictureFilter(), TFileCommands::routeFilter(),
                                                      TMapWorkspace::pictureFilter()}));
            EXPECT_TRUE(QFileInfo::exists(w.path("mapa.mpo")));
            EXPECT_TRUE(QFileInfo::exists(w.path("trasa.mpt")));
        } else {
            EXPECT_TRUE(w.notifier.questions.empty());
            EXPECT_EQ(w.dialogs.filters, QStringList{TMapWorkspace::pictureFilter()});
        }
        EXPECT_EQ(w.form.workspace().picturePath(), other);
        EXPECT_EQ(w.state.CENOVAMAPA->HROZMER, 120);
    }
}

// A criteria file that failed to read is never written over, but everything drawn after
// it can be saved: the criteria under another name, the picture and route as usual.
TEST(LoadCommands, ABrokenCriteriaFileIsKeptAndTheProjectSavedElsewhere) {
    FileWindow w;
    const QString map = w.picture(QStringLiteral("mapa.png"));
    const QByteArray broken = "m, 50000\r\nd, 100\r\nT, 10, 10, 60, 50, 3, 0, svah\r\nT, 1, x\r\n";
    w.file("mapa.mpo", broken);
    w.open(map);
    ASSERT_EQ(w.notifier.messages.size(), 1u);
    w.notifier.messages.clear();
    w.state.DBENVIRO->SETRECORD({200, 20}, {250, 60}, 5, 0, "mokrad");
    w.addRoute();
    // Closing the window offers all of it.
    w.notifier.answers = {B::No};
    // The form object lives on after close(), so the save command below still works with the same
    // project.
    w.form.close();
    EXPECT_EQ(w.questionTexts(), std::vector<std::string>{SaveAllText});
    w.notifier.questions.clear();

    // The broken file's own name is refused, whatever extension was typed.
    w.save({B::All}, {w.path("mapa.txt"), w.path("nova"), w.path("obraz"), w.path("trasa")});
    EXPECT_EQ(w.dialogs.filters.mid(w.dialogs.filters.size() - 4),
              (QStringList{TFileCommands::criteriaFilter(), TFileCommands::criteriaFilter(),
                           TFileCommands::pictureFilter(), TFileCommands::routeFilter()}));
    ASSERT_EQ(w.notifier.messages.size(), 1u);
    EXPECT_NE(w.notifier.messages[0].find("jiné jméno"), std::string::npos);
    EXPECT_EQ(w.read("mapa.mpo"), broken);
    EXPECT_EQ(w.read("nova.mpo"), QByteArray::fromStdString(joinLines(criteriaFileLines(w.state))));
    // One terrain record was read before the broken line and one environment record was added
    // afterwards; both have to survive.
    EXPECT_EQ(w.state.DBTEREN->GETSIZE() + w.state.DBENVIRO->GETSIZE(), 2);
    EXPECT_TRUE(QFileInfo::exists(w.path("obraz.png")));
    EXPECT_EQ(w.read("trasa.mpt"), QByteArray::fromStdString(joinLines(routeFileLines(w.state))));

}

// Records refused when the file was read would silently vanish from it on the next save.
TEST(LoadCommands, SavingOverAFileWithRefusedRecordsAsksFirst) {
    for (const B answer : {B::No, B::Yes}) {
        FileWindow w;
        const QString map = w.picture(QStringLiteral("mapa.png"));
        // Of four records, one reaches to x = 900 on a picture 300 wide and one repeats the line
        // before it. Two are refused, which gives the two messages and the count in the question.
        const QByteArray file = "m, 50000\r\nd, 100\r\nT, 10, 10, 60, 50, 3, 0, svah\r\n"
                                "T, 10, 10, 900, 50, 3, 0, mimo\r\ne, 0, 0, 50, 50, 0,\r\ne, 0, 0, 50, 50, 0,\r\n";
        w.file("mapa.mpo", file);
        w.open(map);
        EXPECT_EQ(w.notifier.messages.size(), 2u);
        // NoToAll turns down saving everything at once, so the parts are asked one by one: Yes for
        // the criteria, `answer` for the warning about left out records, No for the picture. The
        // warning is therefore question 2, counted from 0.
        w.save({B::NoToAll, B::Yes, answer, B::No});
        ASSERT_GE(w.notifier.questions.size(), 3u);
        EXPECT_NE(w.notifier.questions[2].text.find("vynecháno záznamů: 2"), std::string::npos)
            << w.notifier.questions[2].text;
        if (answer == B::No) {
            EXPECT_EQ(w.read("mapa.mpo"), file);
        } else {
            EXPECT_EQ(w.read("mapa.mpo"), QByteArray::fromStdString(joinLines(criteriaFileLines(w.state))));
            // What the file holds now is what was saved: the next save does not ask again.
            w.notifier.questions.clear();
            w.save({B::NoToAll, B::Yes, B::No});
            EXPECT_EQ(w.questionTexts(), (std::vector<std::string>{SaveAllText, CriteriaText, PictureText}));
        }
    }
}
