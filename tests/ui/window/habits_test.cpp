// What a desktop program keeps and answers: shortcuts, the maps opened lately, the
// window's place, the dialogs' folder, Qt's own Czech texts.
#include "../commands/filewindow.h"

#include "ui/widgets/dialogs.h"
#include "ui/window/application.h"
#include "ui/window/recentmaps.h"
#include "ui/desk/guide.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QTranslator>

#include <gtest/gtest.h>

using namespace korvalin;

namespace {

// Each test starts from settings of its own.
struct Habits : ::testing::Test {
    // A plain QSettings object reaches the one store shared by the whole test program. Clearing it
    // before a test drops what others left there, and clearing it afterwards keeps this test's
    // maps and folders from the next.
    void SetUp() override { QSettings().clear(); }
    void TearDown() override { QSettings().clear(); }
};

// Reads the entries in menu order with their "&1 " prefixes, so one comparison covers order,
// numbering and names.
QStringList recentTexts(TForm1& form) {
    QStringList texts;
    for (QAction* a : form.recentMaps().menu()->actions()) texts << a->text();
    return texts;
}

}  // namespace

TEST_F(Habits, ShortcutsTriggerTheirCommands) {
    FileWindow w;
    w.openMap();
    w.addRecords();
    w.form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.form));
    // Shortcuts of a window fire only while it is the active one, so the greeting has to go before
    // the form is activated and the keys are sent.
    w.about.close();  // the greeting of the first paint
    w.form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.form));
    w.dialogs.filters.clear();

    QTest::keyClick(&w.form, Qt::Key_O, Qt::ControlModifier);
    // The open command offers to save first, then asks for the picture.
    EXPECT_EQ(w.questionTexts(), std::vector<std::string>{SaveAllText});
    EXPECT_EQ(w.dialogs.filters, QStringList{TMapWorkspace::pictureFilter()});

    // Questions pile up from one command to the next. Without this the list below would hold the
    // save question twice, once from Ctrl+O and once from Ctrl+S.
    w.notifier.questions.clear();
    QTest::keyClick(&w.form, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(w.questionTexts(), std::vector<std::string>{SaveAllText});

    QTest::keyClick(&w.form, Qt::Key_F1);  // the user guide at its first page
    EXPECT_TRUE(w.form.guide().isVisible());
    EXPECT_EQ(w.form.guide().currentPage(), QStringLiteral("01-obsah.html"));
    EXPECT_FALSE(w.about.isVisible());
    w.form.guide().close();
    // The guide was a visible window of its own; the form must be active again or Ctrl+Q would not
    // reach its command.
    w.form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.form));

    w.notifier.questions.clear();
    QTest::keyClick(&w.form, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(w.questionTexts(), std::vector<std::string>{SaveAllText});  // as closing does
    EXPECT_FALSE(w.form.isVisible());
}

TEST_F(Habits, RecentMapsNewestFirstWithoutRepeats) {
    FileWindow w;
    const QString a = w.picture(QStringLiteral("a.png"));
    const QString b = w.picture(QStringLiteral("b.png"));
    EXPECT_FALSE(w.form.recentMaps().menu()->isEnabled());
    w.open(a);
    w.open(b);
    // Opening a known map moves it to the front instead of adding it again: the list goes from a,
    // to b a, to a b.
    w.open(a);
    EXPECT_EQ(w.form.recentMaps().paths(), (QStringList{a, b}));
    EXPECT_EQ(recentTexts(w.form), (QStringList{"&1 a.png", "&2 b.png"}));
    EXPECT_TRUE(w.form.recentMaps().menu()->isEnabled());

    // Kept for the next run: a new window shows them and opens one.
    FileWindow next;
    EXPECT_EQ(next.form.recentMaps().paths(), (QStringList{a, b}));
    // Index 1 is the older map, b. Pending events are run before the checks, so an opening put off
    // until the menu action has returned is finished by then.
    next.form.recentMaps().menu()->actions().at(1)->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(next.form.workspace().picturePath(), b);
    EXPECT_EQ(next.form.recentMaps().paths(), (QStringList{b, a}));

    // Two maps are already listed and Capacity + 2 new names follow, four more than fit. The size
    // must stop exactly at Capacity.
    for (int i = 0; i < TRecentMaps::Capacity + 2; ++i)
        next.form.recentMaps().add(w.picture(QStringLiteral("m%1.png").arg(i)));
    EXPECT_EQ(next.form.recentMaps().paths().size(), TRecentMaps::Capacity);
}

