#pragma once
#include "platform/forms/Form.h"

#include <QString>
#include <cstdint>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace canvas {

// The small prompt for an angle in whole degrees: Rotate turns the floating
// selection of the canvas by it (frmCanvas::rtDeg), Cancel closes it.
class frmDeg : public platform::Form {
    Q_OBJECT
public:
    frmDeg();

    QLabel* Label1 = nullptr;
    QLineEdit* txtDeg = nullptr;
    QPushButton* cmdRotate = nullptr;
    QPushButton* cmdCancel = nullptr;

    // A text that is not a whole number of the 16-bit range turns nothing
    // and leaves the prompt open with the text selected.
    void cmdRotate_Click();
    void cmdCancel_Click();
};

// The angle a text gives, or nothing when it is not a whole number from
// -32768 to 32767 (blanks around it allowed).
std::optional<int16_t> ParseDegrees(const QString& text);

}  // namespace canvas
