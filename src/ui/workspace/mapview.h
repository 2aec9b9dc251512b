// The map area: a scroll area holding the map picture (Image2) and, over it, the
// transparent overlay (Bevel1) that receives the mouse in map pixels and shows the
// previews of gestures. It zooms from the whole map in the view to 800 %; mapFromImage
// and imageFromMap are the only place that converts between widget and map pixels.
#pragma once

#include "core/model/canvas.h"
#include "core/model/records.h"
#include "ui/canvas/overlaycanvas.h"
#include "ui/canvas/qtcanvas.h"
#include "ui/workspace/drawingstate.h"
#include "ui/workspace/zoomcache.h"

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QScrollArea>

#include <memory>
#include <vector>

class QPainter;

namespace korvalin {

struct TState;
class TMapPicture;
class TMapOverlay;

// What a part above the map view draws with the map, in map pixels: over the shown map at
// each paint (not part of the map picture, so not of the saved one), or into the picture
// of the route view as it is drawn.
class TMapLayer {
public:
    virtual void paintOver(QPainter&) const {}
    virtual void paintInto(QImage&) const {}

protected:
    ~TMapLayer() = default;
};

// Distance of two map pixels, in pixels.
double SDELKAPX(TPoint P1, TPoint P2);

class TMapView : public QScrollArea {
    Q_OBJECT
public:
    explicit TMapView(const TState& state, QWidget* parent = nullptr);
    ~TMapView() override;

    // Makes `picture` the map: the clean copy IMG and the shown picture MPIMG, sized to it.
    // Reuses the existing buffers when the size matches.
    void setMap(const QImage& picture);
    bool hasMap() const;

    const QImage& clean() const;  // IMG
    // MPIMG: what is shown and saved. Keep no copy of it: a shared picture would be
    // copied whole at the next drawing.
    QImage& picture();
    TCanvas& mapCanvas();         // MPCNVS, in map pixels; shows after mapChanged()
    TCanvas& overlayCanvas();     // MYCNVS, in viewport pixels; not-xor figures toggle
    void restoreClean();          // copies IMG onto MPIMG without allocating
    // Drops every preview of the overlay and repaints what they covered.
    void clearOverlay();

    // The band of the gesture in progress and the view switches of the window.
    TDrawingState& drawing() { return drawing_; }
    const TDrawingState& drawing() const { return drawing_; }

    // Schedules a repaint of the map picture (all of it, or one map rectangle).
    void mapChanged();
    void mapChanged(const QRect& mapRect);

    // The layers of the parts, drawn in the order added; a layer is removed before it goes.
    void addLayer(const TMapLayer& layer);
    void removeLayer(const TMapLayer& layer);

    // Current scroll positions (h, v) of the map area.
    QPoint scrollPos() const;
    // Scrolls a rectangle of map pixels to the middle of the view when none of it is in view.
    void bringIntoView(const QRect& mapRect);

    QWidget* image() const;    // Image2
    QWidget* overlay() const;  // Bevel1

    // Viewport <-> map pixels: the map pixel shown at a viewport pixel, and the viewport
    // pixel at the middle of a map pixel.
    QPoint toMap(const QPoint& viewport) const;
    QPoint toViewport(const QPoint& map) const;
    // The pair every conversion goes through: pixels of the zoomed picture (Image2) and
    // map pixels, as continuous coordinates (a pixel's middle is +0.5).
    QPointF mapFromImage(const QPointF& image) const;
    QPointF imageFromMap(const QPointF& map) const;

    // ---- Zoom ----

    static constexpr double MaxZoom = 8.0;
    double zoom() const { return zoom_; }
    // The level that shows the whole map in the view.
    double fitZoom() const;
    // The smallest level: the whole map in the view, or 100 % for a map smaller than it.
    double minZoom() const;
    // Sets the level (limited to minZoom..MaxZoom) keeping the map point under the
    // viewport pixel `anchor` where it is.
    void setZoom(double zoom, QPoint anchor);
    void setZoom(double zoom);  // about the middle of the view
    void zoomIn();
    void zoomOut();
    void zoomFit();
    // Bytes held by the reduced copies of the map.
    qint64 zoomCacheBytes() const { return zoomCache_.bytes(); }

