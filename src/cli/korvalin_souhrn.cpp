// korvalin-souhrn: the cost summary of route files over one map, without the window.
#include "core/model/records.h"
#include "core/report/vypis.h"
#include "core/search/pary.h"
#include "core/search/prikaz.h"
#include "print/tiskvypisu.h"

#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QLocale>

#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

int main(int argc, char* argv[]) {
    using namespace korvalin;
    // The PDFs need fonts, hence a GUI application; without a display it draws off screen.
    bool tisk = false;
    for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i)
        tisk = tisk || !std::strcmp(argv[i], "--pdf") || !std::strcmp(argv[i], "--prehled");
    if (tisk && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> app =
        tisk ? std::make_unique<QGuiApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    std::vector<std::string> args;
    const QStringList list = QCoreApplication::arguments();
    for (qsizetype i = 1; i < list.size(); ++i) args.push_back(list[i].toStdString());

    TVypisVolby volby;
    std::string chyba;
    if (!parseVypisArgs(args, volby, chyba)) {
        std::cerr << chyba << '\n';
        return VYPIS_CHYBA_VOLEB;
    }
    if (volby.napoveda) {
        std::cout << vypisNapoveda();
        return VYPIS_OK;
    }

    // Before anything is read: no output may replace an input, and no input may block.
    if (const int code = checkVypisFiles(volby, std::cerr); code != VYPIS_OK) return code;
    const QString mapa = QString::fromStdString(volby.mapa);
    QImageReader reader(mapa);  // the size only: the picture is not decoded
    const QSize size = reader.size();
    if (!size.isValid()) {
        std::cerr << "Obrázek mapy „" << volby.mapa << "“ nelze přečíst: "
                  << reader.errorString().toStdString() << '\n';
        return VYPIS_CHYBA_SOUBORU;
    }
    if (size.width() > MAXI || size.height() > MAXI) {
        std::cerr << "Obrázek je větší než 4000 × 4000 pixelů a nelze jej otevřít.\n";
        return VYPIS_CHYBA_SOUBORU;
    }
    const std::string sep = QLocale::system().decimalPoint().toStdString();
    if (!volby.citlivost.empty()) return runCitlivost(volby, size.width(), size.height(), sep, std::cout, std::cerr);
    if (!volby.nejlevnejsi.empty())
        return runNejlevnejsi(volby, size.width(), size.height(), sep, std::cout, std::cerr);
    // One search per start and target, shared by the CSV, the report and the overview.
    std::optional<TNejlevnejsiPary> pary;
    const bool sPrehledem = !volby.prehled.empty() && !volby.bezNejlevnejsi;
    if (sPrehledem || (!volby.pdf.empty() && volby.sNejlevnejsi)) pary.emplace(std::cerr);
    TReferenceTrasy reference;
    if (sPrehledem) reference = pary->reference();
    int result = runVypis(volby, size.width(), size.height(), sep, std::cout, std::cerr, reference);
    if (!volby.pdf.empty() || !volby.prehled.empty()) {
        const QImage picture(mapa);
        if (picture.isNull()) {
            std::cerr << "Obrázek mapy „" << volby.mapa << "“ nelze přečíst.\n";
            return VYPIS_CHYBA_SOUBORU;
        }
        std::ostringstream shown;  // the text report has shown these already
        const int printed = runTiskVypisu(volby, picture, sep, std::cerr, shown, pary ? &*pary : nullptr);
        // A report not written outweighs figures read with problems.
        if (result == VYPIS_OK || printed == VYPIS_CHYBA_SOUBORU) result = printed;
    }
    return result;
}
