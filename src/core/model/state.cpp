#include "state.h"

namespace korvalin {

TState::TState(TNotifier& n) : relay(n), notifier(relay), MESTA(relay), POLZONY(relay), EKNZONY(relay) {}

TState::~TState() = default;

void TState::createStacks() {
    DBREKY = std::make_unique<TZasobnik>("Reky", *this);
    DBCITY = std::make_unique<TZasobnik>("City", *this);
    DBTEREN = std::make_unique<TZasobnik>("Teren", *this);
    DBENVIRO = std::make_unique<TZasobnik>("Enviro", *this);
    DBEKONOM = std::make_unique<TZasobnik>("Ekonom", *this);
    DBPOLITIKA = std::make_unique<TZasobnik>("Politika", *this);
}

TZasobnik* TState::stack(const std::string& kind) const {
    if (kind == "Reky") return DBREKY.get();
    if (kind == "City") return DBCITY.get();
    if (kind == "Teren") return DBTEREN.get();
    if (kind == "Enviro") return DBENVIRO.get();
    if (kind == "Ekonom") return DBEKONOM.get();
    if (kind == "Politika") return DBPOLITIKA.get();
    return nullptr;
}

}  // namespace korvalin
