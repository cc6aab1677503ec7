#pragma once
#include "platform/forms/Form.h"
#include "platform/widgets/ImageControl.h"

namespace shell {

// A splash window with the product picture, centred on the screen; the
// program does not show it.
class frmSplash : public platform::Form {
    Q_OBJECT
public:
    frmSplash();
    bool IsMdiChild() const override { return false; }
    void Form_Load() override;
    void ApplyThemeSplash();

    platform::ImageControl* Picture1 = nullptr;  // the splash picture
};

}  // namespace shell
