#pragma once
#include "platform/forms/Form.h"
#include "shell/SettingsStore.h"

namespace shell {

// The hidden window that holds the settings store for the whole run; it is
// loaded by its first use and never shown.
class frmSettings : public platform::Form {
    Q_OBJECT
public:
    frmSettings();
    bool IsMdiChild() const override { return false; }
    bool ShowsWhenLoaded() const override { return false; }

    SettingsStore store;
};

}  // namespace shell
