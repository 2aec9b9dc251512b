#include "cenovamapa.h"

#include "objects.h"
#include "velkablok.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

namespace korvalin {

namespace {

// Every field lies within one 16-bit word of its cell: the byte offset of that word, the
// field's shift inside it and its width.
struct Layout {
    int offset;
    int shift;
    int bits;
};

constexpr Layout layoutAt(int sh, int bits) {
    const int offset = std::min(sh / 8, TCenovaMapa::CELL_BYTES - 2);
    return {offset, sh - 8 * offset, bits};
}

constexpr Layout layout(TCenovaMapa::TField f) {
    using F = TCenovaMapa::TField;
    switch (f) {
    case F::CITY: return layoutAt(TCenovaMapa::SH_CITY, 9);
    case F::PLPM: return layoutAt(TCenovaMapa::SH_PLPM, 9);
    case F::EKPM: return layoutAt(TCenovaMapa::SH_EKPM, 9);
    case F::ENP: return layoutAt(TCenovaMapa::SH_ENP, 3);
    case F::FTP: return layoutAt(TCenovaMapa::SH_FTP, 3);
    case F::REKA: return layoutAt(TCenovaMapa::SH_REKA, 1);
    case F::ZKZC: return layoutAt(TCenovaMapa::SH_ZKZC, 1);
    }
    return {0, 0, 0};
}

// A city whose centre lies on the map and whose radius reaches beyond RADIUS_CAP covers
// every cell of any picture; the cap keeps the disc (and its drawing) within reach
// instead of letting it vanish or overflow.
constexpr int64_t RADIUS_CAP = TFootprint::WIDTH_CAP;

int64_t cityRadius(const TRecord& city, int part) {
    const int64_t s = int64_t(CONSTATNTA_TBSC) * city.MSTSTRED;
    if (part == 1) return std::min(s, RADIUS_CAP);
    if (part == 2) return std::min(s + int64_t(CONSTATNTA_TBEPC1) * city.MSTEKONOM, RADIUS_CAP);
    return -1;
}

size_t blockSize(int width, int height) {
    if (width < 0 || height < 0 || width > MAXI || height > MAXI)
        throw std::invalid_argument("map picture larger than 4000 x 4000 pixels");
    return size_t(width + 1) * size_t(height + 1) * TCenovaMapa::CELL_BYTES + 8;
}

}  // namespace

TCenovaMapa::TCenovaMapa(int width, int height, TObjects& mesta)
    : HROZMER(width), VROZMER(height), mesta_(mesta) {
    // Lazily zeroed pages: a large map costs nothing until written.
    cells_ = allocateBlock(blockSize(width, height));
}

TCenovaMapa::~TCenovaMapa() { releaseBlock(cells_, bytes()); }

size_t TCenovaMapa::bytes() const { return blockSize(HROZMER, VROZMER); }

void TCenovaMapa::copyCells(const TCenovaMapa& from) {
    if (from.HROZMER != HROZMER || from.VROZMER != VROZMER)
        throw std::invalid_argument("price maps of different extent");
    std::memcpy(cells_, from.cells_, bytes());
}

bool TCenovaMapa::areaField(TKriterium kind, TField& field) {
    if (!isRectangle(kind)) return false;
    field = druh(kind).field;
    return true;
}

TFootprint TCenovaMapa::cityPart(const TRecord& city, int part) {
    return TFootprint::disc(city.PBOD, cityRadius(city, part));
}

void TCenovaMapa::fill(TField field, int V, const TFootprint& figure, const TFootprint* clip) {
    if (figure.empty() || (clip && clip->empty())) return;
    const Layout l = layout(field);
    const auto mask = uint16_t(((1u << l.bits) - 1) << l.shift);
    const auto bits = uint16_t((unsigned(V) & ((1u << l.bits) - 1)) << l.shift);
    // Eight cells are 40 bytes, five 64-bit words, and the field's mask and value repeat
    // with that period: a run of cells is written five words per eight cells.
    constexpr int Run = 8, RunBytes = Run * CELL_BYTES, RunWords = RunBytes / 8;
    uint64_t keepWords[RunWords], bitsWords[RunWords];
    {
        unsigned char keep[RunBytes], value[RunBytes] = {};
        std::memset(keep, 0xff, sizeof keep);
        for (int j = 0; j < Run; ++j) {
            keep[j * CELL_BYTES + l.offset] = uint8_t(~mask & 0xff);
            keep[j * CELL_BYTES + l.offset + 1] = uint8_t(~mask >> 8);
            value[j * CELL_BYTES + l.offset] = uint8_t(bits & 0xff);
            value[j * CELL_BYTES + l.offset + 1] = uint8_t(bits >> 8);
        }
        std::memcpy(keepWords, keep, sizeof keep);
        std::memcpy(bitsWords, value, sizeof value);
    }

    int64_t y0 = std::max<int64_t>(figure.top, 0);
    int64_t y1 = std::min<int64_t>(figure.bottom, VROZMER);
    if (clip) {
        y0 = std::max(y0, clip->top);
        y1 = std::min(y1, clip->bottom);
    }
    // The run of each row within the picture first: they tell whether the figure covers
    // the whole map.
    std::vector<std::pair<int64_t, int64_t>> runs;
    runs.reserve(size_t(std::max<int64_t>(y1 - y0 + 1, 0)));
    bool whole = y0 == 0 && y1 == VROZMER;
    for (int64_t y = y0; y <= y1; ++y) {
        int64_t a = 1, b = 0;
        if (figure.row(y, a, b) && clip) {
            int64_t c, d;
            if (clip->row(y, c, d)) {
                a = std::max(a, c);
                b = std::min(b, d);
            } else {
                a = 1;
                b = 0;
            }
        }
        a = std::max<int64_t>(a, 0);
        b = std::min<int64_t>(b, HROZMER);
        whole = whole && a == 0 && b == HROZMER;
        runs.emplace_back(a, b);
    }
    const int value = int(bits >> l.shift);
    int& uniform = uniform_[size_t(field)];
    if (whole && uniform == value) return;
    uniform = whole ? value : (uniform == value ? value : -1);
    for (int64_t y = y0; y <= y1; ++y) {
        const auto [a, b] = runs[size_t(y - y0)];
        if (a > b) continue;
        unsigned char* cell = cells_ + index(int(a), int(y)) * CELL_BYTES;
        int64_t x = a;
        for (; b - x + 1 >= Run; x += Run, cell += RunBytes)
            for (int k = 0; k < RunWords; ++k) {
                uint64_t w;
                std::memcpy(&w, cell + 8 * k, sizeof w);
                w = (w & keepWords[k]) | bitsWords[k];
                std::memcpy(cell + 8 * k, &w, sizeof w);
            }
        unsigned char* p = cell + l.offset;
        for (; x <= b; ++x, p += CELL_BYTES) {
            uint16_t w;
            std::memcpy(&w, p, sizeof w);
            w = uint16_t((w & ~mask) | bits);
            std::memcpy(p, &w, sizeof w);
        }
    }
}

void TCenovaMapa::SETAREA(TPoint P1, TPoint P2, int V, TKriterium kind) {
    TField field;
    if (!areaField(kind, field)) return;
    // A grade other than 1, 3 or 5 prices nothing; cut to the field's 3 bits it would
    // come out as one of them (9 as 1, -3 as 5).
    if ((field == TField::ENP || field == TField::FTP) && V != 1 && V != 3 && V != 5) V = 0;
    fill(field, V, TFootprint::rect(P1, P2));
}

void TCenovaMapa::SETREKY(TPoint P1, TPoint P2, int W, bool erase) {
    if (!TESTPOINT(P1) || !TESTPOINT(P2)) return;
    fill(TField::REKA, erase ? 0 : 1, TFootprint::band(P1, P2, W));
}

int TCenovaMapa::SETCITY(const TRecord& city, bool erase) {
    int N = 0;
    if (!erase) {
        N = TESTCITY(city);
        if (N == 0) {
            N = mesta_.SETOBJ(city, 0);
        } else {
            mesta_.ADD(city, N);
        }
    }
    ZAPISCITY(city, 1, N, erase);
    ZAPISCITY(city, 2, N, erase);
    return N;
}

int TCenovaMapa::TESTCITY(const TRecord& city) const {
    const int64_t R = cityRadius(city, 2);
    const int64_t x0 = std::max<int64_t>(int64_t(city.PBOD.X) - R, 0);
    const int64_t x1 = std::min<int64_t>(int64_t(city.PBOD.X) + R, HROZMER);
    const int64_t y0 = std::max<int64_t>(int64_t(city.PBOD.Y) - R, 0);
    const int64_t y1 = std::min<int64_t>(int64_t(city.PBOD.Y) + R, VROZMER);
    // A map of one city number throughout needs no search (the first city on a fresh
    // map, or any after one larger than the map).
    const int whole = uniform_[size_t(TField::CITY)];
    if (whole >= 0) return x0 <= x1 && y0 <= y1 ? whole : 0;
    // Column by column: which city is found first decides the object a new city joins.
    for (int64_t x = x0; x <= x1; ++x) {
        for (int64_t y = y0; y <= y1; ++y) {
            const int n = unpack(raw(index(int(x), int(y)))).CITY;
            if (n != 0) return n;
        }
    }
    return 0;
}

void TCenovaMapa::KRESLICITY(TCanvas& canvas, const TRecord& city, int part) const {
    const int64_t r = cityRadius(city, part);
    if (r < 0) return;
    const TColor red{255, 0, 0};
    canvas.pen = TPen{TPenStyle::Solid, part == 1 ? 1 : 2, TPenMode::Copy, red};
    canvas.brush = TBrush{TBrushStyle::Solid, red};
    canvas.ellipse({int32_t(city.PBOD.X - r), int32_t(city.PBOD.Y - r)},
                   {int32_t(city.PBOD.X + r), int32_t(city.PBOD.Y + r)});
}

void TCenovaMapa::ZAPISCITY(const TRecord& city, int part, int N, bool erase) {
    if (part == 1) fill(TField::ZKZC, erase ? 0 : 1, cityPart(city, 1));
    if (part == 2) fill(TField::CITY, erase ? 0 : N, cityPart(city, 2));
}

}  // namespace korvalin
