/*
 * Checks the byte order of packed colours, the theme values set at start and the trailing
 * backslash of a folder, then loads the help character's window inside a sandbox. The window must
 * count the hints it is asked for while its mask leaves no part of it visible.
 */
#include "platform/drawing/Colors.h"
#include "platform/forms/FormRegistry.h"
#include "shell/frmAgent.h"
#include "state/Theme.h"
#include "support/ProgramSandbox.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Theme, ColourBytesWhateverTheSign) {
    // Red sits in the lowest byte and blue in the third: 0xF1CA54 splits into 0x54 = 84, 0xCA =
    // 202 and 0xF1 = 241.
    EXPECT_EQ(RedOf(0xF1CA54), 84);
    EXPECT_EQ(GreenOf(0xF1CA54), 202);
    EXPECT_EQ(BlueOf(0xF1CA54), 241);
    EXPECT_EQ(RedOf(-1), 255);
    EXPECT_EQ(GreenOf(-1), 255);
    // The set top bit makes this number negative, yet blue must still come from bits 16 to 23
    // alone.
    EXPECT_EQ(BlueOf(static_cast<int32_t>(0x80FF0000u)), 255);
    EXPECT_EQ(ToQColor(0xEFEEEE), QColor(0xEE, 0xEE, 0xEF));
}

TEST(Theme, StartValues) {
    state::SetStartThemeColors();
    EXPECT_EQ(state::gThemeBackColor, 0x3F3F3F);
    EXPECT_EQ(state::gExplorerBarColor1, 0xEFEEEE);
    EXPECT_EQ(state::gExplorerBarColor4, 0);
    EXPECT_TRUE(state::gExplorerBarFlag);
    EXPECT_EQ(state::gThemeTextColor, 0xFFFFFF);
}

TEST(HelpCharacter, WindowsFolderEndsInOneBackslash) {
    EXPECT_EQ(shell::WithTrailingBackslash("C:\\WINDOWS"), QStringLiteral("C:\\WINDOWS\\"));
    EXPECT_EQ(shell::WithTrailingBackslash("C:\\WINDOWS\\"), QStringLiteral("C:\\WINDOWS\\"));
    EXPECT_EQ(shell::WithTrailingBackslash(""), QString());
    EXPECT_TRUE(shell::frmAgent::GetWindowsDir().endsWith('\\'));
}


class HelpCharacterWindow : public testing_support::ProgramSandbox {};

TEST_F(HelpCharacterWindow, PlaysHintsWithoutShowingAnything) {
    auto& agent = platform::Load<shell::frmAgent>();
    agent.PlayNSpeak("Suggest", "Click On Text Box and Type");
    // An empty request counts too, hence two below.
    agent.PlayNSpeak("", "");
    EXPECT_EQ(agent.requests.size(), 2);
    // Nothing of the window is left to see or to click.
    EXPECT_TRUE(agent.mask().intersected(agent.rect()).isEmpty());
}
