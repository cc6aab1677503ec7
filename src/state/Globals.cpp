/*
 * Switches the step and data-source flags and puts the shared variables back to their start
 * values. Each flag is assigned its own comparison with the argument, so one call sets the chosen
 * flag and clears the rest.
 */
#include "state/Globals.h"

#include "state/PageSetup.h"

namespace state {

void SetStep(Step step) {
    gStepImportShow = step == Step::ImportShow;
    gStepPassword = step == Step::Password;
    gStepDelimiter = step == Step::Delimiter;
    gStepAcceptData = step == Step::AcceptData;
    gStepGraph = step == Step::Graph;
    gStepCanvas = step == Step::Canvas;
    gStepGraphPrint = step == Step::GraphPrint;
    gStepManual = step == Step::Manual;
    gStepStart = step == Step::Start;
    gStepProgress = step == Step::Progress;
}

void SetSource(Source source) {
    gSrcMdb = source == Source::Mdb;
    gSrcOracle = source == Source::Oracle;
    gSrcSqlServer = source == Source::SqlServer;
    gSrcExcel = source == Source::Excel;
    gSrcManual = source == Source::Manual;
    gSrcCsv = source == Source::Csv;
}

void ClearSources() {
    gSrcMdb = gSrcOracle = gSrcSqlServer = gSrcExcel = gSrcManual = gSrcCsv = false;
}

void ClearSharedState() {
    gDataFile.clear();
    ClearSources();
    // Start clears the other nine flags; the next line clears Start's own, leaving no step active.
    SetStep(Step::Start);
    gStepStart = false;
    gProjectSaved = gCanvasOpened = gEditingFromCanvas = gCanvasReentered = false;
    Page().Set(PageSetup());
}

}  // namespace state
