#pragma once
#include "platform/runtime/VbError.h"

#include <QString>

// Failures of the data-access layer are thrown as platform::VbError with one
// of these numbers. The program tells the first two apart; every other
// failure keeps a number of its own and the description says what happened.
namespace platform::data {

// A server, service or file that cannot be reached or read.
inline constexpr long kErrGeneralFailure = -2147467259;       // 0x80004005
// A wrong user or password, or a missing or wrong database password.
inline constexpr long kErrAuthentication = -2147217843;       // 0x80040E4D
// The source refused or could not run a query.
inline constexpr long kErrCommand = -2147217900;              // 0x80040E14
// A table or sheet the query names does not exist.
inline constexpr long kErrNoSuchTable = -2147217865;          // 0x80040E37
// The connection text does not follow the key=value;... form.
inline constexpr long kErrBadConnectionText = -2147217805;    // 0x80040E73
// A connection failure that fits none of the kinds above.
inline constexpr long kErrConnection = -2147217887;           // 0x80040E21
// No backend (or no installed driver) serves the connection text.
inline constexpr long kErrProviderNotFound = -2146824582;     // 3706
// The user stopped the operation (the please-wait window's Cancel).
inline constexpr long kErrCancelled = -2146824576;            // 3712
// A result of more records than the chart's table takes (RecordLimit.h).
inline constexpr long kErrTooManyRecords = -2146825286;       // 3002
// Misuse of the objects themselves.
inline constexpr long kErrObjectClosed = -2146824584;         // 3704
inline constexpr long kErrConnectionUnusable = -2146824579;   // 3709
inline constexpr long kErrNoCurrentRecord = -2146825267;      // 3021
inline constexpr long kErrItemNotFound = -2146825023;         // 3265
inline constexpr long kErrNotSupported = -2146825037;         // 3251

[[noreturn]] inline void Fail(long number, const QString& description) {
    throw VbError(number, description);
}

[[noreturn]] inline void FailCancelled() { Fail(kErrCancelled, QStringLiteral("Operation has been cancelled by the user.")); }

}  // namespace platform::data
