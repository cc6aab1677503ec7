// The designer's "Chart Size" panel: the chart's height and width in
// inches with OK and Cancel, and the "FreeHand" box that lets the mouse
// move and resize the chart on its page.
#include "graph/BoxNumbers.h"
#include "graph/PageSize.h"
#include "graph/frmGraph.h"
#include "platform/dialogs/DialogService.h"
#include "platform/geometry/Units.h"
#include "platform/widgets/PictureButton.h"
#include "state/Settings.h"
#include "state/StoreKeys.h"

#include <cmath>

namespace graph {

void frmGraph::connectChartSizeHandlers() {
    optFree->Click = [this] { optFree_Click(); };
    cmdSizeOk->Click = [this] { cmdSizeOk_Click(); };
    cmdSizeCancel->Click = [this] { cmdSizeCancel_Click(); };
    for (QLineEdit* box : {txtHeight, txtWidth})
        connect(box, &QLineEdit::returnPressed, this, [this] { cmdSizeOk_Click(); });
}

bool frmGraph::acceptChartSize(std::optional<double> width, std::optional<double> height) {
    const auto isNumber = [](std::optional<double> inches) { return inches && std::isfinite(*inches); };
    if (!isNumber(width) || !isNumber(height)) {
        platform::MsgBox(QStringLiteral("Invalid Character"), platform::vbExclamation, QStringLiteral("Value Error"));
        return false;
    }
    // Under one pixel the chart would vanish from its page (0.001, 0, less):
    // the size message, as for a chart too large.
    if (ChartInchesVisible(*width) && ChartInchesVisible(*height)) return true;
    platform::MsgBox(QStringLiteral("Overflow"), platform::vbCritical, QStringLiteral("Error"));
    return false;
}

void frmGraph::SetSize(double width, double height) {
    if (!acceptChartSize(width, height)) return;
    // The chart is whole pixels: the nearest number of them, so that a size
    // the boxes show with two decimals gives the same pixels again when the
    // project is reopened (cutting the fraction off lost a pixel each time).
    const auto twips = [](double inches) {
        return platform::units::PixelsToTwips(std::lround(platform::units::InchesToPixels(inches)));
    };
    MSChart1->Move(MSChart1->Left(), MSChart1->Top(), twips(width), twips(height));
    state::PurgeSetting(QString::fromLatin1(state::keys::PageWidth));
    state::PurgeSetting(QString::fromLatin1(state::keys::PageHeight));
}

void frmGraph::RestoreChartSize(double width, double height) {
    txtHeight->setText(BoxText(height));
    txtWidth->setText(BoxText(width));
    SetSize(width, height);
}

void frmGraph::cmdSizeOk_Click() {
    const std::optional<double> height = BoxNumber(txtHeight->text());
    const std::optional<double> width = BoxNumber(txtWidth->text());
    if (!acceptChartSize(width, height)) return;
    if (!ChartInchesFit(*height) || !ChartInchesFit(*width)) {
        platform::MsgBox(QStringLiteral("Overflow"), platform::vbCritical, QStringLiteral("Error"));
        return;
    }
    SetSize(*width, *height);
}

void frmGraph::cmdSizeCancel_Click() {
    txtHeight->setText(BoxText(initialChartHeight));
    txtWidth->setText(BoxText(initialChartWidth));
}

void frmGraph::showChartSize() {
    txtWidth->setText(BoxTextTwoDecimals(platform::units::TwipsToInches(MSChart1->Width())));
    txtHeight->setText(BoxTextTwoDecimals(platform::units::TwipsToInches(MSChart1->Height())));
}

void frmGraph::optFree_Click() {
    switch (optFree->Value()) {
    case 1:
        freeMoveMode = true;
        stickThem();
        break;
    case 0:
        freeMoveMode = false;
        for (QWidget* handle : {upperLeft, upperRight, lowerLeft, lowerRight}) handle->hide();
        break;
    default:
        break;
    }
}

}  // namespace graph
