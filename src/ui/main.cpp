#include "ui/widgets/dialogs.h"
#include "ui/window/form1.h"
#include "ui/window/form2.h"
#include "ui/widgets/qtnotifier.h"
#include "core/model/state.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    using namespace korvalin;
    QApplication::setApplicationName(QStringLiteral("Mapovnik"));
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
    return app.exec();
}
