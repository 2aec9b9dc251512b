// The recovery copy: while the project has unsaved changes, a copy of it (criteria, route,
// scale and DPI, the map's path) is kept in the user's data folder, so that a crash or a
// killed program loses at most a minute or ten edits. A normal end removes it; the next
// start after an abnormal one offers it. What is kept, offered and restored when is the
// core's (TRecoveryKeeper); here are the files, their locks and the timer.
#pragma once

#include "core/session/recoverycopy.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

class QLockFile;

namespace korvalin {

class TFileCommands;

class TRecovery : public QObject, private TRecoveryStore {
    Q_OBJECT
public:
    static constexpr int EditsPerCopy = TRecoveryKeeper::EditsPerCopy;
    static constexpr int IntervalMs = 60 * 1000;

    struct TCopy {
        QString map;                        // absolute, canonical
        std::vector<std::string> criteria;  // lines of a criteria file
        std::vector<std::string> route;     // lines of a route file
        QDateTime written;
    };

    explicit TRecovery(TFileCommands& files, QObject* parent = nullptr);
    ~TRecovery() override;

    // Copies are kept in folder from now on (nothing is kept before this is called). Lock
    // files of runs that are gone and left no copy are removed.
    void start(const QString& folder);
    // Offers the copies that runs which ended abnormally left, newest first, until one is
    // restored; a declined copy is removed, one that does not read is reported and moved
    // aside. While a copy is offered its lock is held, so no other start offers it too.
    void offer();
    // A normal end: this run's copy goes.
    void discard();
    // How long an edit waits for its copy at most: IntervalMs, unless a test shortens it.
    void setInterval(int ms) { timer_.setInterval(ms); }
    // The file of this run's copy (empty before start). Named uniquely, never by the
    // process id alone: where ids repeat, a later run would take an earlier one's for its own.
    QString copyPath() const;

    // The project may have changed: counts an edit when it did.
    void projectChanged();
    // The criteria or the route as they are now are in their files (or were just read).
    void criteriaStored();
    void routeStored();

    static QByteArray encode(const TCopy& copy);
    // False, with the reason when asked, unless the bytes are a whole copy with every
    // value readable.
    static bool decode(const QByteArray& bytes, TCopy& copy, QString* reason = nullptr);
    // What a restore leaves out, as the question says it.
    static QString notRestored();
    // Why no copy can be kept now, empty while copies are written.
    QString problem() const { return QString::fromStdString(keeper_.problem()); }

signals:
    // The problem began (told once, not at every failed try) or ended (empty).
    void problemChanged(const QString& text);

private:
    // The store: copies are files of the data folder, each with the lock of its run.
    bool write(const std::string& bytes, std::string& reason) override;
    std::string place() override;
    void remove() override;
    std::vector<std::string> left() override;
    bool read(const std::string& id, std::string& bytes, std::string& reason) override;
    void drop(const std::string& id) override;
    std::string setAside(const std::string& id) override;
    std::string lasting(const std::string& mapName) override;
    std::string now() override;
    void release(const std::string& id);

    struct TOrphan;
    TFileCommands& files_;
    TRecoveryKeeper keeper_;
    QString folder_;
    QString name_;  // this run's copy, without the folder
    std::unique_ptr<QLockFile> lock_;
    // Copies whose run is gone, each with its lock now held by this run while offered.
    std::vector<TOrphan> orphans_;
    QTimer timer_;
};

}  // namespace korvalin
