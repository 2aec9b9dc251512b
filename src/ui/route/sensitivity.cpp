/*
 * Runs a price sensitivity computation away from the interface thread and shows its result as a
 * chart, words, a table and a route drawn on the map. open() makes the dialog, compute() hands
 * copied inputs to task_, and ended() takes the result over on the interface thread, from where
 * show() fills the widgets and pick() chooses what paintInto() draws. A change of route, prices or
 * map calls drop(), which cancels the work and raises generace_. A result is kept only if that
 * number is still the one noted when its computation began.
 */
#include "ui/route/sensitivity.h"

#include "core/model/state.h"
#include "core/session/session.h"
#include "print/citlivostgraf.h"
#include "ui/workspace/mapview.h"
#include "ui/workspace/mapworkspace.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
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

namespace korvalin {

namespace {

std::string sep() { return QLocale::system().decimalPoint().toStdString(); }

}  // namespace

TSensitivityChart::TSensitivityChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("GrafCitlivosti"));
    setMinimumSize(460, 260);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

void TSensitivityChart::paintEvent(QPaintEvent*) {
    if (!c_) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Pixels per millimetre, an inch being 25.4 mm: at 96 dpi the unit is about 3.78.
    const double unit = logicalDpiX() / 25.4;
    kresliCitlivost(p, QRectF(rect()).adjusted(4, 4, -4, -4), *c_, sep(), font(), unit);
}

TSensitivity::TSensitivity(TSession& session, TMapWorkspace& workspace, TMapView& view, QWidget* window,
                           QObject* parent)
    : QObject(parent), session_(session), workspace_(workspace), view_(view), window_(window) {
    action_ = new QAction(QStringLiteral("Citlivost na cenu…"), this);
    action_->setObjectName(QStringLiteral("miCitlivost"));
    action_->setEnabled(false);
    connect(action_, &QAction::triggered, this, [this] { open(); });
    connect(&task_, &TBackgroundTask::finished, this, &TSensitivity::ended);
    // Computed for the old route, prices or map, it answers another question now.
    TSessionObserver o;
    o.routeChanged = [this] { drop(); };
    o.pricesChanged = [this] { drop(); };
    o.mapOpened = [this] { drop(); };
    observer_ = session_.subscribe(std::move(o));
    view_.addLayer(*this);
}

// The session's callbacks capture this and the view holds the layer by reference, so both must let
// go before the members are destroyed.
TSensitivity::~TSensitivity() {
    session_.unsubscribe(observer_);
    view_.removeLayer(*this);
}

