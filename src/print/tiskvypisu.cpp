/*
 * Produces the printed outputs of one command run: the report on the student's route and the
 * overview of all routes, each only when a path for it was given. Criteria are loaded first, then
 * the routes are read over them, and both outputs price from that one state. A route that fails to
 * load is left out while the rest go on, and the returned code remembers the trouble. Cheapest
 * routes found are collected in one shared list, so the overview reuses what the report already
 * looked up.
 */
#include "print/tiskvypisu.h"

#include "print/prehled.h"
#include "print/zprava.h"
#include "core/files/textsoubor.h"
#include "core/model/state.h"
#include "core/report/porovnani.h"
#include "core/search/pary.h"

#include <QFileInfo>

#include <algorithm>
#include <memory>

namespace korvalin {

int runTiskVypisu(const TVypisVolby& volby, const QImage& mapa, const std::string& sep, std::ostream& err,
                  std::ostream& hlaseni, TNejlevnejsiPary* pary) {
    TStreamNotifier notifier(hlaseni);
    TState state(notifier);
    int result = loadVypisCriteria(state, notifier, volby.mapa, mapa.width(), mapa.height(), hlaseni);
    // Without usable criteria no route could be priced, so the run ends here with no output
    // written.
    if (result != VYPIS_OK) return result;

    // These three vectors run in parallel: index i means the same route in each. A skipped file
    // adds to none of them, so i can differ from the file's place; if the first of three files
    // fails, mista is 1, 2.
    std::vector<std::unique_ptr<TTrasa>> trasy;
    std::vector<std::string> jmena;
    std::vector<int> mista;  // each route's place among the files given, hence its letter
    for (size_t i = 0; i < volby.trasy.size(); ++i) {
        const std::string& soubor = volby.trasy[i];
        notifier.soubor = soubor;
        try {
            std::unique_ptr<TTrasa> trasa = NACTIVERZI(state, soubor);
            // Left out as the summary leaves it out, which has named it already.
            if (trasa->GETSTARTPOINT() == UNSET_POINT) {
                // The milder code is set only over success, so a file error from an earlier route
                // is not hidden by it.
                if (result == VYPIS_OK) result = VYPIS_PROBLEMY;
                continue;
            }
            trasy.push_back(std::move(trasa));
            jmena.push_back(soubor);
            mista.push_back(int(i));
        } catch (const TChybaSouboru& e) {
            hlaseni << e.what() << '\n';
            result = VYPIS_CHYBA_SOUBORU;
        }
    }
    // Cleared so that the notifier does not keep the last route's name once the reading is over.
    notifier.soubor.clear();
    // Names as the text report shows them: a name that is not UTF-8 with its bytes escaped.
    const QString mapaSoubor = QFileInfo(QString::fromStdString(shownName(volby.mapa))).fileName();
    auto jmeno = [&](size_t i) {
        return QString::fromStdString(
            nazevTrasy(QFileInfo(QString::fromStdString(shownName(jmena[i]))).fileName().toStdString(), trasy[i]->STUDENT));
    };
    // In the report's legend, already in parentheses: "Jana Nováková, trasa.mpt".
    auto legenda = [&](size_t i) {
        const QString soubor = QFileInfo(QString::fromStdString(shownName(jmena[i]))).fileName();
        return trasy[i]->STUDENT.empty() ? soubor : QString::fromStdString(trasy[i]->STUDENT) + QStringLiteral(", ") + soubor;
    };
    // The cheapest routes found, drawn and priced as routes of their own.
    std::vector<std::unique_ptr<TTrasa>> nalezene;
    std::vector<const TVysledekHledani*> vysledky;
    // Returns the place of route i's cheapest route in vysledky and nalezene, or -1 when there is
    // none. Results are compared by pointer, so routes given the same result share one entry:
    // results p, q, p give 0, 1, 0. It uses pary unchecked, hence callers test it first, and the
    // results must stay alive until the outputs are written.
    auto nalezena = [&](size_t i) -> int {
        const TVysledekHledani* v =
            pary->najdi(state, trasy[i]->GETSTARTPOINT(), trasy[i]->GETFINISHPOINT(), jmena[i]);
        if (!v) return -1;
        const auto it = std::find(vysledky.begin(), vysledky.end(), v);
        if (it != vysledky.end()) return int(it - vysledky.begin());
        vysledky.push_back(v);
        nalezene.push_back(TRASAVYSLEDKU(state, *v));
        return int(vysledky.size()) - 1;
    };

    // The report is about the student's route: without it no other file takes its place.
    if (!volby.pdf.empty() && (mista.empty() || mista.front() != 0)) {
        err << "Zprávu „" << shownName(volby.pdf) << "“ nelze vytvořit: trasa studenta „" << shownName(volby.trasy.front())
            << "“ se nenačetla.\n";
        result = VYPIS_CHYBA_SOUBORU;
    } else if (!volby.pdf.empty()) {
        TZpravaVstup v{&state, mapa, mapaSoubor, {}, sep};
        // Letter and colour follow the place among the given files, not the index: when the second
        // of three files fails, the others are still A and C.
        for (size_t i = 0; i < trasy.size(); ++i)
            v.trasy.push_back({QString(QChar(u'A' + mista[i])), legenda(i), barvaTrasy(mista[i]), trasy[i].get(),
                               OCENTRASU(*trasy[i], *state.MPROF).celkem});
        // Index 0 is surely the student's route in this branch. The report looks up the cheapest
        // route only on request, while the overview does so unless told not to.
        if (const int n = pary && volby.sNejlevnejsi ? nalezena(0) : -1; n >= 0)
            v.trasy.push_back({QStringLiteral("N"), QString(), barvaNalezene(), nalezene[size_t(n)].get(),
                               POLOZKY(vysledky[size_t(n)]->cena, *state.MPROF), vysledky[size_t(n)]});
        const QString chyba = zapisZpravu(v, QString::fromStdString(volby.pdf));
        if (!chyba.isEmpty()) {
            err << chyba.toStdString() << '\n';
            result = VYPIS_CHYBA_SOUBORU;
        }
    }
    if (!volby.prehled.empty()) {
        TPrehledVstup v{&state, mapa, mapaSoubor, {}, sep, {}};
        for (size_t i = 0; i < trasy.size(); ++i)
            v.trasy.push_back({jmeno(i), trasy[i].get(), OCENTRASU(*trasy[i], *state.MPROF).celkem,
                               pary && !volby.bezNejlevnejsi ? nalezena(i) : -1});
        // Filled only after every route has been looked up, because the list grows during that
        // loop. Copying vysledky in order keeps the indexes stored with the routes valid,
        // including an entry the report added earlier.
        if (pary && !volby.bezNejlevnejsi)
            for (size_t n = 0; n < vysledky.size(); ++n)
                v.reference.push_back({QString::fromStdString(TNejlevnejsiPary::nazev(*vysledky[n])),
                                       nalezene[n].get(), POLOZKY(vysledky[n]->cena, *state.MPROF)});
        const QString chyba = zapisPrehled(v, QString::fromStdString(volby.prehled));
        if (!chyba.isEmpty()) {
            err << chyba.toStdString() << '\n';
            result = VYPIS_CHYBA_SOUBORU;
        }
    }
    return result;
}

}  // namespace korvalin
