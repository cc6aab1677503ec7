/*
 * Turns a size option into page inches or the printer's paper code, and tells whether given sizes
 * disagree with an orientation.
 */
#include "state/PagePresets.h"

namespace state {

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

// The comparisons are strict, so 10 by 10 gives false either way. A4 from PresetPage, 11.69 high
// and 8.24 wide, gives true for landscape and false for portrait.
bool LiesAgainst(std::optional<double> height, std::optional<double> width, int orientation) {
    if (!height || !width) return false;
    if (orientation == kLandscape) return *height > *width;
    if (orientation == kPortrait) return *width > *height;
    return false;
}

}  // namespace state