// Runs once, from open(), and needs a map: rozsah, called near the end, dereferences MPROF.
void TSensitivity::build() {
    dialog_ = new QDialog(window_);
    dialog_->setObjectName(QStringLiteral("DlgCitlivost"));
    dialog_->setWindowTitle(QString::fromStdString(TEXTYCITLIVOSTI().nadpis));
    auto* layout = new QVBoxLayout(dialog_);
    auto* radek = new QHBoxLayout;
    cena_ = new QComboBox(dialog_);
    cena_->setObjectName(QStringLiteral("CBCena"));
    // Items go in the order of CENY(), so the box's index also indexes CENY() and the price list
    // of cenikProfilu().
    for (const TCena& c : CENY())
        cena_->addItem(QStringLiteral("%1 (%2)").arg(QString::fromUtf8(c.nazev), QString::fromLatin1(c.jmeno)));
    od_ = new QDoubleSpinBox(dialog_);
    od_->setObjectName(QStringLiteral("ECenaOd"));
    do_ = new QDoubleSpinBox(dialog_);
    do_->setObjectName(QStringLiteral("ECenaDo"));
    for (QDoubleSpinBox* b : {od_, do_}) {
        b->setRange(0, MAXCENA);
        b->setDecimals(4);
    }
    spocitat_ = new QPushButton(QStringLiteral("Spočítat"), dialog_);
    spocitat_->setObjectName(QStringLiteral("BtnCitlivost"));
    zrusit_ = new QPushButton(QStringLiteral("Zrušit"), dialog_);
    zrusit_->setObjectName(QStringLiteral("BtnCitlivostZrus"));
    zrusit_->setEnabled(false);
    prubeh_ = new QProgressBar(dialog_);
    prubeh_->setRange(0, 100);
    auto* labelCena = new QLabel(QStringLiteral("Cena"), dialog_);
    labelCena->setBuddy(cena_);
    auto* labelOd = new QLabel(QStringLiteral("od"), dialog_);
    labelOd->setBuddy(od_);
    auto* labelDo = new QLabel(QStringLiteral("do"), dialog_);
    labelDo->setBuddy(do_);
    for (QWidget* w : std::initializer_list<QWidget*>{labelCena, cena_, labelOd, od_, labelDo, do_, spocitat_,
                                                       zrusit_, prubeh_})
        radek->addWidget(w);
    layout->addLayout(radek);
    graf_ = new TSensitivityChart(dialog_);
    layout->addWidget(graf_, 1);
    slova_ = new QLabel(dialog_);
    slova_->setObjectName(QStringLiteral("STCitlivost"));
    slova_->setWordWrap(true);
    layout->addWidget(slova_);
    tabulka_ = new QTableWidget(dialog_);
    tabulka_->setObjectName(QStringLiteral("TabCitlivost"));
    tabulka_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabulka_->setSelectionMode(QAbstractItemView::SingleSelection);
    tabulka_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabulka_->verticalHeader()->hide();
    tabulka_->setMinimumHeight(120);
    layout->addWidget(tabulka_);
    dialog_->resize(760, 620);

    // Fills both bounds from the chosen price's definition and its present value in the profile.
    // The boxes round what they are given to four decimals.
    auto rozsah = [this] {
        const size_t i = size_t(cena_->currentIndex());
        const auto [od, doCeny] = ROZSAHCITLIVOSTI(CENY()[i], cenikProfilu(*session_.state().MPROF)[i]);
        od_->setValue(od);
        do_->setValue(doCeny);
    };
    connect(cena_, &QComboBox::currentIndexChanged, this, rozsah);
    cena_->setCurrentIndex(2);  // the river price: the first question of most lessons
    // Called directly as well, so the bounds are filled even if setting the index changed nothing
    // and sent no signal.
    rozsah();
    connect(spocitat_, &QPushButton::clicked, this, &TSensitivity::compute);
    connect(zrusit_, &QPushButton::clicked, this, &TSensitivity::cancel);
    connect(&task_, &TBackgroundTask::progressed, prubeh_, &QProgressBar::setValue);
    connect(tabulka_, &QTableWidget::itemSelectionChanged, this, [this] {
        const auto rows = tabulka_->selectionModel()->selectedRows();
        pick(rows.isEmpty() ? -1 : rows.front().row());
    });
}

// The map is checked before build(), which reads the profile. Later calls reuse the same dialog
// with its range and result. It is shown without blocking, so the project can change under it; the
// observers set in the constructor deal with that.
QDialog* TSensitivity::open() {
    if (!session_.hasMap()) return nullptr;
    if (!dialog_) build();
    dialog_->show();
    dialog_->raise();
    return dialog_;
}

void TSensitivity::compute() {
    if (task_.running() || !session_.hasMap() || !dialog_) return;
    const TState& s = session_.state();
    const TTrasa& route = *s.DBCESTA;
    std::vector<TPoint> student;
    // PTRASA is read from index 1 to GETSIZE() inclusive; an empty route leaves student empty.
    for (int i = 1; i <= route.GETSIZE(); ++i) student.push_back(route.PTRASA[size_t(i)].RCESTA);
    const size_t cena = size_t(cena_->currentIndex());
    const double od = od_->value(), doCeny = do_->value();
    const TPoint start = route.GETSTARTPOINT(), cil = route.GETFINISHPOINT();
    const TCenik cenik = cenikProfilu(*s.MPROF);
    // Must come before the new generation is noted and the work started, since it raises generace_
    // and cancels task_. Say it goes from 4 to 5 here and 5 is noted: a route change during the
    // work makes it 6, and ended() discards the result.
    drop();
    // The copy is taken here, on this thread; the worker touches nothing else.
    auto hledani = std::make_shared<THledani>(s);
    pocitany_ = std::make_shared<TCitlivost>();
    pocitanaGenerace_ = generace_;
    // Captures are by value, so the members may change while the work runs. The worker fills the
    // object shared with pocitany_, which this class reads only once the task has finished.
    task_.start([hledani, vysledek = pocitany_, cenik, cena, od, doCeny, start, cil, student](TWorkControl& control) {
        TRizeni r;
        // Lets task_.cancel() reach the search itself, which polls this flag.
        r.zrusit = control.cancelFlag();
        r.prubeh = [&control](double podil) { control.progress(int(podil * 100)); };
        *vysledek = CITLIVOST(*hledani, cenik, cena, od, doCeny, start, cil, student, r);
    });
    spocitat_->setEnabled(false);
    zrusit_->setEnabled(true);
    prubeh_->setValue(0);
    slova_->setText(QStringLiteral("Počítám…"));
}

