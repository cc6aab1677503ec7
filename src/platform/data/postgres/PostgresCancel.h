#pragma once
#include <memory>

typedef struct pg_conn PGconn;

namespace platform::data {

// The user's Cancel for one session to the server, heard in every phase:
// it wakes the session's wait (Wake, WakeDescriptor), so that a login in
// progress is given up at once, and it sends the protocol's cancel request
// with the session's cancel key (Send), which stops whatever statement the
// session's server process runs when it arrives: parsing, waiting on a
// lock, executing or sending rows. The request opens a connection of its
// own that carries the key and no login, so it works where no login can
// (a login limited to one connection, a server at its connection limit),
// and a pooler forwards it to the server process that serves this client
// at that moment and to no other. It is sent on a thread of its own, so
// the window thread never waits on the network.
class PostgresCancel {
public:
    PostgresCancel();
    ~PostgresCancel();
    PostgresCancel(const PostgresCancel&) = delete;
    PostgresCancel& operator=(const PostgresCancel&) = delete;

    // The cancel key of a session once it is open; none before.
    void KeyFrom(PGconn* connection);
    void ForgetKey();

    // What the user's Cancel does: wakes the wait, and sends a request when
    // a key is known and none is still on its way. Returns at once; may be
    // called from any thread, as often as the Cancel is repeated.
    void Cancel();
    // Returns once no request is on its way, so that none lands on a later
    // statement: the session's own next one, or, behind a pooler, another
    // client's on the same server process.
    void Settle();

    // Readable once Cancel has been called and until Drain.
    int WakeDescriptor() const;
    void Drain();

    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
};

}  // namespace platform::data
