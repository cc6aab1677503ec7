#pragma once
#include <QString>

// The steps shared by every way of opening a template in the running
// program (the command line, File > Open Recent, the start screen's bar).
namespace shell {

// Clears the store and reads the template into it; a template that cannot
// be read is reported ("Error occured in opening File ...", or the size
// limit for one larger than any project file) and gives false.
bool ReadProjectTemplate(const QString& path);

// Forgets the project the program held (ProjectReset.h), prepares the
// column chooser (loaded hidden, its lists cleared) and replays the
// template; its imports run as the replay's (import/ImportRun.h).
void ReplayTemplate();

}  // namespace shell
