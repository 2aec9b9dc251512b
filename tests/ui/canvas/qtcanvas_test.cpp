/*
 * Draws single figures through TQtCanvas into small in-memory images and checks the resulting
 * pixels. Each test builds an image, wraps a canvas around it and then draws, mostly after setting
 * pen and brush. The canvas writes into the image it was given, so results are read back with
 * pixelAt or by comparing the image with a copy, which has to be taken before drawing. Plain fills
 * suit tests that name exact colours, while the noisy pictures make a pixel touched by mistake
 * stand out.
 */
#include "ui/canvas/qtcanvas.h"

#include "pictures.h"

#include <QImage>

#include <gtest/gtest.h>

#include <vector>

namespace korvalin {
namespace {

using namespace pictures;

// Pen and brush share one colour, so the outline and the interior must both come out as that
// colour anded with what was under it, channel by channel. For {100, 255, 7} this gives 0 & 100 =
// 0, 235 & 255 = 235 and 0 & 7 = 0.
TEST(QtCanvas, MaskModeAndsTheColourIntoThePicture) {
    struct Case {
        TColor under;
        TColor expected;
    };
    const Case cases[] = {
        {{255, 255, 255}, {0, 235, 0}},
        {{100, 100, 100}, {0, 96, 0}},  // 235 & 100 = 96
        {{100, 255, 7}, {0, 235, 0}},
        {{0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        QImage img = filled(40, 30, c.under);
        TQtCanvas cv(img);
        cv.pen = TPen{TPenStyle::Solid, 1, TPenMode::Mask, {0, 235, 0}};
        cv.brush = TBrush{TBrushStyle::Solid, {0, 235, 0}};
        cv.rectangle({5, 5}, {25, 20});
        for (TPoint p : {TPoint{5, 5}, TPoint{24, 19}, TPoint{15, 12}})
            EXPECT_EQ(cv.pixelAt(p), c.expected) << p.X << "," << p.Y;
        // Column 25 and row 20 are the first ones past the box, which ends just before its second
        // corner.
        EXPECT_EQ(cv.pixelAt({25, 12}), c.under);
        EXPECT_EQ(cv.pixelAt({15, 20}), c.under);
    }
}

TEST(QtCanvas, RectangleCoversHalfOpenBoxWhicheverWayDrawn) {
    // The second pair swaps both corners and the third just the y values; the box stays columns 2
    // to 6 and rows 3 to 8.
    const TPoint corners[][2] = {{{2, 3}, {7, 9}}, {{7, 9}, {2, 3}}, {{2, 9}, {7, 3}}};
    for (const auto& c : corners) {
        QImage img = filled(12, 12, {255, 255, 255});
        TQtCanvas cv(img);
        cv.pen = TPen{TPenStyle::Solid, 1, TPenMode::Copy, {0, 0, 0}};
        cv.brush = TBrush{TBrushStyle::Solid, {255, 0, 0}};
        cv.rectangle(c[0], c[1]);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x) {
                TColor want{255, 255, 255};
                if (x >= 2 && x <= 6 && y >= 3 && y <= 8)
                    want = (x == 2 || x == 6 || y == 3 || y == 8) ? TColor{0, 0, 0} : TColor{255, 0, 0};
                ASSERT_EQ(cv.pixelAt({x, y}), want) << x << "," << y;
            }
    }
}

TEST(QtCanvas, LineLeavesOutItsEndPixel) {
    struct Case {
        TPoint a, b;
        std::vector<TPoint> pixels;
    };
    // changed() sorts by x, then y, so the lists follow that order and not the drawing direction:
    // the line from (3, 5) up to (3, 2) is listed from (3, 3) and lacks (3, 2).
    const Case cases[] = {
        {{1, 1}, {5, 1}, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}},
        {{3, 5}, {3, 2}, {{3, 3}, {3, 4}, {3, 5}}},
        {{0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}}},
        {{6, 0}, {3, 3}, {{4, 2}, {5, 1}, {6, 0}}},
        {{4, 4}, {5, 4}, {{4, 4}}},  // a one-pixel dot
        {{4, 4}, {4, 4}, {}},
    };
    for (const Case& c : cases) {
        QImage img = filled(8, 8, {255, 255, 255});
        const QImage ref = img.copy();
        TQtCanvas cv(img);
        cv.pen = TPen{TPenStyle::Solid, 1, TPenMode::Copy, {9, 9, 9}};
        cv.line(c.a, c.b);
        EXPECT_EQ(changed(img, ref), c.pixels) << c.a.X << "," << c.a.Y << " -> " << c.b.X << "," << c.b.Y;
    }
}

TEST(QtCanvas, WideLineCoversItsWidthAcross) {
    struct Case {
        int width;
        int rows;
    };
    for (const Case c : {Case{2, 2}, Case{3, 3}, Case{8, 8}}) {
        QImage img = filled(60, 40, {255, 255, 255});
        TQtCanvas cv(img);
        cv.pen = TPen{TPenStyle::Solid, c.width, TPenMode::Copy, {0, 0, 0}};
        cv.line({10, 20}, {50, 20});
        int rows = 0;
        // Column 30 lies midway along the line, away from its ends. Each black pixel adds one; the
        // count does not tell on which side of row 20 the extra rows lie.
        for (int y = 0; y < 40; ++y) rows += cv.pixelAt({30, y}) == TColor{0, 0, 0};
        EXPECT_EQ(rows, c.rows) << c.width;
    }
}

TEST(QtCanvas, EllipseStaysInItsBoxAndIsSymmetric) {
    QImage img = filled(30, 30, {255, 255, 255});
    const QImage ref = img.copy();
    TQtCanvas cv(img);
    cv.pen = TPen{TPenStyle::Solid, 2, TPenMode::Copy, {255, 0, 0}};
    cv.brush = TBrush{TBrushStyle::Solid, {0, 0, 255}};
    cv.ellipse({5, 5}, {25, 25});  // centre on the corner of pixels 14 and 15
    // The box holds pixels 5 to 24, so x and 29 - x mirror each other: 5 pairs with 24, 14 with
    // 15. Visiting the changed pixels is enough, since an unpainted pixel with a painted mirror is
    // caught from the painted side.
    for (TPoint p : changed(img, ref)) {
        EXPECT_TRUE(p.X >= 5 && p.X < 25 && p.Y >= 5 && p.Y < 25);
        EXPECT_EQ(cv.pixelAt(p), cv.pixelAt({29 - p.X, p.Y}));
        EXPECT_EQ(cv.pixelAt(p), cv.pixelAt({p.X, 29 - p.Y}));
    }
    EXPECT_EQ(cv.pixelAt({5, 14}), (TColor{255, 0, 0}));
    EXPECT_EQ(cv.pixelAt({24, 15}), (TColor{255, 0, 0}));
    EXPECT_EQ(cv.pixelAt({15, 15}), (TColor{0, 0, 255}));
    EXPECT_EQ(cv.pixelAt({5, 5}), (TColor{255, 255, 255}));
}

TEST(QtCanvas, HatchGapsLeaveThePictureAsItIs) {
    const TBrushStyle hatches[] = {TBrushStyle::Horizontal, TBrushStyle::Vertical, TBrushStyle::FDiagonal,
                                   TBrushStyle::BDiagonal,  TBrushStyle::Cross,    TBrushStyle::DiagCross};
    const TPenMode modes[] = {TPenMode::Copy, TPenMode::Mask, TPenMode::NotXor};
    for (TBrushStyle h : hatches)
        for (TPenMode m : modes) {
            QImage img = noisy(40, 40);
            const QImage ref = img.copy();
            TQtCanvas cv(img);
            cv.pen = TPen{TPenStyle::Solid, 1, m, {0, 0, 0}};
            cv.brush = TBrush{h, {0, 200, 0}};
            cv.rectangle({0, 0}, {40, 40});
            int hatched = 0, gaps = 0;
            // Running from 1 to 38 leaves out the one-pixel outline.
            for (int y = 1; y < 39; ++y)
                for (int x = 1; x < 39; ++x) {
                    const TColor under = TQtCanvas::fromRgb32(ref.pixel(x, y));
                    const TColor now = cv.pixelAt({x, y});
                    // A hatch pixel whose result equals the old colour also lands here, so hatched
                    // may understate the pattern.
                    if (now == under) {
                        ++gaps;
                        continue;
                    }
                    ++hatched;
                    const uint32_t o = TQtCanvas::toRgb32({0, 200, 0}), d = ref.pixel(x, y);
                    // For NotXor, green 200 over 13 gives 200 ^ 13 = 197, then 255 - 197 = 58. The
                    // inversion also covers the top byte, which is therefore forced back to
                    // opaque.
                    const uint32_t want = m == TPenMode::Copy ? o : m == TPenMode::Mask ? (o & d) : (~(o ^ d) | 0xff000000u);
                    EXPECT_EQ(TQtCanvas::toRgb32(now), want);
                }
            EXPECT_GT(gaps, hatched) << int(h) << " mode " << int(m);
            // An average of four hatch pixels in each of the 38 inner rows, or four full rows for
            // the horizontal pattern.
            EXPECT_GE(hatched, 38 * 4) << int(h) << " mode " << int(m);
        }
}

TEST(QtCanvas, DiagonalHatchesRunTheirWay) {
    // FDiagonal "\": a hatch pixel continues down-right; BDiagonal "/": down-left.
    struct Case {
        TBrushStyle style;
        int dx;
    };
    for (const Case c : {Case{TBrushStyle::FDiagonal, 1}, Case{TBrushStyle::BDiagonal, -1}}) {
        QImage img = filled(40, 40, {255, 255, 255});
        TQtCanvas cv(img);
        // The outline has the background colour, so it cannot be taken for hatching.
        cv.pen = TPen{TPenStyle::Solid, 1, TPenMode::Copy, {255, 255, 255}};
        cv.brush = TBrush{c.style, {0, 0, 0}};
        cv.rectangle({0, 0}, {40, 40});
        int seen = 0;
        // These ranges keep x - 1, x + 1 and y + 1 inside the outline.
        for (int y = 1; y < 37; ++y)
            for (int x = 3; x < 37; ++x)
                if (cv.pixelAt({x, y}) == TColor{0, 0, 0}) {
                    ++seen;
                    EXPECT_EQ(cv.pixelAt({x + c.dx, y + 1}), (TColor{0, 0, 0})) << x << "," << y;
                    EXPECT_EQ(cv.pixelAt({x - c.dx, y + 1}), (TColor{255, 255, 255})) << x << "," << y;
                }
        // Without this, a brush that painted nothing would pass.
        EXPECT_GT(seen, 100);
    }
}

// Not-xor applied twice gives back the old value: ~(~(d ^ p) ^ p) = d. For a whole figure this
// holds when both drawings touch the same pixels, so dashes and hatches have to fall in the same
// places each time.
TEST(QtCanvas, NotXorFigureDrawnTwiceRestoresThePicture) {
    struct Case {
        const char* name;
        TPen pen;
        TBrush brush;
        int figure;  // 0 line, 1 rectangle, 2 ellipse
        TPoint a, b;
    };
    const TBrush clear{TBrushStyle::Clear, {}};
    const Case cases[] = {
        {"dashed line", {TPenStyle::Dash, 1, TPenMode::NotXor, {0, 0, 0}}, clear, 0, {3, 4}, {57, 41}},
        {"wide river", {TPenStyle::Solid, 9, TPenMode::NotXor, {0, 0, 0}}, clear, 0, {50, 5}, {8, 44}},
        {"rubber rectangle", {TPenStyle::Dash, 1, TPenMode::NotXor, {0, 0, 0}}, {TBrushStyle::Solid, {0, 0, 0}}, 1, {50, 40}, {4, 6}},
        {"grid colour", {TPenStyle::Solid, 1, TPenMode::NotXor, {166, 202, 240}}, clear, 0, {0, 20}, {60, 20}},
        {"city ring", {TPenStyle::Dash, 3, TPenMode::NotXor, {0, 0, 0}}, clear, 2, {10, 5}, {50, 45}},
        {"hatched zone", {TPenStyle::Solid, 2, TPenMode::NotXor, {117, 123, 10}}, {TBrushStyle::DiagCross, {117, 123, 10}}, 1, {-5, -5}, {30, 70}},
    };
    for (const Case& c : cases) {
        QImage img = noisy(60, 50);
        const QImage ref = img.copy();
        TQtCanvas cv(img);
        cv.pen = c.pen;
        cv.brush = c.brush;
        const auto draw = [&] {
            if (c.figure == 0) cv.line(c.a, c.b);
            if (c.figure == 1) cv.rectangle(c.a, c.b);
            if (c.figure == 2) cv.ellipse(c.a, c.b);
        };
        draw();
        // A figure that draws nothing would otherwise pass the second comparison.
        EXPECT_FALSE(same(img, ref)) << c.name;
        draw();
        EXPECT_TRUE(same(img, ref)) << c.name;
    }
}

TEST(QtCanvas, OriginShiftsDrawingAndKeepsHatchAligned) {
    QImage whole = filled(40, 40, {255, 255, 255});
    QImage piece = filled(20, 20, {255, 255, 255});
    // The small image shows the part of the large one that starts at (13, 9), so picture point
    // (20, 15) falls on its pixel (7, 6).
    TQtCanvas big(whole), small(piece, QPoint(13, 9));
    for (TQtCanvas* cv : {&big, &small}) {
        cv->pen = TPen{TPenStyle::Dash, 1, TPenMode::Mask, {0, 0, 255}};
        cv->brush = TBrush{TBrushStyle::DiagCross, {0, 255, 0}};
        cv->rectangle({5, 3}, {38, 36});
        cv->line({0, 0}, {39, 30});
    }
    // Equality also requires dashes and hatch lines to keep their picture positions when the line
    // or box begins outside the piece.
    EXPECT_EQ(piece, whole.copy(13, 9, 20, 20));
    EXPECT_EQ(small.pixelAt({13, 9}), big.pixelAt({13, 9}));
    EXPECT_EQ(small.pixelAt({0, 0}), (TColor{0, 0, 0}));  // outside the image
}

TEST(QtCanvas, PixelIgnoresPenModeAndClips) {
    QImage img = filled(4, 4, {10, 20, 30});
    TQtCanvas cv(img);
    // If the mode applied, red would become 200 & 10 = 8 instead of 200.
    cv.pen.mode = TPenMode::Mask;
    cv.pixel({1, 2}, {200, 100, 50});
    cv.pixel({-1, 2}, {0, 0, 0});
    cv.pixel({4, 0}, {0, 0, 0});
    EXPECT_EQ(cv.pixelAt({1, 2}), (TColor{200, 100, 50}));
    // Clamping the outside points to the nearest edge would blacken these two pixels.
    EXPECT_EQ(cv.pixelAt({0, 2}), (TColor{10, 20, 30}));
    EXPECT_EQ(cv.pixelAt({3, 0}), (TColor{10, 20, 30}));
}

}  // namespace
}  // namespace korvalin
