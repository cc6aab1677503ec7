#include "state/Globals.h"
#include "state/PagePresets.h"
#include "state/PageSetup.h"

#include <gtest/gtest.h>
#include <vector>

using state::PageSetup;

// Each setter changes its own part of the page and announces the page once;
// setting what the page already holds announces nothing, so a listener
// never redraws for nothing.
TEST(ProjectPage, EachChangeAnnouncesTheWholePageOnce) {
    state::ProjectPage page;
    std::vector<PageSetup> changed;
    QObject::connect(&page, &state::ProjectPage::Changed, [&](const PageSetup& now) { changed.push_back(now); });

    page.SetPage(11.69, 8.24, 1);
    page.SetSizeOption(state::kSizeCustom);
    page.SetPaperSizeCode(QStringLiteral("256"));
    page.SetPaperOrientation(QStringLiteral("2"));
    page.SetSize(10, 7);
    const PageSetup expected{10, 7, 1, state::kSizeCustom, QStringLiteral("256"), QStringLiteral("2")};
    EXPECT_EQ(page.Setup(), expected);
    ASSERT_EQ(changed.size(), 5u);
    EXPECT_EQ(changed.back(), expected);

    page.SetOrientation(1);
    page.SetPaperSizeCode(QStringLiteral("256"));
    page.Set(expected);
    EXPECT_EQ(changed.size(), 5u);
}

// The program's page starts empty again with the rest of the shared state.
TEST(ProjectPage, ClearedWithTheSharedState) {
    state::Page().SetPage(11.69, 8.24, 1);
    state::Page().SetPaperSizeCode(QStringLiteral("9"));
    state::ClearSharedState();
    EXPECT_EQ(state::Page().Setup(), PageSetup());
}
