// Reads the 2155 rows of Northwind's Order Details into the record list the
// way the data view's query button does, and, beside it, only through the
// data-access layer (open, query, read every value), so the cost of the
// record list shows on its own. Rows per second are the items per second,
// by the clock on the wall: the file is read in a child process, whose time
// the program's own processor time does not show.
//
// Northwind comes from the shared fixtures (it has no stated licence and is
// not in the repository); without it the benchmark says so and ends.
#include "import/ImportGlobals.h"
#include "import/QueryImport.h"
#include "import/frmImportShow.h"
#include "platform/data/Connection.h"
#include "platform/data/ProviderTexts.h"
#include "platform/dialogs/ScriptedDialogService.h"
#include "platform/files/ProgramFolder.h"
#include "platform/forms/FormRegistry.h"
#include "shell/Entry.h"
#include "state/Globals.h"
#include "state/ImportedTable.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int kRows = 2155;
const QString kQuery = QStringLiteral("select * from [Order Details]");

}  // namespace

int main(int argc, char** argv) {
    const QString path = QStringLiteral(ZV_FIXTURES_DIR "/mdb/mdbtestdata_nwind.mdb");
    if (!QFileInfo::exists(path)) {
        std::printf("Northwind is not at %s: nothing to measure\n", qPrintable(path));
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QTemporaryDir folder;
    QDir(folder.path()).mkpath(QStringLiteral("temp"));
    platform::SetProgramFolder(folder.path());
    platform::ScopedScriptedDialogs dialogs;  // a failure is reported, never waited on

    shell::StartProgram(QString());
    state::SetSource(state::Source::Mdb);
    state::gDataFile = path;
    import::frmImportShow& view = platform::Load<import::frmImportShow>();
    view.resize(900, 700);

    benchmark::RegisterBenchmark("access/order_details_into_record_list", [&](benchmark::State& state) {
        for (auto _ : state) {
            if (import::ImportMdbQuery(kQuery, import::ImportRun::Interactive) != import::QueryOutcome::Imported ||
                state::ImportedTable().RowCount() != kRows) {
                state.SkipWithError("the query did not give the 2155 rows");
                break;
            }
            state.PauseTiming();
            import::ClearDataGrid();
            state.ResumeTiming();
        }
        state.SetItemsProcessed(state.iterations() * kRows);
    })->Unit(benchmark::kMillisecond)->UseRealTime();

    benchmark::RegisterBenchmark("access/order_details_layer_only", [&](benchmark::State& state) {
        for (auto _ : state) {
            platform::data::Connection connection;
            connection.Open(platform::data::AccessConnectionText(path));
            platform::data::Recordset records;
            records.Open(kQuery, connection, platform::data::adOpenStatic, platform::data::adLockOptimistic);
            const platform::data::FieldList fields = records.Fields();
            qsizetype characters = 0;
            for (records.MoveFirst(); !records.Eof(); records.MoveNext())
                for (long i = 0; i < fields.Count(); ++i) characters += fields[i].Value().ToText().size();
            benchmark::DoNotOptimize(characters);
        }
        state.SetItemsProcessed(state.iterations() * kRows);
    })->Unit(benchmark::kMillisecond)->UseRealTime();

    // items_per_second is rows per second.
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    platform::FormRegistry::Instance().DiscardAll();
    return 0;
}
