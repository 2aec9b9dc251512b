// A main window with its About dialog, on recording doubles of the message boxes and
// the file dialogs.
#pragma once

#include "doubles/scripteddialogs.h"
#include "ui/window/form1.h"
#include "ui/window/form2.h"
#include "ui/workspace/mapview.h"
#include "doubles/recording.h"
#include "core/model/state.h"
#include "core/session/session.h"
#include "core/session/sessionaccess.h"

namespace korvalin {

struct TShell {
    RecordingNotifier notifier;
    TSession session{notifier};
    TState& state = TSessionAccess::state(session);
    TScriptedFileDialogs dialogs;
    TForm1 form{session, notifier, dialogs};
    TForm2 about{&form};
    TDrawingState& drawing = form.controls().ScrollBox1->drawing();

    TShell() { form.setAboutDialog(&about); }
    TControls& c() { return form.controls(); }
};

}  // namespace korvalin
