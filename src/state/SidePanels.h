#pragma once
#include "platform/forms/Controls.h"
#include "state/WindowLook.h"

#include <QLineEdit>
#include <QString>

class QLabel;
namespace platform {
class ExplorerBar;
class ExplorerBarControl;
class PictureButton;
}  // namespace platform

// The panels the explorer bars host, as the designer and the canvas's option
// pane build them: dark panels in the bars' body colour with white
// captions, light entry fields, round picture buttons; every place and
// size in twips.
namespace state::look {

// A hidden panel in the side bar's body colour, until a bar hosts it.
QWidget* Panel(QWidget* window, int width, int height);
QLabel* CaptionLabel(QWidget* panel, const QString& text, int left, int top, int width,
                     Qt::Alignment align = Qt::AlignLeft);
platform::VbOptionButton* Option(QWidget* panel, const QString& caption, int left, int top);
platform::VbCheckBox* Check(QWidget* panel, const QString& caption, int left, int top, int width, int height = 315);
platform::VbComboBox* Combo(QWidget* panel, int left, int top, int width, bool editable);
QLineEdit* TextBox(QWidget* panel, int left, int top, int width, int height, const QFont& font = Verdana(8.25));
// A 495 x 495 picture button; its pictures come from the skin loader.
platform::PictureButton* Button(QWidget* panel, int left, int top, const QString& tip, int side = 495);
// An entry field's light face on the dark panel it inherits from; greyed
// while it is disabled.
void LightField(QWidget* field);

// Adds a bar in the theme's bar colours and flag, as every side bar of the
// program is built, and with a panel one item of `itemKey` hosting it.
// nullptr, adding nothing, when another bar has the key.
platform::ExplorerBar* AddThemedBar(platform::ExplorerBarControl& control, const QString& key, const QString& title,
                                    const QString& itemKey = QString(), QWidget* panel = nullptr);

}  // namespace state::look
