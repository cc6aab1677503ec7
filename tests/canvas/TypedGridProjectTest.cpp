// A project whose data was typed into the manual grid, saved by each way a
// project is saved, keeps its grid in db/ and opens again without temp/.
#include "CanvasFixture.h"

#include "graph/frmGraph.h"
#include "import/SourceCommands.h"
#include "import/frmImportShow.h"
#include "import/frmManual.h"
#include "platform/forms/FormRegistry.h"
#include "platform/runtime/ProgramEnd.h"
#include "platform/widgets/PictureButton.h"
#include "support/CanvasAccess.h"
#include "support/DesignerAccess.h"
#include "support/RoadSteps.h"

#include <QDir>
#include <functional>
#include <gtest/gtest.h>

using platform::Load;
using testing_support::ClickGridCell;
using testing_support::TypeIntoGrid;

namespace {

constexpr char kGridFile[] = "Country,Sales\r\nIndia,1250\r\nAustralia,980\r\nJapan,1500\r\n\r\n";

}  // namespace

class TypedGridProjectTest : public CanvasFixture {
protected:
    // The start screen's manual command, a grid of three countries typed
    // in, Next, Next, a bar chart of the sales, OK and Done: the designer's
    // chart as the user saw it.
    QImage TypeGridAndPlaceChart() {
        import::ManualCommand();
        ClickGridCell(1, 1);
        for (const char* text : {"Country", "India", "Australia", "Japan"}) TypeIntoGrid(QString::fromLatin1(text));
        ClickGridCell(1, 2);
        for (const char* text : {"Sales", "1250", "980", "1500"}) TypeIntoGrid(QString::fromLatin1(text));
        Load<import::frmManual>(false).cmdNext->click();
        Load<import::frmImportShow>(false).cmdNext->click();
        testing_support::PlotBarOf(QStringLiteral("Country"), QStringLiteral("Sales"));
        graph::frmGraph& designer = Load<graph::frmGraph>(false);
        const QImage chart = DesignerUi(designer).MSChart1->RenderImage();
        DesignerUi(designer).cmdOk->click();
        CanvasUi(Load<canvas::frmCanvas>(false)).cmdConfirm->click();
        return chart;
    }
};

TEST_F(TypedGridProjectTest, EverySaveKeepsTheGridInDbAndTheProjectReopensWithoutTemp) {
    const std::pair<const char*, std::function<void()>> saves[] = {
        {"File > Save Template As", [&] { main().mnuFileSaveAs_Click(); }},
        {"the canvas's Save", [&] { CanvasUi(Load<canvas::frmCanvas>(false)).picSave->Click(); }},
        {"the quit prompt's Yes",
         [&] {
             dialogs.messageAnswers.push_back(platform::vbYes);
             int cancel = 0;
             EXPECT_THROW(main().Form_QueryUnload(cancel, 0), platform::ProgramEnded);
         }},
    };
    for (const auto& [name, save] : saves) {
        SCOPED_TRACE(name);
        Restart(QString());
        const QImage chart = TypeGridAndPlaceChart();
        ASSERT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join("; ").toStdString();
        // Another project's grid of the same name stays as it is.
        WriteFile(ProgramFile("db/Sales.csv"), "another project's\r\n");
        const QString project = root.filePath(QStringLiteral("Sales.ztv"));
        dialogs.fileAnswers.push_back(project);
        save();
        ASSERT_TRUE(QFileInfo::exists(project));
        EXPECT_EQ(ReadFile(ProgramFile("db/Sales.csv")), QByteArray("another project's\r\n"));
        const QString grid = ProgramFile("db/Sales (2).csv");
        EXPECT_EQ(ReadFile(grid), QByteArray(kGridFile));
        const QList<QByteArray> lines = ReadFile(project).split('\n');
        ASSERT_GE(lines.size(), 3);
        EXPECT_EQ(lines[lines.size() - 3], "Filename:" + grid.toUtf8() + "\r");
        EXPECT_EQ(lines[lines.size() - 2], QByteArray("Delimiter:,\r"));

        // temp/ emptied, the template opened: the same chart.
        ASSERT_TRUE(QDir(ProgramFile("temp")).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(ProgramFile("temp")));
        Restart(project);
        EXPECT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join("; ").toStdString();
        ASSERT_TRUE(platform::IsLoaded<graph::frmGraph>());
        graph::frmGraph& reopened = Load<graph::frmGraph>(false);
        EXPECT_TRUE(reopened.isVisible());
        EXPECT_EQ(DesignerUi(reopened).MSChart1->RenderImage(), chart);

        // Saved again under another name, the reopened project copies its
        // grid: no grid window holds it now.
        const QString copy = root.filePath(QStringLiteral("Sales copy.ztv"));
        dialogs.fileAnswers.push_back(copy);
        main().mnuFileSaveAs_Click();
        EXPECT_EQ(ReadFile(ProgramFile("db/Sales copy.csv")), QByteArray(kGridFile));
        EXPECT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join("; ").toStdString();
        for (const char* file : {"db/Sales.csv", "db/Sales (2).csv", "db/Sales copy.csv"})
            QFile::remove(ProgramFile(QString::fromLatin1(file)));
    }
}
