// The page the chart goes on (orientation and size lists, a typed size) and the
// designer's writers of its state into the settings store at OK.
#include "graph/BoxNumbers.h"
#include "graph/GraphGlobals.h"
#include "graph/PageSize.h"
#include "graph/frmGraph.h"
#include "platform/dialogs/DialogService.h"
#include "platform/widgets/PictureButton.h"
#include "state/Globals.h"
#include "state/PageSetup.h"
#include "state/Settings.h"
#include "state/StoreKeys.h"

#include <cmath>
#include <utility>

namespace graph {

namespace {

constexpr int kEnterKey = 13;

void replace(const char* key, const QString& value) { state::ReplaceSetting(QString::fromLatin1(key), value); }

// A ticked or unticked box writes its key as `on` or `off`; a greyed box
// (neither) writes nothing.
void replaceTick(const char* key, const platform::VbCheckBox* box, const QString& on, const QString& off) {
    if (box->Value() == 1) replace(key, on);
    else if (box->Value() == 0) replace(key, off);
}

void replaceGrid(const char* key, const platform::VbCheckBox* box) {
    replaceTick(key, box, QStringLiteral("1"), QStringLiteral("0"));
}

// A box's text as the decimal text of its number; text that is no number stays.
QString normalised(const QString& text) {
    const std::optional<double> number = BoxNumber(text);
    return number ? BoxText(*number) : text;
}

}  // namespace

void frmGraph::sizePage(double height, double width, int orientation) {
    if (orientation == kLandscape) SetCanvasPageSize(*page, width, height, kLandscape);
    else SetCanvasPageSize(*page, height, width, kPortrait);
}

void frmGraph::cmbOri_Click() {
    const int orientation = cmbOri->ListIndex();
    if (orientation != kPortrait && orientation != kLandscape) return;
    // The page turns only when it lies the other way: a wide page stays wide
    // in landscape, and prints so.
    if (boxOrientation_ && *boxOrientation_ != orientation &&
        LiesAgainst(BoxNumber(txtCHeight->text()), BoxNumber(txtCWidth->text()), orientation)) {
        const QString oldHeight = txtCHeight->text();
        txtCHeight->setText(normalised(txtCWidth->text()));
        txtCWidth->setText(normalised(oldHeight));
    }
    boxOrientation_ = orientation;
    // Boxes that hold no number leave the page as it is.
    const std::optional<double> height = BoxNumber(txtCHeight->text());
    const std::optional<double> width = BoxNumber(txtCWidth->text());
    if (height && width) {
        sizePage(*height, *width, orientation);
        SetScrollMax(*height, *width);
        BuildRulers();
    }
    state::Page().SetPaperOrientation(orientation == kPortrait ? QStringLiteral("1") : QStringLiteral("2"));
    state::Page().SetOrientation(orientation);
}

void frmGraph::cmbSizeOpts_Click() {
    const int orientation = cmbOri->ListIndex();
    const int option = cmbSizeOpts->ListIndex();
    const std::optional<PageInches> preset = PresetPage(option);
    if ((orientation != kPortrait && orientation != kLandscape) || !preset) return;
    double height = preset->height, width = preset->width;
    if (orientation == kLandscape) std::swap(height, width);
    sizePage(height, width, orientation);
    // The boxes hold the paper's own size: OK hands them to the canvas, so
    // whole inches here would make every named paper a different page.
    SetCanvasSizeBoxes(height, width);
    state::Page().SetSizeOption(option);
    SetScrollMax(height, width);
}

void frmGraph::RestorePageSize(double height, double width, int orientation, int sizeOption) {
    SetCanvasPageSize(*page, height, width, orientation);
    // OK hands the page boxes to the canvas, and the orientation list sizes
    // the page from them: they take the stored page, as the list shows it
    // now (its handler exchanges them when the orientation changes).
    const bool turning = cmbOri->ListIndex() != orientation;
    txtCHeight->setText(BoxText(turning ? width : height));
    txtCWidth->setText(BoxText(turning ? height : width));
    cmbSizeOpts->SetListIndex(sizeOption);
    cmbOri->SetListIndex(orientation);
}

void frmGraph::connectCanvasSizeHandlers() {
    cmdSetSize->Click = [this] { cmdSetSize_Click(); };
    connect(txtCHeight, &QLineEdit::returnPressed, this, [this] { txtCHeight_KeyPress(kEnterKey); });
    connect(txtCWidth, &QLineEdit::returnPressed, this, [this] { txtCWidth_KeyPress(kEnterKey); });
}

void frmGraph::cmdSetSize_Click() {
    const auto refuse = [](QLineEdit* box, const QString& text, int icon, const QString& title, bool selectAll) {
        platform::MsgBox(text, icon, title);
        if (selectAll) box->selectAll();
        box->setFocus();
    };
    // Whichever box held it, the width box takes the focus after a text
    // that is no number.
    const auto invalid = [&] {
        refuse(txtCWidth, QStringLiteral("Invalid Character"), platform::vbExclamation, QStringLiteral("Value Error"),
               false);
    };
    // The limits hold for the whole inches of the boxes: 26.5 passes as 26.
    const auto wholeInches = [](double inches) { return std::isfinite(inches) ? std::nearbyint(inches) : inches; };

    // The box's number when it passes its checks; a check that fails has
    // told the user.
    const auto checked = [&](QLineEdit* box, const QString& missing, double limit) -> std::optional<double> {
        if (box->text().trimmed().isEmpty()) {
            refuse(box, missing, platform::vbInformation, QStringLiteral("Value Input Error"), false);
            return std::nullopt;
        }
        const std::optional<double> inches = BoxNumber(box->text());
        if (!inches || std::isnan(*inches)) {
            invalid();
            return std::nullopt;
        }
        if (wholeInches(*inches) >= limit) {
            refuse(box, QStringLiteral("Maximum Size Limit Exceeds"), platform::vbCritical,
                   QStringLiteral("Maximum Size Error"), true);
            return std::nullopt;
        }
        return inches;
    };

    const std::optional<double> height = checked(txtCHeight, QStringLiteral("Please Input Height"), kPageHeightLimit);
    if (!height) return;
    const std::optional<double> width = checked(txtCWidth, QStringLiteral("Please Input Width"), kPageWidthLimit);
    if (!width) return;
    // A page of no size is no page.
    if (*height <= 0 || *width <= 0) {
        invalid();
        return;
    }

    sizePage(*height, *width, cmbOri->ListIndex());
    SetScrollMax(*height, *width);
    state::Page().SetSizeOption(kSizeCustom);
    BuildRulers();
    cmbSizeOpts->SetListIndex(kSizeCustom);
}

void frmGraph::txtCHeight_KeyPress(int keyAscii) {
    if (keyAscii == kEnterKey) cmdSetSize_Click();
}

void frmGraph::txtCWidth_KeyPress(int keyAscii) {
    if (keyAscii != kEnterKey) return;
    txtCHeight->setFocus();
    cmdSetSize_Click();
}

void frmGraph::Store() {
    replace(state::keys::Legend, state::keys::Bool(optLegendOn->Value()));
    const std::optional<double> width = BoxNumber(txtWidth->text());
    const std::optional<double> height = BoxNumber(txtHeight->text());
    // A size that is no number goes no further: no key without its value.
    if (!width || !height) return;
    SetSize(*width, *height);
    replace(state::keys::PageWidth, txtWidth->text());
    replace(state::keys::PageHeight, txtHeight->text());
    replaceGrid(state::keys::XGrid, chkXgrid);
    replaceGrid(state::keys::Y2Grid, chkY2grid);
    replaceTick(state::keys::Y2Axis, chkYaxis, state::keys::Bool(true), state::keys::Bool(false));
    replaceGrid(state::keys::YGrid, chkYgrid);
    replaceGrid(state::keys::ZGrid, chkZGrid);
}

void frmGraph::StoreCanvasSettings() {
    const std::optional<double> height = BoxNumber(txtCHeight->text());
    const std::optional<double> width = BoxNumber(txtCWidth->text());
    if (!height || !width) return;
    replace(state::keys::CanvasHeight, BoxText(*height));
    replace(state::keys::CanvasWidth, BoxText(*width));
    replace(state::keys::CanvasOri, QString::number(cmbOri->ListIndex()));
    replace(state::keys::SizeOpt, QString::number(state::Page().Setup().sizeOption));
}

void frmGraph::SetPaperSize(int sizeOption) {
    const QString code = PaperSizeCode(sizeOption);
    if (!code.isEmpty()) state::Page().SetPaperSizeCode(code);
}

}  // namespace graph
