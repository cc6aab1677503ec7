// A project made from an Access file with a database password, driven with
// the real pointer and keys: saved, then opened in a fresh program, it
// reads the file again with the password it keeps, asks for none, and
// shows the chart it was saved with.
#include "StartScreenOnDesktop.h"
#include "canvas/frmCanvas.h"
#include "graph/frmAcceptData.h"
#include "graph/frmGraph.h"
#include "import/frmImportShow.h"
#include "import/frmPass.h"
#include "platform/widgets/PictureButton.h"
#include "shell/TemplateFile.h"
#include "state/ImportedTable.h"
#include "state/Settings.h"
#include "support/DesignerAccess.h"
#include "support/DesignerLook.h"
#include "support/RoadSteps.h"

#include <QRegularExpression>
#include <QTreeWidget>

using platform::IsLoaded;
using platform::Load;
using testing_support::ClickWithMouse;
using testing_support::SettleUntil;

namespace {

template <typename Window>
bool ShownNow() {
    return IsLoaded<Window>() && Load<Window>(false).isVisible();
}

}  // namespace

class ProtectedAccessProject : public StartScreenOnDesktop {};

TEST_F(ProtectedAccessProject, ReopensInAFreshProgramWithoutAPromptAndShowsTheSameChart) {
    // Start screen, MDB, the protected file; the password typed after a
    // click into the box.
    const QString file = testing_support::TestData(QStringLiteral("mdb-reader_V2000_with-password.mdb"));
    dialogs.fileAnswers.push_back(file);
    ClickWithMouse(*StartScreen().cmdMdb);
    ASSERT_TRUE(SettleUntil([] { return ShownNow<import::frmPass>(); }, 10000)) << "the password prompt";
    QLineEdit* box = Load<import::frmPass>(false).txtPass;
    AwaitFocus(box, QStringLiteral("desktop-protected-project-prompt"));
    ClickWithMouse(*box);
    TypeAndEnter(QStringLiteral("password"));
    ASSERT_TRUE(SettleUntil([] { return ShownNow<import::frmImportShow>(); }, 10000)) << "the data view";
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join('\n').toStdString();

    // Table1 clicked in the tree, its query run, Next; then Data by ID as bars.
    import::frmImportShow& view = Load<import::frmImportShow>(false);
    const QList<QTreeWidgetItem*> tables =
        view.TView->findItems(QStringLiteral("Table1"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(tables.size(), 1);
    view.TView->scrollToItem(tables.front());
    ClickWithMouse(*view.TView->viewport(), view.TView->visualItemRect(tables.front()).center());
    ASSERT_TRUE(SettleUntil([&view] { return view.txtSql->toPlainText().contains(QStringLiteral("Table1")); }))
        << view.txtSql->toPlainText().toStdString();
    ClickWithMouse(*view.cmdSQL);
    ASSERT_TRUE(SettleUntil([&view] { return view.cmdNext->isEnabled(); }, 10000)) << "the query ran";
    ASSERT_EQ(state::ImportedTable().RowCount(), 3);
    ClickWithMouse(*view.cmdNext);
    ASSERT_TRUE(SettleUntil([] { return ShownNow<graph::frmAcceptData>(); }, 10000)) << "the column chooser";
    testing_support::PlotBarOf(QStringLiteral("Data"), QStringLiteral("ID"));
    ASSERT_TRUE(SettleUntil([] { return ShownNow<graph::frmGraph>(); }, 10000)) << "the designer";
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join('\n').toStdString();
    graph::frmGraph& designer = Load<graph::frmGraph>(false);
    ASSERT_EQ(DesignerUi(designer).MSChart1->Chart().RowCount(), 3);
    const testing_support::DesignerLook plotted = testing_support::LookOfDesigner(designer);

    // OK, and the project saved: the file is named once.
    ClickWithMouse(*DesignerUi(designer).cmdOk);
    ASSERT_TRUE(SettleUntil([] { return ShownNow<canvas::frmCanvas>(); }, 10000)) << "the canvas";
    const QString project = root.filePath(QStringLiteral("protected.ztv"));
    dialogs.fileAnswers.push_back(project);
    ASSERT_TRUE(shell::SaveTemplateAs());
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join('\n').toStdString();
    const QStringList lines = QString::fromUtf8(ReadFile(project)).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^Filename:"))), QStringList{"Filename:" + file});

    // A fresh program on the project: no prompt, no message, the same rows
    // and the same chart.
    state::Store().Clear();
    Restart(project);
    ASSERT_TRUE(SettleUntil([] { return ShownNow<graph::frmGraph>(); }, 10000)) << "the reopened designer";
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join('\n').toStdString();
    EXPECT_FALSE(IsLoaded<import::frmPass>());
    EXPECT_EQ(state::ImportedTable().RowCount(), 3);
    graph::frmGraph& reopened = Load<graph::frmGraph>(false);
    EXPECT_EQ(DesignerUi(reopened).MSChart1->Chart().RowCount(), 3);
    testing_support::ExpectSameLook(plotted, testing_support::LookOfDesigner(reopened),
                                    QStringLiteral("desktop-protected-project"));
}
