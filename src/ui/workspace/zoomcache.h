// Halved copies of the shown map for zoom levels below 50 %: band k holds the map at
// 1 / 2^k, each pixel the mean of the 2 x 2 pixels of band k - 1 (band 0 is the map).
// Tiles are filled on demand and dropped when the map under them changes, so a paint
// costs the size of the view, not of the map. All bands together take a third of the
// map's memory (64 MB map: 16 + 4 + 1 + ... MB).
#pragma once

#include <QImage>
#include <QRect>

#include <vector>

namespace korvalin {

class TZoomCache {
public:
    static constexpr int MaxBand = 5;  // 1 : 32
    static constexpr int Tile = 128;   // band pixels per tile side

    // The map the bands are made from (not owned; must outlive the cache).
    explicit TZoomCache(const QImage& map) : map_(map) {}

    // The band for drawing at `zoom`: the coarsest one still at least as fine as the view.
    static int bandFor(double zoom);
    // Band k (1..MaxBand) with the tiles covering `bandRect` (band pixels) up to date.
    const QImage& band(int k, const QRect& bandRect);
    // The map changed within `mapRect` (map pixels); an empty rect: all of it.
    void invalidate(const QRect& mapRect = QRect());
    // Bytes held by the bands made so far.
    qint64 bytes() const;

private:
    struct Band {
        QImage image;
        std::vector<unsigned char> valid;  // per tile
        int tilesX = 0, tilesY = 0;
    };
    Band& prepared(int k);
    void fillTile(int k, int tx, int ty);

    const QImage& map_;
    QSize size_;  // of the map the bands were made for
    Band bands_[MaxBand + 1];
};

}  // namespace korvalin
