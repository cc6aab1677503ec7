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
    import::AbortTemplateImport();

    EXPECT_EQ(host.calls, (QStringList{QStringLiteral("ReturnToStartScreen"), QStringLiteral("Close DataView"),
                                       QStringLiteral("Close Designer"), QStringLiteral("Close ColumnChooser")}));
}

// A CSV import hands its table over and opens no window of its own: the
// whole file when it was read, an empty table when it was not, with the
// step windows hidden behind the message.
TEST_F(StepHandOverTest, CsvImportHandsItsTableToTheHost) {
    const QString good = WriteFile("sales.csv", "Region,Sales\r\nNorth,1\r\nSouth,2\r\n");
    const QString bad = WriteFile("one.csv", "abc\r\n1,2\r\n");
    struct Case {
        QString path;
        import::CsvReadStatus status;
        QStringList calls;
        qsizetype rows;
    };
    const Case cases[] = {
        {good, import::CsvReadStatus::Ok, {"ShowImportedTable 2 x 2"}, 2},
        {bad, import::CsvReadStatus::NoDelimiter,
         {"ShowImportedTable 0 x 0", "Hide DataView", "Hide DelimiterPrompt"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        host.calls.clear();
        dialogs.messages.clear();
        EXPECT_EQ(import::ImportCsvFile(c.path, QStringLiteral(","), import::ImportRun::Interactive), c.status);
        EXPECT_EQ(host.calls, c.calls);
        EXPECT_EQ(state::ImportedTable().RowCount(), c.rows);
        EXPECT_EQ(dialogs.messages.size(), c.rows ? 0u : 1u);
        EXPECT_FALSE(platform::IsLoaded<import::frmImportShow>());
    }
}

}  // namespace
