/*
 * Takes the route, its field texts and the usage marks out of the state and puts them back, at two
 * scales. ulozTrasu and obnovTrasu carry the whole route; posledniUsek and vratUsek carry the
 * newest segment with the numbers of the objects it marked. The marks live in the registries and
 * not in the route, so both pairs have to move them together with the segments. posledniUsek has
 * to run before the segment is deleted, because it finds the marks by the segment's number.
 */
#include "trasastav.h"

#include "state.h"

#include <algorithm>
#include <memory>

namespace korvalin {

namespace {

std::vector<int32_t> marks(const TObjects& registry) {
    std::vector<int32_t> m;
    m.reserve(size_t(registry.count()));
    for (int i = 1; i <= registry.count(); ++i) m.push_back(registry.OBJ(i).USETRASA);
    return m;
}

void putMarks(TObjects& registry, const std::vector<int32_t>& m) {
    // Objects registered after the save keep the mark they have: with 5 objects now and 3 saved,
    // 1..3 are written.
    const int n = std::min(registry.count(), int(m.size()));
    for (int i = 1; i <= n; ++i) registry.OBJ(i).USETRASA = m[size_t(i - 1)];
}

std::vector<int> markedBy(const TObjects& registry, int k) {
    std::vector<int> m;
    for (int i = 1; i <= registry.count(); ++i)
        if (registry.OBJ(i).USETRASA == k) m.push_back(i);
    return m;
}

void mark(TObjects& registry, const std::vector<int>& objects, int k) {
    for (int i : objects)
        if (i >= 1 && i <= registry.count()) registry.OBJ(i).USETRASA = k;
}

}  // namespace

TPosledniUsek posledniUsek(const TState& state) {
    TPosledniUsek u;
    const TTrasa* t = state.DBCESTA.get();
    if (!t || t->IDTRS < 1) return u;
    u.usek = t->PTRASA[size_t(t->IDTRS)];
    u.mesta = markedBy(state.MESTA, t->IDTRS);
    u.polzony = markedBy(state.POLZONY, t->IDTRS);
    u.eknzony = markedBy(state.EKNZONY, t->IDTRS);
    return u;
}

void vratUsek(TState& state, const TPosledniUsek& u) {
    TTrasa* t = state.DBCESTA.get();
    if (!t || t->IDTRS >= MAXT) return;
    // Raised before anything is written, because the slot and the marks below both use the new
    // number.
    ++t->IDTRS;
    t->PTRASA[size_t(t->IDTRS)] = u.usek;
    mark(state.MESTA, u.mesta, t->IDTRS);
    mark(state.POLZONY, u.polzony, t->IDTRS);
    mark(state.EKNZONY, u.eknzony, t->IDTRS);
}

TTrasaStav ulozTrasu(const TState& state) {
    TTrasaStav s;
    if (const TTrasa* t = state.DBCESTA.get()) {
        s.SPOINT = t->SPOINT;
        s.FPOINT = t->FPOINT;
        s.student = t->STUDENT;
        s.USEKY.assign(t->PTRASA.begin() + 1, t->PTRASA.begin() + 1 + t->IDTRS);
    }
    s.startText = state.EStartText;
    s.cilText = state.ECilText;
    s.mesta = marks(state.MESTA);
    s.polzony = marks(state.POLZONY);
    s.eknzony = marks(state.EKNZONY);
    return s;
}

void obnovTrasu(TState& state, const TTrasaStav& stav) {
    if (!state.DBCESTA) state.DBCESTA = std::make_unique<TTrasa>(state);
    TTrasa& t = *state.DBCESTA;
    const int n = std::min(int(stav.USEKY.size()), MAXT);
    // Slots past n are emptied too, or a longer route would leave its tail behind: 2 saved
    // segments put over 5 leave 3..5 blank.
    for (int i = 1; i <= MAXT; ++i) t.PTRASA[size_t(i)] = i <= n ? stav.USEKY[size_t(i - 1)] : TRecCesta{};
    t.IDTRS = n;
    t.SPOINT = stav.SPOINT;
    t.FPOINT = stav.FPOINT;
    t.STUDENT = stav.student;
    state.EStartText = stav.startText;
    state.ECilText = stav.cilText;
    putMarks(state.MESTA, stav.mesta);
    putMarks(state.POLZONY, stav.polzony);
    putMarks(state.EKNZONY, stav.eknzony);
}

}  // namespace korvalin
