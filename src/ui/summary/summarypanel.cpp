/*
 * Writes the route's cost summary into Memo1 and rewrites it whole whenever the session reports a
 * relevant change. Session events go through follow(), which writes only while the route tab is
 * current; a tab change or a new map goes through tabShown(), which empties the memo first. The
 * static functions measure text in the memo's font, so that the memo and added lines can be sized
 * to the widest summary lines.
 */
#include "ui/summary/summarypanel.h"

#include "core/model/state.h"
#include "core/report/souhrn.h"
#include "core/session/session.h"

#include <QFontMetrics>
#include <QLocale>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStringList>
#include <QStyle>
#include <QTabWidget>

#include <algorithm>

namespace korvalin {

TSummaryPanel::TSummaryPanel(TSession& session, const TSummaryPanelWidgets& widgets)
    : session_(session), state_(session.state()), w_(widgets) {
    TSessionObserver o;
    o.criteriaChanged = [this](TKriterium, int) { follow(); };
    o.routeChanged = o.calibrationChanged = o.versionsChanged = o.foundChanged = [this] { follow(); };
    // A new map, another tab: the summary on the route tab, nothing on the other.
    o.mapOpened = [this] { tabShown(); };
    observer_ = session_.subscribe(std::move(o));
    // The panel is no QObject, so Memo1 serves as the context and the connection ends with it. The
    // lambda holds this, so the panel must last as long as tab changes can arrive.
    if (w_.PageControl1)
        QObject::connect(w_.PageControl1, &QTabWidget::currentChanged, w_.Memo1, [this] { tabShown(); });
}

TSummaryPanel::~TSummaryPanel() { session_.unsubscribe(observer_); }

// Keeps the address, not a copy, and does not rewrite the memo; the section appears at the next
// VYPISSOUHRN().
void TSummaryPanel::addSection(const TSummarySection& section) { sections_.push_back(&section); }

void TSummaryPanel::tabShown() {
    // Needed because follow() leaves the memo untouched on any tab but the route tab.
    w_.Memo1->clear();
    follow();
}

void TSummaryPanel::follow() {
    // Without a tab widget the summary is always written.
    if (!w_.PageControl1 || w_.PageControl1->currentIndex() == 1) VYPISSOUHRN();
}

void TSummaryPanel::VYPISSOUHRN() {
    w_.Memo1->clear();
    if (!state_.DBCESTA || !state_.MPROF) return;
    const std::string sep = QLocale::system().decimalPoint().toStdString();
    QStringList lines;
    for (const std::string& line : SOUHRN(*state_.DBCESTA, *state_.MPROF, sep))
        lines << QString::fromStdString(line);
    for (const TSummarySection* section : sections_) {
        const auto more = section->summaryLines();
        if (!more.empty()) lines << QString();
        for (const std::string& line : more) lines << QString::fromStdString(line);
    }
    w_.Memo1->setPlainText(lines.join(QLatin1Char('\n')));
}

int TSummaryPanel::wholeLinesWidth(const QPlainTextEdit& memo) {
    // Both sides count: a frame of 1 and a document margin of 4 give 2 * (1 + 4 + 2) = 14 pixels.
    const int margins = 2 * (memo.frameWidth() + int(memo.document()->documentMargin()) + 2);
    return textWidth(memo) + margins + memo.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

std::vector<std::string> TSummaryPanel::fitted(const QPlainTextEdit& memo, const std::vector<std::string>& lines) {
    const QFontMetrics metrics(memo.font());
    // The room is the widest summary line, not the memo's present width.
    const int room = textWidth(memo);
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        const size_t colon = line.find(": ");
        if (colon == std::string::npos || metrics.horizontalAdvance(QString::fromStdString(line)) <= room) {
            out.push_back(line);
            continue;
        }
        // The colon stays and its space goes: a too wide "A: 12" becomes "A:" and an indented
        // "12". The second part is not measured again.
        out.push_back(line.substr(0, colon + 1));
        out.push_back("      " + line.substr(colon + 2));
    }
    return out;
}

int TSummaryPanel::textWidth(const QPlainTextEdit& memo) {
    const QFontMetrics metrics(memo.font());
    int text = 0;
    for (const std::string& line : SOUHRNNEJSIRSI(QLocale::system().decimalPoint().toStdString()))
        text = std::max(text, metrics.horizontalAdvance(QString::fromStdString(line)));
    return text;
}

}  // namespace korvalin
