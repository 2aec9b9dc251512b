// The one main() of gui_tests: widgets need a QApplication, here on the offscreen platform.
// Settings go to Qt's test location under a name of their own, never the user's.
#include <QApplication>
#include <QSettings>
#include <QStandardPaths>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("KorvalinTest"));
    QCoreApplication::setApplicationName(QStringLiteral("korvalin-gui-tests"));
    QApplication app(argc, argv);
    QSettings().clear();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
