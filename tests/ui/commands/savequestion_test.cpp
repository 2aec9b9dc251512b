// The save questions asked before the project is left (closing, another map, another
// route): each has a way back that changes nothing, and each is asked only when
// something is unsaved.
#include "filewindow.h"

#include "core/files/kriteria.h"
#include "core/files/textsoubor.h"
#include "core/files/trasasoubor.h"
#include "ui/route/routeeditor.h"

#include <QTest>

#include <memory>

using namespace korvalin;

namespace {

using B = TButton;

QByteArray projectOf(const TState& s) {
    return QByteArray::fromStdString(joinLines(criteriaFileLines(s)) + "--\n" + joinLines(routeFileLines(s)));
}

// mapa.png with a criterion and a route of two segments, none of it saved.
void unsavedLesson(FileWindow& w) {
    w.openMap();
    w.state.DBTEREN->SETRECORD({10, 10}, {60, 50}, 3, 0, "svah");
    w.form.routeEditor().setStartText(QStringLiteral("5, 5"));
    w.form.routeEditor().setTargetText(QStringLiteral("290, 190"));
    w.route().SETCESTA({100, 60}, "les");
    w.route().SETCESTA({290, 190}, "cil");
}

}  // namespace

// A map, a start point, "Ukončit aplikaci" (Ctrl+Q), then "Neukládat": the window ends whole (run under
// AddressSanitizer in scripts/test, where the end of the window once read freed memory).
TEST(SaveQuestions, ALessonClosedWithoutSavingEndsCleanly) {
    auto w = std::make_unique<FileWindow>();
    w->openMap();
    w->form.routeEditor().setStartText(QStringLiteral("5, 5"));
    ASSERT_TRUE(w->session.canUndo());
    w->form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w->form));
    w->notifier.answers = {B::Discard};
    w->c().miExit->trigger();
    EXPECT_FALSE(w->form.isVisible());
    EXPECT_TRUE(w->written().isEmpty());
    w.reset();
}

// "Zrušit", Esc or the box closed, at the first question or at a part's question, returns
// to the project as it was: the window open, the map and the route kept, nothing written.
TEST(SaveQuestions, EveryQuestionHasAWayBackThatChangesNothing) {
    enum class Leave { Close, OpenMap, LoadRoute };
    struct Case {
        const char* what;
        Leave leave;
        std::vector<B> answers;
    } cases[] = {
        {"closing, Zrušit", Leave::Close, {B::Cancel}},
        {"closing, box closed", Leave::Close, {B::None}},
        {"closing, parts, Zrušit at the criteria", Leave::Close, {B::NoToAll, B::Cancel}},
        {"closing, parts, Zrušit at the picture", Leave::Close, {B::NoToAll, B::No, B::Cancel}},
        {"another map, Zrušit", Leave::OpenMap, {B::Cancel}},
        {"another map, parts, box closed at the route", Leave::OpenMap, {B::NoToAll, B::No, B::No, B::None}},
        {"another route, Zrušit", Leave::LoadRoute, {B::Cancel}},
        {"another route, box closed", Leave::LoadRoute, {B::None}},
    };
    for (const Case& k : cases) {
        FileWindow w;
        unsavedLesson(w);
        const QString other = w.picture(QStringLiteral("jina.png"), 120, 80);
        w.file(QStringLiteral("jina.mpt"), "S, 1, 1\r\nF, 100, 70\r\n");
        w.form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.form));
        const QByteArray before = projectOf(w.state);
        const QStringList files = w.written();
        const int steps = w.session.historySize();
        w.notifier.answers.assign(k.answers.begin(), k.answers.end());
        switch (k.leave) {
        case Leave::Close: w.form.close(); break;
        case Leave::OpenMap: w.open(other); break;
        case Leave::LoadRoute: w.loadRoute(w.path(QStringLiteral("jina.mpt"))); break;
        }
        EXPECT_TRUE(w.notifier.answers.empty()) << k.what;  // every answer was asked for
        EXPECT_TRUE(w.form.isVisible()) << k.what;
        EXPECT_EQ(w.form.workspace().picturePath(), w.path(QStringLiteral("mapa.png"))) << k.what;
        EXPECT_EQ(projectOf(w.state), before) << k.what;
        EXPECT_EQ(w.session.historySize(), steps) << k.what;
        EXPECT_EQ(w.written(), files) << k.what;
        EXPECT_EQ(w.form.windowTitle(), QStringLiteral("  Korvalin – mapa.png *")) << k.what;
        w.dialogs.paths.clear();
        w.notifier.answers = {B::Discard};
        w.form.close();  // "Neukládat": ends without saving
        EXPECT_FALSE(w.form.isVisible()) << k.what;
        EXPECT_EQ(w.written(), files) << k.what;
    }
}

