/*
 * Ranks a set of route files by total price over one map, in a dialog with a table, a list of
 * files left out of the ranking, and PDF and CSV exports. A choice of files or of a folder becomes
 * a list of byte paths; compute reads and prices them on a worker thread into local results, and
 * fill then rebuilds the widgets from radky_. The members files_, radky_ and pary_ belong to one
 * computation: they are emptied or replaced when the next one starts, and the exports work only
 * from files_ and the searches held in pary_. Each row carries its file in the Student cell, so
 * opening a row still works after the user has sorted the table.
 */
#include "ui/desk/overview.h"

#include "ui/commands/filecommands.h"
#include "ui/route/comparison.h"

#include "ui/widgets/dialogs.h"
#include "ui/widgets/backgroundtask.h"
#include "ui/widgets/bytenames.h"
#include "core/files/textsoubor.h"
#include "core/files/trasasoubor.h"
#include "core/model/cislo.h"
#include "core/model/notifier.h"
#include "core/model/state.h"
#include "core/report/porovnani.h"
#include "core/report/vypis.h"
#include "core/search/pary.h"
#include "print/stranka.h"
#include "print/tiskvypisu.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QSaveFile>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace korvalin {

namespace {

constexpr int KeyRole = Qt::UserRole;       // the number a column sorts by
constexpr int FileRole = Qt::UserRole + 1;  // the route file of the row
constexpr int PathRole = Qt::UserRole + 2;  // its name's bytes

// A cell that sorts by its number, not by its text.
class NumberItem : public QTableWidgetItem {
public:
    // The number is stored apart from the text, so a cell can show one thing and sort by another:
    // the dash for a missing difference has the key 1e300.
    NumberItem(const QString& text, double key) : QTableWidgetItem(text) {
        setData(KeyRole, key);
        setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // Compared as text, "10" would come before "9"; by key, 9 comes before 10. A cell without
    // KeyRole would count as 0, so a numeric column needs a NumberItem in every row. The Student
    // column uses plain items and sorts by text.
    bool operator<(const QTableWidgetItem& other) const override {
        return data(KeyRole).toDouble() < other.data(KeyRole).toDouble();
    }
};

std::string local(const QString& path) { return bytesOfName(path); }

// A name as the table shows it: one that is not UTF-8 with its bytes escaped.
QString shown(const std::string& path) { return QString::fromStdString(shownName(path)); }
// Cuts after the last slash while the path is still bytes, and only then makes it displayable:
// "/trida/a.mpt" gives "a.mpt", and a name without a slash is taken whole.
QString shownFileName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return shown(slash == std::string::npos ? path : path.substr(slash + 1));
}

QString routeFilter() { return QStringLiteral("Soubory tras (*.mpt)"); }

}  // namespace

