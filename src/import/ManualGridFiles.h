#pragma once
#include <QString>

namespace import {

// Writes the hand-typed grid as comma-separated lines to `path`; false when
// nothing could be written.
bool SaveManualGridAs(const QString& path);

}  // namespace import
