// The whole route as an edit may replace it (its points, segments, the texts of its start
// and target, and the usage marks it set), so that the edit can be taken back exactly.
#pragma once

#include "records.h"

#include <string>
#include <vector>

namespace korvalin {

struct TState;

struct TTrasaStav {
    TPoint SPOINT = UNSET_POINT;
    TPoint FPOINT = UNSET_POINT;
    std::vector<TRecCesta> USEKY;  // segments 1..n
    std::string startText;
    std::string cilText;
    std::string student;
    // USETRASA of the objects 1..count of MESTA, POLZONY and EKNZONY.
    std::vector<int32_t> mesta, polzony, eknzony;
    friend bool operator==(const TTrasaStav&, const TTrasaStav&) = default;
};

TTrasaStav ulozTrasu(const TState& state);
// Puts the route back; a missing route is created. The registries must hold at least the
// objects they held when the route was saved (criteria edits are undone in order).
void obnovTrasu(TState& state, const TTrasaStav& stav);

// The newest segment with the usage marks it set (object numbers per registry): enough
// to delete it and to put it back without walking it again.
struct TPosledniUsek {
    TRecCesta usek;
    std::vector<int> mesta, polzony, eknzony;
};

// The route's newest segment; an empty record for a route without segments.
TPosledniUsek posledniUsek(const TState& state);
// Appends the segment and sets its marks to its new number.
void vratUsek(TState& state, const TPosledniUsek& usek);

}  // namespace korvalin
