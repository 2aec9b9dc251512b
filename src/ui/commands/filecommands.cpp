#include "ui/commands/filecommands.h"

#include "ui/widgets/controls.h"
#include "ui/widgets/dialogs.h"
#include "core/files/kriteria.h"
#include "core/files/textsoubor.h"
#include "core/files/trasasoubor.h"
#include "core/model/notifier.h"
#include "core/model/state.h"
#include "ui/summary/summarypanel.h"
#include "ui/workspace/eventbrowser.h"
#include "ui/workspace/mapview.h"
#include "ui/workspace/mapworkspace.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSignalBlocker>

#include <filesystem>
#include <memory>

namespace korvalin {

namespace {

constexpr const char* SaveAllQuestion =
    "Přejete si provést uložení všech částí projektu? Projekt obsahuje definice kritérií, "
    "Obraz mapy se zvolenými objekty a navrženou trasu komunikace.";
constexpr const char* SaveCriteriaQuestion = "Přejete si provést uložení definice kritérií?";
constexpr const char* SavePictureQuestion =
    "Přejete si provést uložení obrázku mapy se zvolenými objekty?";
constexpr const char* SaveRouteQuestion = "Přejete si provést uložení trasy komunikace?";

std::string toLocal(const QString& path) { return QFile::encodeName(path).toStdString(); }

// The chosen name with its extension replaced by `extension` (".mpt", ".png", ".mpo").
QString withExtension(const QString& path, const char* extension) {
    return QFile::decodeName(QByteArray::fromStdString(GETFILENAME(toLocal(path)) + extension));
}

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

QByteArray bytesOf(const std::vector<std::string>& lines) {
    return QByteArray::fromStdString(joinLines(lines));
}

void setQuietly(QLineEdit* field, const std::string& text) {
    const QString t = QString::fromStdString(text);
    if (field->text() == t) return;
    const QSignalBlocker quiet(field);
    field->setText(t);
}

}  // namespace

TFileCommands::TFileCommands(TState& state, TControls& controls, TNotifier& notifier,
                             TFileDialogs& dialogs, TMapWorkspace& workspace,
                             TEventBrowser& browser, TSummaryPanel& summary, QObject* parent)
    : QObject(parent), state_(state), c_(controls), notifier_(notifier), dialogs_(dialogs),
      workspace_(workspace), browser_(browser), summary_(summary) {
    connect(c_.miSave, &QAction::triggered, this, &TFileCommands::miSaveClick);
    connect(c_.miLoTras, &QAction::triggered, this, &TFileCommands::miLoTrasClick);
    // Another map replaces the whole project: offer to save it first, as closing does.
    workspace_.beforeOpen = [this] { return saveProject(); };
    workspace_.loadCriteria = [this](const QString& path) { return LOADCENMAP(path); };
}

QString TFileCommands::pictureFilter() {
    return QStringLiteral("Portable Network Graphic (*.png)");
}

QString TFileCommands::routeFilter() { return QStringLiteral("Mapovnik Trasa (*.mpt)"); }

bool TFileCommands::holdsRecord() const {
    for (const TZasobnik* z : {state_.DBREKY.get(), state_.DBCITY.get(), state_.DBTEREN.get(),
                               state_.DBENVIRO.get(), state_.DBEKONOM.get(), state_.DBPOLITIKA.get()})
        if (z && z->GETSIZE() > 0) return true;
    return false;
}

bool TFileCommands::holdsSegment() const { return state_.DBCESTA && state_.DBCESTA->GETSIZE() > 0; }

bool TFileCommands::ask(const char* text) {
    return notifier_.question("", text, {TButton::Yes, TButton::No}) == TButton::Yes;
}

void TFileCommands::miSaveClick() { saveProject(); }

bool TFileCommands::saveProject() {
    wroteCriteria_ = wroteRoute_ = false;
    const bool ok = saveParts();
    // Saved means the files read back give this project: the picture is only an export.
    if (ok && saved && c_.miSave->isEnabled() && (!holdsRecord() || wroteCriteria_) &&
        (!holdsSegment() || wroteRoute_))
        saved();
    return ok;
}

bool TFileCommands::saveParts() {
    if (!c_.miSave->isEnabled()) return true;
    if (!holdsRecord() && !holdsSegment()) return true;
    const TButton answer =
        notifier_.question("", SaveAllQuestion, {TButton::No, TButton::All, TButton::NoToAll});
    // A file that could not be written ends the command: the parts after it are not saved.
    if (answer == TButton::All) return saveCriteria() && savePicture() && saveRoute();
    if (answer == TButton::NoToAll) {
        if (holdsRecord() && ask(SaveCriteriaQuestion) && !saveCriteria()) return false;
        if (ask(SavePictureQuestion) && !savePicture()) return false;
        if (holdsSegment() && ask(SaveRouteQuestion)) return saveRoute();
    }
    return true;
}

void TFileCommands::SAVECENMAP() { saveCriteria(); }
void TFileCommands::SAVEOBR() { savePicture(); }
void TFileCommands::SAVETRASA() { saveRoute(); }

// The criteria file belongs to the map picture: beside it, without a dialog or a question.
bool TFileCommands::saveCriteria() {
    const QString picture = workspace_.picturePath();
    if (picture.isEmpty()) return true;
    wroteCriteria_ = writeWhole(withExtension(picture, ".mpo"), bytesOf(criteriaFileLines(state_)));
    return wroteCriteria_;
}

bool TFileCommands::savePicture() {
    const QString chosen = dialogs_.saveFile(pictureFilter());
    if (chosen.isEmpty()) return true;
    const QString path = withExtension(chosen, ".png");
    if (!mayReplace(path)) return true;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // The map as shown: criteria, grid, route and markers as last drawn. Quality 60 is
    // zlib level 3: a full-size map in about a third of the default level's time, at a
    // similar size (bench_save).
    if (!c_.ScrollBox1->picture().save(&buffer, "PNG", 60)) {
        const QString text = QStringLiteral("Obrázek mapy nelze převést do formátu PNG; soubor „%1“ nebyl uložen.");
        notifier_.message(text.arg(shown(path)).toStdString());
        return false;
    }
    return writeWhole(path, png);
}

bool TFileCommands::saveRoute() {
    // Built before the dialog: the file holds the route as it was when the command started.
    const QByteArray content = bytesOf(routeFileLines(state_));
    const QString chosen = dialogs_.saveFile(routeFilter());
    if (chosen.isEmpty()) return true;
    const QString path = withExtension(chosen, ".mpt");
    if (!mayReplace(path)) return true;
    wroteRoute_ = writeWhole(path, content);
    return wroteRoute_;
}

// The forced extension may point the save at a file the dialog never showed, the map
// picture itself included.
bool TFileCommands::mayReplace(const QString& path) {
    if (!QFileInfo::exists(path)) return true;
    QString text =
        QStringLiteral("Soubor „%1“ již existuje. Přejete si jej přepsat?").arg(shown(path));
    const QString map = workspace_.picturePath();
    if (!map.isEmpty() && QFileInfo(map) == QFileInfo(path))
        text += QStringLiteral(
            " Je to obrázek otevřené mapy; byl by nahrazen mapou se zvolenými objekty.");
    return notifier_.question("", text.toStdString(), {TButton::Yes, TButton::No}) == TButton::Yes;
}

// QSaveFile writes beside the target and renames over it only when everything was
// written, so a failure leaves the previous file intact. Unbuffered, with every short
// write retried: a buffered flush that stops short on a full disk is not reported, and
// the truncated file would replace the old one.
bool TFileCommands::writeWhole(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    for (qint64 done = 0; ok && done < bytes.size();) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        ok = n > 0;
        done += n;
    }
    if (ok) ok = file.commit();
    if (ok) return true;
    const QString reason = file.errorString();
    file.cancelWriting();
    notifier_.message(
        QStringLiteral("Soubor „%1“ nelze uložit: %2").arg(shown(path), reason).toStdString());
    return false;
}