// Builds the widgets and connections but reads no route. The map is kept as a path only, because
// compute and the exports each open the picture themselves.
TOverview::TOverview(const QString& mapa, TNotifier& notifier, TFileDialogs& dialogs, TOverviewTargets targets,
                     QWidget* parent)
    : QDialog(parent), mapa_(mapa), notifier_(notifier), dialogs_(dialogs), targets_(targets) {
    setObjectName(QStringLiteral("Prehled"));
    setWindowTitle(QStringLiteral("Přehled třídy – %1").arg(QFileInfo(mapa).fileName()));
    resize(1000, 560);

    auto* vyber = new QPushButton(QStringLiteral("Vybrat trasy…"), this);
    vyber->setObjectName(QStringLiteral("PrehledVyber"));
    vyber->setToolTip(QStringLiteral("Vybere soubory tras studentů (.mpt) k porovnání nad otevřenou mapou"));
    auto* slozka = new QPushButton(QStringLiteral("Složka…"), this);
    slozka->setObjectName(QStringLiteral("PrehledSlozka"));
    slozka->setToolTip(QStringLiteral("Vezme všechny soubory tras (.mpt) z vybrané složky"));
    kriteria_ = new QLabel(this);
    kriteria_->setWordWrap(true);
    // Needs kriteria_ to exist already, since it writes into that label.
    setUnsavedCriteria(false);

    table_ = new QTableWidget(0, Sloupcu, this);
    table_->setObjectName(QStringLiteral("PrehledTabulka"));
    table_->setToolTip(QStringLiteral("Klepnutím na záhlaví sloupce seřadíte tabulku podle něj"));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->verticalHeader()->hide();
    // The entries stand in the order of the Sloupec enum, one for each of its 13 columns. The loop
    // below runs to Sloupcu without a bounds check, so a column added to the enum needs its
    // heading here at the same position.
    const char* const headings[][2] = {
        {"Pořadí", "Pořadí podle celkové ceny, nejlevnější první"},
        {"Student", "Jméno studenta ze souboru trasy (bez jména soubor)"},
        {"Celkem", "Celková cena a+b+c−d−e−f+g+h v mil. Kč"},
        {"a", "a, Základní"},
        {"b", "b, Terénní překážky"},
        {"c", "c, Vodní díla"},
        {"d", "d, Industriální zóny (odečítá se)"},
        {"e", "e, Populační obslužnost (odečítá se)"},
        {"f", "f, Spolufinancování měst (odečítá se)"},
        {"g", "g, Politické překážky"},
        {"h", "h, Enviromentální dopad"},
        {"Délka", "Délka trasy v km"},
        {"Rozdíl", "Celková cena minus cena nejlevnější nalezené trasy se stejným startem a cílem"},
    };
    for (int c = 0; c < Sloupcu; ++c) {
        auto* h = new QTableWidgetItem(QString::fromUtf8(headings[c][0]));
        h->setToolTip(QString::fromUtf8(headings[c][1]));
        table_->setHorizontalHeaderItem(c, h);
    }
    // The name column takes the spare width; the numeric ones are fitted to their contents by
    // fill.
    table_->horizontalHeader()->setSectionResizeMode(Student, QHeaderView::Stretch);

    chyby_ = new QListWidget(this);
    chyby_->setObjectName(QStringLiteral("PrehledNezarazene"));
    chyby_->setToolTip(QStringLiteral("Soubory, které nelze přečíst, a trasy bez startu: neřadí se"));
    chyby_->setMaximumHeight(90);

    student_ = new QPushButton(QStringLiteral("Otevřít jako trasu studenta"), this);
    student_->setObjectName(QStringLiteral("PrehledStudent"));
    student_->setToolTip(QStringLiteral("Načte vybranou trasu do okna jako trasu studenta"));
    verze_ = new QPushButton(QStringLiteral("Otevřít jako verzi"), this);
    verze_->setObjectName(QStringLiteral("PrehledVerze"));
    verze_->setToolTip(QStringLiteral("Přidá vybranou trasu k porovnání jako další verzi (B až D)"));
    pdf_ = new QPushButton(QStringLiteral("Uložit PDF…"), this);
    pdf_->setObjectName(QStringLiteral("PrehledPdf"));
    pdf_->setToolTip(QStringLiteral("Zapíše přehled s náhledy tras do PDF, stejně jako korvalin-souhrn --prehled"));
    csv_ = new QPushButton(QStringLiteral("Uložit CSV…"), this);
    csv_->setObjectName(QStringLiteral("PrehledCsv"));
    csv_->setToolTip(QStringLiteral("Zapíše tabulku CSV, stejně jako korvalin-souhrn --csv --prehled"));
    auto* zavrit = new QPushButton(QStringLiteral("Zavřít"), this);
    zavrit->setToolTip(QStringLiteral("Zavře přehled"));

    auto* top = new QHBoxLayout;
    top->addWidget(vyber);
    top->addWidget(slozka);
    top->addWidget(kriteria_, 1);
    auto* bottom = new QHBoxLayout;
    for (QPushButton* b : {student_, verze_}) bottom->addWidget(b);
    bottom->addStretch(1);
    for (QPushButton* b : {pdf_, csv_, zavrit}) bottom->addWidget(b);
    auto* column = new QVBoxLayout(this);
    column->addLayout(top);
    column->addWidget(table_, 1);
    column->addWidget(new QLabel(QStringLiteral("Neřazené soubory:"), this));
    column->addWidget(chyby_);
    column->addLayout(bottom);

    connect(vyber, &QPushButton::clicked, this, &TOverview::chooseFiles);
    connect(slozka, &QPushButton::clicked, this, &TOverview::chooseFolder);
    // Both open buttons share openSelected, and both save buttons share exportClick; the bool
    // picks the version or the PDF.
    connect(student_, &QPushButton::clicked, this, [this] { openSelected(false); });
    connect(verze_, &QPushButton::clicked, this, [this] { openSelected(true); });
    connect(pdf_, &QPushButton::clicked, this, [this] { exportClick(true); });
    connect(csv_, &QPushButton::clicked, this, [this] { exportClick(false); });
    connect(zavrit, &QPushButton::clicked, this, &QDialog::reject);
    // With radky_ still empty this leaves an empty table and disables the four buttons that need
    // rows.
    fill();
}

