#include "ui/commands/recovery.h"

#include "core/files/kriteria.h"
#include "core/files/trasasoubor.h"
#include "core/model/notifier.h"
#include "core/model/state.h"
#include "ui/commands/filecommands.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QLockFile>
#include <QSaveFile>

#include <algorithm>

namespace korvalin {

namespace {

constexpr const char* Magic = "Korvalin: neuložený projekt";
const QString Prefix = QStringLiteral("obnova-");

QString lockPathOf(const QString& copy) {
    QString p = copy;
    p.chop(4);  // ".mpr"
    return p + QStringLiteral(".lock");
}

}  // namespace

TRecovery::TRecovery(TState& state, TNotifier& notifier, TFileCommands& files, QObject* parent)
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
    return QDir(folder_).filePath(Prefix + QString::number(QCoreApplication::applicationPid()) +
                                  QStringLiteral(".mpr"));
}

void TRecovery::start(const QString& folder) {
    folder_ = folder;
    QDir().mkpath(folder_);
    // The lock tells the next start that this run is alive; a killed run leaves it stale.
    lock_ = std::make_unique<QLockFile>(lockPathOf(copyPath()));
    lock_->setStaleLockTime(0);
    lock_->tryLock(0);
}

QStringList TRecovery::orphans() const {
    QStringList found;
    if (folder_.isEmpty()) return found;
    const QDir dir(folder_);
    const auto entries = dir.entryInfoList({Prefix + QStringLiteral("*.mpr")}, QDir::Files, QDir::Time);
    for (const QFileInfo& info : entries) {
        const QString path = info.absoluteFilePath();
        if (path == QFileInfo(copyPath()).absoluteFilePath()) continue;
        QLockFile other(lockPathOf(path));
        other.setStaleLockTime(0);  // a live run's lock is never taken for stale by its age
        if (!other.tryLock(0)) continue;
        other.unlock();
        found << path;
    }
    return found;
}

void TRecovery::offer() {
    for (const QString& path : orphans()) {
        QFile file(path);
        TCopy copy;
        if (!file.open(QIODevice::ReadOnly) || !decode(file.readAll(), copy)) {
            QFile::remove(path);  // half a copy is no copy: it was written whole or not at all
            continue;
        }
        file.close();
        const QString when = QLocale::system().toString(copy.written, QLocale::ShortFormat);
        const QString text = QStringLiteral("Obnovit neuložený projekt z %1 (mapa „%2“)?")
                                 .arg(when, QDir::toNativeSeparators(copy.map));
        if (notifier_.question("", text.toStdString(), {TButton::Yes, TButton::No}) != TButton::Yes) {
            QFile::remove(path);
            continue;
        }
        if (!files_.restoreProject(copy.map, copy.criteria, copy.route)) return;  // kept for later
        QFile::remove(path);
        // Nothing of it is in a file yet: this run keeps its own copy from the start.
        storedCriteria_.clear();
        storedRoute_.clear();
        projectChanged();
        write();
        return;
    }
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
    if (++edits_ >= EditsPerCopy) {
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

// QSaveFile: a crash while writing leaves the previous copy, never half of a new one.
void TRecovery::write() {
    edits_ = 0;
    timer_.start();
    if (folder_.isEmpty()) return;
    TCopy copy{files_.mapPath(), seenCriteria_, seenRoute_, QDateTime::currentDateTime()};
    QSaveFile file(copyPath());
    if (file.open(QIODevice::WriteOnly) && file.write(encode(copy)) >= 0 && file.commit())
        pending_ = false;
}

QByteArray TRecovery::encode(const TCopy& copy) {
    QByteArray out = QByteArray(Magic) + '\n';
    out += copy.written.toString(Qt::ISODate).toUtf8() + '\n';
    out += copy.map.toUtf8().toPercentEncoding("/ ") + '\n';
    for (const auto* part : {&copy.criteria, &copy.route}) {
        out += QByteArray::number(qsizetype(part->size())) + '\n';
        for (const std::string& line : *part) out += QByteArray::fromStdString(line) + '\n';
    }
    return out + "konec\n";
}

bool TRecovery::decode(const QByteArray& bytes, TCopy& copy) {
    QList<QByteArray> lines = bytes.split('\n');
    if (lines.size() < 6 || lines[0] != Magic) return false;
    copy.written = QDateTime::fromString(QString::fromUtf8(lines[1]), Qt::ISODate);
    copy.map = QString::fromUtf8(QByteArray::fromPercentEncoding(lines[2]));
    qsizetype at = 3;
    for (auto* part : {&copy.criteria, &copy.route}) {
        bool ok = false;
        const qsizetype n = at < lines.size() ? lines[at++].toLongLong(&ok) : -1;
        if (!ok || n < 0 || n > lines.size() - at) return false;
        part->clear();
        for (qsizetype i = 0; i < n; ++i) part->push_back(lines[at++].toStdString());
    }
    return at < lines.size() && lines[at] == "konec" && copy.written.isValid();
}

}  // namespace korvalin
