#pragma once
#include "import/CsvReader.h"
#include "import/ImportRun.h"

#include <QString>

namespace import {

// Reads a delimited text file (CsvReader.h) and hands what it read to the
// step host as the project's imported table: the whole file, or, when it
// could not be read whole, an empty table, so nothing of an earlier import
// is left to plot. A failure is told to the user, in the replay's own words
// while a template is replayed, with the data view and the delimiter prompt
// hidden; where the user goes next is the caller's. The status says how
// the read ended (Unreadable too when the machine ran out of memory).
//
// The read runs behind the please-wait window (platform WaitingWork.h),
// the windows still drawn; its Cancel gives control back at once and the
// status Cancelled: nothing of the read is kept, the imported table and the
// windows are left as they were, and nothing is told.
CsvReadStatus ImportCsvFile(const QString& path, const QString& delimiter, ImportRun run);

// For tests that need a read to take its time: a step run at every look of
// the read at the Cancel (CsvReadWatch.h), on whichever thread reads; none
// (nullptr) by default.
void SetCsvReadLookStep(void (*step)());
// For tests that press Cancel in a chosen phase of the read: a step run as
// the read enters each phase (CsvReadWatch.h), on the reading thread before
// the phase's work; none (nullptr) by default.
void SetCsvReadPhaseStep(void (*step)(CsvReadPhase));

// The way out of a template replay whose data cannot be read: back to the
// start screen, the data view, the designer (without its quit question)
// and the column chooser closed.
void AbortTemplateImport();

}  // namespace import
