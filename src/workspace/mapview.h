// The map area: a scroll area holding the map picture (Image2) and, over it, the
// transparent overlay (Bevel1) that receives the mouse in map pixels and shows the
// previews of gestures. The only place that converts between widget and map pixels.
#pragma once

#include "model/canvas.h"

#include <QImage>
#include <QPoint>
#include <QScrollArea>

#include <memory>

namespace korvalin {

struct TState;

class TMapView : public QScrollArea {
    Q_OBJECT
public:
    explicit TMapView(TState& state, QWidget* parent = nullptr);
    ~TMapView() override;

    // Makes `picture` the map: the clean copy IMG and the shown picture MPIMG, sized to it.
    // Reuses the existing buffers when the size matches.
    void setMap(const QImage& picture);
    bool hasMap() const;

    const QImage& clean() const;  // IMG
    QImage& picture();            // MPIMG: what is shown and saved
    TCanvas& mapCanvas();         // MPCNVS, in map pixels
    TCanvas& overlayCanvas();     // MYCNVS, in viewport pixels; not-xor figures toggle
    void restoreClean();          // copies IMG onto MPIMG without allocating

    // Schedules a repaint of the map picture (all of it, or one map rectangle).
    void mapChanged();
    void mapChanged(const QRect& mapRect);

    // Current scroll positions (h, v) of the map area.
    QPoint scrollPos() const;

    QWidget* image() const;    // Image2
    QWidget* overlay() const;  // Bevel1

    // Viewport <-> map pixels.
    QPoint toMap(const QPoint& viewport) const;
    QPoint toViewport(const QPoint& map) const;

signals:
    // Map pixels; every button acts alike.
    void mousePressed(int x, int y);
    void mouseMoved(int x, int y);
    void mouseReleased(int x, int y);
    // The overlay was repainted by scrolling or resizing: previews are gone (POINTSTART).
    void overlayRepainted();

private:
    // Plain members (buffers, canvases, child widgets) go here.
};

}  // namespace korvalin
