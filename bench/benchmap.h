// The full-size map the GUI benchmarks work on: a 4000 x 4000 picture and 400 records of
// every drawn kind spread over it (rectangles of 150 x 150 pixels, cities of centre size 5
// and potential 7).
#pragma once

#include "core/model/state.h"

#include <QImage>

#include <cstdint>

namespace korvalin::bench {

constexpr int SIZE = 4000;
constexpr int CELL = 200;  // 20 x 20 records per kind

inline QImage mapPicture() {
    QImage img(SIZE, SIZE, QImage::Format_RGB32);
    for (int y = 0; y < SIZE; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(img.scanLine(y));
        for (int x = 0; x < SIZE; ++x) row[x] = 0xff000000u | uint32_t((x * 3) & 0xff) << 16 | uint32_t(y & 0xff) << 8 | 0xc0;
    }
    return img;
}

// Stores the records into the state's stacks; rivers only when asked.
inline void addCriteria(TState& state, bool rivers) {
    const int grades[] = {1, 3, 5};
    for (int i = 0; i < SIZE / CELL; ++i)
        for (int j = 0; j < SIZE / CELL; ++j) {
            const TPoint a{i * CELL + 25, j * CELL + 25}, b{a.X + 150, a.Y + 150};
            const int grade = grades[(i + j) % 3];
            state.DBTEREN->SETRECORD(a, b, grade, 0, "");
            state.DBENVIRO->SETRECORD(b, a, grade, 0, "");
            state.DBEKONOM->SETRECORD(a, b, 0, "");
            state.DBPOLITIKA->SETRECORD(a, b, 0, "");
            state.DBCITY->SETRECORD({i * CELL + 100, j * CELL + 100}, 5, 7, (i + j) % 4 == 0, "");
            if (rivers) state.DBREKY->SETRECORD(a, b, 8, "");
        }
}

}  // namespace korvalin::bench
