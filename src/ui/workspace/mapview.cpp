/*
 * Keeps an unaltered map beside a second picture that is drawn on, and shows the second one in a
 * scroll area. A change to the picture marks the reduced copies stale and schedules a repaint; the
 * paint event then passes its exposed rectangles to paintMap, which lays the gesture previews over
 * a scratch copy, so they never enter the picture itself. Mouse events run the other way, from
 * overlay to viewport to map pixels, and leave as signals. Previews are held in viewport pixels,
 * which is why scrolling or resizing drops them.
 */
#include "ui/workspace/mapview.h"

#include "ui/canvas/bigimage.h"

#include "core/model/state.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace korvalin {

// Image2: shows MPIMG, with the overlay's previews rendered over the painted part.
class TMapPicture : public QWidget {
public:
    TMapPicture(TMapView& view, QWidget* parent) : QWidget(parent), view_(view) {
        setObjectName(QStringLiteral("Image2"));
        // Qt no longer erases the background before painting, so paintMap has to fill the exposed
        // area itself. With static contents a resize repaints only newly exposed parts, so setMap
        // asks for a full update.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_StaticContents);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        for (const QRect& r : event->region()) view_.paintMap(painter, r);
    }

private:
    TMapView& view_;
};

// Bevel1: transparent, laid exactly over Image2, receives the mouse.
class TMapOverlay : public QWidget {
public:
    TMapOverlay(TMapView& view, QWidget* parent) : QWidget(parent), view_(view) {
        setObjectName(QStringLiteral("Bevel1"));
        setAttribute(Qt::WA_NoSystemBackground);
        // Without tracking, Qt would report moves only while a button is held.
        setMouseTracking(true);
    }

protected:
    void mousePressEvent(QMouseEvent* e) override {
        const QPoint p = toMap(e);
        emit view_.mousePressed(p.x(), p.y());
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        const QPoint p = toMap(e);
        emit view_.mouseMoved(p.x(), p.y());
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        const QPoint p = toMap(e);
        emit view_.mouseReleased(p.x(), p.y());
    }
    // Ctrl+wheel zooms about the pointer; the plain wheel goes on to scroll the view.
    void wheelEvent(QWheelEvent* e) override {
        if (!(e->modifiers() & Qt::ControlModifier) || !view_.hasMap()) {
            // An ignored wheel event travels on to the parent widgets, which is how it reaches the
            // scroll area.
            e->ignore();
            return;
        }
        view_.wheelZoom(mapTo(view_.viewport(), e->position().toPoint()), e->angleDelta().y());
        e->accept();
    }

private:
    QPoint toMap(const QMouseEvent* e) const {
        return view_.toMap(mapTo(view_.viewport(), e->position().toPoint()));
    }

    TMapView& view_;
};

double SDELKAPX(TPoint P1, TPoint P2) {
    // Converting before subtracting keeps far-apart coordinates from overflowing int.
    const double dx = double(P1.X) - P2.X, dy = double(P1.Y) - P2.Y;
    return std::sqrt(dx * dx + dy * dy);
}

// The overlay is created as a child of the picture widget, so image_ has to be initialised before
// overlay_, as the member order in the class ensures.
TMapView::TMapView(const TState& state, QWidget* parent)
    : QScrollArea(parent),
      state_(state),
      overlayCanvas_([this](const QRect& r) { overlayChanged(r); }),
      image_(std::make_unique<TMapPicture>(*this, nullptr)),
      overlay_(std::make_unique<TMapOverlay>(*this, image_.get())) {
    setObjectName(QStringLiteral("ScrollBox1"));
    setWidgetResizable(false);
    setWidget(image_.get());
    image_->resize(0, 0);
    overlay_->resize(0, 0);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { viewportMoved(); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { viewportMoved(); });
}

// The overlay goes first, then Image2; each leaves its parent as it is destroyed.
TMapView::~TMapView() {
    // Destroying the picture widget first would delete its child too, and overlay_ would then
    // delete it a second time.
    overlay_.reset();
    takeWidget();
    image_.reset();
}

