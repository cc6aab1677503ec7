#pragma once
#include "platform/forms/Form.h"
#include "platform/widgets/ImageControl.h"

namespace shell {

// A splash window with the product picture; the program does not show it.
class frmSplash : public platform::Form {
    Q_OBJECT
public:
    frmSplash();
    bool IsMdiChild() const override { return false; }
    void Form_Load() override;

    platform::ImageControl* Picture1 = nullptr;
};

}  // namespace shell