    // ---- Rendering onto the map picture (map pixels) ----

    // Route view: the clean map, the checked layers (cities, terrain, environmental,
    // economic, political), the start and target markers and the route; then a repaint.
    void KRESLINAVIEWER(bool city, bool ftp, bool enp, bool ekp, bool plp);
    // The markers of the route's start and target; an unset point leaves no mark.
    void KRESLISTARTCIL();
    // The marker at P: a red diamond and four red corner pixels round a blue centre.
    void VYKRESLISC(TPoint P);
    // Not-xor grid of `step` pixels over the whole picture; drawing it twice removes it.
    void kresliGrid(int step);

    // The dragged rectangle OP, EP grown outwards to whole grid cells of `step` pixels.
    TGRIDPOINTS POINTSINGRID(TPoint OP, TPoint EP, int step) const;
    // Magnifier: 11 x 11 map pixels round (x, y) as 11-pixel squares, 121 x 121 pixels
    // of `target`, with a crosshair that leaves the centre square free.
    void KRESLIDETAIL(int x, int y, TCanvas& target) const;
    // Colour the magnifier shows for pixels outside the map picture.
    static constexpr TColor DETAIL_OUTSIDE{240, 240, 240};

    // ---- Previews on the overlay (arguments in map pixels unless said otherwise) ----

    // Ghost city at (x, y) with the radii of the previous call (SCITYOLD,
    // LEPCOLD of the drawing state); then remembers centreRadius and ringWidth for the next call.
    void KRESLICITY(int x, int y, int centreRadius, int ringWidth);
    // Rubber rectangle OP, EP, snapped to the grid of `step` pixels when gridOn.
    void KRESLITEREN(TPoint OP, TPoint EP, bool gridOn, int step);
    // Rubber river line OP, EP of `width` pixels.
    void KRESLIREKY(TPoint OP, TPoint EP, int width);
    // Route rubber band, only while a drag is in progress: from the overlay's pen
    // position to TP, both in viewport pixels (the route gesture keeps view points);
    // the pen moves to TP.
    void KRESLIBEV(TPoint TP);

signals:
    // Map pixels; every button acts alike.
    void mousePressed(int x, int y);
    void mouseMoved(int x, int y);
    void mouseReleased(int x, int y);
    // The overlay was repainted by scrolling or resizing: previews are gone (POINTSTART).
    void overlayRepainted();
    void zoomChanged(double zoom);

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Ctrl+wheel zooms about the pointer; the plain wheel scrolls.
    void wheelEvent(QWheelEvent* event) override;

private:
    friend class TMapPicture;
    friend class TMapOverlay;

    // Paints the map rectangle `mapRect` of Image2 with the previews over it.
    void paintMap(QPainter& painter, const QRect& imageRect);
    // The zoomed picture's pixels `r` into scratch_, sampled from the map or a reduced copy.
    void sampleZoomed(const QRect& r);
    // Pixels of Image2 that show the map rectangle.
    QRect imageRect(const QRect& mapRect) const;
    QSize imageSize() const;
    // The layers' paintOver at the view's scale, clipped to the Image2 rectangle.
    void paintLayers(QPainter& painter, const QRect& imageRect);
    void overlayChanged(const QRect& viewportRect);
    void viewportMoved();
    void previewCircle(int x, int y, int r);
    // Ctrl+wheel: `angle` eighths of a degree about the viewport pixel `anchor`.
    void wheelZoom(QPoint anchor, int angle);

    const TState& state_;
    TDrawingState drawing_;
    std::vector<const TMapLayer*> layers_;
    QImage img_;      // IMG, the unaltered map
    QImage mpimg_;    // MPIMG, the map as shown
    QImage scratch_;  // a piece of MPIMG with the previews, at most the viewport's size
    TQtCanvas mapCanvas_{mpimg_};
    TOverlayCanvas overlayCanvas_;
    double zoom_ = 1.0;
    TZoomCache zoomCache_{mpimg_};
    std::unique_ptr<TMapPicture> image_;    // Image2
    std::unique_ptr<TMapOverlay> overlay_;  // Bevel1, a child of Image2
};

}  // namespace korvalin
