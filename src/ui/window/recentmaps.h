// "Naposledy otevřené": the maps opened lately, newest first, kept in the settings so
// that they outlive the run. A map whose file has gone is dropped when it is chosen.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QMenu;

namespace korvalin {

class TNotifier;

class TRecentMaps : public QObject {
    Q_OBJECT
public:
    static constexpr int Capacity = 8;

    // Puts the submenu into `menu` before `before`; `open` opens a chosen map.
    TRecentMaps(QMenu& menu, QAction* before, TNotifier& notifier,
                std::function<bool(const QString&)> open, QObject* parent = nullptr);

    QMenu* menu() const { return menu_; }
    QStringList paths() const;
    // The map just opened goes to the top.
    void add(const QString& path);
    // Opens the map, or drops it from the list with a message when its file is gone.
    void choose(const QString& path);

private:
    void store(const QStringList& paths);
    void rebuild();

    QMenu* menu_;
    TNotifier& notifier_;
    std::function<bool(const QString&)> open_;
};

}  // namespace korvalin
