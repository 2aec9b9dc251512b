// The right-hand panel with its scale bar, and the paint box of the magnifier.
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

namespace korvalin {

// Panel2: paints the window's background and, when one is set, the scale bar at its top
// (panel pixels: the bar from (10, 7), 3 pixels thick; the label's top-left at (10, 11)).
// The magnifier and the summary sit below the bar's row, so nothing covers it.
class TScalePanel : public QWidget {
    Q_OBJECT
public:
    explicit TScalePanel(QWidget* parent = nullptr);

    // lengthPx > 0 shows a bar of that many pixels; 0 shows none.
    void setScaleBar(int lengthPx, const QString& label);
    int barLength() const { return barLength_; }
    const QString& barLabel() const { return barLabel_; }

    static QColor barColor() { return QColor(130, 40, 0); }
    static int margin() { return 10; }      // left and right of the bar
    static int barRowHeight() { return 30; }  // the bar and its label

signals:
    void resized();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int barLength_ = 0;
    QString barLabel_;
};

// PBDetail: shows its own 121 x 121 picture, into which the magnifier draws.
class TPaintBox : public QWidget {
    Q_OBJECT
public:
    TPaintBox(int width, int height, QWidget* parent = nullptr);
    QImage& picture() { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

}  // namespace korvalin
