// A project made from an Access file with a database password, driven with
// the real pointer and keys: saved, then opened in a fresh program (the
// built program started on the project, a process of its own on the same
// X server), it reads the file again with the password it keeps, asks for
// none, and shows the chart it was saved with.
#include "ProgramOnDesktop.h"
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
#include "shell/MDImain.h"
#include "support/DesignerAccess.h"
#include "support/DesignerLook.h"
#include "support/RoadSteps.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>
#include <QScreen>
#include <QTreeWidget>
#include <algorithm>
#include <optional>
#include <vector>

using platform::IsLoaded;
using platform::Load;
using testing_support::ClickWithMouse;
using testing_support::SettleUntil;

namespace {

template <typename Window>
bool ShownNow() {
    return IsLoaded<Window>() && Load<Window>(false).isVisible();
}

// What the screen shows in the area (the whole screen for an empty one),
// whichever program's windows are there.
QImage ScreenAt(const QRect& area) {
    const QImage picture = area.isEmpty() ? QGuiApplication::primaryScreen()->grabWindow(0).toImage()
                                          : QGuiApplication::primaryScreen()
                                                ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                                                .toImage();
    return picture.convertToFormat(QImage::Format_RGB32);
}

QString WindowList(const std::vector<testing_support::ProgramOnDesktop::ShownWindow>& windows) {
    QStringList list;
    for (const auto& window : windows)
        list << QStringLiteral("\"%1\" at %2,%3 %4x%5")
                    .arg(window.title)
                    .arg(window.client.x())
                    .arg(window.client.y())
                    .arg(window.client.width())
                    .arg(window.client.height());
    return list.join(QStringLiteral("; "));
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

    // The chart as the screen shows it, the pointer out of the way; and
    // where it stands in the main window.
    shell::MDImain& main = Load<shell::MDImain>(false);
    QWidget& chart = *DesignerUi(designer).MSChart1;
    const std::optional<testing_support::WindowOnX> mainOnX = testing_support::PlaceOnX(main);
    ASSERT_TRUE(mainOnX);
    const QRect chartInMain(chart.mapTo(&main, QPoint(0, 0)), chart.size());
    testing_support::Xdotool({QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")});
    testing_support::Settle(500);
    const QImage plotted = ScreenAt(chartInMain.translated(mainOnX->client.topLeft()));
    testing_support::SaveScreenshotImage(plotted, QStringLiteral("desktop-protected-project-plotted"));

    // OK, and the project saved: the file is named once.
    ClickWithMouse(*DesignerUi(designer).cmdOk);
    ASSERT_TRUE(SettleUntil([] { return ShownNow<canvas::frmCanvas>(); }, 10000)) << "the canvas";
    const QString project = root.filePath(QStringLiteral("protected.ztv"));
    dialogs.fileAnswers.push_back(project);
    ASSERT_TRUE(shell::SaveTemplateAs());
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join('\n').toStdString();
    const QStringList lines = QString::fromUtf8(ReadFile(project)).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^Filename:"))), QStringList{"Filename:" + file});

    // This program's windows gone, a fresh program on the project: its one
    // window on the screen (no prompt, no message box) shows the same chart
    // at the same place.
    platform::FormRegistry::Instance().DiscardAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(SettleUntil([] {
        const QWidgetList windows = QApplication::topLevelWidgets();
        return std::none_of(windows.begin(), windows.end(), [](QWidget* w) {
            return w->isVisible() || testing_support::ViewableOnX(*w);
        });
    })) << "this program's windows gone";
    testing_support::ProgramOnDesktop fresh({project});
    testing_support::Xdotool({QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")});
    std::vector<testing_support::ProgramOnDesktop::ShownWindow> shown;
    QImage reopened;
    const bool same = SettleUntil(
        [&] {
            shown = fresh.ShownWindows();
            if (shown.size() != 1 || !fresh.OnTop()) return false;
            reopened = ScreenAt(chartInMain.translated(shown.front().client.topLeft()));
            return reopened == plotted;
        },
        60000);
    testing_support::SaveScreenshotImage(ScreenAt(QRect()), QStringLiteral("desktop-protected-project-reopened"));
    ASSERT_TRUE(fresh.Running()) << fresh.Output().toStdString();
    ASSERT_EQ(shown.size(), 1u) << WindowList(shown).toStdString();
    EXPECT_TRUE(fresh.OnTop()) << "another program's window is over the fresh program's";
    EXPECT_EQ(shown.front().client, mainOnX->client) << WindowList(shown).toStdString();
    EXPECT_TRUE(same) << "the chart differs in " << testing_support::DifferentPixels(plotted, reopened) << " pixels";
    // Nothing more comes up a moment later.
    testing_support::Settle(1000);
    EXPECT_EQ(fresh.ShownWindows().size(), 1u) << WindowList(fresh.ShownWindows()).toStdString();
    EXPECT_FALSE(fresh.Output().contains(QLatin1String("Sanitizer"))) << fresh.Output().toStdString();
}
