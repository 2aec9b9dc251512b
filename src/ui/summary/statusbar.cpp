#include "ui/summary/statusbar.h"

#include "ui/widgets/widgets.h"
#include "core/model/state.h"
#include "core/report/souhrn.h"

#include <QLocale>

namespace korvalin {

namespace {

constexpr int FirstFigurePanel = 3;  // panels 3..12 hold the figures of one segment

}  // namespace

TSegmentStatus::TSegmentStatus(TState& state, const TSegmentStatusWidgets& widgets) : state_(state), w_(widgets) {}

void TSegmentStatus::OBNOVSTBUSEK(int i) {
    if (!state_.DBCESTA) return;
    ZOBRAZSTBUSEK(state_.DBCESTA->GETUSEKCENA(i));
}

void TSegmentStatus::OBNOVSTBUSEK(TPoint start, TPoint end) {
    if (!state_.CENOVAMAPA || !state_.MPROF) return;
    // A route of its own, dropped without DESTROY: the preview changes no usage mark.
    TTrasa preview(state_);
    ZOBRAZSTBUSEK(preview.GETUSEKCENA(start, end));
}

void TSegmentStatus::ZOBRAZSTBUSEK(const TCESTAREC& U) {
    if (!state_.MPROF) return;
    const std::string sep = QLocale::system().decimalPoint().toStdString();
    const std::array<std::string, 10> texts = USEKPANELY(U, *state_.MPROF, sep);
    for (size_t k = 0; k < texts.size(); ++k)
        w_.StBUsek->setText(FirstFigurePanel + int(k), QString::fromStdString(texts[k]));
}

}  // namespace korvalin