TEST_F(Habits, MissingRecentMapIsDroppedWithAMessage) {
    FileWindow w;
    const QString a = w.picture(QStringLiteral("a.png"));
    const QString gone = w.picture(QStringLiteral("zmizela.png"));
    // The entries are added without opening anything, so the picture path is still empty at the
    // end unless the menu action wrongly opens a map.
    w.form.recentMaps().add(a);
    w.form.recentMaps().add(gone);
    QFile::remove(gone);
    // The removed file was added last and is therefore the first entry. Choosing it has to tell
    // the user once and drop that entry alone, leaving a in the list.
    w.form.recentMaps().menu()->actions().at(0)->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(w.notifier.messages.size(), 1u);
    EXPECT_NE(w.notifier.messages[0].find("již neexistuje"), std::string::npos);
    EXPECT_EQ(w.form.recentMaps().paths(), QStringList{a});
    EXPECT_TRUE(w.form.workspace().picturePath().isEmpty());
}

TEST_F(Habits, WindowPlaceAndDialogFolderOutliveTheRun) {
    {
        // The inner block destroys this window before the second is built, so the size found there
        // can have come only through the settings.
        TShell first;
        first.form.setGeometry(40, 50, 900, 600);
        saveWindowGeometry(first.form);
    }
    TShell second;
    restoreWindowGeometry(second.form);
    EXPECT_EQ(second.form.size(), QSize(900, 600));

    // Nothing saved: a first start fits the window to a screen smaller than it.
    QSettings().remove(QStringLiteral("okno/geometrie"));
    TShell third;
    const QRect room = third.form.screen()->availableGeometry();
    // On a larger screen the window would fit without any help and the check below would prove
    // nothing, so the test stops here instead.
    ASSERT_TRUE(third.form.width() > room.width() || third.form.height() > room.height())
        << "the test screen is expected smaller than the window";
    restoreWindowGeometry(third.form);
    EXPECT_TRUE(room.contains(third.form.geometry())) << room.width() << " x " << room.height();

    EXPECT_TRUE(TQtFileDialogs::lastFolder().isEmpty());
    // Only the folder part is kept, so okres.png itself does not appear in the answer below.
    TQtFileDialogs::remember(QStringLiteral("/data/mapy/okres.png"));
    TQtFileDialogs::remember(QString());  // cancelled: the folder stays
    EXPECT_EQ(TQtFileDialogs::lastFolder(), QStringLiteral("/data/mapy"));
}

TEST_F(Habits, QtTextsAreCzechUnderACzechLocale) {
    // The translator returned is the caller's to remove and delete, as is done further down. A
    // null pointer means that no translation was found.
    QTranslator* czech = installQtTranslations(*qApp, QLocale(QLocale::Czech, QLocale::Czechia));
    ASSERT_NE(czech, nullptr) << "qt6-translations-l10n is not installed";
    QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::Yes);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Zrušit"));
    QFile missing(QStringLiteral("/nonexistent/korvalin/mapa.mpo"));
    EXPECT_FALSE(missing.open(QIODevice::ReadOnly));
    // Checks that the English wording is gone rather than naming the Czech one, so a reworded
    // translation does not break the test.
    EXPECT_FALSE(missing.errorString().contains(QStringLiteral("No such file"))) << missing.errorString().toStdString();
    // Has to come before the Esperanto part: while the translator is installed, the last button
    // would still read "Zrušit" instead of "Cancel".
    QCoreApplication::removeTranslator(czech);
    delete czech;

    // No translations for the language: Qt's own texts, and nothing installed.
    EXPECT_EQ(installQtTranslations(*qApp, QLocale(QLocale::Esperanto)), nullptr);
    QDialogButtonBox english(QDialogButtonBox::Cancel);
    EXPECT_EQ(english.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));
}
