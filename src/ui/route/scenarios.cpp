/*
 * Runs the project's price scenarios from an editable table through a background search to dashed
 * routes on the map and a results table. The session holds the stored scenarios; store() hands it
 * the table, and the session's signals refill the editor and discard results through drop().
 * compute() starts the search on copied input, and ended() accepts the outcome only if nothing was
 * dropped meanwhile. One index k ties together a scenario, its entry in ukazane_, its colour and
 * its row in the results.
 */
#include "ui/route/scenarios.h"

#include "core/model/cislo.h"
#include "core/model/state.h"
#include "core/session/session.h"
#include "print/citlivostgraf.h"
#include "ui/workspace/mapview.h"
#include "ui/workspace/mapworkspace.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace korvalin {

namespace {

// Prices are written with this separator in showEditor() and compared as text in edited(), so both
// must take it from here or unchanged cells no longer match.
std::string sep() { return QLocale::system().decimalPoint().toStdString(); }

// A scenario's colour on the map and in its table: after those of the sensitivity's first routes.
QColor barvaScenare(size_t k) { return barvaTrasyCitlivosti(k + 2); }

}  // namespace

// The observer works before the dialog exists, which is why drop() and showEditor() reach
// functions that return early on null tables.
TScenarios::TScenarios(TSession& session, TMapWorkspace& workspace, TMapView& view, QWidget* window, QObject* parent)
    : QObject(parent), session_(session), workspace_(workspace), view_(view), window_(window) {
    action_ = new QAction(QStringLiteral("Scénáře…"), this);
    action_->setObjectName(QStringLiteral("miScenare"));
    action_->setEnabled(false);
    connect(action_, &QAction::triggered, this, [this] { open(); });
    connect(&task_, &TBackgroundTask::finished, this, &TScenarios::ended);
    TSessionObserver o;
    o.routeChanged = [this] { drop(); };
    // Only new scenarios or a new map refill the editor. A changed route drops the results but
    // leaves rows that are typed and not yet stored.
    o.scenariosChanged = [this] {
        drop();
        showEditor();
    };
    o.mapOpened = [this] {
        drop();
        showEditor();
    };
    observer_ = session_.subscribe(std::move(o));
    view_.addLayer(*this);
}

TScenarios::~TScenarios() {
    // The observer's lambdas capture this and the view was given this object as a layer, so both
    // ties are cut before the members go.
    session_.unsubscribe(observer_);
    view_.removeLayer(*this);
}

// Called once, by the first open(). Column 0 holds the name and column i + 1 the price cenik[i],
// in the order of CENY(); showEditor() and edited() rely on the same shift.
void TScenarios::build() {
    dialog_ = new QDialog(window_);
    dialog_->setObjectName(QStringLiteral("DlgScenare"));
    dialog_->setWindowTitle(QStringLiteral("Scénáře projektu"));
    auto* layout = new QVBoxLayout(dialog_);
    editor_ = new QTableWidget(0, int(CENY().size()) + 1, dialog_);
    editor_->setObjectName(QStringLiteral("TabScenare"));
    QStringList head{QStringLiteral("Scénář")};
    for (const TCena& c : CENY()) head << QString::fromUtf8(c.nazev);
    editor_->setHorizontalHeaderLabels(head);
    editor_->setMinimumHeight(150);
    layout->addWidget(editor_);
    auto* radek = new QHBoxLayout;
    pridat_ = new QPushButton(QStringLiteral("Přidat scénář"), dialog_);
    odebrat_ = new QPushButton(QStringLiteral("Odebrat scénář"), dialog_);
    ulozit_ = new QPushButton(QStringLiteral("Uložit scénáře do projektu"), dialog_);
    spocitat_ = new QPushButton(QStringLiteral("Najít trasy scénářů"), dialog_);
    spocitat_->setObjectName(QStringLiteral("BtnScenare"));
    zrusit_ = new QPushButton(QStringLiteral("Zrušit"), dialog_);
    zrusit_->setEnabled(false);
    prubeh_ = new QProgressBar(dialog_);
    prubeh_->setRange(0, 100);
    for (QWidget* w : std::initializer_list<QWidget*>{pridat_, odebrat_, ulozit_, spocitat_, zrusit_, prubeh_})
        radek->addWidget(w);
    layout->addLayout(radek);
    vysledky_ = new QTableWidget(dialog_);
    vysledky_->setObjectName(QStringLiteral("TabVysledkyScenaru"));
    vysledky_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vysledky_->verticalHeader()->hide();
    vysledky_->setMinimumHeight(140);
    layout->addWidget(vysledky_);
    dialog_->resize(980, 440);

    // A new row starts from the profile's own prices, so the user changes just those that differ.
    // With two rows present r is 2 and the name becomes "scénář 3". The row stays in the table
    // alone until store() runs.
    connect(pridat_, &QPushButton::clicked, this, [this] {
        if (editor_->rowCount() >= int(MAXSCENARU)) return;
        const int r = editor_->rowCount();
        editor_->insertRow(r);
        editor_->setItem(r, 0, new QTableWidgetItem(QStringLiteral("scénář %1").arg(r + 1)));
        const TCenik c = cenikProfilu(*session_.state().MPROF);
        for (size_t i = 0; i < c.size(); ++i)
            editor_->setItem(r, int(i) + 1, new QTableWidgetItem(QString::fromStdString(CISLOTEXT(c[i], sep()))));
        pridat_->setEnabled(editor_->rowCount() < int(MAXSCENARU));
    });
    connect(odebrat_, &QPushButton::clicked, this, [this] {
        // Without a current row the last one goes; in an empty table r is -1 and nothing is
        // removed.
        const int r = editor_->currentRow() >= 0 ? editor_->currentRow() : editor_->rowCount() - 1;
        if (r >= 0) editor_->removeRow(r);
        pridat_->setEnabled(editor_->rowCount() < int(MAXSCENARU));
    });
    connect(ulozit_, &QPushButton::clicked, this, &TScenarios::store);
    connect(spocitat_, &QPushButton::clicked, this, &TScenarios::compute);
    connect(zrusit_, &QPushButton::clicked, this, &TScenarios::cancel);
    connect(&task_, &TBackgroundTask::progressed, prubeh_, &QProgressBar::setValue);
    connect(vysledky_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // Filling the table emits itemChanged too, and showing_ keeps those signals from being
        // taken for the user's clicks and redrawing the map per cell.
        if (showing_ || item->column() != 0) return;
        const size_t k = size_t(item->row());
        if (k < ukazane_.size()) ukazane_[k] = item->checkState() == Qt::Checked;
        workspace_.KRESLINAVIEWER();
    });
    showEditor();
}

