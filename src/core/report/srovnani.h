// Comparing a student's route with the cheapest route found: every item side by side,
// their differences, and the largest losses in words. Amounts are mil. Kč, lengths km.
#pragma once

#include "core/model/records.h"
#include "core/report/souhrn.h"

#include <string>
#include <utility>
#include <vector>

namespace korvalin {

struct TSrovnani {
    TPolozky student;
    TPolozky nejlevnejsi;
    TPolozky rozdil;  // student minus cheapest, item by item (the total as well)
};

TSrovnani SROVNANI(const TPolozky& student, const TPolozky& nejlevnejsi);

// The table: one line per item (length, a-h, total) with both routes and the difference.
std::vector<std::string> SROVNANITEXT(const TSrovnani& s, const std::string& sep);

// Where the student's route loses against the cheapest, largest loss first; nothing when
// it loses nowhere. A saving (items d, e, f) missed is a loss as well.
std::vector<std::string> ZTRATY(const TSrovnani& s, const std::string& sep);

// A segment of the student's route against the route found: what it pays above the route
// found's average on as many kilometres. Amounts mil. Kč, points map pixels.
struct TZtrataUseku {
    int usek = 0;  // from 1
    TPoint od, k;
    double kolik = 0;
    std::vector<std::pair<std::string, double>> polozky;  // items that lose, largest first
};

// The segments that lose most, largest loss first, at most `nejvic`; none that do not lose.
// Only the items on which the whole route loses (ZTRATY) count: a reward met once per route
// is not lost by the segments that did not meet it. useky[i] are the figures of segment i + 1,
// body the start point and then each route point.
std::vector<TZtrataUseku> ZTRATYUSEKU(const TSrovnani& s, const std::vector<TPolozky>& useky,
                                      const std::vector<TPoint>& body, size_t nejvic = 3);

// The segments in words: a heading, then per segment a line naming it and its ends
// ("Úsek 3 (120, 40 – 300, 95)"), its loss and a line per item that loses.
std::vector<std::string> ZTRATYUSEKUTEXT(const std::vector<TZtrataUseku>& ztraty, const std::string& sep);

// The segment a line of that text names (a line starting "Úsek N "), or 0.
int USEKZRADKU(const std::string& radek);

// The table as CSV with a header line and a decimal point.
std::vector<std::string> SROVNANICSV(const TSrovnani& s);

}  // namespace korvalin
