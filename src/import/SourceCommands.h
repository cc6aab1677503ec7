#pragma once

namespace platform {
class CommonDialog;
}

// The data-source commands of the start screen's panel and of the main
// window's File > Import menu. The start screen's buttons and the menu items
// call these; what they need of those windows goes through the step host
// (state/StepHost.h).
namespace import {

// Start screen, CSV button: asks for the file on `dialog` (the start
// screen's common dialog), records it and shows the delimiter prompt.
void CsvCommand(platform::CommonDialog& dialog);
// Start screen, Manual button: shows the manual data grid.
void ManualCommand();

// File > Import > CSV on a running project (`dialog`: the main window's
// import dialog): the same prompt, without store entries or step change.
void ImportCsvMenuCommand(platform::CommonDialog& dialog);
// File > Import > Manual.
void ImportManualMenuCommand();

}  // namespace import
