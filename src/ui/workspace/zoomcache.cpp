/*
 * Builds the reduced copies lazily, tile by tile. A caller picks a band with bandFor and asks
 * band() for a rectangle; prepared() allocates the band if needed, and fillTile computes the tiles
 * whose valid flag is 0. Filling a tile above band 1 calls band() for the finer band first, so one
 * request can recurse down to the map. The valid flags tie it together: invalidate() only clears
 * them, and the work is done at the next request. A map changed in place at the same size must
 * therefore be reported through invalidate().
 */
#include "ui/workspace/zoomcache.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace korvalin {

namespace {

// Per-channel mean of four pixels, rounded down; the unused top byte stays 0xff.
inline uint32_t mean4(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    // Red and blue are summed in one word: four bytes add up to at most 1020, ten bits, so blue
    // cannot reach red's lane. The mask after the shift drops red's low bits that slid down.
    uint32_t rb = (a & 0xff00ff) + (b & 0xff00ff) + (c & 0xff00ff) + (d & 0xff00ff);
    uint32_t g = (a & 0xff00) + (b & 0xff00) + (c & 0xff00) + (d & 0xff00);
    return 0xff000000u | ((rb >> 2) & 0xff00ff) | ((g >> 2) & 0xff00);
}

// One row of halved pixels x0..x1 from the source rows r0, r1 (srcWidth pixels each).
void halveRow(const uint32_t* r0, const uint32_t* r1, int srcWidth, uint32_t* out, int x0, int x1) {
    int x = x0;
#if defined(__SSE2__)
    // Four output pixels at a time while their eight source pixels lie within the row.
    for (; x + 3 <= x1 && 2 * x + 7 < srcWidth; x += 4) {
        const auto load = [](const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
        // Averages the two rows first; a and b then hold source pixels 2x to 2x + 7.
        const __m128i a = _mm_avg_epu8(load(r0 + 2 * x), load(r1 + 2 * x));
        const __m128i b = _mm_avg_epu8(load(r0 + 2 * x + 4), load(r1 + 2 * x + 4));
        const __m128 fa = _mm_castsi128_ps(a), fb = _mm_castsi128_ps(b);
        // Splitting even from odd source columns lines up the horizontal pairs, so one more
        // average gives four output pixels.
        const __m128i even = _mm_castps_si128(_mm_shuffle_ps(fa, fb, _MM_SHUFFLE(2, 0, 2, 0)));
        const __m128i odd = _mm_castps_si128(_mm_shuffle_ps(fa, fb, _MM_SHUFFLE(3, 1, 3, 1)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_avg_epu8(even, odd));
    }
#endif
    for (; x <= x1; ++x) {
        // With an odd width the last column stands in for its missing neighbour: width 5, x = 2
        // reads column 4 twice.
        const int a = std::min(2 * x, srcWidth - 1), b = std::min(2 * x + 1, srcWidth - 1);
        out[x] = mean4(r0[a], r0[b], r1[a], r1[b]);
    }
}

}  // namespace

// Band k + 1 is taken once the zoom is at most 1 / 2^(k + 1): 1/3 gives band 1, 1/4 gives band 2.
// The 1e-9 absorbs rounding at the exact powers.
int TZoomCache::bandFor(double zoom) {
    int k = 0;
    while (k < MaxBand && zoom <= 1.0 / double(2 << k) + 1e-9) ++k;
    return k;
}

TZoomCache::Band& TZoomCache::prepared(int k) {
    // A different map size makes every band's dimensions wrong, so all are dropped.
    if (map_.size() != size_) {
        for (Band& b : bands_) b = Band{};
        size_ = map_.size();
    }
    Band& b = bands_[k];
    if (b.image.isNull()) {
        // Rounded up so that the last odd column keeps a pixel: a map 1001 wide gives 501 in band
        // 1 and 251 in band 2.
        const int w = std::max(1, (size_.width() + (1 << k) - 1) >> k);
        const int h = std::max(1, (size_.height() + (1 << k) - 1) >> k);
        b.image = QImage(w, h, QImage::Format_RGB32);
        b.tilesX = (w + Tile - 1) / Tile;
        b.tilesY = (h + Tile - 1) / Tile;
        // The new image's pixels are uninitialised; zero flags force each tile to be filled before
        // use.
        b.valid.assign(size_t(b.tilesX) * size_t(b.tilesY), 0);
    }
    return b;
}

const QImage& TZoomCache::band(int k, const QRect& bandRect) {
    Band& b = prepared(k);
    // Clipping keeps the tile indices in range. Pixels outside the requested rectangle may be
    // stale in the returned image.
    const QRect r = bandRect & b.image.rect();
    if (r.isEmpty()) return b.image;
    for (int ty = r.top() / Tile; ty <= r.bottom() / Tile; ++ty)
        for (int tx = r.left() / Tile; tx <= r.right() / Tile; ++tx)
            if (!b.valid[size_t(ty) * size_t(b.tilesX) + size_t(tx)]) fillTile(k, tx, ty);
    return b.image;
}

// A tile of band k from the four tiles under it in band k - 1 (or from the map).
void TZoomCache::fillTile(int k, int tx, int ty) {
    Band& b = bands_[k];
    const QRect tile = QRect(tx * Tile, ty * Tile, Tile, Tile) & b.image.rect();
    const QImage* src = &map_;
    // The doubled rectangle may overhang the finer band at the edge; band() clips it.
    if (k > 1) src = &band(k - 1, QRect(tile.x() * 2, tile.y() * 2, tile.width() * 2, tile.height() * 2));
    const int sw = src->width(), sh = src->height();
    for (int y = tile.top(); y <= tile.bottom(); ++y) {
        const auto* r0 = reinterpret_cast<const uint32_t*>(src->constScanLine(std::min(2 * y, sh - 1)));
        const auto* r1 = reinterpret_cast<const uint32_t*>(src->constScanLine(std::min(2 * y + 1, sh - 1)));
        halveRow(r0, r1, sw, reinterpret_cast<uint32_t*>(b.image.scanLine(y)), tile.left(), tile.right());
    }
    b.valid[size_t(ty) * size_t(b.tilesX) + size_t(tx)] = 1;
}

void TZoomCache::invalidate(const QRect& mapRect) {
    for (int k = 1; k <= MaxBand; ++k) {
        Band& b = bands_[k];
        if (b.image.isNull()) continue;
        if (mapRect.isEmpty()) {
            std::fill(b.valid.begin(), b.valid.end(), 0);
            continue;
        }
        // Band 1 has 256 map pixels per tile side, so a change over columns 1000 to 1030 clears
        // tile columns 3 and 4.
        const int s = Tile << k;  // map pixels per tile side
        const QRect r = mapRect & QRect(0, 0, b.tilesX * s, b.tilesY * s);
        if (r.isEmpty()) continue;
        for (int ty = r.top() / s; ty <= r.bottom() / s; ++ty)
            for (int tx = r.left() / s; tx <= r.right() / s; ++tx)
                b.valid[size_t(ty) * size_t(b.tilesX) + size_t(tx)] = 0;
    }
}

qint64 TZoomCache::bytes() const {
    qint64 n = 0;
    for (const Band& b : bands_) n += b.image.sizeInBytes();
    return n;
}

}  // namespace korvalin