// Defined here because the header only forward-declares TNejlevnejsiPary, and destroying the
// unique_ptr needs the complete type.
TOverview::~TOverview() = default;

// Changes only the label. The flag is not stored and has no effect on compute, which loads the
// criteria by the map's path either way.
void TOverview::setUnsavedCriteria(bool unsaved) {
    const QString mpo = QFileInfo(QFile::decodeName(GETFILENAME(local(mapa_)).c_str())).fileName() +
                        QStringLiteral(".mpo");
    kriteria_->setText(unsaved ? QStringLiteral("Počítá se s kritérii uloženými v souboru %1; neuložené změny "
                                                "kritérií se v přehledu neprojeví.")
                                     .arg(mpo)
                               : QStringLiteral("Počítá se s kritérii ze souboru %1.").arg(mpo));
}

// Returns full paths as bytes, sorted. Errors go into error codes instead of being thrown, so a
// folder that cannot be opened gives an empty list.
std::vector<std::string> TOverview::routeFilesIn(const QString& folder) {
    // Not QDir: it leaves out, without a word, a name that is not UTF-8 (copied from an old
    // disk or a Windows share). As its "*.mpt" in any letter case, not hidden, a file or a
    // link to one.
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    const std::string slozka = local(folder);
    std::error_code ec;
    for (fs::directory_iterator it(slozka, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().native();
        // The name must be longer than the four characters of the suffix, so a file called just
        // ".mpt" gets an empty suffix and is skipped, while "A.MPT" passes. The cast to unsigned
        // char matters for bytes above 127, for which tolower is undefined when char is signed.
        std::string suffix = name.size() > 4 ? name.substr(name.size() - 4) : std::string();
        std::transform(suffix.begin(), suffix.end(), suffix.begin(), [](unsigned char c) { return std::tolower(c); });
        std::error_code typ;
        // name[0] is read only once the suffix has matched, which guarantees at least five
        // characters. status follows links, so a link to a regular file counts and a dangling one
        // does not. Its error goes into typ, not ec, so one unreadable entry does not end the
        // loop.
        if (suffix != ".mpt" || name[0] == '.' || !fs::is_regular_file(it->status(typ))) continue;
        // Adds the slash only when the folder lacks one: "/trida" and "/trida/" both give
        // "/trida/a.mpt". The empty test comes first because back() on an empty string is
        // undefined.
        files.push_back(slozka.empty() || slozka.back() == '/' ? slozka + name : slozka + '/' + name);
    }
    // The directory iterator promises no order. The sort is by bytes, so "B.mpt" comes before
    // "a.mpt".
    std::sort(files.begin(), files.end());
    return files;
}

// An empty choice must not reach compute, which would clear the table already shown.
void TOverview::chooseFiles() {
    const QStringList files = dialogs_.openFiles(routeFilter());
    if (!files.isEmpty()) compute(files);
}

// Neither an empty choice nor a folder without route files touches the present table; the second
// is told to the user.
void TOverview::chooseFolder() {
    const QString folder = dialogs_.openFolder();
    if (folder.isEmpty()) return;
    const std::vector<std::string> files = routeFilesIn(folder);
    if (files.empty()) {
        notifier_.message(QStringLiteral("Ve složce „%1“ není žádný soubor trasy (.mpt).")
                              .arg(QDir::toNativeSeparators(folder))
                              .toStdString());
        return;
    }
    compute(files);
}

// Runs job on the worker and waits for its end. The job gets a callback that takes a percentage
// and answers whether to go on, so a long job has to ask it regularly to be cancellable. The
// callers' lambdas capture their locals by reference, which holds only because this call does not
// return before the work has ended.
bool TOverview::runWorker(const QString& text, const QString& what,
                          const std::function<void(const std::function<bool(int)>&)>& job, bool cancellable) {
    tiskoveFont(8);  // the fonts are added to Qt's database here, not from the worker
    const TWorkEnd end = runWithDialog(this, windowTitle(), text, cancellable, [&job](TWorkControl& control) {
        job([&control](int percent) { return control.progress(percent); });
    });
    if (end.failure) notifier_.message(end.failureText(what).toStdString());
    // Work that cannot be cancelled ends whole even when its dialog was closed.
    return !end.failure && (!cancellable || !end.cancelled);
}

// Turns Qt's names into bytes so that both ways of choosing files share one computation.
bool TOverview::compute(const QStringList& files) {
    std::vector<std::string> paths;
    for (const QString& f : files) paths.push_back(local(f));
    return compute(paths);
}

// Clears the old result first, so a failed or cancelled run leaves nothing to show or export. The
// job fills only the locals out and chyba; files_ and radky_ are set back on the calling thread
// once the worker is done.
bool TOverview::compute(const std::vector<std::string>& files) {
    files_.clear();
    radky_.clear();
    // Only the picture's dimensions are wanted here, for loading the criteria; the image itself is
    // not kept.
    const QSize size = QImageReader(mapa_).size();
    // Replaced for each computation, so searches made for an earlier set are not carried over; the
    // exports later reuse the ones made here.
    pary_ = std::make_unique<TNejlevnejsiPary>(poznamky_);
    std::vector<Radek> out;
    std::string chyba;
    const QString doing = QStringLiteral("Počítá se přehled třídy…");
    const bool finished = runWorker(doing, QStringLiteral("sestavení přehledu třídy"), [&](const auto& progress) {
        std::ostringstream hlaseni;
        TStreamNotifier notifier(hlaseni);
        TState state(notifier);
        // The criteria are loaded once and the same state then takes each route in turn. A failure
        // is only noted in chyba, because the message to the user is given after the worker has
        // ended.
        if (loadVypisCriteria(state, notifier, local(mapa_), size.width(), size.height(), hlaseni) != VYPIS_OK) {
            chyba = hlaseni.str();
            return;
        }
        for (size_t i = 0; i < files.size(); ++i) {
            // Reports the share of files already done: before the fourth of eight files it is 100
            // * 3 / 8 = 37. The division is reached only when there is at least one file. A
            // refusal leaves the job early, and the rows gathered so far are dropped because
            // finished is then false.
            if (!progress(int(100 * i / files.size()))) return;
            const std::string& soubor = files[i];
            // The initialisers follow the field order of Radek. The bytes are kept beside the
            // decoded name because decoding can lose characters that are not UTF-8.
            Radek r{QFile::decodeName(soubor.c_str()), soubor, {}, {}, {}, {}};
            notifier.soubor = soubor;
            // A missing file or a TChybaSouboru becomes the text of this one row, and the loop
            // goes on with the next file. Other exceptions are not caught here and leave the job.
            try {
                if (!loadRouteFile(state, soubor)) r.chyba = QStringLiteral("Soubor neexistuje.");
            } catch (const TChybaSouboru& e) {
                r.chyba = QString::fromStdString(e.what());
            }
            // state is shared by all files, so its route is read only after this file has loaded;
            // otherwise a row could show another student's figures.
            if (r.chyba.isEmpty()) {
                const TTrasa& t = *state.DBCESTA;
                r.student = QString::fromStdString(t.STUDENT);
                // Without a start the row keeps its student name but gets no polozky, which is
                // what sends it to the unranked list in fill.
                if (t.GETSTARTPOINT() == UNSET_POINT) {
                    r.chyba = QStringLiteral("Trasa nemá platný počáteční bod.");
                } else {
                    r.polozky = POLOZKY(t.GETCELATRASACENA(), *state.MPROF);
                    // Looks up the cheapest route between this route's own ends. Both totals go
                    // through POLOZKY, so they are compared on the same footing: 120 against a
                    // cheapest 100 gives 20. When nothing is found rozdil stays empty, but the row
                    // is still ranked.
                    if (const TVysledekHledani* v = pary_->najdi(state, t.GETSTARTPOINT(), t.GETFINISHPOINT(), soubor))
                        r.rozdil = ZAOKROUHLI(r.polozky->celkem - POLOZKY(v->cena, *state.MPROF).celkem);
                }
            }
            out.push_back(std::move(r));
        }
        progress(100);
    }, true);
    // Has to be tested before finished: a job that stops on bad criteria returns normally, so
    // runWorker can report success for it.
    if (!chyba.empty()) {
        notifier_.message(chyba);
        fill();
        return false;
    }
    if (finished) {
        files_ = files;
        radky_ = std::move(out);
    }
    // Runs after a cancelled computation too, so that the rows of the previous one disappear.
    fill();
    return finished;
}

// Rebuilds table and list from radky_. Sorting is off while cells are set, since otherwise a row
// could move as soon as its sort column is filled and the remaining cells would land in another
// row.
void TOverview::fill() {
    table_->setSortingEnabled(false);
    table_->setRowCount(0);
    chyby_->clear();
    const std::string sep = QLocale::system().decimalPoint().toStdString();
    std::vector<TSloupec> sloupce;
    // Runs parallel to sloupce: the same index means the same route in both. The pointers go into
    // radky_, which must not change before the function ends.
    std::vector<const Radek*> razene;
    for (const Radek& r : radky_) {
        if (r.polozky) {
            sloupce.push_back({{}, *r.polozky});
            razene.push_back(&r);
        } else {
            auto* item = new QListWidgetItem(QStringLiteral("%1: %2").arg(shownFileName(r.cesta), r.chyba), chyby_);
            item->setToolTip(shown(r.cesta));
        }
    }
    // The result holds indexes into sloupce, not into radky_. With routes X, unreadable Y and Z,
    // index 1 is Z; if Z is the cheaper one, the order is 1, 0 and Z gets row 0 with rank 1.
    const std::vector<size_t> poradi = PORADI(sloupce);
    table_->setRowCount(int(poradi.size()));
    for (size_t k = 0; k < poradi.size(); ++k) {
        const Radek& r = *razene[poradi[k]];
        const TPolozky& p = *r.polozky;
        const int row = int(k);
        auto number = [&](int column, double v) {
            table_->setItem(row, column, new NumberItem(QString::fromStdString(CISLOTEXT(v, sep)), v));
        };
        table_->setItem(row, Poradi, new NumberItem(QString::number(k + 1), double(k + 1)));
        auto* jmeno = new QTableWidgetItem(r.student.isEmpty() ? shownFileName(r.cesta) : r.student);
        // The file travels with the name cell, so it stays with its row however the table is
        // sorted. fileAt reads the decoded name, openSelected also the bytes.
        jmeno->setData(FileRole, r.soubor);
        jmeno->setData(PathRole, QByteArray::fromStdString(r.cesta));
        jmeno->setToolTip(shown(r.cesta));
        table_->setItem(row, Student, jmeno);
        number(Celkem, p.celkem);
        const double items[] = {p.a, p.b, p.c, p.d, p.e, p.f, p.g, p.h};
        // Relies on A to H being consecutive in the enum and in the order of items: i = 3 gives
        // column D and p.d.
        for (int i = 0; i < 8; ++i) number(A + i, items[i]);
        number(Delka, p.delka);
        if (r.rozdil)
            number(Rozdil, *r.rozdil);
        else  // no route found: sorts after every difference
            table_->setItem(row, Rozdil, new NumberItem(QStringLiteral("–"), 1e300));
    }
    // Switched on only when all cells are in place; the explicit sort by rank then replaces
    // whatever column the user sorted by before.
    table_->setSortingEnabled(true);
    table_->sortByColumn(Poradi, Qt::AscendingOrder);
    table_->resizeColumnsToContents();
    const bool any = !radky_.empty();
    // Opening needs a ranked row, while the exports need only some file in the result, even if
    // none of them could be ranked.
    for (QPushButton* b : {student_, verze_}) b->setEnabled(!poradi.empty());
    for (QPushButton* b : {pdf_, csv_}) b->setEnabled(any);
}

// A row of -1, which the table gives when nothing is current, has no item and yields an empty
// string.
QString TOverview::fileAt(int row) const {
    const QTableWidgetItem* item = table_->item(row, Student);
    return item ? item->data(FileRole).toString() : QString();
}

// The check on fileAt also guarantees that the Student cell used below exists. A target left null
// in targets_ makes the matching way of opening return false.
bool TOverview::openSelected(bool asVersion) {
    const QString file = fileAt(table_->currentRow());
    if (file.isEmpty() || (asVersion ? !targets_.comparison : !targets_.files)) return false;
    // By its bytes: a route named in Latin-2 opens as any other.
    const QByteArray bytes = table_->item(table_->currentRow(), Student)->data(PathRole).toByteArray();
    const QString name = nameFromBytes(bytes.toStdString());
    if (asVersion) return targets_.comparison->add(name);
    return targets_.files->loadRouteFile(name);
}

void TOverview::exportClick(bool pdf) {
    const QString path = pdf ? chooseReportPath(dialogs_, notifier_, QStringLiteral("Přehled PDF (*.pdf)"),
                                                QStringLiteral(".pdf"))
                             : chooseReportPath(dialogs_, notifier_, QStringLiteral("Tabulka CSV (*.csv)"),
                                                QStringLiteral(".csv"));
    if (path.isEmpty()) return;
    // The result is not needed here, since the export methods tell the user about failed writing
    // themselves.
    pdf ? exportPdf(path) : exportCsv(path);
}

namespace {

// The options common to both exports; each caller adds its own output. The paths come in the order
// of files_, so sorting the table on screen does not affect an export.
TVypisVolby volbyPrehledu(const QString& mapa, const std::vector<std::string>& files) {
    TVypisVolby volby;
    volby.mapa = local(mapa);
    volby.trasy = files;
    return volby;
}

}  // namespace

// Makes the whole table in memory on the worker and writes it to disk afterwards on the calling
// thread. It returns false at once when no computation has finished, as files_ is then empty.
bool TOverview::exportCsv(const QString& path) {
    if (!pary_ || files_.empty()) return false;
    TVypisVolby volby = volbyPrehledu(mapa_, files_);
    volby.csv = true;
    const QSize size = QImageReader(mapa_).size();
    std::ostringstream out, hlaseni;
    int result = VYPIS_OK;
    const QString doing = QStringLiteral("Zapisuje se tabulka CSV…");
    const bool written = runWorker(doing, QStringLiteral("zapsání tabulky CSV"), [&](const auto&) {
        result = runVypis(volby, size.width(), size.height(), QLocale::system().decimalPoint().toStdString(), out,
                          hlaseni, pary_->reference());
    }, false);
    if (!written) return false;
    // A table that could not be made (the criteria file gone) leaves no empty file behind.
    if (result != VYPIS_OK && out.str().empty()) {
        notifier_.message(hlaseni.str());
        return false;
    }
    // QSaveFile writes to a temporary file and replaces the target only in commit, so a failed or
    // short write leaves an earlier file at path as it was.
    QSaveFile file(path);
    const std::string text = out.str();
    if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), qint64(text.size())) != qint64(text.size()) ||
        !file.commit()) {
        notifier_.message(QStringLiteral("Soubor „%1“ nelze zapsat: %2").arg(path, file.errorString()).toStdString());
        return false;
    }
    return true;
}

