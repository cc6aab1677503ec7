#pragma once
#include <QString>

class QWidget;

namespace testing_support {

// Saves a picture of the widget as <name>.png into the folder named by the
// environment variable ZV_SCREENSHOTS; does nothing when it is not set.
// Lets a developer look at what a window shows without a display.
void SaveScreenshot(QWidget& widget, const QString& name);
// Copies a file the program wrote (a page to look at in a browser, say)
// into the same folder under `name`; nothing when it is not set.
void SaveScreenshotFile(const QString& path, const QString& name);

}  // namespace testing_support
