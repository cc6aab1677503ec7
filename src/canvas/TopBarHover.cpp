#include "canvas/TopBarHover.h"

namespace canvas {

namespace {

const std::vector<BarButton> kAllButtons{BarButton::New,    BarButton::Open,  BarButton::Save, BarButton::Preview,
                                         BarButton::Report, BarButton::Clear, BarButton::Close};
// The strip under the bar reaches the buttons whose captions sit over it.
const std::vector<BarButton> kDividerButtons{BarButton::New, BarButton::Open, BarButton::Save, BarButton::Preview,
                                             BarButton::Close};

}  // namespace

QString TopBarHover::TipCode(BarButton button) {
    static const std::array<const char*, kBarButtons> codes{"02", "03", "05", "04", "15", "07", "06"};
    return QString::fromLatin1(codes[index(button)]);
}

HoverChange TopBarHover::PointerOnButton(BarButton button) {
    HoverChange change;
    change.tip = HoverChange::Tip::Show;
    change.tipCode = TipCode(button);
    if (barHover_) return change;
    change.hover = button;
    // A button that still shows its hover picture (another button's caption
    // cleared the flag) keeps the resting picture it kept before: keeping
    // the hover picture instead would leave the button stuck in it.
    change.keepResting = !showsHover_[index(button)];
    showsHover_[index(button)] = true;
    barHover_ = true;
    return change;
}

HoverChange TopBarHover::PointerOnCaption(BarButton button) {
    if (button == BarButton::Report || !barHover_) return {};
    barHover_ = false;
    return restoring({button});
}

HoverChange TopBarHover::PointerOnDivider() {
    if (!barHover_) return {};
    barHover_ = false;
    HoverChange change = restoring(kDividerButtons);
    change.tip = HoverChange::Tip::Clear;
    return change;
}

HoverChange TopBarHover::PointerOnBar() {
    HoverChange change = restoring(kAllButtons);
    change.tip = HoverChange::Tip::Clear;
    return change;
}

HoverChange TopBarHover::ClickOnStrip() {
    if (!barHover_) return {};
    barHover_ = false;
    return restoring(kAllButtons);
}

HoverChange TopBarHover::restoring(std::vector<BarButton> buttons) {
    for (BarButton b : buttons) showsHover_[index(b)] = false;
    HoverChange change;
    change.restore = std::move(buttons);
    return change;
}

}  // namespace canvas
