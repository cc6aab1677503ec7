/*
 * Turns what the size lists and boxes hold into numbers, or into a refusal the caller can show.
 * The functions keep no state and touch no control, so they can be called in any order.
 * ReadSizeBoxes compares nothing with the page limits; that is the work of PageFits.
 */
#include "canvas/PageSizeChoice.h"

#include "platform/geometry/Units.h"
#include "state/BoxNumbers.h"
#include "state/PagePresets.h"

#include <utility>

namespace canvas {

bool PageFits(double heightInches, double widthInches) {
    const auto holdsAPixel = [](double inches) { return platform::units::InchesToPixels(inches) >= 1; };
    // The limits are tested first: a NaN fails them, so it never reaches the conversion to pixels.
    return heightInches < state::kPageHeightLimit && widthInches < state::kPageWidthLimit &&
           holdsAPixel(heightInches) && holdsAPixel(widthInches);
}

std::optional<state::PageInches> PresetInOrientation(int sizeOption, int orientation) {
    if (orientation != kPortrait && orientation != kLandscape) return std::nullopt;
    std::optional<state::PageInches> page = state::PresetPage(sizeOption);
    // Swaps only the local copy, so the preset itself is not turned.
    if (page && orientation == kLandscape) std::swap(page->height, page->width);
    return page;
}

QString PaperOrientationCode(int orientation) {
    // Any value but landscape, -1 for no entry included, gives the portrait code.
    return orientation == kLandscape ? QStringLiteral("2") : QStringLiteral("1");
}

SizeBoxes ReadSizeBoxes(const QString& heightText, const QString& widthText) {
    SizeBoxes boxes;
    if (heightText.trimmed().isEmpty()) {
        boxes.message = QStringLiteral("Please Input Height");
        boxes.title = QStringLiteral("Value Input Error");
        return boxes;
    }
    if (widthText.trimmed().isEmpty()) {
        boxes.message = QStringLiteral("Please Input Width");
        boxes.title = QStringLiteral("Value Input Error");
        return boxes;
    }
    const std::optional<double> height = state::BoxNumber(heightText);
    const std::optional<double> width = state::BoxNumber(widthText);
    // Returning here leaves both numbers unset, even if one box was good, so ok() stays false.
    if (!height || !width) {
        boxes.message = QStringLiteral("Invalid Character");
        boxes.title = QStringLiteral("Value Error");
        return boxes;
    }
    boxes.height = height;
    boxes.width = width;
    return boxes;
}

std::optional<int16_t> EraserPixels(int box) {
    static constexpr int16_t kPixels[] = {4, 6, 12, 24, 32};
    if (box < 1 || box > 5) return std::nullopt;
    // Box 1 is entry 0, so box 3 gives kPixels[2], 12 pixels.
    return kPixels[box - 1];
}

}  // namespace canvas
