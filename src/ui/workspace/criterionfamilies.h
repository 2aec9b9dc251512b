// The gesture families of the criteria tab: the ghost city that follows the pointer, the
// rubber-band rectangle shared by the four area kinds, and the rubber river line. Each
// keeps its points in the map view's drawing state (OP the press point, EP the last
// pointer position, both in map pixels; ISDRAWING while a drag is in progress) and shows
// its preview on the map view's overlay, where drawing a figure a second time removes it.
// The families only draw; what the figure stored is, the core's gestures decide.
#pragma once

#include "core/model/records.h"

class QPushButton;
class QSlider;

namespace korvalin {

class TUpDown;
struct TDrawingState;
class TMapView;

// The controls the gesture families read: the city sliders, the river width, the grid.
struct TFamilyWidgets {
    QSlider* tbsc = nullptr;
    QSlider* tbEpc1 = nullptr;
    QPushButton* TBGrid = nullptr;
    TUpDown* UDGrid = nullptr;
    TUpDown* UDReky = nullptr;
};

// The city has no drag: its ghost follows the pointer and every release places it.
class TCityGesture {
public:
    TCityGesture(const TFamilyWidgets& widgets, TMapView& view);

    // Moves the ghost to (X, Y), drawing it with the current slider sizes.
    void move(int X, int Y);
    // Redraws the ghost where it is with the current slider sizes.
    void resize();
    // Removes the ghost.
    void erase();

private:
    // Toggles the ghost at p; the next call erases it with the sizes used here.
    void draw(TPoint p);

    TDrawingState& state_;
    TFamilyWidgets c_;
    TMapView& view_;
};

// Rubber band of one drag, from OP to EP: a rectangle, or a line for a river.
class TRubberBand {
public:
    enum class Shape { Rectangle, Line };

    TRubberBand(Shape shape, const TFamilyWidgets& widgets, TMapView& view);

    void press(int X, int Y);
    void move(int X, int Y);
    // Ends the drag and removes the band; true when a drag was in progress, and then
    // OP and EP hold the figure to store.
    bool release();
    // Removes the band of a drag in progress and forgets the drag.
    void cancel();

private:
    void draw() const;

    Shape shape_;
    TDrawingState& state_;
    TFamilyWidgets c_;
    TMapView& view_;
};

}  // namespace korvalin
