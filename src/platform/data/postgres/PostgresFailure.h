#pragma once
#include <QString>

typedef struct pg_result PGresult;

namespace platform::data {

// The layer's failure number for a login the server or the client library
// refused, told by its message (the client library gives a refused login no
// state of its own): a refused password, user or host rule
// kErrAuthentication; anything else (no server there, a server that does
// not answer, no such database, no room for another session)
// kErrGeneralFailure.
long PostgresLoginFailureNumber(const QString& message);

// The server's message for a failed result: its severity and first line
// ("ERROR:  relation "x" does not exist"), or the client library's own text
// where the server sent none.
QString PostgresResultMessage(const PGresult* result, const QString& sessionMessage);

}  // namespace platform::data
