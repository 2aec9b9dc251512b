/*
 * Builds the small About dialog from a title, a read-only memo and a close button, all at fixed
 * positions. The constructor creates the widgets and then fills the memo with the standard lines;
 * setNotice may later replace that text with the same lines plus a notice. The button and the loss
 * of window activation both end in close().
 */
#include "ui/window/form2.h"

#include "ui/window/form1.h"

#include <QEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace korvalin {

TForm2::TForm2(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form2"));
    setFixedSize(ClientWidth, ClientHeight);
    setModal(false);
    setFont(windowFont());

    Label1 = new QLabel(QStringLiteral("Korvalin"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont title;
    // The family is looked up first so that a system without it gets the generic serif by choice;
    // the style hint steers any further substitution the same way.
    title.setFamily(QFontDatabase::hasFamily(QStringLiteral("Times New Roman"))
                        ? QStringLiteral("Times New Roman")
                        : QStringLiteral("serif"));
    title.setStyleHint(QFont::Serif);
    title.setPixelSize(28);
    title.setBold(true);
    Label1->setFont(title);
    QPalette pal = Label1->palette();
    pal.setColor(QPalette::WindowText, QColor(0, 0, 128));
    Label1->setPalette(pal);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setGeometry(0, 8, ClientWidth, 40);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFont(windowFont());
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setGeometry(8, 56, ClientWidth - 16, 200);

    Button1 = new QPushButton(QStringLiteral("Zavřít"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    // Centred by whole-number division: (327 - 90) / 2 is 118. The button ends at 266 + 26 = 292,
    // inside the height of 303.
    Button1->setGeometry((ClientWidth - 90) / 2, 266, 90, 26);
    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);

    // Comes last because it writes into Memo1, which must exist by then.
    FormCreate();
}

// The leading blanks place each line by hand, which holds only because the memo does not wrap.
QStringList TForm2::memoLines() {
    return {
        QString(),
        QStringLiteral("      Aplikace simuluje multikriteriální rozhodovací"),
        QStringLiteral("           proces výběru trasy nové komunikace."),
        QString(),
        QStringLiteral("   Na mapě vyznačíte města, řeky, překážky a zóny,"),
        QStringLiteral("   navrhnete trasu po úsecích a program spočítá"),
        QStringLiteral("   náklady každého úseku i celé trasy."),
        QString(),
        QStringLiteral("   -----------------------------------------------------------"),
        QStringLiteral("   Výuková aplikace dopravní geografie"),
        QStringLiteral("   Projekt: kritéria (.mpo), trasa (.mpt), mapa (.png)"),
        QStringLiteral("   Verze 1.07"),
        QString(),
    };
}

void TForm2::FormCreate() {
    setWindowTitle(QStringLiteral("O programu Korvalin"));
    Memo1->setPlainText(memoLines().join(QLatin1Char('\n')));
}

// Starts from the standard lines each time, so a new notice replaces the former one and an empty
// text restores the plain memo.
void TForm2::setNotice(const QString& text) {
    QStringList lines = memoLines();
    // The memo does not wrap: the notice is broken at blanks to the memo's width.
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The 1 is the blank between words: 49 characters and a word of 2 make 52 and still fit,
        // 50 make 53 and break. A word longer than 52 is not cut but gets a line of its own.
        if (!line.isEmpty() && line.size() + 1 + word.size() > 52) {
            lines << QStringLiteral("   ") + line;
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    // The loop stores a line only when the next word overflows it, so the last one is still
    // pending here.
    if (!line.isEmpty()) lines << QStringLiteral("   ") + line;
    Memo1->setPlainText(lines.join(QLatin1Char('\n')));
}

void TForm2::Button1Click() { close(); }

void TForm2::FormDeactivate() { close(); }

bool TForm2::event(QEvent* e) {
    // The visibility test keeps a deactivation that arrives once the dialog is hidden from closing
    // it again.
    if (e->type() == QEvent::WindowDeactivate && isVisible()) FormDeactivate();
    return QDialog::event(e);
}

}  // namespace korvalin
