/*
 * Reaches the delimiter prompt through the program's own CSV command, its file choice queued
 * beforehand, and waits until typed keys would land there.
 */
#include "DelimiterPromptOnDesktop.h"

#include "import/SourceCommands.h"
#include "import/frmDelimeter.h"
#include "platform/dialogs/CommonDialog.h"
#include "platform/dialogs/ScriptedDialogService.h"
#include "platform/forms/FormRegistry.h"
#include "support/DesktopDisplay.h"

#include <QApplication>
#include <QWindow>
#include <gtest/gtest.h>

namespace testing_support {

import::frmDelimeter& OpenDelimiterPromptOn(platform::ScriptedDialogService& dialogs, const QString& path) {
    dialogs.fileAnswers.push_back(path);
    platform::CommonDialog dialog;
    import::CsvCommand(dialog);
    import::frmDelimeter& prompt = platform::Load<import::frmDelimeter>(false);
    const auto shownWithFocus = [&prompt] {
        const QWindow* window = prompt.window()->windowHandle();
        // The handle is null until the widget has a native window, so it is tested before
        // isExposed().
        return prompt.isVisible() && window && window->isExposed() && QApplication::focusWidget() == prompt.txtDelimeter;
    };
    // Not ASSERT_TRUE, which needs a void function: after a timeout the caller still gets the
    // prompt.
    EXPECT_TRUE(SettleUntil(shownWithFocus, 10000)) << "the delimiter prompt has the focus";
    return prompt;
}

}  // namespace testing_support
