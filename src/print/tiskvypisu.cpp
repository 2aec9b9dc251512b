#include "print/tiskvypisu.h"

#include "print/prehled.h"
#include "print/zprava.h"
#include "core/files/textsoubor.h"
#include "core/model/state.h"
#include "core/report/porovnani.h"

#include <QFileInfo>

#include <memory>

namespace korvalin {

int runTiskVypisu(const TVypisVolby& volby, const QImage& mapa, const std::string& sep, std::ostream& err,
                  std::ostream& hlaseni) {
    TStreamNotifier notifier(hlaseni);
    TState state(notifier);
    int result = loadVypisCriteria(state, notifier, volby.mapa, mapa.width(), mapa.height(), hlaseni);
    if (result != VYPIS_OK) return result;

    std::vector<std::unique_ptr<TTrasa>> trasy;
    std::vector<std::string> jmena;
    for (const auto& soubor : volby.trasy) {
        notifier.soubor = soubor;
        try {
            trasy.push_back(NACTIVERZI(state, soubor));
            jmena.push_back(soubor);
        } catch (const TChybaSouboru& e) {
            hlaseni << e.what() << '\n';
            result = VYPIS_CHYBA_SOUBORU;
        }
    }
    notifier.soubor.clear();
    const QString mapaSoubor = QFileInfo(QString::fromStdString(volby.mapa)).fileName();

    if (!volby.pdf.empty() && !trasy.empty()) {
        TZpravaVstup v{&state, mapa, mapaSoubor, {}, sep};
        for (size_t i = 0; i < trasy.size(); ++i)
            v.trasy.push_back({QString(QChar(u'A' + int(i))), QFileInfo(QString::fromStdString(jmena[i])).fileName(),
                               barvaTrasy(int(i)), trasy[i].get(), OCENTRASU(*trasy[i], *state.MPROF).celkem});
        const QString chyba = zapisZpravu(v, QString::fromStdString(volby.pdf));
        if (!chyba.isEmpty()) {
            err << chyba.toStdString() << '\n';
            result = VYPIS_CHYBA_SOUBORU;
        }
    }
    if (!volby.prehled.empty()) {
        TPrehledVstup v{&state, mapa, mapaSoubor, {}, sep};
        for (size_t i = 0; i < trasy.size(); ++i)
            v.trasy.push_back({QFileInfo(QString::fromStdString(jmena[i])).fileName(), trasy[i].get(), OCENTRASU(*trasy[i], *state.MPROF).celkem});
        const QString chyba = zapisPrehled(v, QString::fromStdString(volby.prehled));
        if (!chyba.isEmpty()) {
            err << chyba.toStdString() << '\n';
            result = VYPIS_CHYBA_SOUBORU;
        }
    }
    return result;
}

}  // namespace korvalin
