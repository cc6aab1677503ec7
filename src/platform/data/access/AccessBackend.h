#pragma once
#include "platform/data/Backend.h"

#include <optional>

namespace platform::data {

// An Access (.mdb, Jet 3 or Jet 4) file, opened read-only. A file with a
// database password opens only with that password (kErrAuthentication
// otherwise); a file without one opens with any. Queries are SQL run on
// SQLite over the file's tables; only statements that read and give
// records run (no attached files, pragmas or tables of a query's own).
std::unique_ptr<Backend> OpenAccess(const QString& path, const std::optional<QString>& password);

}  // namespace platform::data
