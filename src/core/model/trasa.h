// The route: start, target and up to MAXT route points, each closing one straight
// segment with the sums sampled under it. Also the segment costing and the usage
// marks that make each city and zone count once per route.
#pragma once

#include "canvas.h"
#include "records.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace korvalin {

struct TState;

// A segment's walk as if no segment before had met any object: the sums without the items
// counted once per route, and the objects met, each once in the order first met
// (registry 0 the cities, 1 the political zones, 2 the industrial zones).
struct TChuzeUseku {
    TCESTAREC soucet;
    double RKOFLINE = 0;  // kilometres per sampled pixel
    std::vector<std::pair<uint8_t, int>> objekty;
};

class TTrasa {
public:
    explicit TTrasa(TState& state);
    // Releasing a route by destruction leaves every usage mark as it is.
    ~TTrasa() = default;

    // The release path that clears every usage mark of the three registries.
    void DESTROY();

    void SETSTARTPOINT(const std::string& text);
    void SETFINISHPOINT(const std::string& text);
    void SETCESTA(TPoint point, const std::string& popis);
    void SETUSEKCESTY();

    bool ZADANEES() const { return FPOINT.X >= 0 && SPOINT.X >= 0; }
    TPoint GETSTARTPOINT() const { return SPOINT; }
    TPoint GETFINISHPOINT() const { return FPOINT; }
    TPoint GETENDTRASPOINT() const { return IDTRS > 0 ? PTRASA[IDTRS].RCESTA : SPOINT; }
    int GETSIZE() const { return IDTRS; }
    int GETOBSAZENOST() const { return IDTRS * 100 / MAXT; }
    TRecCesta GETUSEK(int i) const { return PTRASA[i]; }

    // Priced figures of stored segment i.
    TCESTAREC GETUSEKCENA(int i) const;
    // Walks and prices a segment between two points; stores nothing, changes no mark.
    TCESTAREC GETUSEKCENA(TPoint start, TPoint end);
    TCESTAREC GETCELATRASACENA() const;

    void DELUSEK(int k);
    void KRESLIALL(TCanvas& canvas) const;
    // Kilometres between two map pixels, from the profile's scale and DPI.
    double SDELKA(int x1, int y1, int x2, int y2);

    // The walk: sums of the cells under the segment and kilometres per sampled pixel,
    // each object counted where no stored segment has marked it.
    TRecCesta USEKCESTYSOUCET(TPoint S, TPoint E);
    TChuzeUseku CHUZEUSEKU(TPoint S, TPoint E);
    // The items object k of a registry adds to a segment the first time a route meets it.
    void PRICTIOBJEKT(uint8_t registr, int k, TCESTAREC& v) const;
    TCESTAREC USEKCESTYCENA(const TRecCesta& u) const;
    static TCESTAREC PRICTIUSEK(const TCESTAREC& a, const TCESTAREC& b);

    // The route-file lines of this route (defined with the file format in files/).
    std::vector<std::string>& SAVERECORDS(std::vector<std::string>& SL) const;
    void LOADRECORD(const std::string& S);

    std::array<TRecCesta, MAXT + 1> PTRASA;  // entries 1..IDTRS
    int IDTRS = 0;
    TPoint FPOINT = UNSET_POINT;
    TPoint SPOINT = UNSET_POINT;
    // The student who designed the route: kept on the start line of the route file, after
    // the point, where older readers stop reading. "" when the file names nobody.
    std::string STUDENT;

private:
    // A walk's sums with the objects no stored segment has marked; those go to nove.
    TRecCesta soucetProtiZnackam(const TChuzeUseku& w, std::vector<std::pair<uint8_t, int>>* nove) const;

    TState& state_;
};

}  // namespace korvalin
