// Opening the graph designer on a record list of 100,000 and of 1,000,000
// rows and 3 columns (Plot in the column chooser until the designer is
// shown and painted), and switching the graph type from the designer's side
// bar on 100,000 rows (the chart filled again and painted). Runs the
// program's own windows offscreen, on one thread.
#include "graph/SideBarRules.h"
#include "graph/frmAcceptData.h"
#include "graph/frmGraph.h"
#include "import/frmImportShow.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/dialogs/ScriptedDialogService.h"
#include "platform/files/ProgramFolder.h"
#include "platform/forms/FormRegistry.h"
#include "shell/Entry.h"
#include "shell/MDImain.h"
#include "state/Globals.h"
#include "state/ImportedTable.h"
#include "state/RecordTable.h"
#include "state/StepHost.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include "support/DesignerAccess.h"

namespace {

constexpr int kRows = 100'000;

state::RecordTable Table(int rows = kRows) {
    state::RecordTable table;
    for (const char* name : {"Day", "Sales", "Returns"}) table.AddColumn({QString::fromLatin1(name), QString()});
    table.Reserve(rows);
    for (int row = 0; row < rows; ++row) {
        const qsizetype r = table.AddRow(QString::number(row + 1));
        table.SetField(r, 1, QString::number(500 + 200 * std::sin(row / 900.0) + row % 37, 'f', 2));
        table.SetField(r, 2, QString::number(40 + 15 * std::cos(row / 1300.0) + row % 11, 'f', 2));
        table.SetChecked(r, true);
    }
    return table;
}

// The chooser as the user leaves it: Day as the items, the two figures as values.
graph::frmAcceptData& Chooser() {
    auto& chooser = platform::Load<graph::frmAcceptData>(false);
    chooser.lstItemLabel->Clear();
    chooser.lstValues->Clear();
    chooser.lstItemLabel->AddItem(QStringLiteral("Day"));
    chooser.lstValues->AddItem(QStringLiteral("Sales"));
    chooser.lstValues->AddItem(QStringLiteral("Returns"));
    chooser.opt2dLine->SetValue(true);
    return chooser;
}

void CloseDesigner() {
    platform::Unload<graph::frmGraph>(platform::kUnloadWithoutQuestion);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_PlotToThePaintedDesigner(benchmark::State& state) {
    const state::RecordTable table = Table(static_cast<int>(state.range(0)));
    platform::Load<import::frmImportShow>(false);
    state::RecordListModel& records = state::ImportedTable();
    for (auto _ : state) {
        state.PauseTiming();
        CloseDesigner();
        records.Assign(table);
        graph::frmAcceptData& chooser = Chooser();
        state.ResumeTiming();
        chooser.Plot();
        const QPixmap shown = platform::Load<graph::frmGraph>(false).grab();
        benchmark::DoNotOptimize(shown.cacheKey());
    }
}

// Each graph-type link in turn, from the type before it in the side bar.
void BM_SwitchGraphType(benchmark::State& state) {
    CloseDesigner();
    state::Host().ShowImportedTable(Table());
    Chooser().Plot();
    graph::frmGraph& designer = platform::Load<graph::frmGraph>(false);
    platform::ExplorerBar& types = *DesignerUi(designer).vbeGraph->Bars().Item(graph::kBarGraphType);
    const auto& links = graph::GraphTypeLinks();
    const std::size_t to = static_cast<std::size_t>(state.range(0));
    const std::size_t from = (to + links.size() - 1) % links.size();
    state.SetLabel(links[to].text);
    for (auto _ : state) {
        state.PauseTiming();
        designer.vbeGraph_ItemClick(*types.Items().Item(QString::fromLatin1(links[from].key)));
        state.ResumeTiming();
        designer.vbeGraph_ItemClick(*types.Items().Item(QString::fromLatin1(links[to].key)));
        const QPixmap shown = designer.grab();
        benchmark::DoNotOptimize(shown.cacheKey());
    }
}

BENCHMARK(BM_PlotToThePaintedDesigner)->Arg(kRows)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SwitchGraphType)->DenseRange(0, 7)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    QDir(folder.path()).mkpath(QStringLiteral("temp"));
    platform::SetProgramFolder(folder.path());
    platform::ScriptedDialogService dialogs;  // nothing is asked; nothing may wait
    platform::SetDialogService(&dialogs);
    platform::MemoryClipboard clipboard;
    platform::SetClipboard(&clipboard);
    shell::StartProgram(QString());
    platform::Load<shell::MDImain>(false).resize(1280, 880);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    platform::FormRegistry::Instance().DiscardAll();
    platform::SetClipboard(nullptr);
    platform::SetDialogService(nullptr);
    return dialogs.messages.empty() ? 0 : 1;
}
