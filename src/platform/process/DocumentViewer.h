#pragma once
#include <QString>

namespace platform {

// Asks a document viewer that holds `fileName` (no folder) open to let it
// go, so that the file can be written again. On this system no viewer locks
// the files it shows against writing, so there is nothing to close and the
// call returns at once; a writer that finds its file held retries once
// after it all the same.
void ReleaseFileFromViewer(const QString& fileName);

}  // namespace platform
