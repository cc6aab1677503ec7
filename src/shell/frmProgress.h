#pragma once
#include "platform/forms/Form.h"

#include <QLabel>
#include <QPushButton>

namespace shell {

// The please-wait window: a small borderless child window with one label
// that its caller sets, unloaded by the caller when done. While work that
// can be stopped runs (a query, a file read), it is taller and shows a
// Cancel button below the label.
class frmProgress : public platform::Form {
    Q_OBJECT
public:
    frmProgress();
    void Form_Load() override;
    void SetText(const QString& text);
    void ApplyThemeProgress();
    // The Cancel button shown (the window taller) or hidden.
    void ShowCancel(bool shown);
    void cmdCancel_Click();

private:
    void setFrameless();

public:

    QLabel* lblProg = nullptr;          // the text the caller gives ("Please Wait....")
    QPushButton* cmdCancel = nullptr;   // stops a long read (shown only while one runs)
};

}  // namespace shell