bool TFileCommands::LOADCENMAP(const QString& picturePath) {
    c_.miSave->setEnabled(true);
    c_.miLoTras->setEnabled(true);
    bool read = false;
    try {
        read = korvalin::LOADCENMAP(state_, toLocal(picturePath));
    } catch (...) {
        showCalibrationTexts();  // the lines read before the error stay in force
        // Saving now would replace the broken file by the records read before its bad
        // line and lose the rest; the user mends the file and opens the map again.
        c_.miSave->setEnabled(false);
        throw;
    }
    showCalibrationTexts();
    return read;
}

void TFileCommands::showCalibrationTexts() {
    setQuietly(c_.EMer, state_.EMerText);
    setQuietly(c_.EDpi, state_.EDpiText);
}

void TFileCommands::showPointTexts() {
    setQuietly(c_.EStartTrans, state_.EStartText);
    setQuietly(c_.ECilTrans, state_.ECilText);
}

void TFileCommands::miLoTrasClick() {
    if (changeRoute)
        changeRoute(QStringLiteral("nahrání trasy"), [this] { loadRoute(); });
    else
        loadRoute();
}

void TFileCommands::loadRoute() {
    if (!state_.DBCESTA) return;
    state_.DBCESTA->DESTROY();
    state_.DBCESTA = std::make_unique<TTrasa>(state_);

    const QString chosen = dialogs_.openFile(routeFilter());
    if (chosen.isEmpty()) return;
    const std::string name = toLocal(withExtension(chosen, ".mpt"));
    std::error_code ec;
    if (std::filesystem::exists(name, ec)) {
        try {
            readRouteLines(state_, readProjectLines(name), name);
        } catch (const TChybaSouboru& e) {
            showPointTexts();
            notifier_.message(e.what());
            return;
        }
    }
    showPointTexts();

    c_.PageControl1->setCurrentIndex(1);
    c_.ScrollBox1->KRESLISTARTCIL();
    browser_.NASTAVUDALOSTI(*state_.DBCESTA, true);
    summary_.VYPISSOUHRN();
}

}  // namespace korvalin
