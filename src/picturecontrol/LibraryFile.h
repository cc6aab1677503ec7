#pragma once
#include <QString>

namespace lumivex {

// The absolute path of the file this code was loaded from: the control
// library (or the program that holds its code).
QString LibraryFilePath();
// The folder that holds it.
QString LibraryFolder();

}  // namespace lumivex
