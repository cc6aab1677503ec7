#include "support/ExternalTool.h"

#include <QProcess>
#include <QStandardPaths>

namespace testing_support {

std::optional<ToolResult> RunTool(const QString& program, const QStringList& arguments) {
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty()) return std::nullopt;
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(path, arguments);
    if (!process.waitForFinished(60000)) return ToolResult{-1, process.readAll()};
    return ToolResult{process.exitCode(), process.readAll()};
}

}  // namespace testing_support
