#include "ui/commands/recovery.h"
#include "ui/widgets/dialogs.h"
#include "ui/window/application.h"
#include "ui/window/form1.h"
#include "ui/window/form2.h"
#include "ui/widgets/qtnotifier.h"
#include "core/model/state.h"

#include <QApplication>
#include <QStandardPaths>

int main(int argc, char* argv[]) {
    using namespace korvalin;
    nameApplication();
    QApplication app(argc, argv);

    TQtNotifier notifier;
    TState state(notifier);
    TQtFileDialogs dialogs;

    TForm1 form1(state, notifier, dialogs);
    notifier.setParentWidget(&form1);
    dialogs.setParentWidget(&form1);
    TForm2 form2(&form1);
    form1.setAboutDialog(&form2);

    form1.show();
    form1.recovery().start(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    form1.recovery().offer();
    return app.exec();
}
