// A project opened in a running program looks as it does in a fresh one:
// whichever project the program held before, and whichever road opens it
// (File > Open Recent on the canvas, the start screen's list after the
// canvas's Close or after File > New), the designer shows the same chart
// pixels, the same boxes and the same page scroll bars, and the project
// saved after its Plot holds the same lines.
#include "canvas/frmCanvas.h"
#include "graph/frmGraph.h"
#include "platform/chart/ChartCodes.h"
#include "platform/dialogs/DialogService.h"
#include "platform/forms/FormRegistry.h"
#include "platform/explorerbar/ExplorerBar.h"
#include "shell/MDImain.h"
#include "shell/TemplateFile.h"
#include "shell/frmOptionsNew.h"
#include "state/PageSetup.h"
#include "support/CanvasAccess.h"
#include "support/DesignerAccess.h"
#include "support/DesignerLook.h"
#include "support/ProgramSandbox.h"
#include "support/TemplateText.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QScrollBar>
#include <functional>
#include <gtest/gtest.h>

using platform::Load;
using testing_support::DesignerLook;
namespace pc = platform::chart;

namespace {

graph::frmGraph& Designer() { return Load<graph::frmGraph>(false); }
shell::MDImain& Main() { return Load<shell::MDImain>(false); }

// Every item of the main window's menus: enabled or not, checked or not.
QStringList MenuStates() {
    QStringList states;
    std::function<void(const QList<QAction*>&)> walk = [&](const QList<QAction*>& items) {
        for (const QAction* item : items) {
            if (item->isSeparator()) continue;
            states << QStringLiteral("%1: %2%3").arg(item->text()).arg(item->isEnabled()).arg(item->isChecked());
            // The recent projects are the program's, not a project's.
            if (item->menu() && item->menu() != Main().Menu(QStringLiteral("mnuFileRecent")))
                walk(item->menu()->actions());
        }
    };
    walk(Main().menuBar->actions());
    return states;
}

// The page's scroll bars: how far each scrolls, and where it stands.
QStringList PageScrolling() {
    const graph::DesignerControls& ui = DesignerUi(Designer());
    QStringList bars;
    for (const auto& [name, bar] : {std::pair{"down", ui.vs}, std::pair{"across", ui.hs}})
        bars << QStringLiteral("%1: %2..%3 at %4, page step %5")
                    .arg(QLatin1String(name))
                    .arg(bar->minimum())
                    .arg(bar->maximum())
                    .arg(bar->value())
                    .arg(bar->pageStep());
    return bars;
}

// Lines as one text, told line by line when two differ.
std::string Text(const QStringList& lines) { return lines.join(QLatin1Char('\n')).toStdString(); }

// What the user sees and what is kept of the project: the designer's look,
// the menus, and the lines a save after Plot writes.
struct OpenedProject {
    DesignerLook look;
    QStringList scrolling;
    QStringList menus;
    QStringList saved;
    state::PageSetup page;
};

}  // namespace

class ProjectAfterProjectTest : public testing_support::ProgramSandbox {
protected:
    void SetUp() override {
        ProgramSandbox::SetUp();
        data = WriteFile(QStringLiteral("regions.csv"),
                         "Region,North,South,East\r\nWest,12,30,18\r\nCentre,25,14,22\r\nCoast,8,21,35\r\n"
                         "Hills,17,26,11\r\n");
    }

    // A project of the regions as a 3D bar chart, with these further lines.
    QString WriteProject(const QString& name, const QStringList& styling) const {
        const QStringList lines =
            QStringList{QStringLiteral("Filename:") + data, QStringLiteral("Provider:CSV"),
                        QStringLiteral("Delimiter:,")} +
            testing_support::PlottedLines(QStringLiteral("Region"),
                                          {QStringLiteral("North"), QStringLiteral("South"), QStringLiteral("East")},
                                          pc::kBar3D) +
            styling;
        return WriteFile(name + QStringLiteral(".ztv"), testing_support::TemplateText(lines));
    }

    // The designer up on the opened project, in the main window as the
    // opening left it. The user resizes nothing: a main window resized at
    // the designer's step lays the designer out anew, its page scroll
    // ranges then the layout's, on one road and not on another that finds
    // the window at that size already.
    void ExpectDesignerUp() {
        ASSERT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join('\n').toStdString();
        ASSERT_TRUE(platform::IsLoaded<graph::frmGraph>());
        ASSERT_TRUE(Designer().isVisible());
        QApplication::processEvents();
    }

    // Plot, and Done on the canvas: the chart placed on the page.
    void PlotAndDone() {
        Designer().cmdOk_Click();
        CanvasUi(Load<canvas::frmCanvas>(false)).cmdConfirm->click();
        ASSERT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join('\n').toStdString();
    }

    // What the opened project shows, then Plot and its save.
    OpenedProject Opened(const QString& savedAs) {
        OpenedProject opened;
        opened.look = testing_support::LookOfDesigner(Designer());
        opened.scrolling = PageScrolling();
        opened.menus = MenuStates();
        Designer().cmdOk_Click();
        opened.page = state::Page().Setup();
        dialogs.fileAnswers.push_back(root.filePath(savedAs + QStringLiteral(".ztv")));
        EXPECT_TRUE(shell::SaveTemplateAs());
        opened.saved = QString::fromUtf8(ReadFile(savedAs + QStringLiteral(".ztv"))).split(QStringLiteral("\r\n"));
        return opened;
    }

