#include "shell/frmOptions.h"

#include "platform/drawing/Colors.h"
#include "platform/geometry/Units.h"
#include "shell/Globals.h"
#include "shell/MenuLists.h"
#include "shell/Settings.h"
#include "shell/Theme.h"
#include "shell/WindowRoutines.h"

namespace shell {

using platform::units::TwipsToPixels;

frmOptions::frmOptions() {
    setObjectName(QStringLiteral("frmOptions"));
    SetWidth(9285);
    SetHeight(6585);
    vbeExist->setGeometry(TwipsToPixels(5580), TwipsToPixels(45), TwipsToPixels(3645), TwipsToPixels(6500));
}

void frmOptions::Form_Load() {
    ApplyMenuList(menulists::OlderStartLoad);
    ApplyThemeOptions();
    AddItem();
    LoadSkinOptions();
    ResetSharedState();
    Store();
    UnInitialize();
}

void frmOptions::Form_Unload(int&) { gSkipQuitPrompt = true; }

void frmOptions::AddItem() {
    BuildRecentBar();
    platform::ExplorerBar* others = vbeExist->Bars().Add(QStringLiteral("Others"), QStringLiteral("Others"));
    if (!others) return;
    others->SetHeaderFilled(true);
    others->SetColors(gExplorerBarColor1, gExplorerBarColor2, gExplorerBarColor3, gExplorerBarColor4);
    others->SetPicture(picLogo->Picture());
    others->Items().Add(QStringLiteral("L-0002"), QStringLiteral("User Manual"));
    others->Items().Add(QStringLiteral("L-0003"), QString::fromLatin1(kProductPageAddress));
    others->Items().Add(QStringLiteral("L-0004"), QStringLiteral("Online Tutorial"));
}

void frmOptions::ApplyThemeOptions() {
    platform::SetBackColor(this, gThemeBackColor);
    platform::SetBackColor(frmOpt, gThemeBackColor);
    for (QWidget* w : {picDB, picExtra, picManual, picOra, picSql}) platform::SetBackColor(w, gThemePanelColor);
    for (QWidget* w : std::initializer_list<QWidget*>{ora.optOraLocal, ora.optOraRemote, sql.optSqlLocal, sql.optSqlRemote})
        platform::SetBackColor(w, gThemePanelColor);
    vbeExist->SetBackColorStart(gExplorerBackColor1);
    vbeExist->SetBackColorEnd(gExplorerBackColor2);
}

void frmOptions::LoadSkinOptions() {
    LoadSourceSkins();
    platform::SetBackColor(this, 0x3F3F3F);
    platform::SetBackColor(frmOpt, 0x3F3F3F);
}

}  // namespace shell
