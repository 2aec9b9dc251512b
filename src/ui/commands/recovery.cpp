#include "ui/commands/recovery.h"

#include "core/files/kriteria.h"
#include "core/files/obnova.h"
#include "core/files/textsoubor.h"
#include "core/files/trasasoubor.h"
#include "core/files/zapis.h"
#include "core/model/notifier.h"
#include "core/model/state.h"
#include "ui/commands/filecommands.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QLockFile>
#include <QSysInfo>
#include <QUuid>

#include <exception>

namespace korvalin {

namespace {

const QString Prefix = QStringLiteral("obnova-");
const QString CopySuffix = QStringLiteral(".mpr");
const QString LockSuffix = QStringLiteral(".lock");
// A copy that does not read is renamed so: kept for a person, never offered again.
const QString AsideSuffix = QStringLiteral(".vadna");

QString lockPathOf(const QString& copy) {
    return copy.left(copy.size() - CopySuffix.size()) + LockSuffix;
}

// Takes the lock of a run that is gone. A lock that names this very process is one of an
// earlier run that had the same id (a container, a sandbox): this run holds only its own.
bool takeIfGone(QLockFile& lock) {
    lock.setStaleLockTime(0);  // a live run's lock is never taken for stale by its age
    if (lock.tryLock(0)) return true;
    qint64 pid = 0;
    QString host, app;
    if (lock.error() != QLockFile::LockFailedError || !lock.getLockInfo(&pid, &host, &app)) return false;
    if (pid != QCoreApplication::applicationPid() || (!host.isEmpty() && host != QSysInfo::machineHostName()))
        return false;
    return lock.removeStaleLockFile() && lock.tryLock(0);
}

std::string toLocal(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

struct TRecovery::TOrphan {
    QString path;
    std::unique_ptr<QLockFile> lock;  // held while the copy is offered
};

TRecovery::TRecovery(const TState& state, TNotifier& notifier, TFileCommands& files, QObject* parent)
    : QObject(parent), state_(state), notifier_(notifier), files_(files) {
    timer_.setSingleShot(true);
    timer_.setInterval(IntervalMs);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (pending_ && unsaved()) write();
    });
}

TRecovery::~TRecovery() = default;

QString TRecovery::copyPath() const {
    if (folder_.isEmpty()) return {};
    return QDir(folder_).filePath(name_);
}

void TRecovery::start(const QString& folder) {
    folder_ = folder;
    QDir().mkpath(folder_);
    name_ = Prefix + QUuid::createUuid().toString(QUuid::WithoutBraces) + CopySuffix;
    // The lock tells the next start that this run is alive; a killed run leaves it stale.
    lock_ = std::make_unique<QLockFile>(lockPathOf(copyPath()));
    lock_->setStaleLockTime(0);
    lock_->tryLock(0);
    // Locks of runs that are gone without a copy: nothing to offer, only clutter.
    const QDir dir(folder_);
    const QString own = QFileInfo(lock_->fileName()).fileName();
    for (const QString& name : dir.entryList({Prefix + QLatin1Char('*') + LockSuffix}, QDir::Files)) {
        if (name == own) continue;
        QString copy = dir.filePath(name);
        copy = copy.left(copy.size() - LockSuffix.size()) + CopySuffix;
        if (QFileInfo::exists(copy)) continue;  // offer() sees to it
        QLockFile gone(dir.filePath(name));
        if (takeIfGone(gone)) gone.unlock();  // removes the file
    }
}

std::vector<TRecovery::TOrphan> TRecovery::orphans() const {
    std::vector<TOrphan> found;
    if (folder_.isEmpty()) return found;
    const QDir dir(folder_);
    // System too: a copy that is a link to a device or a pipe is reported, not skipped.
    const auto entries = dir.entryInfoList({Prefix + QLatin1Char('*') + CopySuffix},
                                           QDir::Files | QDir::System, QDir::Time);
    for (const QFileInfo& info : entries) {
        if (info.fileName() == name_) continue;
        const QString path = info.absoluteFilePath();
        auto lock = std::make_unique<QLockFile>(lockPathOf(path));
        if (!takeIfGone(*lock)) continue;  // its run is alive, or another start offers it
        found.push_back({path, std::move(lock)});
    }
    return found;
}

QString TRecovery::notRestored() {
    return QStringLiteral("Porovnávané trasy (B–D) se neobnoví a nejlevnější trasu je třeba najít znovu.");
}

void TRecovery::offer() {
    for (const TOrphan& orphan : orphans())
        if (offerOne(orphan.path)) return;
}

// True when the copy was restored: no other is offered then.
bool TRecovery::offerOne(const QString& path) {
    // As a project file is read: a regular file, within the size limit, or nothing.
    std::string bytes, why;
    TCopy copy;
    QString reason;
    if (!readFileBytes(toLocal(path), bytes, why)) reason = QString::fromStdString(why);
    if (reason.isEmpty() && !decode(QByteArray::fromStdString(bytes), copy, &reason) && reason.isEmpty())
        reason = QStringLiteral("kopie je poškozená.");
    if (!reason.isEmpty()) {
        setAside(path, reason);
        return false;
    }
    const QFileInfo map(copy.map);
    if (map.exists() && !map.isFile()) {
        setAside(path, QStringLiteral("mapa „%1“ není obyčejný soubor.").arg(QDir::toNativeSeparators(copy.map)));
        return false;
    }
    const QString when = QLocale::system().toString(copy.written, QLocale::ShortFormat);
    const QString text = QStringLiteral("Obnovit neuložený projekt z %1 (mapa „%2“)?\n\n%3")
                             .arg(when, QDir::toNativeSeparators(copy.map), notRestored());
    if (notifier_.question("", text.toStdString(), {TButton::Yes, TButton::No}) != TButton::Yes) {
        QFile::remove(path);
        return false;
    }
    try {
        if (!files_.restoreProject(copy.map, copy.criteria, copy.route)) return true;  // kept for later
    } catch (const std::exception& e) {
        setAside(path, QString::fromStdString(e.what()));
        return true;
    }
    QFile::remove(path);
    // Nothing of it is in a file yet: this run keeps its own copy from the start.
    storedCriteria_.clear();
    storedRoute_.clear();
    projectChanged();
    write();
    return true;
}

void TRecovery::setAside(const QString& path, const QString& reason) {
    QString aside = path + AsideSuffix;
    for (int n = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
        aside = path + AsideSuffix + QString::number(n);
    const bool moved = QFile::rename(path, aside);
    if (!moved) QFile::remove(path);  // offered at every start, it would block every start
    QString text = QStringLiteral("Neuložený projekt z minulého spuštění nelze obnovit: %1").arg(reason);
    if (moved)
        text += QStringLiteral(" Jeho kopie je odložena v souboru „%1“.").arg(QDir::toNativeSeparators(aside));
    notifier_.message(text.toStdString());
}

void TRecovery::discard() {
    timer_.stop();
    removeCopy();
    if (lock_) lock_->unlock();
}

void TRecovery::removeCopy() {
    if (!folder_.isEmpty()) QFile::remove(copyPath());
    pending_ = false;
}

bool TRecovery::unsaved() const {
    return seenCriteria_ != storedCriteria_ || seenRoute_ != storedRoute_;
}

void TRecovery::projectChanged() {
    if (folder_.isEmpty() || !state_.DBCESTA || !state_.CENOVAMAPA) return;
    std::vector<std::string> criteria = criteriaFileLines(state_);
    std::vector<std::string> route = routeFileLines(state_);
    if (criteria == seenCriteria_ && route == seenRoute_) return;  // a refresh, not an edit
    seenCriteria_ = std::move(criteria);
    seenRoute_ = std::move(route);
    if (!unsaved()) {
        edits_ = 0;
        timer_.stop();
        removeCopy();
        return;
    }
    pending_ = true;
    if (!problem_.isEmpty() || ++edits_ >= EditsPerCopy) {
        write();
        return;
    }
    if (!timer_.isActive()) timer_.start();
}

void TRecovery::criteriaStored() {
    if (folder_.isEmpty()) return;
    storedCriteria_ = state_.DBCESTA ? criteriaFileLines(state_) : std::vector<std::string>{};
    projectChanged();
    if (!unsaved()) removeCopy();
}

void TRecovery::routeStored() {
    if (folder_.isEmpty()) return;
    storedRoute_ = state_.DBCESTA ? routeFileLines(state_) : std::vector<std::string>{};
    projectChanged();
    if (!unsaved()) removeCopy();
}

// Written whole or not at all: a crash while writing leaves the previous copy, never half
// of a new one. The map's path is stored canonical: restored from another folder, a
// relative one would open that folder's picture and save over its criteria.
void TRecovery::write() {
    edits_ = 0;
    timer_.start();
    if (folder_.isEmpty()) return;
    const QFileInfo map(files_.mapPath());
    const QString canonical = map.canonicalFilePath();
    TCopy copy{canonical.isEmpty() ? map.absoluteFilePath() : canonical, seenCriteria_, seenRoute_,
               QDateTime::currentDateTime()};
    QDir().mkpath(folder_);  // the folder may have been made writable since
    std::string chyba;
    if (zapisCely(toLocal(copyPath()), encode(copy).toStdString(), chyba)) {
        pending_ = false;
        if (!problem_.isEmpty()) {
            problem_.clear();
            emit problemChanged(problem_);
        }
        return;
    }
    // The student believes the lesson protected: told once, tried again at the next change.
    const bool first = problem_.isEmpty();
    problem_ = QStringLiteral("Záložní kopie rozpracované práce nelze ukládat: %1 Složka kopií: „%2“.")
                   .arg(QString::fromStdString(chyba), QDir::toNativeSeparators(folder_));
    if (first) emit problemChanged(problem_);
}

QByteArray TRecovery::encode(const TCopy& copy) {
    const TKopieObnovy k{toLocal(copy.map), copy.criteria, copy.route,
                         copy.written.toString(Qt::ISODate).toStdString()};
    return QByteArray::fromStdString(zapisKopii(k));
}

bool TRecovery::decode(const QByteArray& bytes, TCopy& copy, QString* reason) {
    TKopieObnovy k;
    std::string why;
    if (!prectiKopii(bytes.toStdString(), k, why)) {
        if (reason) *reason = QString::fromStdString(why);
        return false;
    }
    const QDateTime written = QDateTime::fromString(QString::fromStdString(k.zapsano), Qt::ISODate);
    if (!written.isValid()) {
        if (reason) *reason = QStringLiteral("datum kopie nelze přečíst.");
        return false;
    }
    copy = TCopy{QFile::decodeName(QByteArray::fromStdString(k.mapa)), std::move(k.kriteria),
                 std::move(k.trasa), written};
    return true;
}

}  // namespace korvalin
