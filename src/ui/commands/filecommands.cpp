#include "ui/commands/filecommands.h"

#include "ui/workspace/mapview.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/backgroundtask.h"
#include "core/files/kriteria.h"
#include "core/files/textsoubor.h"
#include "core/files/trasasoubor.h"
#include "core/model/notifier.h"
#include "core/model/state.h"
#include "core/session/session.h"
#include "ui/workspace/mapworkspace.h"

#include <QAction>
#include <QLineEdit>
#include <QProgressBar>
#include <QTabWidget>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSignalBlocker>

#include <exception>
#include <memory>
#include <optional>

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

TFileCommands::TFileCommands(TSession& session, const TFileCommandsWidgets& widgets, TNotifier& notifier,
                             TFileDialogs& dialogs, TMapWorkspace& workspace, QObject* parent)
    : QObject(parent), session_(session), state_(session.state()), c_(widgets), notifier_(notifier), dialogs_(dialogs),
      workspace_(workspace) {
    connect(c_.miSave, &QAction::triggered, this, &TFileCommands::miSaveClick);
    connect(c_.miLoTras, &QAction::triggered, this, &TFileCommands::miLoTrasClick);
    // Another map replaces the whole project: offer to save it first when it is unsaved, as
    // closing does.
    workspace_.beforeOpen = [this] { return !session_.unsaved() || saveProject(); };
    workspace_.loadCriteria = [this](const QString& path, int width, int height) {
        return LOADCENMAP(path, width, height);
    };
    // What the route file holds, to ask about the route only when it differs.
    connect(this, &TFileCommands::routeStored, this, [this] {
        storedRoute_ = state_.DBCESTA ? routeFileLines(state_) : std::vector<std::string>{};
    });
}

QString TFileCommands::pictureFilter() {
    return QStringLiteral("Obrázek PNG (*.png)");
}

QString TFileCommands::routeFilter() { return QStringLiteral("Mapovnik Trasa (*.mpt)"); }

bool TFileCommands::holdsRecord() const {
    for (const TZasobnik* z : {state_.DBREKY.get(), state_.DBCITY.get(), state_.DBTEREN.get(),
                               state_.DBENVIRO.get(), state_.DBEKONOM.get(), state_.DBPOLITIKA.get()})
        if (z && z->GETSIZE() > 0) return true;
    return false;
}

bool TFileCommands::holdsSegment() const { return state_.DBCESTA && state_.DBCESTA->GETSIZE() > 0; }

TFileCommands::TAnswer TFileCommands::ask(const char* text) {
    switch (notifier_.question("", text, {TButton::Yes, TButton::No, TButton::Cancel})) {
    case TButton::Yes: return TAnswer::Save;
    case TButton::Cancel:
    case TButton::None: return TAnswer::Back;  // Esc or the box closed: nothing goes on
    default: return TAnswer::Skip;
    }
}

void TFileCommands::miSaveClick() {
    try {
        saveProject();
    } catch (const std::exception& e) {
        notifier_.message(e.what());  // an exception must not end the program
    }
}

bool TFileCommands::saveProject() {
    wroteCriteria_ = wroteRoute_ = false;
    const bool ok = saveParts();
    // Saved means the files read back give this project: the picture is only an export.
    if (ok && c_.miSave->isEnabled() && (!holdsRecord() || wroteCriteria_) &&
        (!holdsSegment() || wroteRoute_))
        session_.markSaved();
    return ok;
}

bool TFileCommands::saveParts() {
    if (!c_.miSave->isEnabled()) return true;
    if (!holdsRecord() && !holdsSegment()) return true;
    const TButton answer = notifier_.question(
        "", SaveAllQuestion, {TButton::All, TButton::NoToAll, TButton::Discard, TButton::Cancel});
    // A file that could not be written ends the command: the parts after it are not saved.
    switch (answer) {
    case TButton::All: return saveCriteria() && savePicture() && saveRoute();
    case TButton::NoToAll: break;
    case TButton::Cancel:
    case TButton::None: return false;  // back to the project, whatever was about to happen
    default: return true;              // not saved, and nothing stops
    }
    // Part by part; "Zrušit" stops before the parts after it, and what follows the command.
    const auto part = [this](bool holds, const char* question, bool (TFileCommands::*save)()) {
        if (!holds) return true;
        const TAnswer a = ask(question);
        return a == TAnswer::Back ? false : a == TAnswer::Skip || (this->*save)();
    };
    return part(holdsRecord(), SaveCriteriaQuestion, &TFileCommands::saveCriteria) &&
           part(true, SavePictureQuestion, &TFileCommands::savePicture) &&
           part(holdsSegment(), SaveRouteQuestion, &TFileCommands::saveRoute);
}

void TFileCommands::SAVECENMAP() { saveCriteria(); }
void TFileCommands::SAVEOBR() { savePicture(); }
void TFileCommands::SAVETRASA() { saveRoute(); }

// The criteria file belongs to the map picture: beside it, without a dialog. Two cases
// ask first: a file that failed to read is never replaced (its unread part would be lost),
// and a file whose records were refused when read is replaced only when the user agrees.
bool TFileCommands::saveCriteria() {
    const QString picture = workspace_.picturePath();
    if (picture.isEmpty()) return true;
    QString path = withExtension(picture, ".mpo");
    const bool broken = !brokenCriteria_.isEmpty() && QFileInfo(path) == QFileInfo(brokenCriteria_);
    if (broken) {
        path = otherCriteriaName();
        if (path.isEmpty()) return true;
    } else if (refusedCriteria_ > 0 && QFileInfo(path) == QFileInfo(readCriteria_)) {
        const QString text = QStringLiteral(
            "Při načtení souboru „%1“ bylo vynecháno záznamů: %2. Uložením by v něm chyběly. "
            "Přejete si jej přesto přepsat?").arg(shown(path)).arg(refusedCriteria_);
        if (notifier_.question("", text.toStdString(), {TButton::Yes, TButton::No}) != TButton::Yes)
            return true;
    }
    wroteCriteria_ = writeWhole(path, bytesOf(criteriaFileLines(state_)));
    if (!wroteCriteria_) return false;
    if (QFileInfo(path) == QFileInfo(readCriteria_)) refusedCriteria_ = 0;
    session_.markCriteriaSaved();
    emit criteriaStored();
    return true;
}

