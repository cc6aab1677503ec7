#pragma once
#include "platform/dialogs/DialogService.h"

namespace platform {

// The real dialogs, shown over the active window.
class QtDialogService : public DialogService {
public:
    int Message(const MessageRequest& request) override;
    std::optional<QString> File(const FileRequest& request) override;
    std::optional<QString> Input(const InputRequest& request) override;
};

}  // namespace platform
