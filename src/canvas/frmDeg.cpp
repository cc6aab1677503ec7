/*
 * Asks for an angle and hands it to the canvas through ToolState().rotateDegrees, since rtDeg
 * takes no argument. Rotate parses the text, stores the angle, unloads the prompt and then calls
 * rtDeg if a page window is loaded. A refused text stops before any of that, and Cancel unloads
 * without storing.
 */
#include "canvas/frmDeg.h"

#include "canvas/CanvasGlobals.h"
#include "canvas/CanvasPage.h"
#include "platform/forms/FormRegistry.h"
#include "platform/picture/PictureBox.h"
#include "state/WindowLook.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <limits>

namespace canvas {

namespace look = state::look;

std::optional<int16_t> ParseDegrees(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // Read as an int first so the range is tested before narrowing: "40000" parses but is refused,
    // " 45 " gives 45, and "4.5" or an empty text already fails in toInt.
    if (!ok || value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max()) return {};
    return static_cast<int16_t>(value);
}

frmDeg::frmDeg() {
    setObjectName(QStringLiteral("frmDeg"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    Move(0, 0, 3165, 1320);

    Label1 = look::MakeLabel(QStringLiteral("Degree"), this, look::TextColor(), look::Verdana(8.25));
    look::Place(Label1, 360, 195, 630, 195);
    Label1->adjustSize();

    txtDeg = new QLineEdit(QStringLiteral("0"), this);
    look::Place(txtDeg, 1200, 120, 975, 375);

    cmdRotate = new QPushButton(QStringLiteral("Rotate"), this);
    look::Place(cmdRotate, 1080, 720, 855, 375);
    connect(cmdRotate, &QPushButton::clicked, this, &frmDeg::cmdRotate_Click);

    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    look::Place(cmdCancel, 2040, 720, 855, 375);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDeg::cmdCancel_Click);
}

void frmDeg::cmdRotate_Click() {
    const std::optional<int16_t> degrees = ParseDegrees(txtDeg->text());
    if (!degrees) {
        txtDeg->selectAll();
        txtDeg->setFocus();
        return;
    }
    // Must be stored before rtDeg reads it, and stays stored when no page window is loaded. After
    // the unload below, nothing uses this form's fields.
    ToolState().rotateDegrees = *degrees;
    platform::FormRegistry& forms = platform::FormRegistry::Instance();
    forms.Unload(this);
    // The rotation works on the floating selection of a loaded canvas only.
    if (!PageWindowLoaded()) return;
    CanvasPage& canvas = PageWindow();
    canvas.FloatingSelection().SetScaleMode(platform::vbPixels);
    canvas.rtDeg();
}

void frmDeg::cmdCancel_Click() { platform::FormRegistry::Instance().Unload(this); }

}  // namespace canvas
