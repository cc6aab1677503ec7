#pragma once
#include <QString>
#include <array>
#include <optional>
#include <vector>

// The hover looks of the canvas's top bar, apart from its widgets. The
// pointer over a button brings up the button's hover picture and its tip;
// what puts the resting pictures back is where the pointer goes next: the
// button's own caption, the strip under the bar, the bar's background or a
// click on the background behind the buttons, each with its own reach.
namespace canvas {

// The seven buttons, in the bar's order.
enum class BarButton { New, Open, Save, Preview, Report, Clear, Close };
inline constexpr int kBarButtons = 7;

// What one pointer event asks of the bar's widgets.
struct HoverChange {
    enum class Tip { Unchanged, Show, Clear };

    // The button that now shows its hover picture; `keepResting`: its
    // resting picture is kept first, to be put back later.
    std::optional<BarButton> hover;
    bool keepResting = false;
    // The buttons that show their kept resting pictures again.
    std::vector<BarButton> restore;
    Tip tip = Tip::Unchanged;
    QString tipCode;  // the tip text's code, with Tip::Show
};

class TopBarHover {
public:
    // The pointer moves over a button.
    HoverChange PointerOnButton(BarButton button);
    // The pointer moves over a button's caption (the Report caption has no
    // pointer handling: nothing changes).
    HoverChange PointerOnCaption(BarButton button);
    // The pointer moves over the thin strip under the bar.
    HoverChange PointerOnDivider();
    // The pointer moves over the bar's own background.
    HoverChange PointerOnBar();
    // A click on the background behind the buttons.
    HoverChange ClickOnStrip();

    // A button of the bar shows its hover picture: until this is cleared no
    // other button brings its hover picture up (its tip still shows).
    bool barHover() const { return barHover_; }
    // The button shows its hover picture now.
    bool ShowsHover(BarButton button) const { return showsHover_[index(button)]; }

    // The tip text's code of a button ("02" for New).
    static QString TipCode(BarButton button);

private:
    static int index(BarButton button) { return static_cast<int>(button); }
    HoverChange restoring(std::vector<BarButton> buttons);

    bool barHover_ = false;
    std::array<bool, kBarButtons> showsHover_{};
};

}  // namespace canvas
