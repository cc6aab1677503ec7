/*
 * Turns a failed login or result into what is reported: an error number found by searching the
 * message's text, or a message built from the result's fields, with the session's own text as the
 * last resort.
 */
#include "platform/data/postgres/PostgresFailure.h"

#include "platform/data/DataErrors.h"

#include <QRegularExpression>
#include <QStringList>
#include <libpq-fe.h>

namespace platform::data {

long PostgresLoginFailureNumber(const QString& message) {
    // These are English phrases, so a login message worded otherwise falls through to
    // kErrGeneralFailure.
    static const QStringList marks = {QStringLiteral("password authentication failed"),
                                      QStringLiteral("authentication failed for user"),
                                      QStringLiteral("no password supplied"),
                                      QStringLiteral("pg_hba.conf rejects"),
                                      QStringLiteral("password is required"),
                                      QStringLiteral("does not have a password")};
    for (const QString& mark : marks)
        if (message.contains(mark, Qt::CaseInsensitive)) return kErrAuthentication;
    // The word role matters: a message that database "x" does not exist must not count as a
    // refused login.
    static const QRegularExpression noRole(QStringLiteral("role \".*\" does not exist"));
    if (noRole.match(message).hasMatch()) return kErrAuthentication;
    return kErrGeneralFailure;
}

QString PostgresResultMessage(const PGresult* result, const QString& sessionMessage) {
    const char* primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    // Without a primary field, or without a result at all, the text comes from the library's
    // message, then from sessionMessage when that is blank.
    if (!primary) {
        const QString own = result ? QString::fromUtf8(PQresultErrorMessage(result)).trimmed() : QString();
        return own.isEmpty() ? sessionMessage.trimmed() : own;
    }
    const char* severity = PQresultErrorField(result, PG_DIAG_SEVERITY);
    return QStringLiteral("%1:  %2").arg(QString::fromUtf8(severity ? severity : "ERROR"), QString::fromUtf8(primary));
}

}  // namespace platform::data
