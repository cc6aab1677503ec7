/*
 * Feeds pointer moves and a click to a TopBarHover and checks both the HoverChange that comes back
 * and the flag read through barHover(). That flag lasts between calls: the first button hovered
 * raises it, and while it is up a further button gets a tip but no hover picture. The order of
 * calls within a test therefore matters, and each test that needs a bar builds its own.
 */
#include "canvas/TopBarHover.h"

#include <gtest/gtest.h>

using namespace canvas;

namespace {

using Tip = HoverChange::Tip;
// The order counts twice: restore lists are compared element by element, and the tip code test
// pairs this list with its codes by index.
const std::vector<BarButton> kAll{BarButton::New,    BarButton::Open,  BarButton::Save, BarButton::Preview,
                                  BarButton::Report, BarButton::Clear, BarButton::Close};
const std::vector<BarButton> kUnderDivider{BarButton::New, BarButton::Open, BarButton::Save, BarButton::Preview,
                                           BarButton::Close};

// A bar whose New button shows its hover picture.
TopBarHover hoveringNew() {
    TopBarHover bar;
    bar.PointerOnButton(BarButton::New);
    return bar;
}

}  // namespace

TEST(TopBarHover, AButtonShowsItsHoverPictureAndTip) {
    TopBarHover bar;
    const HoverChange first = bar.PointerOnButton(BarButton::Save);
    EXPECT_EQ(first.hover, BarButton::Save);
    EXPECT_TRUE(first.keepResting);
    EXPECT_TRUE(first.restore.empty());
    EXPECT_EQ(first.tip, Tip::Show);
    EXPECT_EQ(first.tipCode, QStringLiteral("05"));
    EXPECT_TRUE(bar.barHover());

    // With the flag up, another button shows only its tip.
    const HoverChange second = bar.PointerOnButton(BarButton::Close);
    EXPECT_FALSE(second.hover);
    EXPECT_EQ(second.tip, Tip::Show);
    EXPECT_EQ(second.tipCode, QStringLiteral("06"));
    EXPECT_TRUE(bar.barHover());
    // Moving straight from one button to another leaves the first in its hover picture.
    EXPECT_TRUE(bar.ShowsHover(BarButton::Save));
    EXPECT_FALSE(bar.ShowsHover(BarButton::Close));
}

TEST(TopBarHover, TipCodesFollowTheButtons) {
    // Parallel to kAll and not in rising order: index 2, Save, has 05 and index 3, Preview, has
    // 04.
    const char* codes[] = {"02", "03", "05", "04", "15", "07", "06"};
    for (std::size_t i = 0; i < kAll.size(); ++i) EXPECT_EQ(TopBarHover::TipCode(kAll[i]), codes[i]) << i;
}

TEST(TopBarHover, WhatPutsTheRestingPicturesBack) {
    struct Row {
        const char* name;
        // A lambda without captures converts to this plain function pointer, so a row can carry
        // its call with the argument already chosen.
        HoverChange (*act)(TopBarHover&);
        std::vector<BarButton> restored;
        bool hoverAfter;
        Tip tip;
    };
    // Each row starts with New hovering and the flag up. A caption restores its own button, not
    // the hovering one: Close's caption gives back Close alone, yet still lowers the flag. The
    // background restores all seven but leaves the flag up.
    const Row rows[] = {
        {"its own caption", [](TopBarHover& b) { return b.PointerOnCaption(BarButton::New); }, {BarButton::New},
         false, Tip::Unchanged},
        {"another caption", [](TopBarHover& b) { return b.PointerOnCaption(BarButton::Close); }, {BarButton::Close},
         false, Tip::Unchanged},
        {"the Report caption", [](TopBarHover& b) { return b.PointerOnCaption(BarButton::Report); }, {}, true,
         Tip::Unchanged},
        {"the divider", [](TopBarHover& b) { return b.PointerOnDivider(); }, kUnderDivider, false, Tip::Clear},
        {"the bar background", [](TopBarHover& b) { return b.PointerOnBar(); }, kAll, true, Tip::Clear},
        {"a click on the strip", [](TopBarHover& b) { return b.ClickOnStrip(); }, kAll, false, Tip::Unchanged},
    };
    for (const Row& row : rows) {
        TopBarHover bar = hoveringNew();
        const HoverChange change = row.act(bar);
        EXPECT_EQ(change.restore, row.restored) << row.name;
        EXPECT_FALSE(change.hover) << row.name;
        EXPECT_EQ(change.tip, row.tip) << row.name;
        EXPECT_EQ(bar.barHover(), row.hoverAfter) << row.name;
    }
}

TEST(TopBarHover, WithoutTheFlagOnlyTheBarBackgroundActs) {
    TopBarHover bar;
    EXPECT_TRUE(bar.PointerOnCaption(BarButton::New).restore.empty());
    EXPECT_EQ(bar.PointerOnDivider().tip, Tip::Unchanged);
    EXPECT_TRUE(bar.ClickOnStrip().restore.empty());
    // The background restores every button even with the flag down, and does not raise it.
    EXPECT_EQ(bar.PointerOnBar().restore, kAll);
    EXPECT_FALSE(bar.barHover());
}

TEST(TopBarHover, AfterTheBarBackgroundNoButtonHoversUntilTheFlagIsCleared) {
    TopBarHover bar = hoveringNew();
    bar.PointerOnBar();
    EXPECT_TRUE(bar.barHover());
    const HoverChange over = bar.PointerOnButton(BarButton::Open);
    EXPECT_FALSE(over.hover);
    EXPECT_EQ(over.tipCode, QStringLiteral("03"));

    // The divider clears it: the next button hovers again.
    bar.PointerOnDivider();
    EXPECT_EQ(bar.PointerOnButton(BarButton::Open).hover, BarButton::Open);
}

TEST(TopBarHover, AButtonLeftInItsHoverPictureKeepsItsRestingOne) {
    // The divider does not reach Report, so Report still shows its hover
    // picture when the pointer comes back to it: keeping that picture as
    // the resting one would leave the button stuck in it.
    TopBarHover bar;
    EXPECT_TRUE(bar.PointerOnButton(BarButton::Report).keepResting);
    bar.PointerOnDivider();
    // The flag and the pictures are separate state: the divider lowered the flag, yet Report is
    // still in its hover picture.
    EXPECT_TRUE(bar.ShowsHover(BarButton::Report));
    const HoverChange again = bar.PointerOnButton(BarButton::Report);
    EXPECT_EQ(again.hover, BarButton::Report);
    EXPECT_FALSE(again.keepResting);
}
