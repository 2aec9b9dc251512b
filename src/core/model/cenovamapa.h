// The price map: one small record of criterion codes per map pixel. Every criterion is
// burnt into the cells it covers; the costing reads the cells under a segment's line.
#pragma once

#include "canvas.h"
#include "footprint.h"
#include "kriterium.h"
#include "records.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace korvalin {

class TObjects;

class TCenovaMapa {
public:
    // A map of the picture's extent: (width + 1) x (height + 1) cells, all zero.
    // The block comes from lazily zeroed pages, so untouched cells cost no memory.
    TCenovaMapa(int width, int height, TObjects& mesta);
    ~TCenovaMapa();
    TCenovaMapa(const TCenovaMapa&) = delete;
    TCenovaMapa& operator=(const TCenovaMapa&) = delete;
    // Takes over every cell of a map of the same extent (a private copy for a worker).
    void copyCells(const TCenovaMapa& from);

    const int HROZMER;  // width of the map picture in pixels
    const int VROZMER;  // height of the map picture in pixels

    // Writes V into the field of an area kind over x min..max-1, y min..max-1; nothing for
    // a city or a river.
    void SETAREA(TPoint P1, TPoint P2, int V, TKriterium kind);
    // Marks (or erases) the band of width W around the segment P1-P2.
    void SETREKY(TPoint P1, TPoint P2, int W, bool erase);
    // Writes a city (registering it in MESTA unless erasing); returns the object number
    // written into its CITY cells (0 when erasing or when the registry is full).
    int SETCITY(const TRecord& city, bool erase);
    // The CITY code of the first non-zero cell in the city's search square, or 0.
    int TESTCITY(const TRecord& city) const;

    // Draws the disc of a city's part (1 centre, 2 whole city) on a canvas.
    void KRESLICITY(TCanvas& canvas, const TRecord& city, int part) const;
    // Writes the disc of a city's part straight into the cells.
    void ZAPISCITY(const TRecord& city, int part, int N, bool erase);

    // A copy of the cell; negative coordinates read as 0, beyond the picture a zero cell.
    TCENREC GET(int x, int y) const {
        if (x < 0) x = 0;
        if (y < 0) y = 0;
        if (x > HROZMER || y > VROZMER) return {};
        return unpack(raw(index(x, y)));
    }

    // Packed cell: 5 bytes, little-endian 40 bits.
    static constexpr int CELL_BYTES = 5;
    static constexpr int SH_CITY = 0;   // 9 bits
    static constexpr int SH_PLPM = 9;   // 9 bits
    static constexpr int SH_EKPM = 18;  // 9 bits
    static constexpr int SH_ENP = 27;   // 3 bits
    static constexpr int SH_FTP = 30;   // 3 bits
    static constexpr int SH_REKA = 33;  // 1 bit
    static constexpr int SH_ZKZC = 34;  // 1 bit

    static TCENREC unpack(uint64_t v) {
        TCENREC c;
        c.CITY = uint16_t(v >> SH_CITY & 0x1ff);
        c.PLPM = uint16_t(v >> SH_PLPM & 0x1ff);
        c.EKPM = uint16_t(v >> SH_EKPM & 0x1ff);
        c.ENP = uint8_t(v >> SH_ENP & 0x7);
        c.FTP = uint8_t(v >> SH_FTP & 0x7);
        c.REKA = uint8_t(v >> SH_REKA & 0x1);
        c.ZKZC = uint8_t(v >> SH_ZKZC & 0x1);
        return c;
    }

    size_t index(int x, int y) const { return size_t(y) * size_t(HROZMER + 1) + size_t(x); }
    uint64_t raw(size_t i) const {
        uint64_t v;
        std::memcpy(&v, cells_ + i * CELL_BYTES, sizeof v);  // the block has 8 bytes of slack
        return v & 0xffffffffffULL;
    }
    void setRaw(size_t i, uint64_t v) {
        std::memcpy(cells_ + i * CELL_BYTES, &v, CELL_BYTES);
        uniform_.fill(-1);
    }
    // Size of the allocated block: the cells and the slack of the 8-byte loads.
    size_t bytes() const;

    // The cell fields a criterion kind writes.
    using TField = TPoleCeny;
    // The field of an area kind (terrain, environmental, economic, political); false for others.
    static bool areaField(TKriterium kind, TField& field);
    // The cells of a city's part: 1 the centre (radius 5 x MSTSTRED), 2 the whole city
    // (radius centre + 3 x MSTEKONOM); empty for another part.
    static TFootprint cityPart(const TRecord& city, int part);
    // Writes V (cut to the field's width) into the field over the figure's cells that lie
    // within the picture and, when clip is given, within clip.
    void fill(TField field, int V, const TFootprint& figure, const TFootprint* clip = nullptr);

private:
    TObjects& mesta_;
    unsigned char* cells_ = nullptr;
    // Per field, the value every cell holds, or -1 when the cells differ. A figure that
    // covers the whole map with the value already there (one huge city after another)
    // then writes nothing.
    std::array<int, 7> uniform_{};
};

}  // namespace korvalin
