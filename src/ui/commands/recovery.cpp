#include "ui/commands/recovery.h"

#include "core/files/kriteria.h"
#include "core/files/obnova.h"
#include "core/files/textsoubor.h"
#include "core/files/trasasoubor.h"
#include "core/files/zapis.h"
#include "core/model/notifier.h"
#include "ui/commands/filecommands.h"
#include "ui/widgets/bytenames.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <QUuid>

#include <exception>
#include <filesystem>
#include <system_error>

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

std::string toLocal(const QString& path) { return bytesOfName(path); }

}  // namespace

struct TRecovery::TOrphan {
    QString path;
    std::unique_ptr<QLockFile> lock;  // held while the copy is offered
};

TRecovery::TRecovery(TFileCommands& files, QObject* parent)
    : QObject(parent), files_(files), keeper_(files.project()) {
    timer_.setSingleShot(true);
    timer_.setInterval(IntervalMs);
    connect(&timer_, &QTimer::timeout, this, [this] { keeper_.flush(); });
    keeper_.schedule = [this] {
        if (!timer_.isActive()) timer_.start();
    };
    keeper_.problemChanged = [this](const std::string& text) { emit problemChanged(QString::fromStdString(text)); };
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
    keeper_.start(*this);
}

std::vector<std::string> TRecovery::left() {
    orphans_.clear();
    std::vector<std::string> found;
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
        orphans_.push_back({path, std::move(lock)});
        found.push_back(toLocal(path));
    }
    return found;
}

QString TRecovery::notRestored() { return QString::fromStdString(TRecoveryKeeper::notRestored()); }

void TRecovery::offer() {
    keeper_.offer([this](const TKopieObnovy& copy) {
        return files_.restoreProject(nameFromBytes(copy.mapa), copy.kriteria,
                                     copy.trasa);
    });
    orphans_.clear();  // the locks of the copies not offered go
}

// As a project file is read: a regular file, within the size limit, or nothing.
bool TRecovery::read(const std::string& id, std::string& bytes, std::string& reason) {
    return readFileBytes(id, bytes, reason);
}

void TRecovery::release(const std::string& id) {
    std::erase_if(orphans_, [&](const TOrphan& o) { return toLocal(o.path) == id; });
}

void TRecovery::drop(const std::string& id) {
    QFile::remove(QFile::decodeName(QByteArray::fromStdString(id)));
    release(id);
}

std::string TRecovery::setAside(const std::string& id) {
    const QString path = QFile::decodeName(QByteArray::fromStdString(id));
    QString aside = path + AsideSuffix;
    for (int n = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
        aside = path + AsideSuffix + QString::number(n);
    const bool moved = QFile::rename(path, aside);
    if (!moved) QFile::remove(path);  // offered at every start, it would block every start
    release(id);
    return moved ? toLocal(QDir::toNativeSeparators(aside)) : std::string();
}

void TRecovery::discard() {
    timer_.stop();
    keeper_.discard();
    if (lock_) lock_->unlock();
}

void TRecovery::projectChanged() { keeper_.projectChanged(); }
void TRecovery::criteriaStored() { keeper_.projectChanged(); }
void TRecovery::routeStored() { keeper_.projectChanged(); }

void TRecovery::remove() {
    if (!folder_.isEmpty()) QFile::remove(copyPath());
}

// Written whole or not at all: a crash while writing leaves the previous copy, never half
// of a new one.
bool TRecovery::write(const std::string& bytes, std::string& reason) {
    timer_.start();
    if (folder_.isEmpty()) return false;
    QDir().mkpath(folder_);  // the folder may have been made writable since
    return zapisCely(toLocal(copyPath()), bytes, reason);
}

std::string TRecovery::place() { return QDir::toNativeSeparators(folder_).toStdString(); }

// The map's path is stored canonical: restored from another folder, a relative one
// would open that folder's picture and save over its criteria.
std::string TRecovery::lasting(const std::string&) {
    if (carriesBytes(files_.mapPath())) {  // Qt cannot look such a name up
        std::error_code e;
        const auto canonical = std::filesystem::weakly_canonical(std::filesystem::path(toLocal(files_.mapPath())), e);
        if (!e) return canonical.string();
        return std::filesystem::absolute(std::filesystem::path(toLocal(files_.mapPath())), e).string();
    }
    const QFileInfo map(files_.mapPath());
    const QString canonical = map.canonicalFilePath();
    return toLocal(canonical.isEmpty() ? map.absoluteFilePath() : canonical);
}

std::string TRecovery::now() { return QDateTime::currentDateTime().toString(Qt::ISODate).toStdString(); }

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
    copy = TCopy{nameFromBytes(k.mapa), std::move(k.kriteria),
                 std::move(k.trasa), written};
    return true;
}

}  // namespace korvalin
