// The About dialog: non-modal, above the main window, closing itself as soon as it
// loses focus.
#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace korvalin {

class TForm2 : public QDialog {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 327;
    static constexpr int ClientHeight = 303;

    explicit TForm2(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* Button1 = nullptr;

    void Button1Click();
    void FormDeactivate();

    // The memo's lines, in order.
    static QStringList memoLines();
    // A line below them that the user must know of (empty: none).
    void setNotice(const QString& text);

protected:
    bool event(QEvent* event) override;

private:
    void FormCreate();
};

}  // namespace korvalin
