#pragma once
#include <cstdint>

// The program's one colour theme: dark grey windows, darker panels, white
// text. Set at start-up; every step window applies them when it loads.
namespace state {

inline int32_t gThemeBackColor = 0;
inline int32_t gThemePanelColor = 0;
inline int32_t gThemeButtonColor = 0;
inline int32_t gThemeTextColor = 0;
inline int32_t gExplorerBackColor1 = 0;
inline int32_t gExplorerBackColor2 = 0;
inline int32_t gExplorerBarColor1 = 0;
inline int32_t gExplorerBarColor2 = 0;
inline int32_t gExplorerBarColor3 = 0;
inline int32_t gExplorerBarColor4 = 0;
inline bool gExplorerBarFlag = false;

// The start values.
inline constexpr int32_t kThemeBack = 0x3F3F3F;
inline constexpr int32_t kThemePanel = 0x333333;
inline constexpr int32_t kThemeButton = 0xFFFFFF;
inline constexpr int32_t kThemeText = 0xFFFFFF;
inline constexpr int32_t kExplorerBack = 0x333333;
inline constexpr int32_t kExplorerBar1 = 0xEFEEEE;
inline constexpr int32_t kExplorerBar2 = 0x333333;
inline constexpr int32_t kExplorerBar3 = 0x333333;
inline constexpr int32_t kExplorerBar4 = 0x000000;

void SetThemeColors(int32_t backColor, int32_t barColor1, int32_t barColor2, int32_t barColor3, int32_t barColor4,
                    bool barFlag, int32_t explorerBack1, int32_t explorerBack2, int32_t panelColor,
                    int32_t buttonColor, int32_t textColor);
// SetThemeColors with the start values, as the main window and the start
// screen call it.
void SetStartThemeColors();

}  // namespace state
