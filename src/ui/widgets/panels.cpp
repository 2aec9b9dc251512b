/*
 * Paints the scale bar panel and the picture box; setScaleBar() stores the values and asks for a
 * repaint, and paintEvent() draws from them.
 */
#include "ui/widgets/panels.h"

#include <QPainter>

namespace korvalin {

TScalePanel::TScalePanel(QWidget* parent) : QWidget(parent) {}

void TScalePanel::setScaleBar(int lengthPx, const QString& label) {
    // A negative length counts as 0, and no label outlives its bar.
    barLength_ = lengthPx > 0 ? lengthPx : 0;
    barLabel_ = barLength_ > 0 ? label : QString();
    update();
}

void TScalePanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    if (barLength_ <= 0) return;
    // A line of width 3 along y = 7 from x = 10, its end pixel excluded.
    p.fillRect(QRect(margin(), 6, barLength_, 3), barColor());
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(QRect(margin(), 11, width() - margin(), fontMetrics().height() + 2),
               Qt::AlignLeft | Qt::AlignTop, barLabel_);
}

void TScalePanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    emit resized();
}

TPaintBox::TPaintBox(int width, int height, QWidget* parent)
    : QWidget(parent), picture_(width, height, QImage::Format_RGB32) {
    // A new QImage holds undefined pixels, hence the fill. The opaque attribute stops Qt from
    // clearing the background, so the picture must cover the whole widget; the fixed size matches
    // it.
    picture_.fill(Qt::white);
    setFixedSize(width, height);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPaintBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, picture_);
}

}  // namespace korvalin
