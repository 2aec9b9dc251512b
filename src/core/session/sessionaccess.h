// The session's model for writing, for what sets a model up directly: tests, benchmarks
// and fuzzers. A front-end changes the project only through the session's commands.
#pragma once

#include "core/session/session.h"

namespace korvalin {

class TSessionAccess {
public:
    static TState& state(TSession& session) { return *session.state_; }
};

}  // namespace korvalin
