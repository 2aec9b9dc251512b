/*
 * Draws canvas figures through a QPainter, translating the canvas's pen and brush into Qt's at the
 * moment of drawing. Outlined figures call applyPen and applyBrush first, so a changed pen or
 * brush takes effect with the next figure. The composition mode stays on the painter between
 * calls, so each drawing method sets the one it needs.
 */
#include "print/painterkanvas.h"

#include <QPainter>

namespace korvalin {

namespace {

QColor toQColor(TColor c) { return QColor(c.R, c.G, c.B); }

QPainter::CompositionMode modeOf(TPenMode m) {
    switch (m) {
        case TPenMode::Mask: return QPainter::RasterOp_SourceAndDestination;
        // Drawing the same figure twice in this mode restores the pixels that were under it.
        case TPenMode::NotXor: return QPainter::RasterOp_NotSourceXorDestination;
        case TPenMode::Copy: break;
    }
    return QPainter::CompositionMode_SourceOver;
}

Qt::BrushStyle styleOf(TBrushStyle s) {
    switch (s) {
        case TBrushStyle::Solid: return Qt::SolidPattern;
        case TBrushStyle::Clear: return Qt::NoBrush;
        case TBrushStyle::Horizontal: return Qt::HorPattern;
        case TBrushStyle::Vertical: return Qt::VerPattern;
        case TBrushStyle::FDiagonal: return Qt::FDiagPattern;
        case TBrushStyle::BDiagonal: return Qt::BDiagPattern;
        case TBrushStyle::Cross: return Qt::CrossPattern;
        case TBrushStyle::DiagCross: return Qt::DiagCrossPattern;
    }
    return Qt::NoBrush;
}

}  // namespace

void TPainterCanvas::applyPen() {
    QPen qp(toQColor(pen.color));
    qp.setWidth(std::max(1, pen.width));
    qp.setStyle(pen.style == TPenStyle::Dash ? Qt::DashLine : Qt::SolidLine);
    p_.setPen(qp);
    p_.setCompositionMode(modeOf(pen.mode));
}

void TPainterCanvas::applyBrush() { p_.setBrush(QBrush(toQColor(brush.color), styleOf(brush.style))); }

void TPainterCanvas::line(TPoint a, TPoint b) {
    applyPen();
    p_.drawLine(a.X, a.Y, b.X, b.Y);
}

void TPainterCanvas::rectangle(TPoint a, TPoint b) {
    applyPen();
    applyBrush();
    // Qt's one-pixel outline reaches one past the given width, so corner b stays outside: from 0
    // to 10 the width is 9 and pixels 0 to 9 are covered.
    p_.drawRect(a.X, a.Y, b.X - a.X - 1, b.Y - a.Y - 1);
}

void TPainterCanvas::ellipse(TPoint a, TPoint b) {
    applyPen();
    applyBrush();
    p_.drawEllipse(a.X, a.Y, b.X - a.X - 1, b.Y - a.Y - 1);
}

void TPainterCanvas::pixel(TPoint p, TColor c) {
    p_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p_.fillRect(p.X, p.Y, 1, 1, toQColor(c));
}

void TPainterCanvas::text(TPoint p, const std::string& s) {
    applyPen();
    p_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Qt places text by its baseline; adding the ascent makes p the top left corner.
    p_.drawText(QPoint(p.X, p.Y + p_.fontMetrics().ascent()), QString::fromStdString(s));
}

}  // namespace korvalin