QString TFileCommands::criteriaFilter() { return QStringLiteral("Mapovnik Kritéria (*.mpo)"); }

QString TFileCommands::otherCriteriaName() {
    for (;;) {
        const QString chosen = dialogs_.saveFile(criteriaFilter());
        if (chosen.isEmpty()) return {};
        const QString path = withExtension(chosen, ".mpo");
        if (QFileInfo(path) == QFileInfo(brokenCriteria_)) {
            notifier_.message(QStringLiteral("Soubor „%1“ se nepodařilo načíst celý; jeho přepsáním by "
                                             "se ztratila nenačtená část. Zvolte pro kritéria jiné jméno.")
                                  .arg(shown(path))
                                  .toStdString());
            continue;
        }
        return mayReplace(path) ? path : QString();
    }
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
    const QImage& picture = c_.ScrollBox1->picture();
    bool encoded = false;
    auto encode = [&](TWorkControl&) { encoded = picture.save(&buffer, "PNG", 60); };
    std::optional<TProgress> progress;
    TWorkEnd end;
    if (qint64(picture.width()) * picture.height() >= LongWorkPixels) {
        // Nothing draws on the map while the window waits, so the thread may read it.
        progress.emplace(c_.StBProgress);
        end = progress->offThread(encode);
        progress->step(90);
    } else {
        end = TBackgroundTask::runHere(encode);
    }
    if (end.failure) {
        notifier_.message(end.failureText(QStringLiteral("uložení obrázku mapy")).toStdString());
        return false;
    }
    if (!encoded) {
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
    if (!wroteRoute_) return false;
    if (content == bytesOf(routeFileLines(state_))) {
        session_.markRouteSaved();
        emit routeStored();
    }
    return true;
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

bool TFileCommands::LOADCENMAP(const QString& picturePath, int width, int height) {
    c_.miSave->setEnabled(true);
    c_.miLoTras->setEnabled(true);
    brokenCriteria_.clear();
    readCriteria_ = withExtension(picturePath, ".mpo");
    refusedCriteria_ = 0;
    if (restore_) {
        // Told before the copy's lines come in: they are in no file.
        emit criteriaStored();
        emit routeStored();
        session_.restoreMap(width, height, restore_->criteria, restore_->route);
        return false;
    }
    bool read = false;
    try {
        read = session_.openMap(width, height, toLocal(picturePath), &refusedCriteria_);
    } catch (...) {
        showCalibrationTexts();  // the lines read before the error stay in force
        // Saving over it would replace the broken file by the records read before its
        // bad line; what the user draws next is saved under another name.
        brokenCriteria_ = readCriteria_;
        emit criteriaStored();  // what could be read; only later edits are unsaved
        emit routeStored();
        throw;
    }
    showCalibrationTexts();
    emit criteriaStored();
    emit routeStored();
    return read;
}

QString TFileCommands::mapPath() const { return workspace_.picturePath(); }

bool TFileCommands::restoreProject(const QString& map, const std::vector<std::string>& criteria,
                                   const std::vector<std::string>& route) {
    // The map opens as a new empty project (not with the file beside it); the copy's
    // criteria and route come after, as edits that are not in any file yet.
    restore_ = TRestore{criteria, route};
    bool opened = false;
    try {
        opened = workspace_.openMapFile(map);
    } catch (...) {
        restore_.reset();
        throw;
    }
    restore_.reset();
    if (!opened) return false;
    showCalibrationTexts();
    showPointTexts();
    if (state_.DBCESTA->ZADANEES()) c_.PageControl1->setCurrentIndex(1);
    emit restored();
    return true;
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
    try {
        loadRoute();
    } catch (const std::exception& e) {
        notifier_.message(e.what());  // an exception must not end the program
    }
}

// The current route stays until another one has been read whole: a cancelled dialog or
// a file that fails to read leaves it as it was.
void TFileCommands::loadRoute() {
    if (!state_.DBCESTA) return;
    if (!offerRoute()) return;

    const QString chosen = dialogs_.openFile(routeFilter());
    if (chosen.isEmpty()) return;
    readRoute(chosen);
}

// The route about to be replaced is offered for saving, as another map's opening does,
// when it differs from its file; false when the user went back or the save failed.
bool TFileCommands::offerRoute() {
    if (!holdsSegment() || routeFileLines(state_) == storedRoute_) return true;
    switch (ask(SaveRouteQuestion)) {
    case TAnswer::Save: return saveRoute();
    case TAnswer::Skip: return true;
    case TAnswer::Back: break;
    }
    return false;
}

bool TFileCommands::loadRouteFile(const QString& path) {
    if (!state_.DBCESTA || !c_.miLoTras->isEnabled()) return false;
    if (!offerRoute()) return false;
    return readRoute(path);
}

bool TFileCommands::readRoute(const QString& chosen) {
    try {
        session_.loadRoute(toLocal(withExtension(chosen, ".mpt")));
    } catch (const TChybaSouboru& e) {
        notifier_.message(e.what());
        return false;
    }
    session_.markRouteSaved();
    emit routeStored();
    showPointTexts();

    c_.PageControl1->setCurrentIndex(1);  // the route's views follow the session
    return true;
}

}  // namespace korvalin
