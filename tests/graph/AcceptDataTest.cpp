/*
 * Drives the column chooser through its own buttons and checks the lists, button states and shape
 * flags they leave. The fixture starts the program and hands the chooser four columns with the
 * first one selected; the tests then work on that loaded form. Entries move between the column
 * list and the item and value lists, so the index expected after a click depends on the clicks
 * before it in the same test. Plot and Close are judged by the messages and the loaded forms they
 * leave behind.
 */
#include "ListEntries.h"
#include "graph/GraphGlobals.h"
#include "graph/frmAcceptData.h"
#include "import/frmImportShow.h"
#include "platform/forms/FormRegistry.h"
#include "shell/Entry.h"
#include "shell/frmOptionsNew.h"
#include "support/ProgramSandbox.h"

#include <gtest/gtest.h>

using graph::frmAcceptData;
using platform::Load;

class AcceptDataTest : public testing_support::ProgramSandbox {
protected:
    void SetUp() override {
        ProgramSandbox::SetUp();
        shell::StartProgram(QString());
        // As the data view's Next leaves the chooser.
        for (const char* name : {"Year", "North", "South", "East"}) chooser().AddColumn(QString::fromLatin1(name));
        chooser().listCol->SetListIndex(0);
        chooser().opt2dBar->SetValue(true);
        chooser().cmdRmItem->setEnabled(false);
        chooser().cmdRmValue->setEnabled(false);
    }
    // Goes through Load at each call instead of keeping a reference, so a test may unload the
    // form, as the Close test does, without leaving the fixture a dangling one.
    frmAcceptData& chooser() { return Load<frmAcceptData>(false); }
};

TEST_F(AcceptDataTest, ItemAndValueMovesWithTheirButtonStates) {
    auto& c = chooser();
    c.cmdAddItem->click();
    EXPECT_EQ(Entries(*c.lstItemLabel), QStringList{"Year"});
    EXPECT_EQ(c.lstItemLabel->ListIndex(), 0);
    EXPECT_FALSE(c.cmdAddItem->isEnabled());  // one item column at a time
    EXPECT_TRUE(c.cmdRmItem->isEnabled());
    EXPECT_EQ(c.listCol->ListIndex(), 0);

    c.listCol->SetListIndex(2);  // East, the last entry
    c.cmdAddValue->click();
    EXPECT_EQ(Entries(*c.lstValues), QStringList{"East"});
    EXPECT_EQ(c.listCol->ListIndex(), 1);  // a - 1 after the last went
    EXPECT_TRUE(c.cmdRmValue->isEnabled());
    EXPECT_TRUE(c.cmdPlot->isEnabled());
    c.listCol->SetListIndex(0);
    c.cmdAddValue->click();  // a middle entry: the same index stays selected
    EXPECT_EQ(Entries(*c.lstValues), (QStringList{"East", "North"}));
    EXPECT_EQ(Entries(*c.listCol), QStringList{"South"});
    EXPECT_EQ(c.listCol->ListIndex(), 0);

    // Moving back goes to the end of the column list and selects it there.
    c.cmdRmItem->click();
    EXPECT_EQ(Entries(*c.listCol), (QStringList{"South", "Year"}));
    EXPECT_EQ(c.listCol->ListIndex(), 1);
    EXPECT_TRUE(c.cmdAddItem->isEnabled());
    EXPECT_FALSE(c.cmdRmItem->isEnabled());

    c.lstValues->SetListIndex(0);
    c.cmdRmValue->click();
    // The second click needs no new selection: once East has left, North is the selected entry, so
    // it goes back after East.
    c.cmdRmValue->click();
    EXPECT_EQ(Entries(*c.listCol), (QStringList{"South", "Year", "East", "North"}));
    EXPECT_FALSE(c.cmdRmValue->isEnabled());  // the last value column went back
}

TEST_F(AcceptDataTest, AddingFromAnEmptyColumnList) {
    auto& c = chooser();
    // Four clicks take all four columns, yet the button is still enabled after the last one; the
    // fifth click, on the empty list, disables it.
    for (int i = 0; i < 4; ++i) c.cmdAddValue->click();
    EXPECT_EQ(c.listCol->ListCount(), 0);
    EXPECT_TRUE(c.cmdAddValue->isEnabled());
    c.cmdAddValue->click();
    EXPECT_FALSE(c.cmdAddValue->isEnabled());
    c.cmdAddItem->click();  // only enables the move back
    EXPECT_TRUE(c.cmdRmItem->isEnabled());
    EXPECT_EQ(c.lstItemLabel->ListCount(), 0);
}

TEST_F(AcceptDataTest, BlankColumnNameCanBeAddedButNotMovedBack) {
    auto& c = chooser();
    c.AddColumn(QStringLiteral("  "));
    // Index 4 is the blank column, added behind the four of SetUp.
    c.listCol->SetListIndex(4);
    c.cmdAddItem->click();
    EXPECT_EQ(Entries(*c.lstItemLabel), QStringList{"  "});
    c.cmdRmItem->click();
    EXPECT_EQ(Entries(*c.lstItemLabel), QStringList{"  "});
    EXPECT_EQ(c.listCol->ListIndex(), -1);  // the column list's memory went with the add
    c.cmdAddValue->click();  // nothing selected: the first column is taken
    EXPECT_EQ(Entries(*c.lstValues), QStringList{"Year"});
}

TEST_F(AcceptDataTest, GraphTypeOptionsSetTheShapeFlags) {
    auto& c = chooser();
    struct Case {
        platform::VbOptionButton* option;
        bool is3D;
        bool isPie;
    };
    // The bar option stands last because SetUp already chose it: by then another option is set, so
    // its click is a real change.
    const Case cases[] = {
        {c.Opt2dPie, false, true}, {c.opt3DArea, true, false}, {c.opt2dLine, false, false},
        {c.Opt3dBar, true, false}, {c.opt2dArea, false, false}, {c.opt3dSteps, true, false},
        {c.opt3dLine, true, false}, {c.opt2dBar, false, false},
    };
    for (const Case& k : cases) {
        k.option->click();
        EXPECT_TRUE(k.option->Value());
        EXPECT_EQ(graph::gIs3D, k.is3D);
        EXPECT_EQ(graph::gIsPie, k.isPie);
    }
    EXPECT_FALSE(c.Opt2dPie->Value());  // one group
}

TEST_F(AcceptDataTest, PlotWarnsUntilBothListsHoldAColumn) {
    auto& c = chooser();
    // Year goes to the values while the item list stays empty, so Plot warns. The later cmdAddItem
    // takes North, and a message count still at one shows that the second Plot gave no warning.
    c.cmdAddValue->click();
    c.cmdPlot->click();
    EXPECT_EQ(dialogs.MessageLog(), QStringList{"Select items form the list box / Warning"});
    EXPECT_EQ(dialogs.messages[0].style, platform::vbInformation);
    c.cmdAddItem->click();
    c.cmdPlot->click();
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

TEST_F(AcceptDataTest, CloseGoesBackToTheStartScreen) {
    // Loaded beforehand so that the check below sees Close unload it; otherwise IsLoaded would be
    // false whatever Close did.
    Load<import::frmImportShow>(false);
    chooser().cmdClose->click();
    EXPECT_FALSE(platform::IsLoaded<frmAcceptData>());
    EXPECT_FALSE(platform::IsLoaded<import::frmImportShow>());
    EXPECT_TRUE(Load<shell::frmOptionsNew>(false).isVisible());
}
