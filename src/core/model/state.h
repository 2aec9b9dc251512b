// The program-wide objects and flags. The application owns one state and passes it by
// reference; every test builds a fresh one.
#pragma once

#include "cenovamapa.h"
#include "kriterium.h"
#include "notifier.h"
#include "objects.h"
#include "owned.h"
#include "profil.h"
#include "records.h"
#include "trasa.h"
#include "zasobnik.h"

#include <array>
#include <memory>
#include <string>

namespace korvalin {

struct TState {
    explicit TState(TNotifier& notifier);
    ~TState();

    TRelayNotifier relay;  // the model speaks through it, so that a reader can limit it
    TNotifier& notifier;   // the relay

    // Registries: created at start-up, live for the whole run.
    TObjects MESTA;
    TObjects POLZONY;
    TObjects EKNZONY;

    // The project of the open map; absent before the first map open.
    TOwned<TCenovaMapa> CENOVAMAPA;
    TOwned<TZasobnik> DBREKY;
    TOwned<TZasobnik> DBCITY;
    TOwned<TZasobnik> DBTEREN;
    TOwned<TZasobnik> DBENVIRO;
    TOwned<TZasobnik> DBEKONOM;
    TOwned<TZasobnik> DBPOLITIKA;
    TOwned<TTrasa> DBCESTA;
    TOwned<TProfil> MPROF;

    // Set when the user asked not to be warned again about a missing scale or DPI.
    int SMPAR = 0;

    // Usage-mark copies of one walk, slot per object number (-1: counted in this walk).
    std::array<int, MAXT + 1> TEMPPOLZONY{};
    std::array<int, MAXT + 1> TEMPEKNZONY{};
    std::array<int, MAXT + 1> TEMPMESTA{};

    // Texts of the scale and DPI fields, as typed or read from the criteria file.
    std::string EMerText;
    std::string EDpiText;
    // Texts of the start and target fields, as typed or read from the route file.
    std::string EStartText;
    std::string ECilText;

    // Replaces the six stacks by empty ones in their fixed order; each creation
    // installs a fresh default profile.
    void createStacks();
    // The stack of a kind, or nullptr before the first map open.
    TZasobnik* stack(TKriterium kind) { return (this->*druh(kind).stack).get(); }
    const TZasobnik* stack(TKriterium kind) const { return (this->*druh(kind).stack).get(); }
    // The stack of a kind's seed name ("Reky"), or nullptr; for the window until it
    // speaks in kinds.
    TZasobnik* stack(const std::string& kind);
    const TZasobnik* stack(const std::string& kind) const;
};

}  // namespace korvalin
