// "Naposledy otevřené": the maps opened lately, newest first, kept in the settings so
// that they outlive the run. A map whose file has gone is dropped when it is chosen.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>


class QAction;
class QMenu;

namespace korvalin {

class TNotifier;
class TMapWorkspace;

class TRecentMaps : public QObject {
    Q_OBJECT
public:
    static constexpr int Capacity = 8;

    // Puts the submenu into `menu` before `before`; a chosen map opens in the workspace,
    // and every map the workspace opens goes to the top.
    TRecentMaps(QMenu& menu, QAction* before, TNotifier& notifier, TMapWorkspace& workspace,
                QObject* parent = nullptr);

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
    TMapWorkspace& workspace_;
};

}  // namespace korvalin
