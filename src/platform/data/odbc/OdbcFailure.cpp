/*
 * Sorts an ODBC diagnostic into a failure number by its SQLSTATE and, where the state says too
 * little, by words in the driver's message; the first test that fits decides, and the phase counts
 * only when none does.
 */
#include "platform/data/odbc/OdbcFailure.h"

#include "platform/data/DataErrors.h"

#include <QStringList>

namespace platform::data {
namespace {

// Drivers that report a refused login under a connection SQLSTATE say so
// in their message.
bool SaysLoginRefused(const QString& message) {
    static const QStringList marks = {QStringLiteral("password authentication failed"),
                                      QStringLiteral("authentication failed for user"),
                                      QStringLiteral("no password supplied")};
    for (const QString& mark : marks)
        if (message.contains(mark, Qt::CaseInsensitive)) return true;
    return false;
}

}  // namespace

long OdbcFailureNumber(const OdbcDiagnostic& diagnostic, OdbcPhase phase) {
    const QString& state = diagnostic.state;
    if (state == QStringLiteral("28000") || state == QStringLiteral("28P01")) return kErrAuthentication;
    // Must come before the general test for 08: a state of 08001 with "password authentication
    // failed" would otherwise count as an unreachable server.
    if (state.startsWith(QStringLiteral("08")) && SaysLoginRefused(diagnostic.message)) return kErrAuthentication;
    if (state.startsWith(QStringLiteral("08")) || state == QStringLiteral("HYT00") || state == QStringLiteral("HYT01"))
        return kErrGeneralFailure;
    // The driver manager reports a library it cannot load under a general state, so its message
    // has to tell.
    if (state.startsWith(QStringLiteral("IM")) || diagnostic.message.contains(QStringLiteral("Can't open lib")))
        return kErrProviderNotFound;
    return phase == OdbcPhase::Connect ? kErrConnection : kErrCommand;
}

}  // namespace platform::data
