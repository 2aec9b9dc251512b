// Route editing on the route tab: the start and target fields, picking them on the map,
// and dragging the route segment by segment with a live priced preview. What a press, a
// move and a release mean is the core's route tool; the editor draws the band and shows
// what the tool returns.
#pragma once

#include "core/model/records.h"
#include "core/session/gestures.h"

#include <QObject>
#include <QString>

#include <string>

class QLineEdit;

namespace korvalin {

class TStatusBar;
struct TState;
class TNotifier;
class TSession;
class TMapWorkspace;
class TMapView;
class TSegmentStatus;

// The route tab's point fields, the description of the next point, the map view and the main status bar.
struct TRouteEditorWidgets {
    QLineEdit* EStartTrans = nullptr;
    QLineEdit* ECilTrans = nullptr;
    QLineEdit* eUdalost = nullptr;
    TMapView* ScrollBox1 = nullptr;
    TStatusBar* StB1 = nullptr;
};

class TRouteEditor : public QObject {
    Q_OBJECT
public:
    // The route's edits go through the session; the fields follow its route.
    TRouteEditor(TSession& session, const TRouteEditorWidgets& widgets, TNotifier& notifier, TMapWorkspace& workspace,
                 TSegmentStatus& status, QObject* parent = nullptr);
    ~TRouteEditor() override;

    // A point field applies its text when editing is finished and when the program sets it.
    void EStartTransChange();
    void ECilTransChange();
    void EStartTransDblClick();
    void ECilTransDblClick();

    // Puts a point text into the start or target field and applies it, even when the field
    // already shows that text (the route may have been replaced since).
    void setStartText(const QString& text);
    void setTargetText(const QString& text);

    // Shows the state's start and target texts in the fields without applying them.
    void showPointTexts();

    // What a press, a move and a release on the route tab mean (a pick mode set by a
    // double-click in a point field included).
    const TRouteTool& tool() const { return tool_; }

    // Map pixels.
    void VLDMOUSEDOWN(int X, int Y);
    void VLDMOUSEMOVE(int X, int Y);
    void VLDMOUSEUP(int X, int Y);

signals:
    // A drag ended inside the picture, a point placed or refused.
    void dragEnded();

protected:
    // Double-clicks in the point fields.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What a point field last gave to the route: its text and the point that came of it.
    struct TApplied {
        QString text;
        TPoint point = UNSET_POINT;
    };
    enum class Field { Start, Target };

    QLineEdit* field(Field f) const;
    TApplied& applied(Field f) { return f == Field::Start ? startApplied_ : targetApplied_; }
    TPoint routePoint(Field f) const;
    // Sets the route's point from the field's text.
    void apply(Field f);
    // Typing waits for the end of editing; a text the program puts in applies at once.
    void textChanged(Field f);
    void editingFinished(Field f);
    void setText(Field f, const QString& text);

    // The window's band follows the tool; a band another part ended (POINTSTART) ends the
    // tool's drag too.
    void followBand();
    // The rubber band OP-EP on the overlay, in viewport pixels; a second call removes it.
    void toggleRubberBand();

    TSession& session_;
    const TState& state_;
    TRouteEditorWidgets c_;
    TNotifier& notifier_;
    TMapView& view_;
    TSegmentStatus& status_;
    int observer_ = 0;
    TApplied startApplied_;
    TApplied targetApplied_;
    TGestureSettings settings_;  // the description of the next route point
    TRouteTool tool_;
};

}  // namespace korvalin