void TMapView::setMap(const QImage& picture) {
    // The row copies in paintMap count on 4 bytes per pixel, so other formats are converted here.
    img_ = picture.format() == QImage::Format_RGB32 ? picture : picture.convertToFormat(QImage::Format_RGB32);
    if (mpimg_.size() != img_.size()) {
        mpimg_ = QImage();  // the old picture goes before the new one is allocated
        mpimg_ = bigImage(img_.size(), QImage::Format_RGB32);
    }
    restoreClean();
    overlayCanvas_.clear();
    zoom_ = 1.0;
    zoomCache_.invalidate();
    image_->resize(img_.size());
    overlay_->setGeometry(QRect(QPoint(0, 0), img_.size()));
    image_->update();
    emit overlayRepainted();
    emit zoomChanged(zoom_);
}

bool TMapView::hasMap() const { return !img_.isNull(); }
const QImage& TMapView::clean() const { return img_; }
QImage& TMapView::picture() { return mpimg_; }
TCanvas& TMapView::mapCanvas() { return mapCanvas_; }
TCanvas& TMapView::overlayCanvas() { return overlayCanvas_; }

void TMapView::restoreClean() {
    // The copy below takes its length from img_, so a picture of another size must not get that
    // far.
    if (img_.isNull() || mpimg_.size() != img_.size()) return;
    std::memcpy(mpimg_.bits(), img_.constBits(), size_t(img_.sizeInBytes()));
}

void TMapView::clearOverlay() {
    // Runs on each scroll step, so it asks for no repaint when there is nothing to remove.
    if (overlayCanvas_.figures().empty()) return;
    overlayCanvas_.clear();
    image_->update();
}

void TMapView::mapChanged() {
    // Painting while zoomed may sample the reduced copies, so they must be marked stale along with
    // the repaint.
    zoomCache_.invalidate();
    image_->update();
}

void TMapView::mapChanged(const QRect& mapRect) {
    if (mapRect.isEmpty()) return;
    zoomCache_.invalidate(mapRect);
    image_->update(imageRect(mapRect));
}

QPoint TMapView::scrollPos() const { return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value()); }

void TMapView::bringIntoView(const QRect& mapRect) {
    const QRect r = imageRect(mapRect.normalized());
    // A single visible pixel is enough to leave the view alone.
    if (QRect(scrollPos(), viewport()->size()).intersects(r)) return;
    // The scroll bar limits the value to its range, so a rectangle near the map's edge may end up
    // off centre. A changed value also clears the previews through viewportMoved().
    horizontalScrollBar()->setValue(r.center().x() - viewport()->width() / 2);
    verticalScrollBar()->setValue(r.center().y() - viewport()->height() / 2);
}

QWidget* TMapView::image() const { return image_.get(); }
QWidget* TMapView::overlay() const { return overlay_.get(); }

QPointF TMapView::mapFromImage(const QPointF& image) const { return image / zoom_; }
QPointF TMapView::imageFromMap(const QPointF& map) const { return map * zoom_; }

QPoint TMapView::toMap(const QPoint& viewport) const {
    // At zoom 2 and no scrolling, viewport pixel 5 gives 5.5 / 2 = 2.75, so map pixel 2. Flooring
    // keeps positions left of the map negative, where a cast would turn -0.5 into 0; the result is
    // not limited to the map.
    const QPointF m = mapFromImage(QPointF(viewport + scrollPos()) + QPointF(0.5, 0.5));
    return QPoint(int(std::floor(m.x())), int(std::floor(m.y())));
}

QPoint TMapView::toViewport(const QPoint& map) const {
    const QPointF i = imageFromMap(QPointF(map) + QPointF(0.5, 0.5));
    return QPoint(int(std::floor(i.x())), int(std::floor(i.y()))) - scrollPos();
}

