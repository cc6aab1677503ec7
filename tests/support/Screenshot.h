#pragma once
#include <QImage>
#include <QString>

class QWidget;

namespace testing_support {

// Saves a picture of the widget as <name>.png into the folder named by the
// environment variable ZV_SCREENSHOTS; does nothing when it is not set.
// Lets a developer look at what a window shows without a display.
void SaveScreenshot(QWidget& widget, const QString& name);
// The same for a picture already taken (a grab of the screen, with the
// window manager's frames).
void SaveScreenshotImage(const QImage& picture, const QString& name);
// The widget's picture, saved as SaveScreenshot saves it; the test checks
// it with ExpectShowsAWindow whether or not it is saved.
QImage Screenshot(QWidget& widget, const QString& name);
// The picture is the widget's size and shows a window, not a blank or flat
// area: many colours, no one of them covering nearly all of it.
void ExpectShowsAWindow(const QImage& picture, const QWidget& widget);
// Copies a file the program wrote (a page to look at in a browser, say)
// into the same folder under `name`; nothing when it is not set.
void SaveScreenshotFile(const QString& path, const QString& name);

}  // namespace testing_support
