#include "picturecontrol/Panning.h"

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

}  // namespace lumivex
