#include "ui/commands/recovery.h"
#include "ui/widgets/dialogs.h"
#include "ui/window/application.h"
#include "ui/window/form1.h"
#include "ui/window/form2.h"
#include "ui/widgets/bytenames.h"
#include "ui/widgets/qtnotifier.h"
#include "core/session/session.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>

namespace {

// By their bytes: a file named in Latin-2 is opened under the name it has.
QStringList argumentList(int argc, char* argv[]) {
    QStringList list;
    for (int i = 0; i < argc; ++i) list << korvalin::nameFromBytes(argv[i]);
    return list;
}

}  // namespace

int main(int argc, char* argv[]) {
    using namespace korvalin;
    setApplicationIdentity();

    // Help and version need no display: answered before the window system is reached.
    const TStartArguments early = parseStartArguments(argumentList(argc, argv));
    if (early.help || early.version) {
        const QString text = early.help ? helpText() : versionText();
        // A full disk or a closed output is a failure, not a silent 0.
        if (std::fputs(text.toLocal8Bit().constData(), stdout) < 0 || std::fflush(stdout) != 0) {
            std::fputs("korvalin: Text nelze zapsat na standardní výstup.\n", stderr);
            return 1;
        }
        return 0;
    }

    // Qt is given the program's name alone: a file called "-reverse" or "-platform" is the
    // user's, not an option of Qt's (the platform comes from QT_QPA_PLATFORM).
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    installQtTranslations(app);
    const TStartArguments& arguments = early;

    TQtNotifier notifier;
    TSession session(notifier);
    TQtFileDialogs dialogs;

    TForm1 form1(session, notifier, dialogs);
    notifier.setParentWidget(&form1);
    dialogs.setParentWidget(&form1);
    TForm2 form2(&form1);
    form1.setAboutDialog(&form2);

    restoreWindowGeometry(form1);
    form1.show();
    form1.recovery().start(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    // What was given opens once the window is on the screen, so its messages have a parent;
    // a copy left by a crashed run is offered first.
    QTimer::singleShot(0, &form1, [&] {
        form1.offerRecovery();
        if (!arguments.error.isEmpty()) {
            std::fprintf(stderr, "korvalin: %s\n", arguments.error.toLocal8Bit().constData());
            notifier.message(arguments.error.toStdString());
            return;
        }
        form1.openGiven(arguments.files);
    });
    const int code = app.exec();
    saveWindowGeometry(form1);
    return code;
}
