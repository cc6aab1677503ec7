#include "shell/Entry.h"

#include "platform/dialogs/DialogService.h"
#include "platform/forms/FormRegistry.h"
#include "platform/runtime/ProgramEnd.h"
#include "shell/MDImain.h"
#include "shell/PleaseWait.h"
#include "shell/ProjectOpening.h"
#include "shell/ProjectReset.h"
#include "shell/ShellGlobals.h"
#include "shell/TemplateFile.h"
#include "shell/WindowStepHost.h"
#include "shell/frmOptionsNew.h"
#include "state/Settings.h"

#include <QApplication>
#include <QStringList>

namespace shell {

QString UnquoteCommandLine(const QString& commandLine) {
    const QChar quote(u'"');
    if (commandLine.size() >= 2 && commandLine.front() == quote && commandLine.back() == quote)
        return commandLine.mid(1, commandLine.size() - 2);
    if (commandLine == quote) return QString();
    return commandLine;
}

void StartProgram(const QString& commandLine) {
    // The program's state as at its start (a test may start it again).
    ForgetProject();
    state::ClearSettings();
    gTemplateLoaded = false;
    InstallWindowStepHost();
    InstallPleaseWaitWindow();
    platform::Load<MDImain>(false);
    const QString path = UnquoteCommandLine(commandLine);
    if (path.isEmpty()) {
        frmOptionsNew& start = platform::Load<frmOptionsNew>();
        start.BecomeStep();
        start.Show();
        return;
    }
    OpenProjectFromCommandLine(path);
}

void OpenProjectFromCommandLine(const QString& path) {
    if (!ReadProjectTemplate(path)) platform::EndProgramAtOnce();
    if (!state::CheckDataFile()) {
        platform::MsgBox(QStringLiteral("Database File Not Found"), platform::vbInformation,
                         QStringLiteral("Import Error"));
        platform::EndProgramAtOnce();
    }
    ReplayTemplate();
}

int RunProgram(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(platform::ProgramTitle());
    // The program ends on its own quit paths only: a message box closed
    // while the main window is hidden and the start screen not yet back
    // must not take the program with it.
    QApplication::setQuitOnLastWindowClosed(false);
    QStringList args = QApplication::arguments();
    args.removeFirst();
    StartProgram(args.join(QLatin1Char(' ')));
    const int code = QApplication::exec();
    // The windows go while the application they belong to is still there.
    platform::FormRegistry::Instance().DiscardAll();
    return code;
}

}  // namespace shell
