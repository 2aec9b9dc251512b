/*
 * Shows one empty, titled main window and returns the result of Qt's event loop.
 */
#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mapovnik"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("  Korvalin"));
    window.resize(1094, 658);
    window.show();
    return app.exec();
}
