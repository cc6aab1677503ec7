#pragma once
#include "support/ExternalTool.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace testing_support {

// Whether a Chromium browser is installed (scripts/deps.sh installs one).
bool HasChromium();

// Runs headless Chromium on a page with the arguments given (--dump-dom,
// --screenshot=...), with a profile of its own that is thrown away after;
// nothing when Chromium is not installed.
std::optional<ToolResult> RunHeadlessChromium(const QStringList& arguments, const QString& page);

}  // namespace testing_support
