// The recovery copy: while the project has unsaved changes, a copy of it (criteria, route,
// scale and DPI, the map's path) is kept in the user's data folder, so that a crash or a
// killed program loses at most a minute or ten edits. A normal end removes it; the next
// start after an abnormal one offers it.
#pragma once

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

struct TState;
class TNotifier;
class TFileCommands;

class TRecovery : public QObject {
    Q_OBJECT
public:
    static constexpr int EditsPerCopy = 10;
    static constexpr int IntervalMs = 60 * 1000;

    struct TCopy {
        QString map;                        // absolute, canonical
        std::vector<std::string> criteria;  // lines of a criteria file
        std::vector<std::string> route;     // lines of a route file
        QDateTime written;
    };

    TRecovery(const TState& state, TNotifier& notifier, TFileCommands& files, QObject* parent = nullptr);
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
    // Why no copy can be kept now ("Záložní kopie rozpracované práce nelze ukládat: …"),
    // empty while copies are written.
    QString problem() const { return problem_; }

signals:
    // The problem began (told once, not at every failed try) or ended (empty).
    void problemChanged(const QString& text);

private:
    struct TOrphan;
    // Copies whose run is gone, newest first, each with its lock now held by this run.
    std::vector<TOrphan> orphans() const;
    bool offerOne(const QString& path);
    void setAside(const QString& path, const QString& reason);
    bool unsaved() const;
    void write();
    void removeCopy();

    const TState& state_;
    TNotifier& notifier_;
    TFileCommands& files_;
    QString folder_;
    QString name_;  // this run's copy, without the folder
    std::unique_ptr<QLockFile> lock_;
    QTimer timer_;
    int edits_ = 0;
    bool pending_ = false;  // changed since the copy was last written
    QString problem_;       // while set, every change tries the copy again
    std::vector<std::string> seenCriteria_, seenRoute_;
    std::vector<std::string> storedCriteria_, storedRoute_;
};

}  // namespace korvalin
