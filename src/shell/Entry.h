#pragma once
#include <QString>

namespace shell {

// The command line as one template path: when it both starts and ends with
// a double quote, those two characters go; a lone double quote is an empty
// command line; nothing else is unquoted or trimmed.
QString UnquoteCommandLine(const QString& commandLine);

// Start-up after the Qt application exists: clears the shared state, loads
// the main window hidden, then shows the start screen (empty command line)
// or opens the template the command line names.
void StartProgram(const QString& commandLine);

// Opens a template in the running program, or ends the program when its
// data file (or the template itself) cannot be read.
void OpenProjectFromCommandLine(const QString& path);

// The program: the Qt application, start-up, the message loop.
int RunProgram(int argc, char** argv);

}  // namespace shell
