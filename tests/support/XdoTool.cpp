#include "support/XdoTool.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

namespace testing_support {

void Xdotool(const QStringList& arguments) {
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    ASSERT_TRUE(tool.waitForStarted(5000)) << "xdotool (scripts/deps.sh installs it)";
    // The events handled here may take in the tool's end themselves, after
    // which waitForFinished answers false for good: the loop watches the
    // process's state, and gives up on a tool that never ends.
    const QDeadlineTimer deadline(30000);
    while (tool.state() != QProcess::NotRunning && !deadline.hasExpired())
        if (!tool.waitForFinished(10)) QApplication::processEvents();
    ASSERT_EQ(tool.state(), QProcess::NotRunning) << "xdotool did not end: " << arguments.join(' ').toStdString();
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().constData();
    Settle();
}

QStringList At(const QPoint& global) {
    return {QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())};
}

}  // namespace testing_support
