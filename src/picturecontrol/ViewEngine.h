#pragma once
#include <cstdint>
#include <optional>

namespace lumivex {

// The system measurements the viewport layout allows for, in pixels.
struct ViewMetrics {
    double thumbX = 17;   // allowance for the vertical bar in the horizontal fit test
    double thumbY = 17;   // allowance for the horizontal bar in the vertical test and in centring
    double frameX = 3;    // dialog frame width
    double frameY = 3;    // dialog frame height
    double borderX = 1;   // window border width
    double borderY = 1;   // window border height
};

// A box inside the viewport (the view, the corner box), in pixels.
struct Box {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    bool visible = false;
};

// A scroll bar: its place, and a minimum, maximum and value that are 16-bit
// integers. The bars of the view run from 0 down to a negative maximum.
struct ScrollBar : Box {
    int min = 0;
    int max = 0;
    int value = 0;
    // Whether v lies between the minimum and the maximum (either way round).
    bool Holds(int v) const { return v >= (min < max ? min : max) && v <= (min < max ? max : min); }
};

// The nearest 16-bit integer (halves to the even neighbour); nothing
// outside -32768 to 32767.
std::optional<std::int16_t> Nearest16(double value);
// The nearest whole pixel (halves to the even neighbour) of a length or position.
int Nearest(double value);

// Keeps the shown picture (the view) inside the viewport: decides for each
// direction whether a scroll bar is needed, ranges the bars, centres the
// view and lays the bars and the corner box out. Plain arithmetic over the
// boxes; the control copies them to its widgets. A bar's value is the
// view's scroll offset: a change of the horizontal value sets the view's
// left edge to it, of the vertical value its top edge.
class ViewEngine {
public:
    enum class Direction { Horizontal, Vertical };

    explicit ViewEngine(const ViewMetrics& metrics = {}) : metrics_(metrics) {}

    void SetMetrics(const ViewMetrics& metrics) { metrics_ = metrics; }

    // The viewport's outer size, which is the control's size.
    void SetViewportSize(double width, double height);

    Box view;             // the shown picture
    ScrollBar hbar;       // its width and height: the bar's length and thickness
    ScrollBar vbar;
    Box corner;           // the box between the two bars

    // The viewport changed size: bar layout, corner box, bars.
    void ViewportResized();
    // Shows or hides and ranges both bars, centres the view, places the
    // corner box and lays the bars out. Every call puts the view back in the
    // middle of each scrolling direction.
    void UpdateScrollBars();
    // The bars along the viewport's bottom and right edges.
    void LayOutBars();
    // The corner box between the bars, with the bars' current sizes.
    void PlaceCorner();
    // A view just shown at its natural size: centred, then two passes of
    // UpdateScrollBars.
    void ResetView(double naturalWidth, double naturalHeight);
    // A new view size (a zoom); a negative or non-finite length is refused
    // and that length stays. Then UpdateScrollBars.
    void SizeView(double width, double height);

    // Sets a bar's value as a user or the control does; false (nothing
    // changes) outside the bar's range. A changed value moves the view.
    bool SetValue(Direction direction, int value);

    ScrollBar& Bar(Direction direction) { return direction == Direction::Horizontal ? hbar : vbar; }
    const ScrollBar& Bar(Direction direction) const { return direction == Direction::Horizontal ? hbar : vbar; }

private:
    void updateDirection(Direction direction);
    // A new maximum; the value is brought into the new range (moving the view).
    void setMaximum(Direction direction, int maximum);

    ViewMetrics metrics_;
    double width_ = 0;
    double height_ = 0;
};

}  // namespace lumivex
