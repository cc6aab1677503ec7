#pragma once
#include "platform/forms/Form.h"

namespace shell {

// The start screen: a borderless top-level window where a project begins.
class frmOptionsNew : public platform::Form {
    Q_OBJECT
public:
    frmOptionsNew();
    bool IsMdiChild() const override { return false; }
    bool ShowsWhenLoaded() const override { return false; }
    void Form_Load() override;
};

}  // namespace shell
