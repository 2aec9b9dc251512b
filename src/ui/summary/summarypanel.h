// The cost summary of the whole route in Memo1, on the route tab: it follows the session's
// route, calibration, criteria, versions and route found, and the sections under it.
#pragma once

#include <functional>
#include <string>
#include <vector>

class QPlainTextEdit;
class QTabWidget;

namespace korvalin {

struct TState;
class TSession;

// The panel's own widget, and the tabs: the summary shows on the route tab.
struct TSummaryPanelWidgets {
    QPlainTextEdit* Memo1 = nullptr;
    QTabWidget* PageControl1 = nullptr;
};

// What a part shows under the route's summary, after a blank line (nothing when it gives
// no line): the comparison of the versions, the losses against the route found.
class TSummarySection {
public:
    virtual std::vector<std::string> summaryLines() const = 0;

protected:
    ~TSummarySection() = default;
};

class TSummaryPanel {
public:
    TSummaryPanel(TSession& session, const TSummaryPanelWidgets& widgets);
    ~TSummaryPanel();
    TSummaryPanel(const TSummaryPanel&) = delete;
    TSummaryPanel& operator=(const TSummaryPanel&) = delete;
    // The sections under the summary, in the order added; each outlives the panel's use of it.
    void addSection(const TSummarySection& section);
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

private:
    // A change shown only while the route tab is.
    void follow();
    void tabShown();

    TSession& session_;
    const TState& state_;
    TSummaryPanelWidgets w_;
    std::vector<const TSummarySection*> sections_;
    int observer_ = 0;
};

}  // namespace korvalin
