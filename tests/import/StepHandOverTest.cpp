#include "import/CsvImport.h"
#include "import/frmImportShow.h"
#include "platform/forms/FormRegistry.h"
#include "state/Globals.h"
#include "state/ImportedTable.h"
#include "state/StepHost.h"
#include "support/ProgramSandbox.h"
#include "support/RecordingStepHost.h"

#include <gtest/gtest.h>

namespace {

using testing_support::RecordingStepHost;

// The import steps with a recording step host in place of the shell's: what
// they hand over to the steps around them is all it notes, and no window of
// another subsystem opens.
class StepHandOverTest : public testing_support::ProgramSandbox {
protected:
    void SetUp() override {
        ProgramSandbox::SetUp();
        state::SetStepHost(&host);
    }
    RecordingStepHost host;
};

// The data view's Next hands the imported table to the column chooser.
TEST_F(StepHandOverTest, DataViewNextAsksForTheColumnChooser) {
    state::SetSource(state::Source::Csv);
    auto& view = platform::Load<import::frmImportShow>();
    state::ImportedTable().AddColumn(QStringLiteral("Month"));
    host.calls.clear();

    view.cmdNext_Click();

    EXPECT_EQ(host.calls, QStringList{QStringLiteral("ShowColumnChooser")});
    EXPECT_TRUE(state::gStepAcceptData);
    EXPECT_FALSE(view.isVisible());
    EXPECT_FALSE(platform::FormRegistry::Instance().Find(QStringLiteral("frmAcceptData")));
}

// A template whose data cannot be read again ends at the start screen,
// the designer and the chooser closed without their quit question.
TEST_F(StepHandOverTest, AbortedTemplateImportGoesBackToTheStartScreen) {
    state::gSkipQuitPrompt = false;

    import::AbortTemplateImport();

    EXPECT_EQ(host.calls, (QStringList{QStringLiteral("ReturnToStartScreen"), QStringLiteral("Close Designer"),
                                       QStringLiteral("Close ColumnChooser")}));
    EXPECT_TRUE(state::gSkipQuitPrompt);
}

}  // namespace
