/*
 * Keeps a submenu of lately opened maps in step with a list in the settings. No copy of the list
 * is held in memory: each change reads it, alters it, writes it back and rebuilds the menu from
 * what was written. A chosen map is opened through the workspace, whose mapOpened signal then
 * moves it to the top, so choosing needs no reordering of its own.
 */
#include "ui/window/recentmaps.h"

#include "ui/widgets/bytenames.h"

#include "core/model/notifier.h"
#include "ui/workspace/mapworkspace.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

namespace korvalin {

namespace {

constexpr const char* Key = "mapy/naposledy";

}  // namespace

// The submenu is a child of the given menu and is deleted with it, not by this object. The
// notifier and the workspace are held by reference and must outlive it.
TRecentMaps::TRecentMaps(QMenu& menu, QAction* before, TNotifier& notifier, TMapWorkspace& workspace,
                         QObject* parent)
    : QObject(parent), menu_(new QMenu(QStringLiteral("Naposledy otevřené"), &menu)),
      notifier_(notifier), workspace_(workspace) {
    menu_->setObjectName(QStringLiteral("miRecent"));
    menu.insertMenu(before, menu_);
    rebuild();
    connect(&workspace_, &TMapWorkspace::mapOpened, this, [this] { add(workspace_.picturePath()); });
}

QStringList TRecentMaps::paths() const { return QSettings().value(QLatin1String(Key)).toStringList(); }

void TRecentMaps::store(const QStringList& paths) {
    // Written before the rebuild, which reads the list back from the settings.
    QSettings().setValue(QLatin1String(Key), paths);
    rebuild();
}

void TRecentMaps::add(const QString& path) {
    // The list is stored as text: a name that is not UTF-8 would come back as another.
    if (path.isEmpty() || carriesBytes(path)) return;
    // Made absolute so that one file opened by different relative paths has one entry.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList list = paths();
    // Removing before prepending moves a known map up instead of doubling it: A, B, C becomes C,
    // A, B when C is opened.
    list.removeAll(absolute);
    list.prepend(absolute);
    while (list.size() > Capacity) list.removeLast();
    store(list);
}

void TRecentMaps::choose(const QString& path) {
    // Files are checked only when chosen, so an entry may stay listed after its file has gone.
    if (!QFileInfo(path).isFile()) {
        QStringList list = paths();
        list.removeAll(path);
        store(list);
        notifier_.message(QStringLiteral("Mapa „%1“ již neexistuje; byla odebrána ze seznamu "
                                         "naposledy otevřených.")
                              .arg(QDir::toNativeSeparators(path))
                              .toStdString());
        return;
    }
    workspace_.openMap(path);
}

void TRecentMaps::rebuild() {
    menu_->clear();
    const QStringList list = paths();
    int n = 0;
    // The file name is filled in last, so a percent sign in it is not taken for a placeholder.
    for (const QString& path : list) {
        // &1 .. &8: the entries can be chosen from the keyboard.
        const QString text = QStringLiteral("&%1 %2").arg(++n).arg(QFileInfo(path).fileName());
        QAction* item = menu_->addAction(text);
        item->setToolTip(QDir::toNativeSeparators(path));
        item->setStatusTip(QDir::toNativeSeparators(path));
        // Queued: choosing rebuilds this menu, which deletes the item being triggered.
        connect(item, &QAction::triggered, this, [this, path] { choose(path); }, Qt::QueuedConnection);
    }
    menu_->setEnabled(!list.isEmpty());
}

}  // namespace korvalin
