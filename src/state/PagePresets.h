#pragma once
#include <QString>
#include <optional>

// The page sizes both the designer and the canvas's option pane offer, in
// their lists' order: A4, A3, B4, B5 and a custom size.
namespace state {

enum PageSizeOption : int { kSizeA4 = 0, kSizeA3 = 1, kSizeB4 = 2, kSizeB5 = 3, kSizeCustom = 4 };

// The orientations, in the orientation lists' order.
enum PageOrientation : int { kPortrait = 0, kLandscape = 1 };

// The largest page the canvas takes, in inches as it lies: under 27 high
// and under 23 wide.
inline constexpr double kPageHeightLimit = 27;
inline constexpr double kPageWidthLimit = 23;

// A preset page in portrait (the height is the long side), inches.
struct PageInches {
    double height;
    double width;
};
// A4, A3, B4 and B5; nothing for Custom or any other option.
std::optional<PageInches> PresetPage(int sizeOption);

// The printer's paper code of a size option ("9" A4, "8" A3, "12" B4,
// "13" B5, "256" custom); empty for any other option.
QString PaperSizeCode(int sizeOption);

// Whether a page of this height and width lies the other way from the
// orientation chosen (higher than wide for landscape, wider than high for
// portrait), so that its sizes change places: a page that lies as chosen,
// a square one or sizes that are no numbers stay as they are.
bool LiesAgainst(std::optional<double> height, std::optional<double> width, int orientation);

}  // namespace state
