// Small widgets of the main window that Qt lacks in the form the window needs.
#pragma once

#include <QLabel>
#include <QSpinBox>
#include <QTimer>
#include <QWidget>

#include <vector>

namespace korvalin {

// A status bar of fixed-width panels laid side by side from the left edge. The last
// panel reaches to the right edge of the bar so that a long text stays readable.
class TStatusBar : public QWidget {
    Q_OBJECT
public:
    TStatusBar(const std::vector<int>& widths, QWidget* parent = nullptr);

    int count() const { return int(panels_.size()); }
    QLabel* panel(int i) const { return panels_.at(size_t(i)); }
    int panelWidth(int i) const { return widths_.at(size_t(i)); }
    QString text(int i) const { return panel(i)->text(); }
    void setText(int i, const QString& text) { panel(i)->setText(text); }
    // A note across the whole bar for a few seconds: why something did not happen, or
    // what did happen out of sight. The panels show again afterwards.
    void showNote(const QString& text);
    QString note() const { return note_->isVisible() ? note_->text() : QString(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placePanels();

    std::vector<int> widths_;
    std::vector<QLabel*> panels_;
    QLabel* note_ = nullptr;
    QTimer* noteTimer_ = nullptr;
};

// A control greyed out for a reason says the reason in its tooltip; with an empty reason
// it gets back the tooltip it had before.
void setLockedTip(QWidget* control, const QString& why);

// Why criteria, scale and DPI cannot change while the route has a segment.
QString routeLocksCriteria();

// An up-down button: a spin box stepped by its arrows only; its number cannot be typed,
// so the position always lies on a step.
class TUpDown : public QSpinBox {
    Q_OBJECT
public:
    TUpDown(int minimum, int maximum, int step, int position, QWidget* parent = nullptr);
};

}  // namespace korvalin
