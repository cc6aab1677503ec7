#pragma once
#include <QByteArray>
#include <QList>
#include <QSet>

typedef struct pg_result PGresult;

namespace platform::data {

class PostgresSession;

// What a server process holds that a transaction's roll-back leaves in
// place, of the kinds a reading query can make: named prepared statements
// and session-level advisory locks. (Settings, listening, cursors held over
// the transaction's end, temporary tables and large objects go with the
// roll-back; a random seed cannot be read back, and only the guard stops
// it.) Behind a pooler the process serves other clients in turn, and some
// of what it holds is theirs: a query undoes only the difference between
// what the process held before it and after it, and never touches the rest.
struct SessionHoldings {
    QSet<QByteArray> statements;  // names
    // Advisory locks, each as "<mode> <field> <key1> <key2>" as the lock
    // table gives it (field 1: one 64-bit key, its halves; 2: two keys).
    QSet<QByteArray> locks;

    // The statement that reads them inside the transaction, on the
    // session's own process, and what its result says.
    static const char* Query();
    static SessionHoldings From(const PGresult* result);
};

// Gives back, inside the same transaction, what the process holds after a
// query and did not before (every advisory lock released as often as it
// was taken), and takes again, where no other session has taken it
// meanwhile, an advisory lock it held before and no longer does. Returns
// the statements that remove the prepared statements it did not hold
// before ("DEALLOCATE ...; " each), for the caller to send with the
// transaction's end.
QByteArray RestoreHoldings(PostgresSession& session, const SessionHoldings& before, const SessionHoldings& after);

}  // namespace platform::data
