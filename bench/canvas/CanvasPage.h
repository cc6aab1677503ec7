#pragma once
// The page every canvas benchmark starts from: a new canvas window in one
// program session, with a chart page of A4 or of the largest size the
// option pane allows (22.99 x 26.99 inches).
#include "../support/ProgramSession.h"
#include "canvas/frmCanvas.h"

#include <QString>
#include <benchmark/benchmark.h>
#include <string>

namespace canvas_bench {

enum PageSize { kA4 = 0, kLargest = 1 };

using Session = bench_support::ProgramSession;

Session& TheSession();
// A file of the program folder's temp/.
QString Scratch(const char* name);
// A new canvas with a chart page of the size state.range(0) asks for:
// every benchmark starts from the same windows and files, whatever ran
// before it.
canvas::frmCanvas& CanvasWithPage(benchmark::State& state);
canvas::frmCanvas& CanvasWithPage(PageSize page);
// The page's pixels, three bytes each, per iteration.
void CountPage(benchmark::State& state, const canvas::frmCanvas& canvas);
// Both page sizes, in milliseconds.
void Pages(benchmark::internal::Benchmark* b);

// The first PDF export of this process ("ours"), its floor ("floor") or
// the export's snapshot alone ("snapshot") on a page of that size: prints
// ms=<time>; 0 when it worked.
int FirstPdf(const std::string& side, PageSize size);
// Both sides in turns, each turn a fresh process: prints the GOAL lines.
int FirstPdfPairs();

}  // namespace canvas_bench
