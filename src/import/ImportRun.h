#pragma once

namespace import {

// Who runs an import: the user, step by step, or the replay of a saved
// template. A replay tells its failures in words of its own, hands some of
// them on to the template applier, and gives up where the user would be
// asked to try again.
enum class ImportRun { Interactive, TemplateReplay };

}  // namespace import
