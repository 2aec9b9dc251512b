#include "ui/summary/statusbar.h"

#include "ui/widgets/widgets.h"
#include "core/model/state.h"
#include "core/session/session.h"
#include "core/report/souhrn.h"

#include <QLocale>

namespace korvalin {

namespace {

constexpr int FirstFigurePanel = 3;  // panels 3..12 hold the figures of one segment

}  // namespace

TSegmentStatus::TSegmentStatus(TSession& session, const TSegmentStatusWidgets& widgets)
    : session_(session), state_(session.state()), w_(widgets) {}

void TSegmentStatus::OBNOVSTBUSEK(int i) {
    if (!state_.DBCESTA) return;
    ZOBRAZSTBUSEK(state_.DBCESTA->GETUSEKCENA(i));
}

void TSegmentStatus::OBNOVSTBUSEK(TPoint start, TPoint end) {
    if (!session_.hasMap() || !state_.MPROF) return;
    // Priced as a placed segment would be; the preview changes no usage mark.
    ZOBRAZSTBUSEK(session_.priceSegment(start, end));
}

void TSegmentStatus::ZOBRAZSTBUSEK(const TCESTAREC& U) {
    if (!state_.MPROF) return;
    const std::string sep = QLocale::system().decimalPoint().toStdString();
    const std::array<std::string, 10> texts = USEKPANELY(U, *state_.MPROF, sep);
    for (size_t k = 0; k < texts.size(); ++k)
        w_.StBUsek->setText(FirstFigurePanel + int(k), QString::fromStdString(texts[k]));
}

}  // namespace korvalin
