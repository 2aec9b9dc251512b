// Zooming the map view: the levels, zooming about a point, Ctrl+wheel, and painting the
// zoomed picture from the map or from one of its reduced copies.
#include "ui/workspace/mapview.h"

#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace korvalin {

namespace {

// Ascending order matters: zoomIn takes the first level above the current zoom.
constexpr std::array<double, 14> Levels{1.0 / 16, 1.0 / 8, 1.0 / 6, 1.0 / 4, 1.0 / 3, 1.0 / 2, 2.0 / 3,
                                        1.0,      1.5,     2.0,     3.0,     4.0,     6.0,     8.0};
constexpr double Eps = 1e-6;

}  // namespace

// The smaller side ratio makes the whole picture fit: 4000 x 2000 in 1000 x 800 gives min(0.25,
// 0.4) = 0.25. maximumViewportSize() is the room without scroll bars, so the result does not
// depend on whether they show.
double TMapView::fitZoom() const {
    if (img_.isNull()) return 1.0;
    const QSize v = maximumViewportSize();
    const double z = std::min(double(v.width()) / img_.width(), double(v.height()) / img_.height());
    return std::clamp(z, 1.0 / 64, MaxZoom);
}

// A picture smaller than the viewport fits at more than 1; the cap keeps 1:1 reachable for it.
double TMapView::minZoom() const { return std::min(fitZoom(), 1.0); }

void TMapView::setZoom(double zoom) { setZoom(zoom, viewport()->rect().center()); }

void TMapView::setZoom(double zoom, QPoint anchor) {
    if (img_.isNull()) return;
    zoom = std::clamp(zoom, minZoom(), MaxZoom);
    // The map point under the anchor is taken before zoom_ is overwritten. The 0.5 addresses the
    // middle of the anchor pixel and is taken off again below.
    const QPointF under = mapFromImage(QPointF(anchor + scrollPos()) + QPointF(0.5, 0.5));
    const bool changed = std::abs(zoom - zoom_) > Eps;
    zoom_ = zoom;
    overlayCanvas_.clear();
    const QSize size = imageSize();
    image()->resize(size);
    overlay()->setGeometry(QRect(QPoint(0, 0), size));
    // The point's place at the new zoom, less the anchor, is the scroll offset. setValue clamps to
    // the bar's range, so near the picture's edge the point may shift.
    const QPointF at = imageFromMap(under) - QPointF(0.5, 0.5) - QPointF(anchor);
    horizontalScrollBar()->setValue(int(std::lround(at.x())));
    verticalScrollBar()->setValue(int(std::lround(at.y())));
    image()->update();
    viewportMoved();
    if (changed) emit zoomChanged(zoom_);
}

void TMapView::zoomIn() {
    for (double l : Levels)
        if (l > zoom_ + Eps) return setZoom(std::max(l, minZoom()));
}

void TMapView::zoomOut() {
    // Starting from the minimum makes it the last step: with a fit of 0.05, zooming out from 1/16
    // finds no lower level and lands on 0.05.
    double next = minZoom();
    for (double l : Levels)
        if (l < zoom_ - Eps) next = std::max(next, l);
    setZoom(next);
}

void TMapView::zoomFit() { setZoom(fitZoom()); }

void TMapView::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier) || img_.isNull()) {
        QScrollArea::wheelEvent(event);
        return;
    }
    wheelZoom(event->position().toPoint(), event->angleDelta().y());
    event->accept();
}

void TMapView::wheelZoom(QPoint anchor, int angle) {
    // One step per 120 units of angle: 240 goes two levels in, -120 one level out.
    const int steps = angle / 120;
    for (int i = 0; i < std::abs(steps); ++i) {
        const double before = zoom_;
        // The limit is the starting value, so a step with no level left ends there. From 1.0 a
        // step in narrows MaxZoom down to 1.5.
        double next = steps > 0 ? MaxZoom : minZoom();
        for (double l : Levels) {
            if (steps > 0 && l > before + Eps) next = std::min(next, l);
            if (steps < 0 && l < before - Eps) next = std::max(next, std::max(l, minZoom()));
        }
        setZoom(next, anchor);
    }
}

// Nearest sampling: each pixel of Image2 shows the map pixel under its middle, taken from
// the reduced copy that is at least as fine as the view.
void TMapView::sampleZoomed(const QRect& r) {
    // The buffer only grows, so repaints of varying size seldom allocate; its top left pixel
    // stands for r's top left. r must not be empty, as front() and back() are read below.
    if (scratch_.width() < r.width() || scratch_.height() < r.height())
        scratch_ = QImage(std::max(scratch_.width(), r.width()), std::max(scratch_.height(), r.height()),
                          QImage::Format_RGB32);
    const int k = TZoomCache::bandFor(zoom_);
    std::vector<int> cols(size_t(r.width()));
    std::vector<int> rows(size_t(r.height()));
    for (int x = 0; x < r.width(); ++x) {
        const double m = mapFromImage(QPointF(r.x() + x + 0.5, 0)).x();
        // Clamped in map pixels first, then shifted to band pixels: map column 1000 in band 2 is
        // column 250.
        cols[size_t(x)] = std::clamp(int(std::floor(m)), 0, img_.width() - 1) >> k;
    }
    for (int y = 0; y < r.height(); ++y) {
        const double m = mapFromImage(QPointF(0, r.y() + y + 0.5)).y();
        rows[size_t(y)] = std::clamp(int(std::floor(m)), 0, img_.height() - 1) >> k;
    }
    // cols and rows never decrease, so their first and last entries bound everything the copy loop
    // reads.
    const QRect need(QPoint(cols.front(), rows.front()), QPoint(cols.back(), rows.back()));
    const QImage& src = k == 0 ? mpimg_ : zoomCache_.band(k, need);
    for (int y = 0; y < r.height(); ++y) {
        const auto* s = reinterpret_cast<const uint32_t*>(src.constScanLine(rows[size_t(y)]));
        auto* d = reinterpret_cast<uint32_t*>(scratch_.scanLine(y));
        for (int x = 0; x < r.width(); ++x) d[x] = s[cols[size_t(x)]];
    }
}

}  // namespace korvalin
