#include "ui/window/application.h"

#include <QGuiApplication>

namespace korvalin {

void nameApplication() {
    QGuiApplication::setApplicationName(QStringLiteral("Mapovnik"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Korvalin"));
}

}  // namespace korvalin
