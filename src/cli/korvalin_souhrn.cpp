// korvalin-souhrn: the cost summary of route files over one map, without the window.
#include "core/files/textsoubor.h"
#include "core/model/records.h"
#include "core/report/vypis.h"
#include "core/search/pary.h"
#include "core/search/prikaz.h"
#include "print/tiskvypisu.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QLocale>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

namespace {

using namespace korvalin;

// A descriptor 0 to 2 the caller closed is taken by the next file opened, and standard
// output would be written into a report. Standard output stays unwritable, so its writes
// fail and are told; the others read and swallow nothing.
void reserveStandardStreams() {
    for (const int fd : {0, 1, 2}) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        const int opened = ::open("/dev/null", fd == 2 ? O_WRONLY : O_RDONLY);
        if (opened >= 0 && opened != fd) {
            ::dup2(opened, fd);
            ::close(opened);
        }
    }
}

// The map picture by the bytes of its name: Qt names files in UTF-8 alone, so a picture whose
// name is not (Latin-2 from an old disk or a share) is read through a descriptor.
class TMapa {
public:
    explicit TMapa(const std::string& jmeno) : jmeno_(jmeno), name_(QFile::decodeName(jmeno.c_str())) {
        if (QFile::encodeName(name_).toStdString() != jmeno) name_.clear();
    }
    // A reader of the picture; false with the reason when it cannot be opened.
    bool open(QImageReader& reader, std::string& chyba) {
        if (!name_.isEmpty()) {
            reader.setFileName(name_);
            return true;
        }
        auto file = std::make_unique<QFile>();
        const int fd = ::open(jmeno_.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || !file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            chyba = std::strerror(fd < 0 ? errno : EIO);
            if (fd >= 0) ::close(fd);
            return false;
        }
        reader.setDevice(file.get());
        files_.push_back(std::move(file));
        return true;
    }

private:
    std::string jmeno_;
    QString name_;  // empty when the name does not survive Qt's UTF-8
    std::vector<std::unique_ptr<QFile>> files_;  // one for each reader, outliving it
};

// Anything but a regular end flushes standard output here, so a write that failed (a full
// disk, /dev/full, a closed descriptor) is still told.
bool standardOutputWritten() {
    std::cout.flush();
    const bool ok = !std::cout.fail() && std::fflush(stdout) == 0 && !std::ferror(stdout);
    if (ok) return true;
    const int chyba = errno;
    std::cerr << "Výsledek nelze zapsat na standardní výstup: "
              << (chyba == ENOSPC ? "na disku není místo."
                  : chyba == EBADF ? "výstup je zavřený."
                                   : std::string(std::strerror(chyba)) + ".")
              << '\n';
    return false;
}

int souhrn(int argc, char* argv[]) {
    // The user's arguments as bytes: file names need not be UTF-8.
    const std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
    TVypisVolby volby;
    std::string chyba;
    if (!parseVypisArgs(args, volby, chyba)) {
        std::cerr << shownName(chyba) << '\n';
        return VYPIS_CHYBA_VOLEB;
    }
    if (volby.napoveda) {
        std::cout << vypisNapoveda();
        return VYPIS_OK;
    }
    // The PDFs are written through Qt, which names files in UTF-8 alone.
    for (const std::string* pdf : {&volby.pdf, &volby.prehled})
        if (!isUtf8(*pdf)) {
            std::cerr << "Výstup „" << shownName(*pdf) << "“: PDF se jménem, které není v UTF-8, nelze zapsat; "
                      << "zadejte jiné jméno.\n";
            return VYPIS_CHYBA_VOLEB;
        }

    // The PDFs need fonts, hence a GUI application; without a display it draws off screen.
    // Qt is given the program's name alone: a file called "-platform" or "-reverse" is the
    // user's, not an option of Qt's.
    const bool tisk = !volby.pdf.empty() || !volby.prehled.empty();
    if (tisk && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    std::unique_ptr<QCoreApplication> app = tisk ? std::make_unique<QGuiApplication>(qtArgc, qtArgv)
                                                 : std::make_unique<QCoreApplication>(qtArgc, qtArgv);

    // Before anything is read: no output may replace an input, and no input may block.
    if (const int code = checkVypisFiles(volby, std::cerr); code != VYPIS_OK) return code;
    TMapa mapa(volby.mapa);
    QImageReader reader;  // the size only: the picture is not decoded
    const QSize size = mapa.open(reader, chyba) ? reader.size() : QSize();
    if (!size.isValid()) {
        std::cerr << "Obrázek mapy „" << shownName(volby.mapa) << "“ nelze přečíst: "
                  << (chyba.empty() ? reader.errorString().toStdString() : chyba) << '\n';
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
    if (sPrehledem || (!volby.pdf.empty() && volby.sNejlevnejsi)) {
        pary.emplace(std::cerr);
        if (volby.vlakna) pary->vlakna(volby.vlakna);
    }
    TReferenceTrasy reference;
    if (sPrehledem) reference = pary->reference();
    int result = runVypis(volby, size.width(), size.height(), sep, std::cout, std::cerr, reference);
    if (!volby.pdf.empty() || !volby.prehled.empty()) {
        QImageReader pictureReader;
        const QImage picture = mapa.open(pictureReader, chyba) ? pictureReader.read() : QImage();
        if (picture.isNull()) {
            std::cerr << "Obrázek mapy „" << shownName(volby.mapa) << "“ nelze přečíst.\n";
            return VYPIS_CHYBA_SOUBORU;
        }
        std::ostringstream shown;  // the text report has shown these already
        const int printed = runTiskVypisu(volby, picture, sep, std::cerr, shown, pary ? &*pary : nullptr);
        // A report not written outweighs figures read with problems.
        if (result == VYPIS_OK || printed == VYPIS_CHYBA_SOUBORU) result = printed;
    }
    return result;
}

}  // namespace

int main(int argc, char* argv[]) {
    reserveStandardStreams();
    const int code = souhrn(argc, argv);
    return standardOutputWritten() ? code : VYPIS_CHYBA_SOUBORU;
}
