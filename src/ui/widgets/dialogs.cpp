/*
 * Shows the platform's file dialogs and keeps the folder of the last choice in QSettings, so that
 * a later dialog can start there. chooseReportPath works above any TFileDialogs: it completes the
 * extension of the chosen name and asks through the notifier about a file already there.
 */
#include "ui/widgets/dialogs.h"

#include "core/model/notifier.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>

namespace korvalin {

namespace {

constexpr const char* FolderKey = "dialogy/slozka";

}  // namespace

// QSettings without arguments finds its store by the organisation and application names, so both
// must be set before the first dialog.
QString TQtFileDialogs::lastFolder() { return QSettings().value(QLatin1String(FolderKey)).toString(); }

void TQtFileDialogs::remember(const QString& chosen) {
    if (chosen.isEmpty()) return;
    QSettings().setValue(QLatin1String(FolderKey), QFileInfo(chosen).absolutePath());
}

QString TQtFileDialogs::projectOrLastFolder() const {
    return projectFolder().isEmpty() ? lastFolder() : projectFolder();
}

QString TQtFileDialogs::openPicture(const QString& filter) {
    const QString chosen = QFileDialog::getOpenFileName(parent_, QString(), lastFolder(), filter);
    remember(chosen);
    return chosen;
}

QString TQtFileDialogs::saveFile(const QString& filter) {
    const QString chosen = QFileDialog::getSaveFileName(parent_, QString(), projectOrLastFolder(), filter,
                                                        nullptr, QFileDialog::DontConfirmOverwrite);
    remember(chosen);
    return chosen;
}

QStringList TQtFileDialogs::openFiles(const QString& filter) {
    const QStringList chosen = QFileDialog::getOpenFileNames(parent_, QString(), lastFolder(), filter);
    if (!chosen.isEmpty()) remember(chosen.front());
    return chosen;
}

QString TQtFileDialogs::openFolder() {
    const QString chosen = QFileDialog::getExistingDirectory(parent_, QString(), lastFolder());
    // remember() keeps the parent of the path it gets, so the added "/." makes the chosen folder
    // that parent: "/maps/brno/." stores "/maps/brno", the bare path would store "/maps".
    if (!chosen.isEmpty()) remember(chosen + QStringLiteral("/."));
    return chosen;
}

QString TQtFileDialogs::openFile(const QString& filter) {
    const QString chosen = QFileDialog::getOpenFileName(parent_, QString(), projectOrLastFolder(), filter);
    remember(chosen);
    return chosen;
}

QString chooseReportPath(TFileDialogs& dialogs, TNotifier& notifier, const QString& filter,
                         const QString& extension) {
    const QString chosen = dialogs.saveFile(filter);
    if (chosen.isEmpty()) return {};
    const QString path = chosen.endsWith(extension, Qt::CaseInsensitive) ? chosen : chosen + extension;
    // Tested after the extension is added: "plan" with ".pdf" checks "plan.pdf", the name to be
    // written. An answer other than Yes, None included, ends as a cancel.
    if (QFileInfo::exists(path) &&
        notifier.question("", QStringLiteral("Soubor „%1“ již existuje. Přejete si jej přepsat?")
                                  .arg(QFileInfo(path).fileName())
                                  .toStdString(),
                          {TButton::Yes, TButton::No}) != TButton::Yes)
        return {};
    return path;
}

}  // namespace korvalin
