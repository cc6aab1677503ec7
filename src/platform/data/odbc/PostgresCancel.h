#pragma once
#include <QString>
#include <QtGlobal>
#include <memory>

namespace platform::data {

// Stops the statement a PostgreSQL session's server process runs, whatever
// it is doing: parsing, planning or waiting on a lock as much as executing.
// The driver's own cancel reaches a statement only while it executes, so a
// query held in its preparation (a table locked by another session, say)
// would go on on the server after the user's Cancel. The request goes from
// a short session of the same login (which may cancel its own sessions'
// work) as pg_cancel_backend, and acts on what the process runs when it
// arrives.
class PostgresCancel {
public:
    // The driver connection text of the session, and its server process.
    PostgresCancel(QString driverText, qint64 process);
    ~PostgresCancel();
    PostgresCancel(const PostgresCancel&) = delete;
    PostgresCancel& operator=(const PostgresCancel&) = delete;

    // Sends a request, unless one is still on its way; returns at once.
    void Send();
    // Returns once no request is on its way, so that none lands on a later
    // statement of the session.
    void Settle();

    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
};

}  // namespace platform::data
