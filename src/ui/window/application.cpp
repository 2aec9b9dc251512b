#include "ui/window/application.h"

#include "ui/widgets/bytenames.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QScreen>
#include <QSettings>
#include <QTranslator>
#include <QWidget>

namespace korvalin {

namespace {

constexpr const char* GeometryKey = "okno/geometrie";

}  // namespace

void setApplicationIdentity() {
    // The title the system shows for the running program; it also keys the data folder of
    // the recovery copies. Users see the display name.
    QCoreApplication::setApplicationName(QStringLiteral("Mapovnik"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Korvalin"));
    QCoreApplication::setOrganizationName(QStringLiteral("Korvalin"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KORVALIN_VERSION));
    // Wayland and the task bars find the icon and the name through the desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("cz.korvalin.Korvalin"));
}

QTranslator* installQtTranslations(QCoreApplication& app, const QLocale& locale) {
    auto* translator = new QTranslator(&app);
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return nullptr;
    }
    app.installTranslator(translator);
    return translator;
}

QString helpText() {
    return QStringLiteral(
        "Použití: korvalin [MAPA [TRASA.mpt]]\n"
        "\n"
        "Výuka dopravní geografie: návrh trasy nové komunikace na mapě a její náklady.\n"
        "\n"
        "  MAPA         obrázek mapy (BMP, PNG, GIF, JPEG), otevře se i se souborem\n"
        "               kritérií .mpo, který leží vedle něj\n"
        "  TRASA.mpt    soubor trasy, nahraje se k otevřené mapě\n"
        "\n"
        "Volby:\n"
        "  -h, --help     vypíše tuto nápovědu\n"
        "  -v, --version  vypíše verzi programu\n");
}

QString versionText() {
    return QStringLiteral("Korvalin %1\n").arg(QCoreApplication::applicationVersion());
}

// Qt's parser reads the options; its own messages are English, so the program words them.
TStartArguments parseStartArguments(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, QString());
    parser.addOption(help);
    parser.addOption(version);
    parser.addPositionalArgument(QStringLiteral("soubory"), QString());

    TStartArguments result;
    const bool ok = parser.parse(arguments);
    result.help = parser.isSet(help);
    result.version = parser.isSet(version);
    result.files = parser.positionalArguments();
    if (!ok) {
        const QStringList unknown = parser.unknownOptionNames();
        QString option;
        if (!unknown.isEmpty())
            option = (unknown.first().size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + unknown.first();
        result.error = QStringLiteral("Neznámá volba „%1“. Použití: korvalin [MAPA [TRASA.mpt]], "
                                      "nápověda: korvalin --help")
                           .arg(shownPath(option));
    }
    return result;
}

void restoreWindowGeometry(QWidget& window) {
    const QByteArray saved = QSettings().value(QLatin1String(GeometryKey)).toByteArray();
    if (!saved.isEmpty() && window.restoreGeometry(saved)) return;
    // The first start on a screen smaller than the window (a netbook, a projector at
    // 1024 × 600): the window fits the screen, or its right and bottom controls lie off it.
    if (const QScreen* screen = window.screen()) {
        const QRect room = screen->availableGeometry();
        if (!room.isEmpty() && (window.width() > room.width() || window.height() > room.height())) {
            window.resize(window.size().boundedTo(room.size()));
            window.move(room.topLeft());
        }
    }
}

void saveWindowGeometry(const QWidget& window) {
    QSettings().setValue(QLatin1String(GeometryKey), window.saveGeometry());
}

}  // namespace korvalin
