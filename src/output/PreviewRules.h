#pragma once
#include <optional>

// The print preview's arithmetic, apart from its window: the zoom buttons'
// steps and the picture control's size in the window.
namespace output::preview {

inline constexpr double kStartZoom = 60;
inline constexpr double kZoomStep = 10;
inline constexpr double kLeastZoom = 10;
inline constexpr double kMostZoom = 1000;

// The zoom Zoom In goes to from `zoom`; nothing at the largest zoom or above.
std::optional<double> ZoomedIn(double zoom);
// The zoom Zoom Out goes to from `zoom`; nothing at the smallest zoom or below.
std::optional<double> ZoomedOut(double zoom);

// The picture control's size in a window of the given size (all twips):
// 300 narrower and 2000 shorter than the window. A length the window is too
// small for is nothing, and the control keeps the length it has.
struct ControlSize {
    std::optional<int> width;
    std::optional<int> height;
};
ControlSize PrintPicSize(int windowWidth, int windowHeight);

}  // namespace output::preview
