#include "ui/widgets/dialogs.h"

#include <QFileDialog>

namespace korvalin {

QString TQtFileDialogs::openPicture(const QString& filter) {
    return QFileDialog::getOpenFileName(parent_, QString(), QString(), filter);
}

QString TQtFileDialogs::saveFile(const QString& filter) {
    return QFileDialog::getSaveFileName(parent_, QString(), QString(), filter, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

QString TQtFileDialogs::openFile(const QString& filter) {
    return QFileDialog::getOpenFileName(parent_, QString(), QString(), filter);
}

}  // namespace korvalin
