/*
 * Shows loaded route versions beside the user's own route: as lines over the map, as entries of a
 * menu and as tables in the summary. The session owns the versions by slot, and current() lists
 * the occupied slots afresh. Callers address a version by its position in that list, which is
 * turned into a slot before the session is called. Session notices all lead to changed(), which
 * renews the stored list, the menu's state and the map, so the editing methods do no redrawing
 * themselves.
 */
#include "ui/route/comparison.h"

#include "ui/widgets/bytenames.h"
#include "ui/widgets/dialogs.h"
#include "ui/summary/summarypanel.h"
#include "ui/workspace/mapview.h"
#include "core/files/textsoubor.h"
#include "core/model/notifier.h"
#include "core/session/session.h"
#include "core/model/state.h"
#include "core/report/porovnani.h"
#include "print/stranka.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QTabWidget>

#include <algorithm>

namespace korvalin {

namespace {

// The colours of the letters B, C, D, as in print.
const QColor kColors[] = {barvaTrasy(1), barvaTrasy(2), barvaTrasy(3)};

QString routeFilter() { return QStringLiteral("Trasa (*.mpt)"); }

}  // namespace

TComparison::TComparison(TSession& session, const TComparisonWidgets& widgets, TNotifier& notifier, TFileDialogs& dialogs,
                         const TSummaryPanel& summary, QObject* parent)
    : QObject(parent), session_(session), state_(session.state()), w_(widgets), notifier_(notifier), dialogs_(dialogs), summary_(summary) {
    addAction_ = new QAction(QStringLiteral("Porovnat s trasou…"), this);
    addAction_->setObjectName(QStringLiteral("miPorovnat"));
    connect(addAction_, &QAction::triggered, this, &TComparison::addClick);
    // Has no parent, so the destructor deletes it.
    menu_ = new QMenu(QStringLiteral("Porovnávané trasy"));
    menu_->setObjectName(QStringLiteral("miPorovnane"));
    menu_->setEnabled(false);
    // Built as it opens: an item must not be deleted by its own signal.
    connect(menu_, &QMenu::aboutToShow, this, &TComparison::rebuildMenu);
    // The map view may be absent, hence the same check wherever it is used.
    if (w_.ScrollBox1) w_.ScrollBox1->addLayer(*this);
    TSessionObserver o;
    o.versionsChanged = o.foundChanged = o.mapOpened = [this] { changed(); };
    observer_ = session_.subscribe(std::move(o));
}

TComparison::~TComparison() {
    session_.unsubscribe(observer_);
    if (w_.ScrollBox1) w_.ScrollBox1->removeLayer(*this);
    delete menu_;
}

void TComparison::addClick() {
    const QString chosen = dialogs_.openFile(routeFilter());
    if (chosen.isEmpty()) return;
    // A name typed without the extension gets it: "trasa" becomes "trasa.mpt", while "trasa.MPT"
    // stays as it is.
    add(chosen.endsWith(QStringLiteral(".mpt"), Qt::CaseInsensitive) ? chosen : chosen + QStringLiteral(".mpt"));
}

bool TComparison::add(const QString& path) {
    // An empty text means a version may be added; otherwise the text is the reason to show.
    if (const std::string refused = VERZINELZEPRIDAT(state_.CENOVAMAPA && state_.MPROF, int(current().size()));
        !refused.empty()) {
        notifier_.message(refused);
        return false;
    }
    if (!existsByBytes(path)) {
        notifier_.message(QStringLiteral("Soubor trasy „%1“ neexistuje.").arg(shownPath(QFileInfo(path).fileName())).toStdString());
        return false;
    }
    // The first free slot, so a removed B is the next one added.
    int slot = -1;
    try {
        slot = session_.addVersion(bytesOfName(path));
    } catch (const TChybaSouboru& e) {
        notifier_.message(e.what());
        return false;
    }
    // A negative slot means nothing was added; no message is given for it here.
    if (slot < 0) return false;
    // The version is already in and stays, whatever the warning says. Without a route of the
    // user's there is nothing to hold it against.
    const std::string warning =
        state_.DBCESTA ? JINEKONCE(*session_.version(slot)->route, *state_.DBCESTA, PISMENOVERZE(slot)) : std::string();
    if (!warning.empty()) notifier_.message(warning);
    return true;
}

// The index counts the loaded versions, not the slots. With B removed and C and D left, index 0 is
// C in slot 1. An index outside the list is ignored.
void TComparison::setVisible(int index, bool visible) {
    const auto all = current();
    if (index < 0 || index >= int(all.size())) return;
    session_.showVersion(all[size_t(index)].slot, visible);
}

void TComparison::remove(int index) {
    const auto all = current();
    if (index < 0 || index >= int(all.size())) return;
    session_.removeVersion(all[size_t(index)].slot);
}


// The route pointers are borrowed from the session, so a list must not be kept beyond the removal
// of a version.
std::vector<TComparison::Layer> TComparison::current() const {
    std::vector<Layer> out;
    // Slots also index kColors, so MAX_VERSIONS must not exceed the number of its entries.
    for (int slot = 0; slot < TSession::MAX_VERSIONS; ++slot)
        if (const TVersion* v = session_.version(slot))
            out.push_back({QString::fromStdString(PISMENOVERZE(slot)), kColors[slot], QFile::decodeName(v->file.c_str()),
                           v->route.get(), v->shown, slot});
    return out;
}

std::vector<TComparison::Layer> TComparison::shown() const {
    std::vector<Layer> out = current();
    std::erase_if(out, [](const Layer& l) { return !l.visible; });
    return out;
}

std::vector<std::string> TComparison::summaryLines() const {
    std::vector<TVerzeKPorovnani> versions;
    for (const Layer& l : shown()) versions.push_back({l.letter.toStdString(), l.route});
    const std::string sep = QLocale::system().decimalPoint().toStdString();
    // The words on the route found come with the cheapest route's part of the summary.
    const std::vector<TSloupec> columns =
        session_.compareRoutes(versions, session_.shownFound(), nullptr, sep).sloupce;
    if (columns.empty()) return {};

    // As many columns beside A as the panel shows whole; the rest in further tables, each
    // again beside A.
    const QFontMetrics metrics(summary_.memo().font());
    const int room = TSummaryPanel::textWidth(summary_.memo());
    auto fits = [&](const std::vector<std::string>& lines) {
        return std::all_of(lines.begin(), lines.end(), [&](const std::string& l) {
            return metrics.horizontalAdvance(QString::fromStdString(l)) <= room;
        });
    };
    // The figures, then the differences (wider: words), each split by its own width.
    std::vector<std::string> out;
    for (TCastPorovnani cast : {TCastPorovnani::Cisla, TCastPorovnani::Rozdily}) {
        // Column 0 is the user's route and opens every table, so the split starts at 1; with that
        // column alone no table is made.
        for (size_t from = 1; from < columns.size();) {
            std::vector<std::string> table;
            size_t n = columns.size() - from;
            // Tries all the remaining columns first and drops one from the end until the table
            // fits. With five columns and room for two beside the first, the tables take columns
            // 0, 1, 2 and then 0, 3, 4.
            for (;; --n) {
                std::vector<TSloupec> part{columns.front()};
                part.insert(part.end(), columns.begin() + std::ptrdiff_t(from),
                            columns.begin() + std::ptrdiff_t(from + n));
                table = POROVNANI(part, sep, cast);
                // A single column is accepted even if it is too wide; otherwise n would reach 0
                // and the outer loop would not advance.
                if (n == 1 || fits(table)) break;
            }
            if (!out.empty()) out.emplace_back();
            out.insert(out.end(), table.begin(), table.end());
            from += n;
        }
    }
    // Takes all the columns at once, so its lines appear one time below the tables and not under
    // each of them.
    const auto note = ZAPORNECELKEM(columns);
    if (!note.empty()) out.emplace_back();
    out.insert(out.end(), note.begin(), note.end());
    return out;
}

namespace {

// Point 0 is the start and point i the end of segment i, because the segments count from 1.
// Segment k therefore runs from line[k - 1] to line[k], which the highlight relies on.
QPolygon routeLine(const TTrasa& t) {
    QPolygon line{QPoint(t.GETSTARTPOINT().X, t.GETSTARTPOINT().Y)};
    for (int i = 1; i <= t.GETSIZE(); ++i) line << QPoint(t.PTRASA[size_t(i)].RCESTA.X, t.PTRASA[size_t(i)].RCESTA.Y);
    return line;
}

QPen screenPen(const QColor& color, double width, Qt::PenStyle style = Qt::SolidLine) {
    QPen pen(color, width, style, Qt::RoundCap, Qt::RoundJoin);
    pen.setCosmetic(true);  // width in screen pixels at every zoom
    return pen;
}

}  // namespace

// Later lines cover earlier ones: the versions lie lowest, then the route found, and the user's
// own route on top. A route whose start is not set is left out.
void TComparison::paintOver(QPainter& p) const {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    for (const Layer& l : shown()) {
        const TTrasa& t = *l.route;
        if (t.GETSTARTPOINT() == UNSET_POINT) continue;
        const QPolygon line = routeLine(t);
        p.setPen(screenPen(l.color, 2));
        p.drawPolyline(line);
        p.drawText(line.back() + QPoint(4, -4), l.letter);
    }
    if (const TTrasa* n = session_.shownFound(); n && n->GETSTARTPOINT() != UNSET_POINT) {
        // A white line under the dashes, wider by one pixel on each side, which also fills the
        // gaps between them.
        p.setPen(screenPen(Qt::white, 5));
        p.drawPolyline(routeLine(*n));
        p.setPen(screenPen(barvaNalezene(), 3, Qt::DashLine));
        p.drawPolyline(routeLine(*n));
    }
    const TTrasa* own = state_.DBCESTA.get();
    if (own && own->GETSTARTPOINT() != UNSET_POINT && own->GETSIZE() > 0) {
        const QPolygon line = routeLine(*own);
        // The range is checked at each paint, since the route may have become shorter after the
        // segment was chosen. The band is drawn before the casing, so of its 14 pixels 3 stay
        // visible on each side of the 8 white ones.
        if (highlighted_ >= 1 && highlighted_ <= own->GETSIZE()) {
            p.setPen(screenPen(highlightColor(), 14));
            p.drawLine(line[highlighted_ - 1], line[highlighted_]);
        }
        p.setPen(screenPen(Qt::white, 8));  // the casing: the route stands out on any map
        p.drawPolyline(line);
        p.setPen(screenPen(barvaTrasy(0), 4));
        p.drawPolyline(line);
    }
    p.restore();
}

// Segments count from 1; a number outside the route, such as 0, shows no highlight. Repeating the
// same number costs no repaint.
void TComparison::highlightSegment(int k) {
    if (k == highlighted_) return;
    highlighted_ = k;
    if (w_.ScrollBox1) w_.ScrollBox1->mapChanged();
}

void TComparison::changed() {
    // Renewed at every notice, because the old list may still point to the route of a version that
    // is gone.
    layers_ = current();
    menu_->setEnabled(!layers_.empty());
    if (w_.ScrollBox1) w_.ScrollBox1->mapChanged();
}

void TComparison::rebuildMenu() {
    // Also deletes the old actions, which the menu owns.
    menu_->clear();
    const auto all = layers();
    for (int i = 0; i < int(all.size()); ++i) {
        const Layer& l = all[size_t(i)];
        const QString name = QFileInfo(l.file).fileName();
        QAction* show = menu_->addAction(QStringLiteral("Zobrazit %1 (%2)").arg(l.letter, name));
        show->setObjectName(QStringLiteral("miZobrazit") + l.letter);
        show->setCheckable(true);
        // Set before the signal is connected, so filling the menu does not call setVisible.
        show->setChecked(l.visible);
        // The position is captured by value and holds for this opening of the menu; the next one
        // builds the items again from the current list.
        connect(show, &QAction::toggled, this, [this, i](bool on) { setVisible(i, on); });
        QAction* drop = menu_->addAction(QStringLiteral("Odebrat %1 (%2)").arg(l.letter, name));
        drop->setObjectName(QStringLiteral("miOdebrat") + l.letter);
        connect(drop, &QAction::triggered, this, [this, i] { remove(i); });
    }
}

}  // namespace korvalin
