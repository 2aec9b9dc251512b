/*
 * Checks the about dialog alone and then inside the whole shell. The first test reads the size,
 * texts and fonts of a bare dialog; the second shows the main window, whose first exposure brings
 * the dialog up and turns ACTIV from true to false. From there the steps depend on their order,
 * because each visibility check starts from the state the step before it left.
 */
#include "../shell.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

using namespace korvalin;

TEST(AboutDialog, ShowsTitleAndTextLines) {
    TForm2 about;
    EXPECT_EQ(about.size(), QSize(327, 303));
    EXPECT_EQ(about.windowTitle(), QStringLiteral("O programu Korvalin"));
    EXPECT_EQ(about.Label1->text(), QStringLiteral("Korvalin"));
    EXPECT_TRUE(about.Label1->font().bold());
    EXPECT_EQ(about.Label1->font().pixelSize(), 28);
    EXPECT_EQ(about.Label1->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    EXPECT_TRUE(about.Label1->alignment() & Qt::AlignHCenter);
    EXPECT_EQ(about.Button1->text(), QStringLiteral("Zavřít"));
    EXPECT_TRUE(about.Memo1->isReadOnly());
    EXPECT_FALSE(about.isModal());

    QTextDocument* doc = about.Memo1->document();
    ASSERT_EQ(doc->blockCount(), 13);
    auto line = [&](int n) { return doc->findBlockByNumber(n - 1).text(); };
    EXPECT_EQ(line(2), QStringLiteral("      Aplikace simuluje multikriteriální rozhodovací"));
    EXPECT_EQ(line(3), QStringLiteral("           proces výběru trasy nové komunikace."));
    EXPECT_EQ(line(9), QStringLiteral("   ") + QString(59, QLatin1Char('-')));
    for (int n : {1, 4, 8, 13}) EXPECT_TRUE(line(n).isEmpty()) << n;
    for (int n : {5, 6, 7, 10, 11, 12}) EXPECT_FALSE(line(n).trimmed().isEmpty()) << n;
}

TEST(AboutDialog, GreetsOnceThenComesBackByTheMenu) {
    TShell s;
    EXPECT_TRUE(s.form.ACTIV);
    EXPECT_FALSE(s.about.isVisible());
    s.form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&s.form));
    EXPECT_TRUE(s.about.isVisible());
    EXPECT_FALSE(s.form.ACTIV);

    // Losing focus closes it; later paints of the window do not bring it back.
    QEvent deactivate(QEvent::WindowDeactivate);
    // sendEvent() delivers at once and does not take ownership, so the result can be read on the
    // next line and the same event serves again below.
    QApplication::sendEvent(&s.about, &deactivate);
    EXPECT_FALSE(s.about.isVisible());
    s.form.repaint();
    QApplication::processEvents();
    EXPECT_FALSE(s.about.isVisible());

    s.c().About->trigger();
    EXPECT_TRUE(s.about.isVisible());
    QTest::mouseClick(s.about.Button1, Qt::LeftButton);
    EXPECT_FALSE(s.about.isVisible());

    s.c().About->trigger();
    EXPECT_TRUE(s.about.isVisible());
    QApplication::sendEvent(&s.about, &deactivate);
    EXPECT_FALSE(s.about.isVisible());
}
