#pragma once
#include <QString>
#include <optional>

class QWidget;

namespace platform {

class FileDialogHook;

// Message box styles and answers, as the program's handlers test them.
enum MsgBoxStyle : int {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4, vbRetryCancel = 5,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
};
enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

struct MessageRequest {
    QString text;
    int style = vbOKOnly;
    QString title;  // already defaulted to the program's title
};

struct FileRequest {
    enum Kind { Open, Save } kind = Open;
    QString title;
    QString filter;  // "description|pattern|description|pattern..."
    int filterIndex = 1;
    QString fileName;  // proposed name (the dialog's retained one)
    QString initDir;
    bool overwritePrompt = false;
    bool fileMustExist = false;
    // The extension (without its dot) a typed name without one receives,
    // before the dialog asks whether to replace a file of that name.
    QString defaultSuffix;
    // Receives the filter the user left chosen (counted from 1) when the
    // dialog is accepted, where given.
    int* chosenFilter = nullptr;
    // With a hook the dialog is the program's own (not the desktop's) and
    // tells the hook what happens in it (FileDialogHook.h).
    FileDialogHook* hook = nullptr;
    // The window the dialog is modal over; the active window when none.
    QWidget* owner = nullptr;
};

struct InputRequest {
    QString prompt;
    QString title;
    QString defaultText;
};

// Every modal interaction of the program goes through this one service: the
// program shows real Qt dialogs, tests install a scripted service.
// The printer has a service of its own (PrinterService.h).
class DialogService {
public:
    virtual ~DialogService() = default;
    virtual int Message(const MessageRequest& request) = 0;
    // The chosen path, or nothing when the user cancelled.
    virtual std::optional<QString> File(const FileRequest& request) = 0;
    virtual std::optional<QString> Input(const InputRequest& request) = 0;
};

DialogService& Dialogs();
// Installs a service (not owned); nullptr restores the Qt dialogs.
void SetDialogService(DialogService* service);

QString ProgramTitle();

// A message box; an empty title gives the program's title.
int MsgBox(const QString& text, int style = vbOKOnly, const QString& title = QString());

// "desc|pattern|desc|pattern" to Qt's "desc (pattern);;desc (pattern)".
QString ToQtFilter(const QString& filter);

}  // namespace platform
