#pragma once

// What a fresh program has before its first project, put back in a running
// one: the program's start runs it, and so does every opening of a project
// before its replay, so that a project looks the same whichever project
// the program held before, and what is saved is what was shown.
namespace shell {

// Every window of the project unloaded without a question (the print
// preview and print dialog, the canvas with its tool windows and angle
// prompt, the designer, the column chooser, the data view and the import
// prompts), the main window's menus as it built them, and every state a
// project leaves behind as at program start: the shared flags and page, the
// imported table, the import's, the graph's and the canvas's variables.
// The main window, the start screens and the settings store stay: the
// program's start clears the store itself, and an opening has just read
// its template into it.
void ForgetProject();

}  // namespace shell
