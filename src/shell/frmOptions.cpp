/*
 * Builds the older start screen and fills it on load. The constructor fixes the window's size and
 * the explorer bar's place; Form_Load then switches the menus, applies the theme, adds the two
 * bars, loads the skins and resets the shared state. The theme must come before the skins, because
 * both color the form and the later one wins.
 */
#include "shell/frmOptions.h"

#include "platform/drawing/Colors.h"
#include "platform/geometry/Units.h"
#include "shell/MenuSwitching.h"
#include "shell/WindowRoutines.h"
#include "state/Globals.h"
#include "state/MenuLists.h"
#include "state/ProgramTexts.h"
#include "state/Settings.h"
#include "state/Theme.h"

namespace shell {

using platform::units::TwipsToPixels;

frmOptions::frmOptions() {
    setObjectName(QStringLiteral("frmOptions"));
    SetWidth(9285);
    SetHeight(6585);
    // In twips the bar ends at 5580 + 3645 = 9225 of the 9285 width, and at 45 + 6500 = 6545 of
    // the 6585 height.
    vbeExist->setGeometry(TwipsToPixels(5580), TwipsToPixels(45), TwipsToPixels(3645), TwipsToPixels(6500));
}

void frmOptions::Form_Load() {
    ApplyMenuList(state::menulists::OlderStartLoad);
    ApplyThemeOptions();
    AddItem();
    LoadSkinOptions();
    ResetSharedState();
    state::Store();
    UnInitialize();
}

void frmOptions::AddItem() {
    BuildRecentBar();
    platform::ExplorerBar* others = vbeExist->Bars().Add(QStringLiteral("Others"), QStringLiteral("Others"));
    // With no bar returned the links are skipped, while the recent bar built above stays.
    if (!others) return;
    others->SetHeaderFilled(true);
    others->SetColors(state::gExplorerBarColor1, state::gExplorerBarColor2, state::gExplorerBarColor3, state::gExplorerBarColor4);
    others->SetPicture(picLogo->Picture());
    others->Items().Add(QStringLiteral("L-0002"), QStringLiteral("User Manual"));
    others->Items().Add(QStringLiteral("L-0003"), QString::fromLatin1(state::kProductPageAddress));
    others->Items().Add(QStringLiteral("L-0004"), QStringLiteral("Online Tutorial"));
}

void frmOptions::ApplyThemeOptions() {
    platform::SetBackColor(this, state::gThemeBackColor);
    platform::SetBackColor(frmOpt, state::gThemeBackColor);
    for (QWidget* w : {picDB, picExtra, picManual, picOra, picSql}) platform::SetBackColor(w, state::gThemePanelColor);
    for (QWidget* w : std::initializer_list<QWidget*>{ora.optOraLocal, ora.optOraRemote, sql.optSqlLocal, sql.optSqlRemote})
        platform::SetBackColor(w, state::gThemePanelColor);
    vbeExist->SetBackColorStart(state::gExplorerBackColor1);
    vbeExist->SetBackColorEnd(state::gExplorerBackColor2);
}

void frmOptions::LoadSkinOptions() {
    LoadSourceSkins();
    // Replaces the gThemeBackColor that ApplyThemeOptions gave the form and frmOpt.
    platform::SetBackColor(this, 0x3F3F3F);
    platform::SetBackColor(frmOpt, 0x3F3F3F);
}

}  // namespace shell