    // The plain project, first in the start screen's Existing Projects.
    static void OpenPlainFromTheStartScreensList() {
        shell::frmOptionsNew& start = Load<shell::frmOptionsNew>(false);
        ASSERT_TRUE(start.isVisible());
        platform::ExplorerBar* recent = start.vbeExist->Bars().Item(1);
        ASSERT_NE(recent, nullptr);
        ASSERT_EQ(recent->Items().Item(1)->Text(), QStringLiteral("plain"));
        start.vbeExist->ItemClick(*recent->Items().Item(1));
    }

    QString data;
};

TEST_F(ProjectAfterProjectTest, AProjectOpenedAfterAnotherLooksAsInAFreshProgram) {
    const QString plain = WriteProject(QStringLiteral("plain"), {});
    // Projects that differ from a fresh designer in one kind of setting each.
    const struct {
        const char* kind;
        QStringList lines;
    } before[] = {
        {"value labels", {"DataBar:True", "ValsFont:DejaVu Serif", "ValsFontSize:14", "ValsStyle:1", "ValCol:255"}},
        {"borders", {"LegendBorder:4", "LBorderOn:True", "GraphBorder:2", "GBorderOn:True", "GBorderFrame:True"}},
        {"fonts",
         {"FontX:DejaVu Serif", "FontSizeX:14", "StyleX:3", "TitleYFont:DejaVu Sans Mono", "TitleYFontSize:16",
          "LegendFont:DejaVu Serif", "LegendFontSize:12", "LegendStyle:2"}},
        {"colours",
         {"GBCol:12648447", "LBCol:16777088", "GWCol:8421631", "XCol:255", "YLCol:32768", "LLCol:16711680",
          "BarCol1:1,65535", "GBFill:True", "LBFill:True", "GWFill:True"}},
        {"limits, titles and grids",
         {"MinLimit:-10", "MaxLimit:100", "MinDiv:2", "MaxDiv:4", "Xtitle:Region", "Ytitle:Units", "XGrid:1",
          "ZGrid:1", "Y2Axis:True", "Legend:False", "GraphMode:True"}},
        {"3D angles", {"Elevation:40", "Rotation:60"}},
        {"page and chart size",
         {"PageWidth:7", "PageHeight:5", "CanvasHeight:11.69", "CanvasWidth:16.54", "CanvasOri:1", "SizeOpt:1",
          "ChartLeft:1.5", "ChartTop:2"}},
        {"A4 landscape page",
         {"PageWidth:8", "PageHeight:4.09", "CanvasHeight:8.24", "CanvasWidth:11.69", "CanvasOri:1", "SizeOpt:0"}},
    };

    Restart(plain);
    ExpectDesignerUp();
    const OpenedProject fresh = Opened(QStringLiteral("fresh"));

    const struct {
        const char* road;
        std::function<void()> open;
    } roads[] = {
        {"File > Open Recent on the canvas", [] { Main().mnuOpenRecentVal_Click(0); }},
        {"the start screen's list after the canvas's Close",
         [this] {
             dialogs.messageAnswers.push_back(platform::vbNo);  // "Do you want to save settings"
             Load<canvas::frmCanvas>(false).picCancel_Click();
             ASSERT_EQ(dialogs.messages.size(), 1u);
             dialogs.messages.clear();
             OpenPlainFromTheStartScreensList();
         }},
        {"the start screen's list after File > New",
         [this] {
             // "Are you sure to Create New Graph", "Do you want to save settings"
             dialogs.messageAnswers.push_back(platform::vbYes);
             dialogs.messageAnswers.push_back(platform::vbNo);
             Main().Item(QStringLiteral("mnuFileNew"))->trigger();
             ASSERT_EQ(dialogs.messages.size(), 2u);
             dialogs.messages.clear();
             OpenPlainFromTheStartScreensList();
         }},
    };
    int saves = 0;
    for (const auto& project : before) {
        SCOPED_TRACE(project.kind);
        const QString earlier = WriteProject(QStringLiteral("earlier"), project.lines);
        for (const auto& road : roads) {
            SCOPED_TRACE(road.road);
            // The recent projects as the main window and the start screen
            // read them: the plain project alone (each save adds itself).
            WriteFile(ProgramFile(QStringLiteral("temp/projects.txt")), ("plain:" + plain + "\r\n").toUtf8());
            Restart(earlier);
            ExpectDesignerUp();
            PlotAndDone();
            road.open();
            ExpectDesignerUp();
            const OpenedProject after = Opened(QStringLiteral("after%1").arg(++saves));
            testing_support::ExpectSameLook(fresh.look, after.look, QStringLiteral("project-after-project"));
            EXPECT_EQ(Text(after.scrolling), Text(fresh.scrolling));
            EXPECT_EQ(Text(after.menus), Text(fresh.menus));
            EXPECT_EQ(Text(after.saved), Text(fresh.saved));
            EXPECT_TRUE(after.page == fresh.page) << "the page handed to the canvas";
        }
    }
}
