#include "ui/route/comparison.h"

#include "ui/widgets/controls.h"
#include "ui/widgets/dialogs.h"
#include "ui/summary/summarypanel.h"
#include "ui/workspace/mapview.h"
#include "core/files/textsoubor.h"
#include "core/model/notifier.h"
#include "core/model/state.h"
#include "core/report/porovnani.h"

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

// The colours of the letters B, C, D; the student's route keeps its brown.
const QColor kColors[] = {QColor(0, 90, 200), QColor(0, 150, 60), QColor(200, 0, 160)};

QString routeFilter() { return QStringLiteral("Trasa (*.mpt)"); }

}  // namespace

TComparison::TComparison(TState& state, TControls& controls, TNotifier& notifier, TFileDialogs& dialogs,
                         TSummaryPanel& summary, QObject* parent)
    : QObject(parent), state_(state), c_(controls), notifier_(notifier), dialogs_(dialogs), summary_(summary) {
    addAction_ = new QAction(QStringLiteral("Porovnat s trasou…"), this);
    addAction_->setObjectName(QStringLiteral("miPorovnat"));
    connect(addAction_, &QAction::triggered, this, &TComparison::addClick);
    menu_ = new QMenu(QStringLiteral("Porovnávané trasy"));
    menu_->setObjectName(QStringLiteral("miPorovnane"));
    menu_->setEnabled(false);
    // Built as it opens: an item must not be deleted by its own signal.
    connect(menu_, &QMenu::aboutToShow, this, &TComparison::rebuildMenu);
    if (c_.ScrollBox1) c_.ScrollBox1->paintOver = [this](QPainter& p) { paint(p); };
}

TComparison::~TComparison() {
    if (c_.ScrollBox1) c_.ScrollBox1->paintOver = nullptr;
    delete menu_;
}

void TComparison::addClick() {
    const QString chosen = dialogs_.openFile(routeFilter());
    if (chosen.isEmpty()) return;
    add(chosen.endsWith(QStringLiteral(".mpt"), Qt::CaseInsensitive) ? chosen : chosen + QStringLiteral(".mpt"));
}

bool TComparison::add(const QString& path) {
    if (!state_.CENOVAMAPA || !state_.MPROF) {
        notifier_.message("Trasu k porovnání lze přidat až k otevřené mapě.");
        return false;
    }
    if (int(layers_.size()) >= MAX_LAYERS) {
        notifier_.message("Porovnat lze nejvýše tři další trasy. Některou nejprve odeberte.");
        return false;
    }
    if (!QFileInfo::exists(path)) {
        notifier_.message(QStringLiteral("Soubor trasy „%1“ neexistuje.").arg(QFileInfo(path).fileName()).toStdString());
        return false;
    }
    Layer layer;
    try {
        layer.route = NACTIVERZI(state_, QFile::encodeName(path).toStdString());
    } catch (const TChybaSouboru& e) {
        notifier_.message(e.what());
        return false;
    }
    // The first free letter, so a removed B is the next one added.
    for (int i = 0; i < MAX_LAYERS; ++i) {
        const QString letter(QChar(u'B' + i));
        if (std::none_of(layers_.begin(), layers_.end(), [&](const Layer& l) { return l.letter == letter; })) {
            layer.letter = letter;
            layer.color = kColors[i];
            break;
        }
    }
    layer.file = path;
    layers_.push_back(std::move(layer));
    std::sort(layers_.begin(), layers_.end(), [](const Layer& a, const Layer& b) { return a.letter < b.letter; });
    changed();
    return true;
}

void TComparison::setVisible(int index, bool visible) {
    if (index < 0 || index >= int(layers_.size())) return;
    layers_[size_t(index)].visible = visible;
    changed();
}

void TComparison::remove(int index) {
    if (index < 0 || index >= int(layers_.size())) return;
    layers_.erase(layers_.begin() + index);
    changed();
}

void TComparison::clear() {
    if (layers_.empty()) return;
    layers_.clear();
    changed();
}

std::vector<const TComparison::Layer*> TComparison::shown() const {
    std::vector<const Layer*> out;
    for (const Layer& l : layers_)
        if (l.visible) out.push_back(&l);
    return out;
}

