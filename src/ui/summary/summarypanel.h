// The cost summary of the whole route in Memo1.
#pragma once

namespace korvalin {

struct TControls;
struct TState;

class TSummaryPanel {
public:
    TSummaryPanel(TState& state, TControls& controls);
    void VYPISSOUHRN();

private:
    TState& state_;
    TControls& c_;
};

}  // namespace korvalin