QDialog* TScenarios::open() {
    if (!session_.hasMap()) return nullptr;
    if (!dialog_) build();
    dialog_->show();
    dialog_->raise();
    return dialog_;
}

// Overwrites the whole table with the session's scenarios, so edits not stored are lost here.
void TScenarios::showEditor() {
    if (!editor_ || !session_.hasMap()) return;
    const auto& scenare = session_.state().MPROF->SCENARE;
    editor_->setRowCount(int(scenare.size()));
    for (size_t r = 0; r < scenare.size(); ++r) {
        editor_->setItem(int(r), 0, new QTableWidgetItem(QString::fromStdString(scenare[r].nazev)));
        for (size_t i = 0; i < scenare[r].cenik.size(); ++i)
            editor_->setItem(int(r), int(i) + 1,
                             new QTableWidgetItem(QString::fromStdString(CISLOTEXT(scenare[r].cenik[i], sep()))));
    }
    pridat_->setEnabled(editor_->rowCount() < int(MAXSCENARU));
}

// Without a built table the result is an empty list, not the stored scenarios.
bool TScenarios::edited(std::vector<TScenar>& out) const {
    out.clear();
    const QLocale locale = QLocale::system();
    for (int r = 0; editor_ && r < editor_->rowCount(); ++r) {
        TScenar s;
        s.nazev = editor_->item(r, 0) ? editor_->item(r, 0)->text().trimmed().toStdString() : std::string();
        for (size_t i = 0; i < s.cenik.size(); ++i) {
            const QTableWidgetItem* item = editor_->item(r, int(i) + 1);
            bool ok = false;
            const QString text = item ? item->text().trimmed() : QString();
            double v = locale.toDouble(text, &ok);
            // The system's notation goes first, then the C one: where the decimal sign is a comma,
            // "1,5" reads at once and "1.5" on the second try.
            if (!ok) v = QLocale::c().toDouble(text, &ok);
            // A shown price keeps its exact value: the cell shows 15 significant digits.
            const auto& stored = session_.state().MPROF->SCENARE;
            // The price 1/3 shows as 0.333333333333333, which reads back as a different double;
            // matching the text against the stored price of the same row and column keeps storing
            // an untouched table from shifting its values.
            if (ok && size_t(r) < stored.size() && text.toStdString() == CISLOTEXT(stored[size_t(r)].cenik[i], sep()))
                v = stored[size_t(r)].cenik[i];
            // An empty or unreadable cell travels on as NaN, so it cannot pass for a price of
            // zero.
            s.cenik[i] = ok ? v : std::nan("");
        }
        out.push_back(std::move(s));
    }
    return true;
}

bool TScenarios::store() {
    std::vector<TScenar> s;
    edited(s);
    return session_.setScenarios(s);
}

