// Comparing a student's route with the cheapest route found: every item side by side,
// their differences, and the largest losses in words. Amounts are mil. Kč, lengths km.
#pragma once

#include "core/report/souhrn.h"

#include <string>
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

// The table as CSV with a header line and a decimal point.
std::vector<std::string> SROVNANICSV(const TSrovnani& s);

}  // namespace korvalin
