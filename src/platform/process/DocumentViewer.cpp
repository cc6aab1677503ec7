/*
 * The function has an empty body, so the name goes unread.
 */
#include "platform/process/DocumentViewer.h"

namespace platform {

void ReleaseFileFromViewer(const QString& fileName) { Q_UNUSED(fileName); }

}  // namespace platform
