/*
 * Turns mouse drags and wheel turns into new scroll bar values, which the engine's SetValue checks
 * and applies to the view.
 */
#include "picturecontrol/Panning.h"

#include <algorithm>

namespace lumivex {

bool StartsPanDrag(bool panActive, int button, const ViewEngine& engine) {
    return panActive && button == 1 && (engine.hbar.visible || engine.vbar.visible);
}

void PanStep(ViewEngine& engine, int lastX, int lastY, int x, int y) {
    const auto step = [&](ViewEngine::Direction direction, int last, int now) {
        const ScrollBar& bar = engine.Bar(direction);
        if (!bar.visible || now == last) return;
        engine.SetValue(direction, bar.value + (last - now));
    };
    step(ViewEngine::Direction::Horizontal, lastX, x);
    step(ViewEngine::Direction::Vertical, lastY, y);
}

void WheelStep(ViewEngine& engine, int right, int down) {
    const auto step = [&](ViewEngine::Direction direction, int pixels) {
        const ScrollBar& bar = engine.Bar(direction);
        if (!bar.visible || pixels == 0) return;
        const int low = std::min(bar.min, bar.max), high = std::max(bar.min, bar.max);
        // SetValue refuses a value out of range, so clamping lets a last partial step reach the
        // end: at -95 with a maximum of -100, 20 pixels give -115, taken as -100. The bounds are
        // sorted first because the maximum may lie below the minimum.
        engine.SetValue(direction, std::clamp(bar.value - pixels, low, high));
    };
    step(ViewEngine::Direction::Horizontal, right);
    step(ViewEngine::Direction::Vertical, down);
}

}  // namespace lumivex
