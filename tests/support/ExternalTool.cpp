/*
 * Looks a tool up on the PATH, runs it and waits for its end, keeping a tool that is not installed
 * (no result) apart from one that ran badly.
 */
#include "support/ExternalTool.h"

#include <QProcess>
#include <QStandardPaths>

namespace testing_support {

std::optional<ToolResult> RunTool(const QString& program, const QStringList& arguments, bool withErrors) {
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty()) return std::nullopt;
    QProcess process;
    process.setProcessChannelMode(withErrors ? QProcess::MergedChannels : QProcess::SeparateChannels);
    process.start(path, arguments);
    // A tool that could not start or is still running after 60 s gives -1 and whatever it had
    // printed by then.
    if (!process.waitForFinished(60000)) return ToolResult{-1, process.readAllStandardOutput()};
    return ToolResult{process.exitCode(), process.readAllStandardOutput()};
}

}  // namespace testing_support
