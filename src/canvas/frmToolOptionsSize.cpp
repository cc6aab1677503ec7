// The option pane's page size: the orientation and size lists, the typed
// size with OK, "Resize Manually", and the two routines that size the page
// picture and set the canvas's scroll ranges.
#include "canvas/CanvasGlobals.h"
#include "canvas/CanvasLayout.h"
#include "canvas/CanvasPage.h"
#include "canvas/PageSizeChoice.h"
#include "canvas/PageSizeUndoStep.h"
#include "canvas/frmToolOptions.h"
#include "platform/dialogs/DialogService.h"
#include "platform/geometry/Units.h"
#include "state/BoxNumbers.h"
#include "state/PageSetup.h"

#include <algorithm>

namespace canvas {

using platform::units::InchesToTwips;

bool frmToolOptions::SetFormSize(double height, double width, int) {
    CanvasPage& canvas = PageWindow();
    // A size that is no number at all is refused like one too large.
    const bool fits = PageFits(height, width);
    if (!fits) platform::MsgBox(QStringLiteral("Overflow"), platform::vbCritical, QStringLiteral("Canvas Size Error"));
    else canvas.SizePage(InchesToTwips(width), InchesToTwips(height));
    if (chkManual->Value() == 1) canvas.stickToCanvas();
    return fits;
}

void frmToolOptions::SetScrollMax1(double width, double height) {
    // A page under four inches would give a negative maximum: the bar then
    // has nothing to scroll.
    PageWindow().SetScrollMaxima(std::max(0, ScrollMaximumForInches(width)),
                                 std::max(0, ScrollMaximumForInches(height)));
}

PageSizeChoices frmToolOptions::SizeChoices() const {
    const state::PageSetup& page = state::Page().Setup();
    PageSizeChoices choices;
    choices.heightBox = txtHeight->text();
    choices.widthBox = txtWidth->text();
    choices.orientation = cmbOris->ListIndex();
    choices.sizeOption = cmbSetSize->ListIndex();
    choices.boxOrientation = boxOrientation_;
    choices.widthWhole = gCanvasWidthWhole;
    choices.heightWhole = gCanvasHeightWhole;
    choices.paperSizeCode = page.paperSizeCode;
    choices.paperOrientation = page.paperOrientation;
    return choices;
}

void frmToolOptions::RestoreSizeChoices(const PageSizeChoices& choices) {
    txtHeight->setText(choices.heightBox);
    txtWidth->setText(choices.widthBox);
    cmbOris->setCurrentIndex(choices.orientation);
    cmbSetSize->setCurrentIndex(choices.sizeOption);
    boxOrientation_ = choices.boxOrientation;
    gCanvasWidthWhole = choices.widthWhole;
    gCanvasHeightWhole = choices.heightWhole;
    state::Page().SetPaperSizeCode(choices.paperSizeCode);
    state::Page().SetPaperOrientation(choices.paperOrientation);
    if (chkManual->Value() == 1) PageWindow().stickToCanvas();
}

void frmToolOptions::cmbSetSize_Click() {
    const int orientation = cmbOris->ListIndex();
    if (orientation != kPortrait && orientation != kLandscape) return;
    const PageSizeUndoStep undoStep(PageWindow());
    state::Page().SetPaperOrientation(PaperOrientationCode(orientation));
    const int option = cmbSetSize->ListIndex();
    const std::optional<state::PageInches> preset = PresetInOrientation(option, orientation);
    if (!preset) {
        // Custom, or nothing chosen: the boxes keep what was typed.
        state::Page().SetPaperSizeCode(state::PaperSizeCode(state::kSizeCustom));
        return;
    }
    double height = preset->height, width = preset->width;
    txtHeight->setText(state::BoxText(height));
    txtWidth->setText(state::BoxText(width));
    gCanvasHeightWhole = RoundHalfEven(height);
    gCanvasWidthWhole = RoundHalfEven(width);
    SetFormSize(height, width);
    SetScrollMax1(width, height);
    state::Page().SetPaperSizeCode(state::PaperSizeCode(option));
}

void frmToolOptions::cmbOris_Click() {
    const int orientation = cmbOris->ListIndex();
    if (orientation != kPortrait && orientation != kLandscape) return;
    // The undo step's page is the page before the boxes turn.
    PageSizeUndoStep undoStep(PageWindow());
    // The page turns only when it lies the other way: a wide page stays wide
    // in landscape, and prints so.
    if (boxOrientation_ && *boxOrientation_ != orientation &&
        state::LiesAgainst(state::BoxNumber(txtHeight->text()), state::BoxNumber(txtWidth->text()), orientation)) {
        // Each box takes the other's number.
        const QString oldHeight = txtHeight->text();
        const QString oldWidth = txtWidth->text();
        const auto written = [](const QString& text) {
            const std::optional<double> number = state::BoxNumber(text);
            return number ? state::BoxText(*number) : text;
        };
        txtWidth->setText(written(oldHeight));
        txtHeight->setText(written(oldWidth));
    }
    boxOrientation_ = orientation;
    const std::optional<double> height = state::BoxNumber(txtHeight->text());
    const std::optional<double> width = state::BoxNumber(txtWidth->text());
    // The turned page also gives the preview its whole inches.
    if (height && width && SetFormSize(*height, *width)) {
        gCanvasHeightWhole = RoundHalfEven(*height);
        gCanvasWidthWhole = RoundHalfEven(*width);
    } else {
        undoStep.Refused();
    }
    if (height && width) SetScrollMax1(*width, *height);
    state::Page().SetPaperOrientation(PaperOrientationCode(orientation));
    if (chkManual->Value() == 1) PageWindow().stickToCanvas();
}

void frmToolOptions::cmdSizeOk_Click() {
    PageSizeUndoStep undoStep(PageWindow());
    const SizeBoxes boxes = ReadSizeBoxes(txtHeight->text(), txtWidth->text());
    if (!boxes.ok()) {
        undoStep.Refused();
        platform::MsgBox(boxes.message, platform::vbExclamation, boxes.title);
        return;
    }
    // The whole inches follow only a size the page took.
    if (SetFormSize(*boxes.height, *boxes.width)) {
        gCanvasWidthWhole = RoundHalfEven(*boxes.width);
        gCanvasHeightWhole = RoundHalfEven(*boxes.height);
    } else {
        undoStep.Refused();
    }
    if (chkManual->Value() == 1) PageWindow().stickToCanvas();
}

void frmToolOptions::chkManual_Click() {
    CanvasPage& canvas = PageWindow();
    if (chkManual->Value() == 1) canvas.stickToCanvas();
    else canvas.HidePageHandle();
}

}  // namespace canvas
