#pragma once
#include "platform/dialogs/DialogService.h"
#include "platform/dialogs/ScriptedFileDialog.h"

#include <QStringList>
#include <deque>
#include <vector>

namespace platform {

// A dialog service that never blocks: answers come from queues filled in
// advance, and every request is recorded for the test to read.
class ScriptedDialogService : public DialogService {
public:
    // Answers, used in order. An unscripted message box answers with its
    // first button; an unscripted file or input dialog is cancelled.
    std::deque<int> messageAnswers;
    std::deque<std::optional<QString>> fileAnswers;
    std::deque<std::optional<QString>> inputAnswers;
    // The filter chosen in each accepted file dialog; unscripted: the one
    // the request proposed.
    std::deque<int> filterAnswers;
    // What the user does in each file dialog that carries a hook, run on a
    // ScriptedFileDialog so that the hook sees every step. Without a script
    // such a dialog takes the next file answer: cancelled for none, else
    // the type of the next filter answer chosen (when it differs from the
    // proposed one), the answer typed as the name, and OK.
    std::deque<FileDialogScript> fileDialogScripts;

    std::vector<MessageRequest> messages;
    std::vector<FileRequest> files;
    std::vector<InputRequest> inputs;

    int Message(const MessageRequest& request) override;
    std::optional<QString> File(const FileRequest& request) override;
    std::optional<QString> Input(const InputRequest& request) override;

    // "text / title" of every message box shown, for compact assertions.
    QStringList MessageLog() const;

private:
    // The script of a hooked dialog made from the file and filter answers.
    FileDialogScript hookedScriptFromAnswers(const ScriptedFileDialog& dialog);
};

// Installs a scripted service for its lifetime.
class ScopedScriptedDialogs {
public:
    ScopedScriptedDialogs() { SetDialogService(&service); }
    ~ScopedScriptedDialogs() { SetDialogService(nullptr); }
    ScriptedDialogService service;
};

}  // namespace platform
