/*
 * Computes the preview's zoom steps and picture size, giving an empty optional where no change is
 * possible.
 */
#include "output/PreviewRules.h"

namespace output::preview {

namespace {
constexpr int kWidthAllowance = 300;
constexpr int kHeightAllowance = 2000;

std::optional<int> lessOrNothing(int length, int allowance) {
    // A length equal to the allowance still counts: width 300 gives 0, while 299 gives nothing.
    if (length - allowance < 0) return std::nullopt;
    return length - allowance;
}
}  // namespace

std::optional<double> ZoomedIn(double zoom) {
    if (zoom >= kMostZoom) return std::nullopt;
    return zoom + kZoomStep;
}

std::optional<double> ZoomedOut(double zoom) {
    if (zoom <= kLeastZoom) return std::nullopt;
    return zoom - kZoomStep;
}

ControlSize PrintPicSize(int windowWidth, int windowHeight) {
    return {lessOrNothing(windowWidth, kWidthAllowance), lessOrNothing(windowHeight, kHeightAllowance)};
}

}  // namespace output::preview
