/*
 * Stores the colours and the flag in shared globals that are read at the time of use; nothing here
 * repaints, so a palette filled earlier keeps its old colours.
 */
#include "state/Theme.h"

namespace state {

// Ten parameters share one type, and their order differs from the globals' declarations, so a
// swapped pair compiles unnoticed.
void SetThemeColors(int32_t backColor, int32_t barColor1, int32_t barColor2, int32_t barColor3, int32_t barColor4,
                    bool barFlag, int32_t explorerBack1, int32_t explorerBack2, int32_t panelColor,
                    int32_t buttonColor, int32_t textColor) {
    gThemeBackColor = backColor;
    gExplorerBarColor1 = barColor1;
    gExplorerBarColor2 = barColor2;
    gExplorerBarColor3 = barColor3;
    gExplorerBarColor4 = barColor4;
    gExplorerBarFlag = barFlag;
    gExplorerBackColor1 = explorerBack1;
    gExplorerBackColor2 = explorerBack2;
    gThemePanelColor = panelColor;
    gThemeButtonColor = buttonColor;
    gThemeTextColor = textColor;
}

void SetStartThemeColors() {
    SetThemeColors(kThemeBack, kExplorerBar1, kExplorerBar2, kExplorerBar3, kExplorerBar4, true, kExplorerBack,
                   kExplorerBack, kThemePanel, kThemeButton, kThemeText);
}

}  // namespace state
