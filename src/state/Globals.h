#pragma once
#include <QString>
#include <cstdint>

// The program's shared state: every variable that the windows of more than
// one subsystem set and read. All start cleared; ClearSharedState() puts
// them back so. A variable that one subsystem alone uses lives in that
// subsystem's own globals header (import/ImportGlobals.h,
// graph/GraphGlobals.h, canvas/CanvasGlobals.h, shell/ShellGlobals.h).
namespace state {

// Data source of the current import.
inline QString gDataFile;  // .mdb or .xls path
inline bool gSrcMdb = false;
inline bool gSrcOracle = false;
inline bool gSrcSqlServer = false;
inline bool gSrcExcel = false;
inline bool gSrcManual = false;
inline bool gSrcCsv = false;

// Step flags: exactly one is set, through SetStep().
inline bool gStepImportShow = false;
inline bool gStepPassword = false;
inline bool gStepDelimiter = false;
inline bool gStepAcceptData = false;
inline bool gStepGraph = false;
inline bool gStepCanvas = false;
inline bool gStepGraphPrint = false;
inline bool gStepManual = false;
inline bool gStepStart = false;
inline bool gStepProgress = false;

// Project and quit state.
inline bool gProjectSaved = false;
inline bool gCanvasOpened = false;
inline bool gEditingFromCanvas = false;
inline bool gCanvasReentered = false;

// The page and the paper are one value of their own: state/PageSetup.h.

enum class Step { ImportShow, Password, Delimiter, AcceptData, Graph, Canvas, GraphPrint, Manual, Start, Progress };

// Makes `step` the active step: sets its flag and clears the other nine.
void SetStep(Step step);

// Sets one data-source flag and clears the other five.
enum class Source { Mdb, Oracle, SqlServer, Excel, Manual, Csv };
void SetSource(Source source);
void ClearSources();

// Every variable of this header as at program start.
void ClearSharedState();

}  // namespace state
