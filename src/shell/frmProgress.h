#pragma once
#include "platform/forms/Form.h"

#include <QLabel>

namespace shell {

// The please-wait window: a small borderless child window with one label
// that its caller sets, unloaded by the caller when done.
class frmProgress : public platform::Form {
    Q_OBJECT
public:
    frmProgress();
    void Form_Load() override;
    void SetText(const QString& text);
    void ApplyThemeProgress();

private:
    void setFrameless();

public:

    QLabel* lblProg = nullptr;
};

}  // namespace shell