// Unlike the CSV, the PDF is written to its path by the job itself, so success has to be judged
// afterwards from the texts and from the file.
bool TOverview::exportPdf(const QString& path) {
    if (!pary_ || files_.empty()) return false;
    TVypisVolby volby = volbyPrehledu(mapa_, files_);
    volby.prehled = local(path);
    std::ostringstream chyby, hlaseni;
    int result = VYPIS_OK;
    // Taken before the job: the old modification time later shows whether an existing file was
    // rewritten. For a path with no file it stays a null time.
    const QFileInfo before(path);
    const QDateTime earlier = before.exists() ? before.lastModified() : QDateTime();
    const QString doing = QStringLiteral("Zapisuje se přehled (PDF)…");
    const bool written = runWorker(doing, QStringLiteral("zapsání přehledu"), [&](const auto&) {
        // The picture is decoded on the worker. When that fails, result is still VYPIS_OK, and it
        // is the text in chyby that makes the export return false.
        const QImage picture(mapa_);
        if (picture.isNull()) {
            chyby << "Obrázek mapy „" << volby.mapa << "“ nelze přečíst.\n";
            return;
        }
        result = runTiskVypisu(volby, picture, QLocale::system().decimalPoint().toStdString(), chyby, hlaseni,
                               pary_.get());
    }, false);
    if (!written) return false;
    // Nothing written (the criteria file gone): said, not passed over.
    const QFileInfo after(path);
    // A bad result with no error text and no new or changed file means nothing was written, so the
    // notes in hlaseni become the error. A fresh QFileInfo is used because the earlier one may
    // hold cached values.
    if (result != VYPIS_OK && chyby.str().empty() && (!after.exists() || after.lastModified() == earlier))
        chyby << hlaseni.str();
    if (!chyby.str().empty()) {
        notifier_.message(chyby.str());
        return false;
    }
    return true;
}

}  // namespace korvalin
