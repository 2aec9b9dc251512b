#include "ui/commands/filecommands.h"

#include "ui/workspace/mapview.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/backgroundtask.h"
#include "ui/widgets/bytenames.h"
#include "core/files/kriteria.h"
#include "core/files/textsoubor.h"
#include "core/files/trasasoubor.h"
#include "core/files/zapis.h"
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
#include <filesystem>
#include <memory>
#include <optional>

namespace korvalin {

namespace {

std::string toLocal(const QString& path) { return bytesOfName(path); }
QString fromLocal(const std::string& path) { return nameFromBytes(path); }

// The chosen name with its extension replaced by `extension` (".mpt", ".png", ".mpo").
QString withExtension(const QString& path, const char* extension) {
    return fromLocal(GETFILENAME(toLocal(path)) + extension);
}

QString shown(const QString& path) { return shownPath(path); }

// One file by both names; Qt cannot look up a name it cannot spell, so those are compared
// by their bytes.
bool samePlace(const QString& a, const QString& b) {
    if (!carriesBytes(a) && !carriesBytes(b)) return QFileInfo(a) == QFileInfo(b);
    if (a.isEmpty() || b.isEmpty()) return false;
    std::error_code e;
    const auto pa = std::filesystem::weakly_canonical(std::filesystem::path(toLocal(a)), e);
    const auto pb = std::filesystem::weakly_canonical(std::filesystem::path(toLocal(b)), e);
    return !e && pa == pb;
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
      workspace_(workspace), project_(std::make_unique<TProject>(session, *this)) {
    connect(c_.miSave, &QAction::triggered, this, &TFileCommands::miSaveClick);
    connect(c_.miLoTras, &QAction::triggered, this, &TFileCommands::miLoTrasClick);
    // Another map replaces the whole project: offer to save it first when it is unsaved, as
    // closing does.
    workspace_.beforeOpen = [this] { return project_->mayReplace(); };
    workspace_.loadCriteria = [this](const QString& path, int width, int height) {
        return LOADCENMAP(path, width, height);
    };
}

TFileCommands::~TFileCommands() = default;

QString TFileCommands::pictureFilter() {
    return QStringLiteral("Obrázek PNG (*.png)");
}

QString TFileCommands::routeFilter() { return QStringLiteral("Mapovnik Trasa (*.mpt)"); }

TSaveChoice TFileCommands::askSave(const std::string& text) {
    switch (notifier_.question("", text, {TButton::All, TButton::NoToAll, TButton::Discard, TButton::Cancel})) {
    case TButton::All: return TSaveChoice::SaveAll;
    case TButton::NoToAll: return TSaveChoice::ChooseParts;
    case TButton::Cancel:
    case TButton::None: return TSaveChoice::Cancel;  // Esc or the box closed: nothing goes on
    default: return TSaveChoice::DontSave;
    }
}

TButton TFileCommands::askPart(const std::string& text) {
    return notifier_.question("", text, {TButton::Yes, TButton::No, TButton::Cancel});
}

TWritten TFileCommands::write(TPart part, const std::string& bytes) {
    switch (part) {
    case TPart::Criteria: return saveCriteria(bytes);
    case TPart::Picture: return savePicture();
    case TPart::Route: return saveRoute(bytes);
    }
    return TWritten::Skipped;
}

void TFileCommands::miSaveClick() {
    try {
        saveProject();
    } catch (const std::exception& e) {
        notifier_.message(e.what());  // an exception must not end the program
    }
}

bool TFileCommands::saveProject() {
    if (!c_.miSave->isEnabled()) return true;
    wroteCriteria_ = wroteRoute_ = false;
    const bool ok = project_->save();
    if (wroteCriteria_) emit criteriaStored();
    if (wroteRoute_) emit routeStored();
    return ok;
}

void TFileCommands::SAVEOBR() { savePicture(); }

// The criteria file belongs to the map picture: beside it, without a dialog. Two cases
// ask first: a file that failed to read is never replaced (its unread part would be lost),
// and a file whose records were refused when read is replaced only when the user agrees.
TWritten TFileCommands::saveCriteria(const std::string& bytes) {
    const QString picture = workspace_.picturePath();
    if (picture.isEmpty()) return TWritten::Skipped;
    QString path = withExtension(picture, ".mpo");
    const QString read = fromLocal(project_->criteriaName());
    const QString broken = fromLocal(project_->brokenCriteria());
    if (!broken.isEmpty() && samePlace(path, broken)) {
        path = otherCriteriaName();
        if (path.isEmpty()) return TWritten::Skipped;
    } else if (project_->refusedCriteria() > 0 && samePlace(path, read)) {
        const QString text = QStringLiteral(
            "Při načtení souboru „%1“ bylo vynecháno záznamů: %2. Uložením by v něm chyběly. "
            "Přejete si jej přesto přepsat?").arg(shown(path)).arg(project_->refusedCriteria());
        if (notifier_.question("", text.toStdString(), {TButton::Yes, TButton::No}) != TButton::Yes)
            return TWritten::Skipped;
    }
    if (!writeWhole(path, QByteArray::fromStdString(bytes))) return TWritten::Failed;
    if (samePlace(path, read)) project_->criteriaRewritten();
    wroteCriteria_ = true;
    return TWritten::Written;
}

QString TFileCommands::criteriaFilter() { return QStringLiteral("Mapovnik Kritéria (*.mpo)"); }

QString TFileCommands::otherCriteriaName() {
    for (;;) {
        const QString chosen = dialogs_.saveFile(criteriaFilter());
        if (chosen.isEmpty()) return {};
        const QString path = withExtension(chosen, ".mpo");
        if (samePlace(path, fromLocal(project_->brokenCriteria()))) {
            notifier_.message(QStringLiteral("Soubor „%1“ se nepodařilo načíst celý; jeho přepsáním by "
                                             "se ztratila nenačtená část. Zvolte pro kritéria jiné jméno.")
                                  .arg(shown(path))
                                  .toStdString());
            continue;
        }
        return mayReplace(path) ? path : QString();
    }
}

TWritten TFileCommands::savePicture() {
    const QString chosen = dialogs_.saveFile(pictureFilter());
    if (chosen.isEmpty()) return TWritten::Skipped;
    const QString path = withExtension(chosen, ".png");
    if (!mayReplace(path)) return TWritten::Skipped;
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
        return TWritten::Failed;
    }
    if (!encoded) {
        const QString text = QStringLiteral("Obrázek mapy nelze převést do formátu PNG; soubor „%1“ nebyl uložen.");
        notifier_.message(text.arg(shown(path)).toStdString());
        return TWritten::Failed;
    }
    return writeWhole(path, png) ? TWritten::Written : TWritten::Failed;
}

TWritten TFileCommands::saveRoute(const std::string& bytes) {
    const QString chosen = dialogs_.saveFile(routeFilter());
    if (chosen.isEmpty()) return TWritten::Skipped;
    const QString path = withExtension(chosen, ".mpt");
    if (!mayReplace(path)) return TWritten::Skipped;
    if (!writeWhole(path, QByteArray::fromStdString(bytes))) return TWritten::Failed;
    wroteRoute_ = true;
    return TWritten::Written;
}

// The forced extension may point the save at a file the dialog never showed, the map
// picture itself included.
bool TFileCommands::mayReplace(const QString& path) {
    if (!existsByBytes(path)) return true;
    QString text =
        QStringLiteral("Soubor „%1“ již existuje. Přejete si jej přepsat?").arg(shown(path));
    const QString map = workspace_.picturePath();
    if (!map.isEmpty() && samePlace(map, path))
        text += QStringLiteral(
            " Je to obrázek otevřené mapy; byl by nahrazen mapou se zvolenými objekty.");
    return notifier_.question("", text.toStdString(), {TButton::Yes, TButton::No}) == TButton::Yes;
}

// QSaveFile writes beside the target and renames over it only when everything was
// written, so a failure leaves the previous file intact. Unbuffered, with every short
// write retried: a buffered flush that stops short on a full disk is not reported, and
// the truncated file would replace the old one.
bool TFileCommands::writeWhole(const QString& path, const QByteArray& bytes) {
    if (carriesBytes(path)) {  // a name Qt cannot spell: written by its bytes
        std::string reason;
        if (zapisCely(toLocal(path), bytes.toStdString(), reason)) return true;
        notifier_.message(QStringLiteral("Soubor „%1“ nelze uložit: %2")
                              .arg(shown(path), QString::fromStdString(reason))
                              .toStdString());
        return false;
    }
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
    if (restore_) {
        // Told before the copy's lines come in: they are in no file.
        emit criteriaStored();
        emit routeStored();
        project_->restore(width, height, toLocal(picturePath), restore_->criteria, restore_->route);
        return false;
    }
    bool read = false;
    try {
        read = project_->openMapFile(width, height, toLocal(picturePath));
    } catch (...) {
        showCalibrationTexts();  // the lines read before the error stay in force
        emit criteriaStored();   // what could be read; only later edits are unsaved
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
    if (!project_->mayReplaceRoute()) return;  // asked before the dialog
    const QString chosen = dialogs_.openFile(routeFilter());
    if (chosen.isEmpty()) return;
    readRoute(chosen, true);
}

bool TFileCommands::loadRouteFile(const QString& path) { return readRoute(path, false); }

bool TFileCommands::readRoute(const QString& path, bool asked) {
    if (!state_.DBCESTA || !c_.miLoTras->isEnabled()) return false;
    if (!project_->loadRouteFile(toLocal(path), asked)) return false;
    emit routeStored();
    showPointTexts();
    c_.PageControl1->setCurrentIndex(1);  // the route's views follow the session
    return true;
}

}  // namespace korvalin
