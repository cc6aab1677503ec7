#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace testing_support {

// What a command-line tool printed and how it ended.
struct ToolResult {
    int exitCode = -1;
    QByteArray output;  // standard output and (unless left out) error
};

// Runs a tool installed on the system (a PDF reader, say); nothing when it
// is not installed. Without `withErrors` the output holds standard output alone.
std::optional<ToolResult> RunTool(const QString& program, const QStringList& arguments, bool withErrors = true);

}  // namespace testing_support
