#pragma once
#include <QString>

class QWidget;

namespace testing_support {

// Saves a picture of the widget as <name>.png into the folder named by the
// environment variable ZV_SCREENSHOTS; does nothing when it is not set.
// Lets a developer look at what a window shows without a display.
void SaveScreenshot(QWidget& widget, const QString& name);

}  // namespace testing_support
