// korvalin-souhrn: the cost summary of route files over one map, without the window.
#include "core/model/records.h"
#include "core/report/vypis.h"
#include "core/search/prikaz.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QLocale>

#include <iostream>

int main(int argc, char* argv[]) {
    using namespace korvalin;
    QCoreApplication app(argc, argv);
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

    const QString mapa = QString::fromStdString(volby.mapa);
    if (!QFileInfo::exists(mapa)) {
        std::cerr << "Obrázek mapy „" << volby.mapa << "“ neexistuje.\n";
        return VYPIS_CHYBA_SOUBORU;
    }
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
    if (!volby.nejlevnejsi.empty())
        return runNejlevnejsi(volby, size.width(), size.height(), sep, std::cout, std::cerr);
    return runVypis(volby, size.width(), size.height(), sep, std::cout, std::cerr);
}
