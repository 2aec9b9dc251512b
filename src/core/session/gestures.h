// What a press, a move and a release of the pointer on the map mean, for every criterion
// kind and for the route, in map pixels. A tool asks the session for the edit and returns
// the figure a view shows meanwhile; it never paints. One tool per family: the city (a
// click), the rubber-band rectangle shared by the four area kinds, the river line, and
// the route drawn segment by segment.
#pragma once

#include "core/model/kriterium.h"
#include "core/model/records.h"

#include <optional>
#include <string>

namespace korvalin {

class TSession;

// The parameters of the next figure, as the front-end's controls set them.
struct TGestureSettings {
    int grade = 0;             // an obstacle's grade, 1, 3 or 5; 0 while none is chosen
    bool grid = false;         // rectangles snap to the grid
    int gridSize = 0;          // map pixels
    int cityCentre = 0;        // units of CONSTATNTA_TBSC pixels
    int cityEconomy = 0;       // units of CONSTATNTA_TBEPC1 pixels
    bool cityPolitical = false;
    int riverWidth = 0;        // map pixels
    std::string popis;         // the description of the next criterion or route point
};

// The figure a view shows while a gesture runs, in map pixels; it replaces the one shown
// before. The figure that is stored comes from the same points.
struct TPreview {
    enum class Figure { None, City, Rectangle, Line, Segment };
    Figure figure = Figure::None;
    TPoint a = NO_POINT;  // the city's centre; a corner; the line's or segment's start
    TPoint b = NO_POINT;  // the opposite corner (snapped while the grid is on); the end
    int size = 0;         // the city's centre radius; the river's width
    int ring = 0;         // the width of the city's ring around its centre
    // A segment's figures, priced as a placed segment would be; absent off the picture.
    std::optional<TCESTAREC> price;
    friend bool operator==(const TPreview&, const TPreview&) = default;
};

// The dragged rectangle a-b snapped to a grid of step pixels over a picture of
// width x height: of the grid corners around a and around b, the farthest pair.
TGRIDPOINTS snapToGrid(TPoint a, TPoint b, int step, int width, int height);

// A press, moves and a release of the main button, in map pixels.
class TMapTool {
public:
    TMapTool(TSession& session, const TGestureSettings& settings) : session_(session), settings_(settings) {}
    virtual ~TMapTool() = default;
    virtual TPreview press(TPoint p) = 0;
    virtual TPreview move(TPoint p) = 0;
    virtual TPreview release(TPoint p) = 0;
    // Forgets a gesture in progress.
    virtual TPreview cancel();

protected:
    TSession& session_;
    const TGestureSettings& settings_;
};

// No drag: the ghost city follows the pointer and every release places a city there.
class TCityTool : public TMapTool {
public:
    using TMapTool::TMapTool;
    TPreview press(TPoint p) override;
    TPreview move(TPoint p) override;
    TPreview release(TPoint p) override;

private:
    TPreview ghost(TPoint p) const;
};

// A drag from the press to the last move; the release stores what the drag showed.
class TDragTool : public TMapTool {
public:
    using TMapTool::TMapTool;
    TPreview press(TPoint p) override;
    TPreview move(TPoint p) override;
    TPreview release(TPoint p) override;
    TPreview cancel() override;

protected:
    virtual bool mayStart() { return true; }
    virtual TPreview shape() const = 0;
    virtual void store() = 0;
    bool drawing_ = false;
    TPoint from_ = NO_POINT;
    TPoint to_ = NO_POINT;
};

// Terrain, environmental, economic and political: a rectangle, snapped while the grid is on.
class TRectangleTool : public TDragTool {
public:
    TRectangleTool(TSession& session, const TGestureSettings& settings, TKriterium kind)
        : TDragTool(session, settings), kind_(kind) {}
    void setKind(TKriterium kind);

protected:
    // An obstacle needs its grade first.
    bool mayStart() override;
    TPreview shape() const override;
    void store() override;

private:
    TGRIDPOINTS corners() const;
    TKriterium kind_;
};

class TRiverTool : public TDragTool {
public:
    using TDragTool::TDragTool;

protected:
    TPreview shape() const override;
    void store() override;
};

// The route tab: each release appends a route point, a release near the target (within
// SNAP pixels on both axes) places the target itself; each move prices the segment from
// the route's end to the pointer. After pickStart or pickTarget the next release sets
// that point instead.
class TRouteTool : public TMapTool {
public:
    static constexpr int SNAP = 4;  // map pixels
    using TMapTool::TMapTool;
    TPreview press(TPoint p) override;
    TPreview move(TPoint p) override;
    TPreview release(TPoint p) override;
    TPreview cancel() override;
    void pickStart();
    void pickTarget();
    bool drawing() const { return drawing_; }
    bool pickingStart() const { return pickStart_; }
    bool pickingTarget() const { return pickTarget_; }

private:
    bool insidePicture(TPoint p) const;
    TPreview segment() const;
    bool drawing_ = false;
    TPoint to_ = NO_POINT;
    bool pickStart_ = false;
    bool pickTarget_ = false;
};

// The active tool by tab and kind, for a view that forwards its pointer events here.
// Criteria take gestures only while the route has no segment.
class TGestures {
public:
    enum class Tab { Criteria, Route };
    explicit TGestures(TSession& session);

    TGestureSettings settings;  // kept in step with the controls by the front-end

    // A change of tab or kind ends the gesture in progress.
    TPreview setTab(Tab tab);
    TPreview setKind(TKriterium kind);
    Tab tab() const { return tab_; }
    TKriterium kind() const { return kind_; }

    TPreview press(TPoint p);
    TPreview move(TPoint p);
    TPreview release(TPoint p);
    TPreview cancel();
    TRouteTool& route() { return route_; }

private:
    // The tool of the criteria tab, or nullptr while criteria take no gesture.
    TMapTool* criteriaTool();
    TMapTool* active();

    TSession& session_;
    Tab tab_ = Tab::Criteria;
    TKriterium kind_ = TKriterium::City;
    TCityTool city_;
    TRectangleTool rectangle_;
    TRiverTool river_;
    TRouteTool route_;
};

}  // namespace korvalin
