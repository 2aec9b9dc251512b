#include "ui/widgets/widgets.h"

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

void TStatusBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placePanels();
}

void TStatusBar::placePanels() {
    int x = 0;
    for (size_t i = 0; i < panels_.size(); ++i) {
        int w = widths_[i];
        if (i + 1 == panels_.size()) w = std::max(w, width() - x);
        panels_[i]->setGeometry(x, 0, w, height());
        x += widths_[i];
    }
}

TUpDown::TUpDown(int minimum, int maximum, int step, int position, QWidget* parent)
    : QSpinBox(parent) {
    setRange(minimum, maximum);
    setSingleStep(step);
    setValue(position);
    lineEdit()->setReadOnly(true);
}

}  // namespace korvalin
