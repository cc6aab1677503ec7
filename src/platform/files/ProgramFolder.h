#pragma once
#include <QString>

namespace platform {

// The folder the executable lies in; its temp/, db/, Icons/ and docs/ are
// the program's own. Tests point it at a scratch folder.
QString ProgramFolder();
void SetProgramFolder(const QString& folder);  // empty: back to the executable's

// ProgramFolder() + "/" + relative.
QString ProgramPath(const QString& relative);

}  // namespace platform
