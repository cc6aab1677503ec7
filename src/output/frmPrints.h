#pragma once
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

#include <QLabel>
#include <QLineEdit>

namespace platform {
class PictureButton;
}

namespace output {

// The small print dialog of File > Print: a print quality and a number of
// copies, and the canvas's page straight to the default printer. It
// switches no menu and hides no window; a failed print leaves it open with
// what the user chose.
class frmPrints : public platform::Form {
    Q_OBJECT
public:
    frmPrints();
    void Form_Load() override;

    void cmdOkPrint_Click();
    void cmdCanPrint_Click();

    void ApplyThemePrints();
    void LoadSkinPrints();

    platform::VbComboBox* cmbQuality = nullptr;  // "Low", "Medium", "High", or a typed text
    QLineEdit* txtCopies = nullptr;
    QLabel* Label1 = nullptr;  // "Paper Quality:"
    QLabel* Label4 = nullptr;  // "No of Copies:"
    platform::PictureButton* cmdOkPrint = nullptr;
    platform::PictureButton* cmdCanPrint = nullptr;
};

}  // namespace output
