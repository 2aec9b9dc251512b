#include "ui/summary/summarypanel.h"

#include "ui/widgets/controls.h"
#include "core/model/state.h"
#include "core/report/souhrn.h"

#include <QLocale>
#include <QStringList>

namespace korvalin {

TSummaryPanel::TSummaryPanel(TState& state, TControls& controls) : state_(state), c_(controls) {}

void TSummaryPanel::VYPISSOUHRN() {
    c_.Memo1->clear();
    if (!state_.DBCESTA || !state_.MPROF) return;
    const std::string sep = QLocale::system().decimalPoint().toStdString();
    QStringList lines;
    for (const std::string& line : SOUHRN(*state_.DBCESTA, *state_.MPROF, sep))
        lines << QString::fromStdString(line);
    if (moreLines) {
        const auto more = moreLines();
        if (!more.empty()) lines << QString();
        for (const std::string& line : more) lines << QString::fromStdString(line);
    }
    if (appendix) {
        const auto more = appendix();
        if (!more.empty()) lines << QString();
        for (const std::string& line : more) lines << QString::fromStdString(line);
    }
    c_.Memo1->setPlainText(lines.join(QLatin1Char('\n')));
}

}  // namespace korvalin
