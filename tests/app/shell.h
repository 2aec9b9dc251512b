// A main window with its About dialog, on recording doubles of the message boxes and
// the file dialogs.
#pragma once

#include "app/dialogs.h"
#include "app/form1.h"
#include "app/form2.h"
#include "model/recording.h"
#include "model/state.h"

namespace korvalin {

struct TShell {
    RecordingNotifier notifier;
    TState state{notifier};
    TScriptedFileDialogs dialogs;
    TForm1 form{state, notifier, dialogs};
    TForm2 about{&form};

    TShell() { form.setAboutDialog(&about); }
    TControls& c() { return form.controls(); }
};

}  // namespace korvalin
