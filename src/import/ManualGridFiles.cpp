#include "import/ManualGridFiles.h"

namespace import {

bool SaveManualGridAs(const QString&) {
    // The manual grid window arrives with the typed-grid road.
    return false;
}

}  // namespace import
