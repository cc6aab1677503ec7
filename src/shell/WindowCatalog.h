#pragma once

namespace shell {

// Tells the window registry how to make every window that code of another
// subsystem loads by name (the print dialog from File > Print, say).
void RegisterProgramWindows();

}  // namespace shell
