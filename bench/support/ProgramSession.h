#pragma once
// The program as a benchmark of its windows needs it: a program folder of
// its own with its temp/, scripted dialogs (every message answered with its
// first button), a private clipboard, the start theme and the steps' host.
#include "platform/clipboard/Clipboard.h"
#include "platform/dialogs/ScriptedDialogService.h"
#include "platform/files/ProgramFolder.h"
#include "shell/WindowStepHost.h"
#include "state/Theme.h"

#include <QDir>
#include <QTemporaryDir>

namespace bench_support {

struct ProgramSession {
    ProgramSession() {
        QDir(dir.path()).mkpath(QStringLiteral("temp"));
        platform::SetProgramFolder(dir.path());
        platform::SetClipboard(&clipboard);
        state::SetStartThemeColors();
        shell::InstallWindowStepHost();
    }
    QTemporaryDir dir;
    platform::ScopedScriptedDialogs dialogs;
    platform::MemoryClipboard clipboard;
};

}  // namespace bench_support
