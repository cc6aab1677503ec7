#pragma once
#include "platform/forms/Controls.h"

#include <QLineEdit>

// The two boxes the print dialog and the print preview's panel ask with,
// white whatever colour their panel takes.
namespace output {

// The print quality: the list "Low", "Medium", "High", a quality typed by
// hand taken as it is; "Medium" at first.
platform::VbComboBox* MakeQualityBox(QWidget* parent);
// The number of copies; "1" at first.
QLineEdit* MakeCopiesBox(QWidget* parent);

}  // namespace output
