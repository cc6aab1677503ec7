#pragma once
#include <QString>
#include <stdexcept>

namespace platform {

// A run-time failure with the number and description the program's handlers
// tell apart (a cancelled common dialog, a missing file, a data-access code).
class VbError : public std::runtime_error {
public:
    VbError(long number, const QString& description)
        : std::runtime_error(description.toStdString()), number_(number), description_(description) {}
    long Number() const { return number_; }
    const QString& Description() const { return description_; }

private:
    long number_;
    QString description_;
};

// Error numbers the program handles by number.
inline constexpr long kErrCancel = 32755;        // common dialog cancelled
inline constexpr long kErrFileNotFound = 53;
inline constexpr long kErrPathFileAccess = 75;
inline constexpr long kErrPathNotFound = 76;
inline constexpr long kErrOutOfMemory = 7;      // a read that passed the memory it may take

// The failure an out-of-memory (std::bad_alloc) is told as.
inline VbError OutOfMemoryError() {
    return VbError(kErrOutOfMemory, QStringLiteral("There is not enough memory to hold the data."));
}

}  // namespace platform