QRect TMapView::imageRect(const QRect& mapRect) const {
    const QPointF a = imageFromMap(QPointF(mapRect.topLeft()));
    // QRect's bottom right is the last pixel inside, so 1 is added to reach the outer edge.
    // Rounding goes outwards: map pixel 1 at zoom 1.5 spans 1.5 to 3 and yields pixels 1 to 2.
    const QPointF b = imageFromMap(QPointF(mapRect.bottomRight()) + QPointF(1, 1));
    return QRect(QPoint(int(std::floor(a.x())), int(std::floor(a.y()))),
                 QPoint(int(std::ceil(b.x())) - 1, int(std::ceil(b.y())) - 1));
}

QSize TMapView::imageSize() const {
    const QPointF b = imageFromMap(QPointF(img_.width(), img_.height()));
    // The small deduction absorbs floating-point error: 100 * 1.1 comes out slightly above 110 and
    // would otherwise round up to 111.
    return QSize(int(std::ceil(b.x() - 1e-9)), int(std::ceil(b.y() - 1e-9)));
}

void TMapView::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    viewportMoved();
}

void TMapView::viewportMoved() {
    clearOverlay();
    emit overlayRepainted();
}

void TMapView::overlayChanged(const QRect& viewportRect) {
    image_->update(viewportRect.translated(scrollPos()));
}

void TMapView::paintMap(QPainter& painter, const QRect& exposed) {
    if (zoom_ != 1.0) {
        const QRect r = exposed & QRect(QPoint(0, 0), imageSize());
        if (r.isEmpty()) return;
        sampleZoomed(r);
        if (!overlayCanvas_.figures().empty()) {
            // Scratch pixel (0, 0) stands for r.topLeft() in Image2; taking off the scroll
            // position gives its viewport pixel, the system the previews use.
            TQtCanvas canvas(scratch_, r.topLeft() - scrollPos());
            overlayCanvas_.render(canvas);
        }
        painter.drawImage(r.topLeft(), scratch_, QRect(QPoint(0, 0), r.size()));
        paintLayers(painter, r);
        return;
    }
    const QRect r = exposed & mpimg_.rect();
    if (r.isEmpty()) return;
    // With no previews the picture is drawn directly, without the scratch copy.
    if (overlayCanvas_.figures().empty()) {
        painter.drawImage(r.topLeft(), mpimg_, r);
        paintLayers(painter, r);
        return;
    }
    // Each side only grows: a 300 x 200 scratch asked for 250 x 400 becomes 300 x 400. It can thus
    // exceed r, so the drawing below names its source rectangle.
    if (scratch_.width() < r.width() || scratch_.height() < r.height())
        scratch_ = QImage(std::max(scratch_.width(), r.width()), std::max(scratch_.height(), r.height()),
                          QImage::Format_RGB32);
    const size_t rowBytes = size_t(r.width()) * 4;
    for (int y = 0; y < r.height(); ++y)
        std::memcpy(scratch_.scanLine(y), mpimg_.constScanLine(r.y() + y) + size_t(r.x()) * 4, rowBytes);
    TQtCanvas canvas(scratch_, r.topLeft() - scrollPos());
    overlayCanvas_.render(canvas);
    painter.drawImage(r.topLeft(), scratch_, QRect(QPoint(0, 0), r.size()));
    paintLayers(painter, r);
}

void TMapView::addLayer(const TMapLayer& layer) { layers_.push_back(&layer); }

// Drops every entry for this layer, and does nothing if it was not added.
void TMapView::removeLayer(const TMapLayer& layer) { std::erase(layers_, &layer); }

void TMapView::paintLayers(QPainter& painter, const QRect& imageRect) {
    if (layers_.empty()) return;
    painter.save();
    // The clip is in Image2 pixels, so it has to be set before the scale changes the painter's
    // units.
    painter.setClipRect(imageRect);
    painter.scale(zoom_, zoom_);  // the layers draw in map pixels
    for (const TMapLayer* layer : layers_) layer->paintOver(painter);
    // The same painter serves the next exposed rectangle, so the scale must not build up.
    painter.restore();
}

}  // namespace korvalin
