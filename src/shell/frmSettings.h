#pragma once
#include "platform/forms/Form.h"
#include "state/SettingsStore.h"

namespace shell {

// The hidden settings window: never shown, it holds the program's settings
// store (state::Store()) for the code that reaches the store through it.
class frmSettings : public platform::Form {
    Q_OBJECT
public:
    frmSettings();
    bool IsMdiChild() const override { return false; }
    bool ShowsWhenLoaded() const override { return false; }

    state::SettingsStore& store;
};

}  // namespace shell
