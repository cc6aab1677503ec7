#pragma once
#include <QString>

namespace import {
class frmDelimeter;
}
namespace platform {
class ScriptedDialogService;
}

namespace testing_support {

// The start screen's CSV command on `path`, the file dialog answered with
// it: the delimiter prompt up, shown by the window system, with the
// keyboard focus (a failure of the test when it is not within 10 s).
import::frmDelimeter& OpenDelimiterPromptOn(platform::ScriptedDialogService& dialogs, const QString& path);

}  // namespace testing_support
