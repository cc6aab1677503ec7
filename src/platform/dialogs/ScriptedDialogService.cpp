/*
 * Answers dialog requests from queues without showing a window, and records each request before
 * answering it. Plain requests take the next queued answer or a fallback. A file request with a
 * hook is played on a ScriptedFileDialog, with a queued script or one built from the file and
 * filter answers.
 */
#include "platform/dialogs/ScriptedDialogService.h"

namespace platform {

namespace {
int firstButton(int style) {
    switch (style & 0x7) {
    case vbAbortRetryIgnore: return vbAbort;
    case vbYesNoCancel:
    case vbYesNo: return vbYes;
    case vbRetryCancel: return vbRetry;
    default: return vbOK;
    }
}

// The fallback has its own type so that it need only convert to the queue's element type. The
// front is copied before the pop, which destroys it.
template <typename T, typename D>
T takeOr(std::deque<T>& queue, D fallback) {
    if (queue.empty()) return fallback;
    T value = queue.front();
    queue.pop_front();
    return value;
}
}  // namespace

int ScriptedDialogService::Message(const MessageRequest& request) {
    messages.push_back(request);
    return takeOr(messageAnswers, firstButton(request.style));
}

std::optional<QString> ScriptedDialogService::File(const FileRequest& request) {
    files.push_back(request);
    if (request.hook) {
        ScriptedFileDialog dialog(request);
        // The queue is tested here because a fallback argument is evaluated before the call:
        // building the script there would use up file answers even when a script is waiting.
        const FileDialogScript script =
            fileDialogScripts.empty() ? hookedScriptFromAnswers(dialog) : takeOr(fileDialogScripts, FileDialogScript{});
        const std::optional<QString> answer = dialog.Run(script);
        if (answer && request.chosenFilter) *request.chosenFilter = dialog.ChosenType();
        return answer;
    }
    const std::optional<QString> answer = takeOr(fileAnswers, std::optional<QString>());
    // A filter answer is used up only by an accepted dialog whose request asks for the chosen
    // filter; otherwise it stays queued for a later one.
    if (answer && request.chosenFilter) *request.chosenFilter = takeOr(filterAnswers, request.filterIndex);
    return answer;
}

std::optional<QString> ScriptedDialogService::Input(const InputRequest& request) {
    inputs.push_back(request);
    return takeOr(inputAnswers, std::optional<QString>());
}

FileDialogScript ScriptedDialogService::hookedScriptFromAnswers(const ScriptedFileDialog& dialog) {
    const std::optional<QString> answer = takeOr(fileAnswers, std::optional<QString>());
    if (!answer) return {FileDialogStep::Close()};
    FileDialogScript script;
    const int type = takeOr(filterAnswers, dialog.ChosenType());
    // Choosing a type notifies the hook, so the step is left out when the type stays the same.
    if (type != dialog.ChosenType()) script.push_back(FileDialogStep::Choose(type));
    // The name is typed after the type is chosen, because ChooseType may replace the extension of
    // the name in the box.
    script.push_back(FileDialogStep::Type(*answer));
    script.push_back(FileDialogStep::Ok());
    return script;
}

QStringList ScriptedDialogService::MessageLog() const {
    QStringList log;
    for (const auto& m : messages) log << m.text + QStringLiteral(" / ") + m.title;
    return log;
}

}  // namespace platform
