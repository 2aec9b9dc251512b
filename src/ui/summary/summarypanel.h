// The cost summary of the whole route in Memo1.
#pragma once

#include <functional>
#include <string>
#include <vector>

class QPlainTextEdit;

namespace korvalin {

struct TState;

// The panel's own widget.
struct TSummaryPanelWidgets {
    QPlainTextEdit* Memo1 = nullptr;
};

class TSummaryPanel {
public:
    TSummaryPanel(const TState& state, const TSummaryPanelWidgets& widgets);
    void VYPISSOUHRN();
    // The width memo needs to show the longest summary lines whole: the warning, the
    // headings and figures of a big route, with the memo's frame and scroll bar.
    static int wholeLinesWidth(const QPlainTextEdit& memo);
    // The width of text those lines take: what every further line must fit in.
    static int textWidth(const QPlainTextEdit& memo);
    // Lines too wide for the memo broken after their first ": ", the rest indented.
    static std::vector<std::string> fitted(const QPlainTextEdit& memo, const std::vector<std::string>& lines);
    // The memo, for the lines others add to fit it.
    const QPlainTextEdit& memo() const { return *w_.Memo1; }
    // Lines shown below the summary, after an empty line (none when it gives none).
    std::function<std::vector<std::string>()> appendix;

    // Lines shown under the summary after a blank line (the comparison of route versions).
    std::function<std::vector<std::string>()> moreLines;

private:
    const TState& state_;
    TSummaryPanelWidgets w_;
};

}  // namespace korvalin