// Reached after success, failure and cancel alike, so the buttons are reset first in every case.
void TSensitivity::ended(const TWorkEnd& end) {
    if (spocitat_) spocitat_->setEnabled(true);
    if (zrusit_) zrusit_->setEnabled(false);
    std::shared_ptr<TCitlivost> c = std::move(pocitany_);
    if (end.failure) {
        if (slova_) slova_->setText(end.failureText(QStringLiteral("výpočet citlivosti")));
    } else if (c && pocitanaGenerace_ == generace_) {
        // A cancel can arrive when the search has already found its answer; overriding the state
        // keeps that answer from being stored as a result.
        if (end.cancelled) c->stav = TStavHledani::Zruseno;
        // Other states leave vysledek_ empty and are told in words only.
        if (c->stav == TStavHledani::Nalezeno) vysledek_ = std::make_unique<TCitlivost>(*c);
        if (slova_) {
            QStringList lines;
            for (const std::string& l : CITLIVOSTPOPIS(*c, sep())) lines << QString::fromStdString(l);
            slova_->setText(lines.join(QLatin1Char('\n')));
        }
    }
    show();
    emit finished();
}

void TSensitivity::show() {
    if (!dialog_) return;
    // The chart keeps this bare pointer, so show() has to follow every change of vysledek_ while
    // the dialog exists, or the chart would paint from a freed object.
    graf_->setResult(vysledek_.get());
    tabulka_->clear();
    tabulka_->setRowCount(0);
    if (!vysledek_) return;
    const auto radky = CITLIVOSTTABULKA(*vysledek_, sep());
    tabulka_->setColumnCount(int(radky.front().size()));
    QStringList hlavicka;
    for (const std::string& h : radky.front()) hlavicka << QString::fromStdString(h);
    tabulka_->setHorizontalHeaderLabels(hlavicka);
    // The first of radky is the heading. With 4 entries the table gets 3 rows, and entry r lands
    // in row r - 1, which is also its index in useky; pick() relies on this match.
    tabulka_->setRowCount(int(radky.size()) - 1);
    for (size_t r = 1; r < radky.size(); ++r)
        for (size_t k = 0; k < radky[r].size(); ++k) {
            auto* item = new QTableWidgetItem(QString::fromStdString(radky[r][k]));
            // Only the last column takes the colour of the interval's route, the same one
            // paintInto() draws with. Rows beyond the intervals keep the default colour.
            if (k + 1 == radky[r].size() && r <= vysledek_->useky.size())
                item->setForeground(barvaTrasyCitlivosti(vysledek_->useky[r - 1].trasa));
            tabulka_->setItem(int(r - 1), int(k), item);
        }
    tabulka_->resizeColumnsToContents();
}

// Forgets the result and makes any running computation stale. The selection is reset before show()
// empties the table, so a selection change coming from there finds nothing to do in pick().
void TSensitivity::drop() {
    task_.cancel();
    ++generace_;
    const bool had = vysledek_ || vybrany_ >= 0;
    vysledek_.reset();
    vybrany_ = -1;
    if (dialog_) {
        show();
        slova_->clear();
    }
    // Redrawn after the fields are cleared, so that paintInto() adds no route, and only if there
    // was something to remove.
    if (had) workspace_.KRESLINAVIEWER();
}

void TSensitivity::pick(int row) {
    // Anything that is not an interval becomes -1: with 3 intervals, row 3 does. Thus a vybrany_
    // of 0 or more is a valid index into useky, which paintInto() uses unchecked.
    const int piece = vysledek_ && row >= 0 && row < int(vysledek_->useky.size()) ? row : -1;
    if (piece == vybrany_) return;
    vybrany_ = piece;
    workspace_.KRESLINAVIEWER();
}

void TSensitivity::paintInto(QImage& picture) const {
    if (!vysledek_ || vybrany_ < 0) return;
    const TUsekObalky& u = vysledek_->useky[size_t(vybrany_)];
    const TPrimkaTrasy& t = vysledek_->trasy[u.trasa];
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(barvaTrasyCitlivosti(u.trasa), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The line begins at start and passes through body in order: from (0,0) with body (10,0),
    // (10,5) it draws two strokes. An empty body draws none.
    QPoint a(vysledek_->start.X, vysledek_->start.Y);
    for (const TPoint& b : t.body) {
        p.drawLine(a, QPoint(b.X, b.Y));
        a = QPoint(b.X, b.Y);
    }
}

}  // namespace korvalin
