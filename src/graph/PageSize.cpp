#include "graph/PageSize.h"

#include "platform/geometry/Units.h"
#include "platform/picture/ControlGeometry.h"
#include "state/Globals.h"

namespace graph {

void SetCanvasPageSize(QWidget& page, double height, double width, int orientation) {
    if (orientation != kPortrait && orientation != kLandscape) return;
    const bool turned = orientation == kLandscape;
    // The picture takes its size in single precision, as twips.
    const float pageHeight = static_cast<float>(platform::units::InchesToTwips(turned ? width : height));
    const float pageWidth = static_cast<float>(platform::units::InchesToTwips(turned ? height : width));
    platform::MoveControl(page, platform::ControlLeft(page), platform::ControlTop(page), pageWidth, pageHeight);
    state::gCanvasHeightInches = height;
    state::gCanvasWidthInches = width;
    state::gCanvasOrientation = static_cast<int16_t>(orientation);
}

std::optional<PageInches> PresetPage(int sizeOption) {
    switch (sizeOption) {
    case kSizeA4: return PageInches{11.69, 8.24};
    case kSizeA3: return PageInches{16.54, 11.69};
    case kSizeB4: return PageInches{13.94, 9.84};
    case kSizeB5: return PageInches{10.12, 7.17};
    default: return std::nullopt;
    }
}

QString PaperSizeCode(int sizeOption) {
    switch (sizeOption) {
    case kSizeA4: return QStringLiteral("9");
    case kSizeA3: return QStringLiteral("8");
    case kSizeB4: return QStringLiteral("12");
    case kSizeB5: return QStringLiteral("13");
    case kSizeCustom: return QStringLiteral("256");
    default: return QString();
    }
}

}  // namespace graph
