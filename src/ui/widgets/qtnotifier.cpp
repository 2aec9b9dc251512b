/*
 * Turns the model's messages and questions into modal message boxes with Czech button texts.
 * question() notes which button stands for which TButton, exec() blocks until the box closes, and
 * the clicked button is then looked up to give the answer.
 */
#include "ui/widgets/qtnotifier.h"

#include <QMessageBox>
#include <QPushButton>

#include <utility>

namespace korvalin {

namespace {
const QString AppCaption = QStringLiteral("Korvalin");

// The role decides where the platform places a button and which one Esc may stand for. No and
// Cancel both reject, so a box with Yes and No answers No on Esc, No being its single reject
// button.
QMessageBox::ButtonRole roleOf(TButton b) {
    switch (b) {
    case TButton::Yes:
    case TButton::All:
    case TButton::Ok:
        return QMessageBox::AcceptRole;
    case TButton::NoToAll:
        return QMessageBox::ActionRole;
    case TButton::Discard:
        return QMessageBox::DestructiveRole;
    case TButton::No:
    case TButton::Cancel:
        return QMessageBox::RejectRole;
    case TButton::None:
        break;
    }
    return QMessageBox::ActionRole;
}
}  // namespace

QString TQtNotifier::buttonText(TButton b) {
    switch (b) {
    case TButton::Ok: return QStringLiteral("OK");
    case TButton::Yes: return QStringLiteral("Ano");
    case TButton::No: return QStringLiteral("Ne");
    case TButton::All: return QStringLiteral("Uložit vše");
    case TButton::NoToAll: return QStringLiteral("Vybrat části…");
    case TButton::Discard: return QStringLiteral("Neukládat");
    case TButton::Cancel: return QStringLiteral("Zrušit");
    case TButton::None: break;
    }
    return {};
}

void TQtNotifier::message(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, AppCaption, QString::fromStdString(text),
                    QMessageBox::NoButton, parent_);
    box.addButton(buttonText(TButton::Ok), QMessageBox::AcceptRole);
    box.exec();
}

TButton TQtNotifier::question(const std::string& caption, const std::string& text,
                              const std::vector<TButton>& buttons) {
    QMessageBox box(QMessageBox::Question,
                    caption.empty() ? AppCaption : QString::fromStdString(caption),
                    QString::fromStdString(text), QMessageBox::NoButton, parent_);
    // Buttons with their own texts have no standard code for exec() to return, so the answer is
    // found by pointer. The box owns the buttons; the pairs are of use while it lives.
    std::vector<std::pair<QAbstractButton*, TButton>> map;
    for (TButton b : buttons) {
        // None is an answer, not a button: it has no text to show.
        if (b == TButton::None) continue;
        map.emplace_back(box.addButton(buttonText(b), roleOf(b)), b);
        // Esc and the title bar's close button go back: without an escape button of its
        // own, a box with two reject buttons would ignore both.
        if (b == TButton::Cancel) box.setEscapeButton(map.back().first);
    }
    box.exec();
    for (const auto& [button, kind] : map)
        if (box.clickedButton() == button) return kind;
    return TButton::None;  // closed without a choice
}

}  // namespace korvalin
