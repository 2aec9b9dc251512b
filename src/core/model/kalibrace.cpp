#include "kalibrace.h"

#include "profil.h"
#include "records.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace korvalin {

std::string KONTROLACISLA(const std::string& text) {
    std::string digits;
    for (char ch : text)
        if (ch >= '0' && ch <= '9') digits += ch;
    return digits;
}

bool calibrationNumber(const std::string& digits, int32_t& value) {
    for (char ch : digits)
        if (ch < '0' || ch > '9') return false;
    return parseInteger(digits, value);
}

int KMTOPX(double km, const TProfil& profil) {
    // nearbyint: halfway values go to the even integer.
    const double px = std::nearbyint(10000 * km / profil.MERITKO * profil.DPI / 2.54);
    // A huge DPI against a small scale would overflow; such a bar is off any panel anyway.
    constexpr double limit = std::numeric_limits<int>::max() / 10;
    return int(std::clamp(px, -limit, limit)) * 10;
}

std::optional<TMeritkoBar> MERITKOBAR(int32_t meritko, int32_t dpi, double jednotekNaPixel, double nejmene,
                                      double nejvice) {
    if (meritko <= 0 || dpi <= 0 || !(jednotekNaPixel > 0) || !(nejvice >= 1)) return std::nullopt;
    // A map pixel covers meritko / dpi inches of land.
    const double naMetr = jednotekNaPixel * dpi / (0.0254 * double(meritko));
    if (!std::isfinite(naMetr)) return std::nullopt;
    auto delka = [&](double metry) { return metry * naMetr; };
    // Walk 1, 2, 5, 10, 20 ... m from a decade below the shortest useful length.
    double rad = std::pow(10.0, std::max(0.0, std::floor(std::log10(std::clamp(nejmene, 1.0, nejvice) / naMetr)) - 1));
    double zvolena = 0;
    for (;; rad *= 10) {
        bool konec = false;
        for (double k : {1.0, 2.0, 5.0}) {
            const double metry = k * rad;
            if (delka(metry) > nejvice) {
                konec = true;
                break;
            }
            zvolena = metry;
            if (delka(metry) >= nejmene) {
                konec = true;
                break;
            }
        }
        if (konec) break;
    }
    if (zvolena < 1) return std::nullopt;
    TMeritkoBar bar;
    bar.metry = zvolena;
    bar.delka = delka(zvolena);
    bar.popis = zvolena < 1000 ? std::to_string(std::llround(zvolena)) + " m"
                               : std::to_string(std::llround(zvolena / 1000)) + " km";
    return bar;
}

}  // namespace korvalin
