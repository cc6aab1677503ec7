/*
 * Looks tips up by two-digit text: "01" and "15" have one, "1" and "16" give an empty string.
 */
#include "state/ProgramTexts.h"

#include <gtest/gtest.h>

TEST(ProgramTexts, TipTexts) {
    EXPECT_EQ(state::GetTipText("01"), QStringLiteral("Move and Press Done to Paste anywhere"));
    EXPECT_EQ(state::GetTipText("15"), QStringLiteral("Click to Generate HTML Report of your Data"));
    EXPECT_EQ(state::GetTipText("1"), QString());
    EXPECT_EQ(state::GetTipText("16"), QString());
}