void TScenarios::compute() {
    if (task_.running() || !session_.hasMap()) return;
    // Searches what the table shows, not what was last stored. Without a dialog store() would hand
    // the session an empty list, hence the condition.
    if (dialog_) store();
    const TState& st = session_.state();
    if (st.MPROF->SCENARE.empty()) return;
    const TTrasa& route = *st.DBCESTA;
    std::vector<TPoint> student;
    // The route's points are numbered from 1, so the loop runs up to and including GETSIZE().
    for (int i = 1; i <= route.GETSIZE(); ++i) student.push_back(route.PTRASA[size_t(i)].RCESTA);
    // Has to come before the generation is noted below: drop() raises it, and a number taken
    // earlier would make ended() refuse this run's own result.
    drop();
    auto hledani = std::make_shared<THledani>(st);
    pocitany_ = std::make_shared<TScenareVysledek>();
    pocitanaGenerace_ = generace_;
    // The scenarios, both ends and the student's points are captured by value, and the shared
    // pointers keep the search and its result alive for the worker whatever happens to the
    // members.
    task_.start([hledani, vysledek = pocitany_, scenare = st.MPROF->SCENARE, start = route.GETSTARTPOINT(),
                 cil = route.GETFINISHPOINT(), student](TWorkControl& control) {
        TRizeni r;
        r.zrusit = control.cancelFlag();
        // The search reports a fraction and the bar runs from 0 to 100: 0.425 shows as 42.
        r.prubeh = [&control](double podil) { control.progress(int(podil * 100)); };
        *vysledek = SCENARE(*hledani, scenare, start, cil, student, r);
    });
    if (spocitat_) {
        spocitat_->setEnabled(false);
        zrusit_->setEnabled(true);
        prubeh_->setValue(0);
    }
}

// Runs for cancelled searches as well, so the buttons are restored before the outcome is looked
// at.
void TScenarios::ended(const TWorkEnd& end) {
    if (spocitat_) {
        spocitat_->setEnabled(true);
        zrusit_->setEnabled(false);
    }
    std::shared_ptr<TScenareVysledek> v = std::move(pocitany_);
    // Cancelling may come too late to stop a run that is just completing. If it began at
    // generation 4 and a route change raised that to 5, the numbers differ and the stale result is
    // discarded.
    if (end.completed() && v && v->stav == TStavHledani::Nalezeno && pocitanaGenerace_ == generace_) {
        vysledek_ = std::make_unique<TScenareVysledek>(*v);
        ukazane_.assign(vysledek_->scenare.size(), true);
    }
    showResults();
    workspace_.KRESLINAVIEWER();
    emit finished();
}

void TScenarios::showResults() {
    if (!vysledky_) return;
    showing_ = true;
    vysledky_->clear();
    vysledky_->setRowCount(0);
    if (vysledek_) {
        // The first line of t is the heading, so line r fills table row r - 1 and belongs to
        // scenario r - 1. There must be no more lines than scenarios, since ukazane_ is indexed
        // without a check.
        const auto t = SCENARETABULKA(*vysledek_, sep());
        vysledky_->setColumnCount(int(t.front().size()));
        QStringList head;
        for (const std::string& h : t.front()) head << QString::fromStdString(h);
        vysledky_->setHorizontalHeaderLabels(head);
        vysledky_->setRowCount(int(t.size()) - 1);
        for (size_t r = 1; r < t.size(); ++r)
            for (size_t k = 0; k < t[r].size(); ++k) {
                auto* item = new QTableWidgetItem(QString::fromStdString(t[r][k]));
                if (k == 0) {
                    // Shown or hidden on the map as the versions are.
                    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                    item->setCheckState(ukazane_[r - 1] ? Qt::Checked : Qt::Unchecked);
                    item->setForeground(barvaScenare(r - 1));
                }
                vysledky_->setItem(int(r - 1), int(k), item);
            }
        vysledky_->resizeColumnsToContents();
    }
    showing_ = false;
}

// Cancels a running search and makes any outcome of it unacceptable by raising the generation. The
// map is redrawn only when there were routes on it to remove.
void TScenarios::drop() {
    task_.cancel();
    ++generace_;
    const bool had = bool(vysledek_);
    vysledek_.reset();
    ukazane_.clear();
    showResults();
    if (had) workspace_.KRESLINAVIEWER();
}

void TScenarios::paintInto(QImage& picture) const {
    if (!vysledek_) return;
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    for (size_t k = 0; k < vysledek_->scenare.size(); ++k) {
        const TVysledekScenare& s = vysledek_->scenare[k];
        if (!shown(k) || s.stav != TStavHledani::Nalezeno) continue;
        p.setPen(QPen(barvaScenare(k), 3, Qt::DashLine, Qt::RoundCap, Qt::RoundJoin));
        // The line begins at the common start and joins the body's points in order; an empty body
        // draws nothing.
        QPoint a(vysledek_->start.X, vysledek_->start.Y);
        for (const TPoint& b : s.body) {
            p.drawLine(a, QPoint(b.X, b.Y));
            a = QPoint(b.X, b.Y);
        }
    }
}

}  // namespace korvalin
