/*
 * Drives real message boxes and checks their title, text, buttons and the answer they give back. A
 * box blocks its caller until it is closed, so each test queues a zero timer first; it fires
 * inside the box's own event loop, where it reads the box and ends it. Queuing it after the call
 * would leave the test waiting.
 */
#include "ui/widgets/qtnotifier.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace korvalin;

namespace {

struct Seen {
    QString title;
    QString text;
    QStringList buttons;
};

// Once the box is up, notes what it shows and presses the button captioned `press`
// (none: closes the box with Escape).
void answer(Seen& seen, const QString& press) {
    // The timer runs after answer() has returned, so `press` is copied, while `seen` is held by
    // reference and must live until the box has closed.
    QTimer::singleShot(0, [&seen, press] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen.title = box->windowTitle();
        seen.text = box->text();
        QAbstractButton* target = nullptr;
        for (QAbstractButton* b : box->buttons()) {
            seen.buttons << b->text();
            // The button is only remembered here and clicked after the loop, so the captions of
            // all buttons are noted first. A `press` that matches no caption ends in reject().
            if (b->text() == press) target = b;
        }
        if (target) target->click();
        else box->reject();
    });
}

}  // namespace

TEST(QtNotifier, MessageHasOneOkButtonUnderTheAppCaption) {
    TQtNotifier n;
    Seen seen;
    answer(seen, QStringLiteral("OK"));
    n.message("Není zvoleno ohodnocení ");
    EXPECT_EQ(seen.title, QStringLiteral("Korvalin"));
    EXPECT_EQ(seen.text, QStringLiteral("Není zvoleno ohodnocení "));
    EXPECT_EQ(seen.buttons, QStringList{QStringLiteral("OK")});
}

TEST(QtNotifier, QuestionAnswersTheButtonPressed) {
    using B = TButton;
    // An empty caption gives the application's name as the title. The captions in `press` are
    // written out because they pin the wording: "Vybrat části…" must come back as NoToAll. The
    // last case presses nothing, and a box left by reject() answers None.
    struct Case { const char* caption; std::vector<B> buttons; const char* press; B want; const char* title; } cases[] = {
        {"Chyba parametrů", {B::Yes, B::No}, "Ano", B::Yes, "Chyba parametrů"},
        {"", {B::Yes, B::No}, "Ne", B::No, "Korvalin"},
        {"", {B::All, B::NoToAll, B::Discard, B::Cancel}, "Uložit vše", B::All, "Korvalin"},
        {"", {B::All, B::NoToAll, B::Discard, B::Cancel}, "Vybrat části…", B::NoToAll, "Korvalin"},
        {"", {B::All, B::NoToAll, B::Discard, B::Cancel}, "Neukládat", B::Discard, "Korvalin"},
        {"", {B::All, B::NoToAll, B::Discard, B::Cancel}, "Zrušit", B::Cancel, "Korvalin"},
        {"", {B::Yes, B::No}, "", B::None, "Korvalin"},
    };
    for (const auto& k : cases) {
        TQtNotifier n;
        Seen seen;
        answer(seen, QString::fromUtf8(k.press));
        EXPECT_EQ(n.question(k.caption, "Otázka?", k.buttons), k.want) << k.press;
        EXPECT_EQ(seen.title, QString::fromUtf8(k.title));
        QStringList captions;
        for (B b : k.buttons) captions << TQtNotifier::buttonText(b);
        // The box arranges its buttons by role and platform, not in the order asked for, so both
        // lists are sorted before they are compared.
        captions.sort();
        seen.buttons.sort();
        EXPECT_EQ(seen.buttons, captions) << k.press;
    }
}

// Esc and the title bar's close button are "Zrušit" where the box has it; a Yes/No box
// takes them for "Ne".
TEST(QtNotifier, EscapeAndCloseGoBack) {
    using B = TButton;
    struct Case { std::vector<B> buttons; bool escape; B want; } cases[] = {
        {{B::All, B::NoToAll, B::Discard, B::Cancel}, true, B::Cancel},
        {{B::All, B::NoToAll, B::Discard, B::Cancel}, false, B::Cancel},
        {{B::Yes, B::No, B::Cancel}, true, B::Cancel},
        {{B::Yes, B::No}, true, B::No},
    };
    for (const auto& k : cases) {
        TQtNotifier n;
        // A real key press or close request goes through the box's own handling and picks a
        // button, so Yes/No answers No here and not None as after reject() in answer().
        QTimer::singleShot(0, [escape = k.escape] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            if (escape) QTest::keyClick(box, Qt::Key_Escape);
            else box->close();
        });
        EXPECT_EQ(n.question("", "Otázka?", k.buttons), k.want) << k.escape;
    }
}
