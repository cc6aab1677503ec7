#include "picturecontrol/ViewEngine.h"

#include <algorithm>
#include <cmath>

namespace lumivex {

std::optional<std::int16_t> Nearest16(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    const double nearest = std::nearbyint(value);  // the default rounding: halves to even
    if (nearest < -32768.0 || nearest > 32767.0) return std::nullopt;
    return static_cast<std::int16_t>(nearest);
}

int Nearest(double value) { return static_cast<int>(std::nearbyint(value)); }

void ViewEngine::SetViewportSize(double width, double height) {
    width_ = width;
    height_ = height;
}

void ViewEngine::ViewportResized() {
    LayOutBars();
    PlaceCorner();
    UpdateScrollBars();
}

void ViewEngine::UpdateScrollBars() {
    updateDirection(Direction::Horizontal);
    updateDirection(Direction::Vertical);
    corner.visible = hbar.visible && vbar.visible;
    PlaceCorner();
    LayOutBars();
    // The corner box follows the bars' new lengths at once; placed only
    // before the layout, it would stand where the bars ended before a bar
    // appeared or went, and the picture would show in the corner.
    PlaceCorner();
}

void ViewEngine::updateDirection(Direction direction) {
    const bool horizontal = direction == Direction::Horizontal;
    ScrollBar& bar = Bar(direction);
    const double outer = horizontal ? width_ : height_;
    const double size = horizontal ? view.width : view.height;
    double& edge = horizontal ? view.left : view.top;
    // The room is taken as a single-precision number, as the bar's own lengths are.
    const float room = static_cast<float>(outer - (horizontal ? metrics_.thumbX : metrics_.thumbY));
    if (room > size) {
        SetValue(direction, bar.min);
        bar.visible = false;
        edge = (outer - size) / 2;
        return;
    }
    bar.visible = true;
    bar.min = 0;
    // A view too large for a 16-bit range keeps the previous maximum.
    if (const auto maximum = Nearest16(-(size - room + 4))) setMaximum(direction, *maximum);
    if (const auto middle = Nearest16((bar.max - bar.min) / 2.0)) SetValue(direction, *middle);
}

void ViewEngine::setMaximum(Direction direction, int maximum) {
    ScrollBar& bar = Bar(direction);
    bar.max = maximum;
    if (!bar.Holds(bar.value)) {
        const int low = std::min(bar.min, bar.max), high = std::max(bar.min, bar.max);
        SetValue(direction, std::clamp(bar.value, low, high));
    }
}

bool ViewEngine::SetValue(Direction direction, int value) {
    ScrollBar& bar = Bar(direction);
    if (!bar.Holds(value)) return false;
    if (value == bar.value) return true;  // an unchanged value notifies nothing
    bar.value = value;
    (direction == Direction::Horizontal ? view.left : view.top) = value;
    return true;
}

void ViewEngine::LayOutBars() {
    // A length that would come out negative (a control smaller than its
    // bars) is not taken; the bar keeps its previous length.
    const auto setLength = [](double& length, double value) {
        if (value >= 0) length = value;
    };
    hbar.left = 0;
    hbar.top = height_ - hbar.height - metrics_.frameY;
    setLength(hbar.width, vbar.visible ? width_ - vbar.width - 2 * metrics_.borderX : width_ - metrics_.frameX);
    vbar.top = 0;
    vbar.left = width_ - vbar.width - metrics_.frameX;
    setLength(vbar.height, hbar.visible ? height_ - hbar.height - 2 * metrics_.borderY : height_ - metrics_.frameY);
}

void ViewEngine::PlaceCorner() {
    corner.left = hbar.width;
    corner.top = vbar.height;
    corner.width = vbar.width;
    corner.height = hbar.height;
}

void ViewEngine::ResetView(double naturalWidth, double naturalHeight) {
    view.visible = true;
    view.width = naturalWidth;
    view.height = naturalHeight;
    // Both centrings allow for a bar's thickness with the vertical thumb's height.
    view.left = view.width < width_ ? (width_ - view.width - metrics_.thumbY) / 2 : (width_ - view.width) / 2;
    view.top = view.height < height_ ? (height_ - view.height - metrics_.thumbY) / 2 : (height_ - view.height) / 2;
    UpdateScrollBars();
    UpdateScrollBars();
}

void ViewEngine::SizeView(double width, double height) {
    const auto acceptable = [](double length) { return std::isfinite(length) && length >= 0; };
    if (acceptable(width)) view.width = static_cast<float>(width);
    if (acceptable(height)) view.height = static_cast<float>(height);
    UpdateScrollBars();
}

}  // namespace lumivex
