/*
 * Searches for a cheapest route on a worker thread, keeps the outcome in the session and paints
 * the corridor of nearly as cheap routes into the map picture. najdi drops the old result and
 * starts the task; dokonceno takes the outcome over when the task ends and stores it only if a
 * route was found for the map still open. The session's notice then brings ukaz, which brings the
 * button and the map up to date. The corridor is a cached picture built at the first paint that
 * needs it, so whatever changes the result or the percentage must reset it.
 */
#include "ui/route/cheapestroute.h"

#include "core/model/notifier.h"
#include "core/model/state.h"
#include "core/session/session.h"
#include "core/report/porovnani.h"
#include "core/report/prezentace.h"
#include "print/stranka.h"
#include "ui/route/routeeditor.h"
#include "ui/summary/summarypanel.h"
#include "ui/widgets/backgroundtask.h"
#include "ui/workspace/eventbrowser.h"
#include "ui/workspace/mapview.h"
#include "ui/workspace/mapworkspace.h"

#include <QAction>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>

namespace korvalin {

namespace {

const QColor kBarvaKoridoru(230, 0, 200, 80);  // a tint the map shows through, unlike its greens

}  // namespace

// The controls get their starting values before their signals are connected, so building them
// neither calls the session nor redraws the map.
TCheapestRoute::TCheapestRoute(TSession& session, const TCheapestRouteWidgets& widgets, TNotifier& notifier,
                               TMapWorkspace& workspace, const TSummaryPanel& summary, QObject* parent)
    : QObject(parent), session_(session), state_(session.state()), w_(widgets), notifier_(notifier),
      workspace_(workspace), summary_(summary) {
    // The box and the controls in it belong to the tab through Qt's parents; only the action is a
    // child of this object.
    auto* box = new QGroupBox(QStringLiteral("Nejlevnější trasa"), w_.TabSheet2);
    box->setObjectName(QStringLiteral("GBNejlevnejsi"));
    box->setGeometry(540, 0, 208, 112);  // between the point fields and the event browser
    najdi_ = new QPushButton(QStringLiteral("Najít"), box);  // the box names what is found
    najdi_->setObjectName(QStringLiteral("BtnNejlevnejsi"));
    najdi_->setGeometry(6, 18, 62, 24);
    zrus_ = new QPushButton(QStringLiteral("Zrušit"), box);
    zrus_->setObjectName(QStringLiteral("BtnNejlevnejsiZrusit"));
    zrus_->setGeometry(70, 18, 62, 24);
    zrus_->setEnabled(false);
    prubeh_ = new QProgressBar(box);
    prubeh_->setObjectName(QStringLiteral("PBNejlevnejsi"));
    prubeh_->setRange(0, 100);
    prubeh_->setValue(0);
    prubeh_->setGeometry(136, 21, 66, 18);
    trasa_ = new QCheckBox(QStringLiteral("Zobrazit nalezenou trasu"), box);
    trasa_->setObjectName(QStringLiteral("chNejlevnejsi"));
    trasa_->setGeometry(6, 42, 196, 20);
    trasa_->setChecked(true);
    koridor_ = new QCheckBox(QStringLiteral("Koridor do +"), box);
    koridor_->setObjectName(QStringLiteral("chKoridor"));
    koridor_->setGeometry(6, 64, 118, 20);
    const QString koridorTip = QString::fromStdString(KORIDORPOPIS());
    koridor_->setToolTip(koridorTip);
    procenta_ = new QSpinBox(box);
    procenta_->setObjectName(QStringLiteral("UDKoridor"));
    procenta_->setRange(1, 50);
    procenta_->setValue(5);
    procenta_->setSuffix(QStringLiteral(" %"));
    procenta_->setGeometry(126, 63, 76, 22);
    procenta_->setToolTip(koridorTip);
    prevezmi_ = new QPushButton(QStringLiteral("Převzít trasu"), box);
    prevezmi_->setObjectName(QStringLiteral("BtnPrevzit"));
    prevezmi_->setGeometry(6, 86, 120, 24);
    prevezmi_->setEnabled(false);

    akce_ = new QAction(QStringLiteral("Najít nejlevnější trasu"), this);
    akce_->setObjectName(QStringLiteral("miNejlevnejsi"));

    connect(najdi_, &QPushButton::clicked, this, &TCheapestRoute::najdi);
    connect(akce_, &QAction::triggered, this, &TCheapestRoute::najdi);
    connect(zrus_, &QPushButton::clicked, this, &TCheapestRoute::zrus);
    connect(prevezmi_, &QPushButton::clicked, this, &TCheapestRoute::prevezmi);
    // Like a route version's switch: hidden, the route leaves the map and the comparison.
    connect(trasa_, &QCheckBox::toggled, this, [this](bool on) { session_.showFound(on); });
    connect(koridor_, &QCheckBox::toggled, this, &TCheapestRoute::prekresli);
    // The cached picture was made for the old percentage, so it goes even while the corridor is
    // hidden; otherwise switching the corridor on later would show the old width. The redraw is
    // needed only while it is visible.
    connect(procenta_, &QSpinBox::valueChanged, this, [this] {
        koridorObraz_.reset();
        if (koridor_->isChecked()) prekresli();
    });
    connect(&workspace_, &TMapWorkspace::mapOpened, this, &TCheapestRoute::zapomen);
    connect(&task_, &TBackgroundTask::progressed, prubeh_, &QProgressBar::setValue);
    connect(&task_, &TBackgroundTask::finished, this, &TCheapestRoute::dokonceno);
    // The view and the session now both hold a way back to this object; the destructor has to undo
    // both.
    w_.ScrollBox1->addLayer(*this);
    TSessionObserver o;
    o.foundChanged = [this] { ukaz(); };
    observer_ = session_.subscribe(std::move(o));
}

// Both registrations end before the members go, so neither a session notice nor a paint can reach
// a half-destroyed object.
TCheapestRoute::~TCheapestRoute() {
    session_.unsubscribe(observer_);
    w_.ScrollBox1->removeLayer(*this);
}

const TVysledekHledani* TCheapestRoute::vysledek() const { return session_.found(); }

// The reset comes before the redraw, since paintInto would otherwise reuse the corridor of the
// previous result.
void TCheapestRoute::ukaz() {
    koridorObraz_.reset();
    prevezmi_->setEnabled(session_.found() != nullptr);
    prekresli();
}

void TCheapestRoute::najdi() {
    if (task_.running() || !state_.CENOVAMAPA || !state_.DBCESTA) return;
    // The result shown always belongs to the last search asked for.
    zahod();
    const TTrasa& trasa = *state_.DBCESTA;
    // The points are taken by value, so the worker does not read the route the user may go on
    // editing.
    const TPoint start = trasa.GETSTARTPOINT(), cil = trasa.GETFINISHPOINT();
    // The copy is taken here, on this thread; the worker touches nothing else.
    auto hledani = std::make_shared<THledani>(state_);
    // The worker's lambda holds this object too. The worker writes into it and dokonceno reads it
    // only after the task has ended, so the two need no lock.
    hledany_ = std::make_shared<TVysledekHledani>();
    // Remembers which map the search belongs to; dokonceno compares it with the generation current
    // by then.
    hledanaGenerace_ = generace_;
    task_.start([hledani, vysledek = hledany_, start, cil](TWorkControl& control) {
        TRizeni r;
        r.zrusit = control.cancelFlag();
        // The share done becomes whole percent, rounded down: 0.375 gives 37.
        r.prubeh = [&control](double podil) { control.progress(int(podil * 100)); };
        *vysledek = hledani->najdi(start, cil, r);
    });
    najdi_->setEnabled(false);
    akce_->setEnabled(false);
    zrus_->setEnabled(true);
    prubeh_->setValue(0);
}

// Only a request: the buttons stay as they are until the worker stops and dokonceno switches them
// back.
void TCheapestRoute::zrus() { task_.cancel(); }

void TCheapestRoute::dokonceno(const TWorkEnd& end) {
    const std::shared_ptr<TVysledekHledani> v = std::move(hledany_);
    // An exception must not end the program from the worker: it is told as an error.
    if (end.failure) {
        // Whatever state the search left behind is replaced, so a partly filled result cannot pass
        // for a found one.
        v->stav = TStavHledani::Chyba;
        v->chyba = end.failureText(QStringLiteral("hledání nejlevnější trasy")).toStdString();
    }
    // A map opened during the search makes even a found route worthless. A search started at
    // generation 0 that ends after zapomen has raised it to 1 counts as cancelled. Only the state
    // changes, so an error text is still told below.
    if (hledanaGenerace_ != generace_) v->stav = TStavHledani::Zruseno;
    najdi_->setEnabled(true);
    akce_->setEnabled(true);
    zrus_->setEnabled(false);
    if (v->stav == TStavHledani::Nalezeno) {
        prubeh_->setValue(100);
        session_.setFound(std::make_unique<const TVysledekHledani>(std::move(*v)));
        // The notes are read through the session because *v has just been moved from.
        for (const std::string& p : session_.found()->poznamky) notifier_.message(p);
    } else {
        prubeh_->setValue(0);
        if (!v->chyba.empty()) notifier_.message(v->chyba);
    }
    // Comes last, so that listeners find the buttons and the session's result already settled.
    emit hotovo();
}

// A route without segments is replaced without a question, as nothing would be lost; otherwise any
// answer but Yes leaves it alone.
void TCheapestRoute::prevezmi() {
    if (!session_.found() || !state_.DBCESTA) return;
    if (state_.DBCESTA->GETSIZE() > 0 &&
        notifier_.question(QStringLiteral("Převzít trasu").toStdString(),
                           "Nahradit vaši trasu nejlevnější nalezenou trasou? Vaše úseky se ztratí.",
                           {TButton::Yes, TButton::No}) != TButton::Yes)
        return;
    session_.takeOverRoute(*session_.found());
}

void TCheapestRoute::prekresli() { workspace_.KRESLINAVIEWER(); }

// The caller must have checked that a result exists. The picture has one pixel for each cell of
// the result.
void TCheapestRoute::pripravKoridor() {
    const TVysledekHledani& v = *session_.found();
    koridorObraz_ = std::make_unique<QImage>(v.sirka, v.vyska, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the loop below writes only those inside the
    // corridor.
    koridorObraz_->fill(Qt::transparent);
    // The picture's format stores colours already multiplied by their alpha: (230, 0, 200) at
    // alpha 80 becomes about (72, 0, 63). The plain value would come out too bright.
    const QRgb tint = qPremultiply(kBarvaKoridoru.rgba());
    const double procent = procenta_->value();
    for (int y = 0; y < v.vyska; ++y) {
        auto* radek = reinterpret_cast<QRgb*>(koridorObraz_->scanLine(y));
        for (int x = 0; x < v.sirka; ++x)
            if (v.vKoridoru(x, y, procent)) radek[x] = tint;
    }
}

void TCheapestRoute::paintInto(QImage& obraz) const {
    if (!session_.found()) return;
    QPainter p(&obraz);
    if (koridor_->isChecked()) {
        // Painting is const, but the picture is filled in on demand; later paints reuse it until
        // something resets it.
        if (!koridorObraz_) const_cast<TCheapestRoute*>(this)->pripravKoridor();
        p.drawImage(0, 0, *koridorObraz_);
    }
    // The route itself is drawn over the map with the other route layers (TComparison::paint).
}

const TTrasa* TCheapestRoute::ukazanaTrasa() const { return session_.shownFound(); }

std::vector<std::string> TCheapestRoute::summaryLines() const {
    // The figures stand in the comparison's column N; here the losses in words.
    const TTrasa* nalezena = ukazanaTrasa();
    // Without a visible found route, a route of the user's or a profile there is nothing to
    // compare, and the section stays empty.
    if (!nalezena || !session_.found() || !state_.DBCESTA || !state_.MPROF) return {};
    const std::string sep = QLocale::system().decimalPoint().toStdString();
    const TPopisNalezene popis = POPISVYSLEDKU(*session_.found(), sep);
    const TPorovnaniTras porovnani = session_.compareRoutes({}, nalezena, &popis, sep);
    // An indented line (how far off the route may be) wraps to the panel's width, indented.
    const QPlainTextEdit& memo = summary_.memo();
    const QFontMetrics metrics(memo.font());
    std::vector<std::string> lines;
    for (const std::string& line : porovnani.nalezena) {
        // Position 0 means the line is not indented, npos that it is empty or all spaces; both are
        // kept as they are.
        const size_t words = line.find_first_not_of(' ');
        if (words == 0 || words == std::string::npos) {
            lines.push_back(line);
            continue;
        }
        const std::string indent = line.substr(0, words);
        std::string radek;
        for (const QString& slovo : QString::fromStdString(line.substr(words)).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const std::string delsi = radek.empty() ? slovo.toStdString() : radek + ' ' + slovo.toStdString();
            // The width is measured with the indent and the next word included. A word that alone
            // is too wide still gets a line of its own, so no empty line is pushed. With room for
            // "  aa bb", the line "  aa bb cc" becomes "  aa bb" and "  cc".
            if (!radek.empty() && metrics.horizontalAdvance(QString::fromStdString(indent + delsi)) >
                                      TSummaryPanel::textWidth(memo)) {
                lines.push_back(indent + radek);
                radek = slovo.toStdString();
            } else {
                radek = delsi;
            }
        }
        // The loop pushes a line only when the next word overflows it, so the last one is still
        // waiting here.
        if (!radek.empty()) lines.push_back(indent + radek);
    }
    // Where: the segments that lose most; a click on one's line shows it on the map.
    lines.insert(lines.end(), porovnani.ztraty.begin(), porovnani.ztraty.end());
    return TSummaryPanel::fitted(memo, lines);
}

void TCheapestRoute::zahod() {
    session_.setFound(nullptr);
    koridorObraz_.reset();
    prevezmi_->setEnabled(false);
}

// Cancelling is not enough: the worker may finish before it notices the flag. The raised
// generation makes dokonceno discard that late result.
void TCheapestRoute::zapomen() {
    zrus();
    ++generace_;
    zahod();
}

}  // namespace korvalin
