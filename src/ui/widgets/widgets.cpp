/*
 * Places the status bar's labels, covers them with a timed note, swaps a control's tooltip for a
 * reason and back, and sets up the arrow-only spin box. Labels, note and timer are children of the
 * bar, so Qt deletes them with it.
 */
#include "ui/widgets/widgets.h"

#include "core/report/duvody.h"

#include <QLineEdit>

namespace korvalin {

TStatusBar::TStatusBar(const std::vector<int>& widths, QWidget* parent)
    : QWidget(parent), widths_(widths) {
    for (size_t i = 0; i < widths_.size(); ++i) {
        auto* label = new QLabel(this);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setIndent(2);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setVisible(widths_[i] > 0);
        panels_.push_back(label);
    }
    placePanels();
}

void TStatusBar::showNote(const QString& text) {
    if (!note_) {
        note_ = new QLabel(this);
        note_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        note_->setIndent(4);
        note_->setAutoFillBackground(true);
        QPalette pal = note_->palette();
        pal.setColor(QPalette::Window, QColor(255, 250, 200));
        pal.setColor(QPalette::WindowText, Qt::black);
        note_->setPalette(pal);
        noteTimer_ = new QTimer(this);
        noteTimer_->setSingleShot(true);
        connect(noteTimer_, &QTimer::timeout, note_, &QLabel::hide);
    }
    note_->setText(text);
    note_->setToolTip(text);
    note_->setGeometry(rect());
    note_->show();
    note_->raise();
    // Starting a running timer restarts it, so a second note gets its own full 8 seconds.
    noteTimer_->start(8000);
}

void setLockedTip(QWidget* control, const QString& why) {
    static const char* const own = "korvalinVlastniTip";
    // Stored on the first call only; a second lock would otherwise keep the first reason as the
    // tooltip to give back.
    if (!control->property(own).isValid()) control->setProperty(own, control->toolTip());
    control->setToolTip(why.isEmpty() ? control->property(own).toString() : why);
}

QString routeLocksCriteria() { return QString::fromStdString(routeLocksCriteriaText()); }

void TStatusBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placePanels();
    if (note_) note_->setGeometry(rect());
}

void TStatusBar::placePanels() {
    int x = 0;
    for (size_t i = 0; i < panels_.size(); ++i) {
        int w = widths_[i];
        // Widths 100 and 50 in a bar 400 wide: the last panel gets max(50, 300) = 300. In a bar
        // 120 wide it keeps 50 and is clipped.
        if (i + 1 == panels_.size()) w = std::max(w, width() - x);
        panels_[i]->setGeometry(x, 0, w, height());
        x += widths_[i];
    }
}

TUpDown::TUpDown(int minimum, int maximum, int step, int position, QWidget* parent)
    : QSpinBox(parent) {
    // The range comes first: setValue clips to it, and the default 0 to 99 would cut a larger
    // position.
    setRange(minimum, maximum);
    setSingleStep(step);
    setValue(position);
    lineEdit()->setReadOnly(true);
}

}  // namespace korvalin
