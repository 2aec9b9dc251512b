// Opening what the window is given: files named on the command line or dropped on it.
#include "ui/window/form1.h"

#include "core/model/notifier.h"
#include "ui/commands/filecommands.h"
#include "ui/widgets/bytenames.h"
#include "ui/workspace/mapworkspace.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

namespace korvalin {

namespace {

enum class Given { Picture, Route, Other };

// By extension, as the open dialogs filter: the formats a map is opened from, and the route.
Given kindOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("mpt")) return Given::Route;
    for (const char* s : {"bmp", "png", "gif", "jpg", "jpeg", "jpe"})
        if (suffix == QLatin1String(s)) return Given::Picture;
    return Given::Other;
}

QString shown(const QString& path) { return shownPath(path); }

// The local files of a drop, or nothing when anything else is among them.
QStringList droppedFiles(const QMimeData* data) {
    QStringList files;
    if (!data || !data->hasUrls()) return files;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile()) return {};
        files << url.toLocalFile();
    }
    return files;
}

bool acceptable(const QStringList& files) {
    if (files.isEmpty() || files.size() > 2) return false;
    for (const QString& f : files)
        if (kindOf(f) == Given::Other) return false;
    return true;
}

}  // namespace

bool TForm1::openGiven(const QStringList& paths) {
    if (paths.isEmpty()) return true;
    auto refuse = [this](const QString& text) {
        notifier_.message(text.toStdString());
        return false;
    };
    const QString usage = QStringLiteral(" Použití: korvalin [MAPA [TRASA.mpt]]");
    QString picture, route;
    for (const QString& path : paths) {
        const Given kind = kindOf(path);
        if (kind == Given::Other)
            return refuse(QStringLiteral("Soubor „%1“ není obrázek mapy (BMP, PNG, GIF, JPEG) "
                                         "ani soubor trasy (.mpt).")
                              .arg(shown(path)) + usage);
        QString& slot = kind == Given::Picture ? picture : route;
        if (!slot.isEmpty() || paths.size() > 2)
            return refuse(QStringLiteral("Lze otevřít jednu mapu a k ní jednu trasu.") + usage);
        if (!isFileByBytes(path))
            return refuse(QStringLiteral("Soubor „%1“ neexistuje.").arg(shown(path)));
        slot = path;
    }
    if (!picture.isEmpty() && !workspace_->openMap(picture)) return false;
    if (route.isEmpty()) return true;
    if (!c_.miLoTras->isEnabled())
        return refuse(QStringLiteral("Trasu „%1“ lze nahrát až k otevřené mapě: otevřete nejprve mapu.")
                          .arg(shown(route)));
    return files_->loadRouteFile(route);
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    if (acceptable(droppedFiles(event->mimeData()))) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
    const QStringList files = droppedFiles(event->mimeData());
    if (!acceptable(files)) return;
    event->acceptProposedAction();
    // The save questions are modal: ask them after the drop has been answered, not
    // while the file manager waits for it.
    QTimer::singleShot(0, this, [this, files] { openGiven(files); });
}

}  // namespace korvalin
