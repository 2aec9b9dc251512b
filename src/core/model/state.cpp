/*
 * Builds the shared state with its registries and finds a stack by its kind's name.
 */
#include "state.h"

namespace korvalin {

// relay is declared before notifier and the registries, so it already exists when they are bound
// to it.
TState::TState(TNotifier& n) : relay(n), notifier(relay), MESTA(relay), POLZONY(relay), EKNZONY(relay) {}

TState::~TState() = default;

void TState::createStacks() {
    for (const TDruhKriteria& d : DRUHY()) this->*d.stack = std::make_unique<TZasobnik>(d.kind, *this);
}

TZasobnik* TState::stack(const std::string& kind) {
    const std::optional<TKriterium> k = kindNamed(kind);
    return k ? stack(*k) : nullptr;
}

const TZasobnik* TState::stack(const std::string& kind) const {
    const std::optional<TKriterium> k = kindNamed(kind);
    return k ? stack(*k) : nullptr;
}

}  // namespace korvalin
