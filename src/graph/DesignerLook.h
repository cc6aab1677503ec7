#pragma once
#include "platform/forms/Controls.h"

#include <QFont>
#include <QLineEdit>

class QLabel;
namespace platform {
class PictureButton;
}

// The designer's panels as they are built: dark panels in the side bar's
// colours with white captions, light entry fields, round picture buttons;
// every place and size in twips.
namespace graph::look {

// Verdana at the point size (the system's substitute where it is missing).
QFont Font(double points, bool bold = false);
// A hidden panel in the side bar's body colour, until a bar hosts it.
QWidget* Panel(QWidget* window, int width, int height);
QLabel* CaptionLabel(QWidget* panel, const QString& text, int left, int top, int width,
                Qt::Alignment align = Qt::AlignLeft);
platform::VbOptionButton* Option(QWidget* panel, const QString& caption, int left, int top);
platform::VbCheckBox* Check(QWidget* panel, const QString& caption, int left, int top, int width, int height = 315);
platform::VbComboBox* Combo(QWidget* panel, int left, int top, int width, bool editable);
QLineEdit* TextBox(QWidget* panel, int left, int top, int width, int height, const QFont& font = Font(8.25));
// A 495 x 495 picture button; its pictures come from the skin loader.
platform::PictureButton* Button(QWidget* panel, int left, int top, const QString& tip, int side = 495);

}  // namespace graph::look