std::vector<std::string> TComparison::summaryLines() {
    const auto layers = shown();
    const TTrasa* cheapest = found ? found() : nullptr;
    if ((layers.empty() && !cheapest) || !state_.DBCESTA || !state_.MPROF) return {};
    // Walked again: the criteria may have changed since the file was read or the route found.
    std::vector<const TTrasa*> routes;
    for (const Layer* l : layers) routes.push_back(l->route.get());
    if (cheapest) routes.push_back(cheapest);
    const auto priced = OCENTRASY(state_, routes);
    std::vector<TSloupec> columns{{"A", OCENTRASU(*state_.DBCESTA, *state_.MPROF).celkem}};
    for (size_t i = 0; i < layers.size(); ++i) columns.push_back({layers[i]->letter.toStdString(), priced[i].celkem});
    if (cheapest) columns.push_back({foundLetter().toStdString(), priced.back().celkem});
    const std::string sep = QLocale::system().decimalPoint().toStdString();
    if (!c_.Memo1) return POROVNANI(columns, sep);

    // As many columns beside A as the panel shows whole; the rest in further tables, each
    // again beside A.
    const QFontMetrics metrics(c_.Memo1->font());
    const int room = TSummaryPanel::textWidth(*c_.Memo1);
    auto fits = [&](const std::vector<std::string>& lines) {
        return std::all_of(lines.begin(), lines.end(), [&](const std::string& l) {
            return metrics.horizontalAdvance(QString::fromStdString(l)) <= room;
        });
    };
    std::vector<std::string> out;
    for (size_t from = 1; from < columns.size();) {
        std::vector<std::string> table;
        size_t n = columns.size() - from;
        for (;; --n) {
            std::vector<TSloupec> part{columns.front()};
            part.insert(part.end(), columns.begin() + std::ptrdiff_t(from), columns.begin() + std::ptrdiff_t(from + n));
            table = POROVNANI(part, sep);
            if (n == 1 || fits(table)) break;
        }
        if (!out.empty()) out.emplace_back();
        out.insert(out.end(), table.begin(), table.end());
        from += n;
    }
    return out;
}

void TComparison::paint(QPainter& p) const {
    for (const Layer* l : shown()) {
        const TTrasa& t = *l->route;
        if (t.GETSTARTPOINT() == UNSET_POINT) continue;
        QPolygon line{QPoint(t.GETSTARTPOINT().X, t.GETSTARTPOINT().Y)};
        for (int i = 1; i <= t.GETSIZE(); ++i) line << QPoint(t.PTRASA[size_t(i)].RCESTA.X, t.PTRASA[size_t(i)].RCESTA.Y);
        p.setPen(QPen(l->color, 2));
        p.drawPolyline(line);
        p.drawText(line.back() + QPoint(4, -4), l->letter);
    }
}

void TComparison::changed() {
    menu_->setEnabled(!layers_.empty());
    if (c_.ScrollBox1) c_.ScrollBox1->mapChanged();
    if (c_.PageControl1 && c_.PageControl1->currentIndex() == 1) summary_.VYPISSOUHRN();
}

void TComparison::rebuildMenu() {
    menu_->clear();
    for (int i = 0; i < int(layers_.size()); ++i) {
        const Layer& l = layers_[size_t(i)];
        const QString name = QFileInfo(l.file).fileName();
        QAction* show = menu_->addAction(QStringLiteral("Zobrazit %1 (%2)").arg(l.letter, name));
        show->setObjectName(QStringLiteral("miZobrazit") + l.letter);
        show->setCheckable(true);
        show->setChecked(l.visible);
        connect(show, &QAction::toggled, this, [this, i](bool on) { setVisible(i, on); });
        QAction* drop = menu_->addAction(QStringLiteral("Odebrat %1 (%2)").arg(l.letter, name));
        drop->setObjectName(QStringLiteral("miOdebrat") + l.letter);
        connect(drop, &QAction::triggered, this, [this, i] { remove(i); });
    }
}

}  // namespace korvalin
