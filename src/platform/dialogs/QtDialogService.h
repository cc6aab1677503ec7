#pragma once
#include "platform/dialogs/DialogService.h"

class QMessageBox;

namespace platform {

// A message box at least as wide as its title needs beside the window
// frame's buttons, so a window manager shows the whole title ("Canvas Size
// Error", not "Ca...ror") however short the message is.
void WidenForTitle(QMessageBox& box);

// The real dialogs, shown over the active window.
class QtDialogService : public DialogService {
public:
    int Message(const MessageRequest& request) override;
    std::optional<QString> File(const FileRequest& request) override;
    std::optional<QString> Input(const InputRequest& request) override;
};

}  // namespace platform
