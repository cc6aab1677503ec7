#pragma once
#include "platform/clipboard/Clipboard.h"
#include "platform/dialogs/ScriptedDialogService.h"
#include "platform/dialogs/ScriptedPrinterService.h"
#include "platform/process/ProcessService.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace testing_support {

// A program folder of its own (with temp/ and db/), scripted dialogs, a
// scripted printer, a recording process service, a private clipboard, and "end at once"
// turned into a ProgramEnded exception. Every window is discarded after
// the test.
class ProgramSandbox : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new run of the program with this command line (empty: the start
    // screen): the last run's windows discarded, its messages forgotten.
    void Restart(const QString& commandLine);

    // Path of a file under the program folder.
    QString ProgramFile(const QString& relative) const;
    // Writes bytes to a file (relative to the sandbox root unless absolute).
    QString WriteFile(const QString& path, const QByteArray& bytes) const;
    QByteArray ReadFile(const QString& path) const;
    // The program's skin pictures in the sandbox's program folder, for
    // pictures of windows as the user sees them.
    void CopySkins() const;

    QTemporaryDir root;
    platform::ScriptedDialogService dialogs;
    platform::ScriptedPrinterService printer;
    platform::RecordingProcessService processes;
    platform::MemoryClipboard clipboard;
};

// The path of a file in tests/data.
QString TestData(const QString& name);
// The path of a shared fixture, or empty when the fixtures folder is absent.
QString Fixture(const QString& relative);

}  // namespace testing_support