// The close question offers its four ways, "Zrušit" last, and "Neukládat" closes.
TEST(SaveQuestions, ClosingAsksWithButtonsThatSayWhatTheyDo) {
    FileWindow w;
    unsavedLesson(w);
    w.notifier.answers = {B::Discard};
    EXPECT_TRUE(w.form.FormClose());
    ASSERT_EQ(w.notifier.questions.size(), 1u);
    EXPECT_EQ(w.notifier.questions[0].text, SaveAllText);
    EXPECT_EQ(w.notifier.questions[0].buttons, (std::vector<B>{B::All, B::NoToAll, B::Discard, B::Cancel}));
    EXPECT_TRUE(w.written().isEmpty());
}

// Opening a project is not an edit; a route just saved or read is not asked about again;
// a refused start or target text is no edit either.
TEST(SaveQuestions, AskedOnlyWhenSomethingIsUnsaved) {
    FileWindow w;
    w.openMap();
    w.state.DBTEREN->SETRECORD({10, 10}, {60, 50}, 3, 0, "svah");
    w.addRoute();
    w.save({B::All}, {w.path("obraz"), w.path("trasa")});
    ASSERT_EQ(w.written(), (QStringList{"mapa.mpo", "obraz.png", "trasa.mpt"}));

    FileWindow opened;
    ASSERT_TRUE(opened.form.openGiven({w.path("mapa.png"), w.path("trasa.mpt")}));
    EXPECT_EQ(opened.route().GETSIZE(), 2);
    EXPECT_EQ(opened.form.windowTitle(), QStringLiteral("  Korvalin – mapa.png"));
    EXPECT_TRUE(opened.form.FormClose());
    EXPECT_TRUE(opened.notifier.questions.empty());

    // The route as saved: "Nahrát trasu" asks nothing; after an edit it asks.
    w.notifier.questions.clear();
    w.loadRoute(w.path("trasa.mpt"));
    EXPECT_TRUE(w.notifier.questions.empty());
    w.session.addSegment({200, 150}, "navic");
    w.notifier.answers = {B::No};
    w.loadRoute(w.path("trasa.mpt"));
    EXPECT_EQ(w.questionTexts(), std::vector<std::string>{RouteText});
    EXPECT_EQ(w.route().GETSIZE(), 2);
    EXPECT_EQ(w.form.windowTitle(), QStringLiteral("  Korvalin – mapa.png"));

    // Refused texts: reported, yet the route, the history and the title stay.
    const QByteArray before = projectOf(w.state);
    const int steps = w.session.historySize();
    for (const char* text : {"abc", "5000, 5000", "-7, 3"}) {
        w.notifier.messages.clear();
        w.form.routeEditor().setStartText(QString::fromUtf8(text));
        w.form.routeEditor().setTargetText(QString::fromUtf8(text));
        EXPECT_EQ(w.notifier.messages.size(), 2u) << text;
        EXPECT_EQ(projectOf(w.state), before) << text;
        EXPECT_EQ(w.session.historySize(), steps) << text;
        EXPECT_EQ(w.form.windowTitle(), QStringLiteral("  Korvalin – mapa.png")) << text;
    }
}
