#pragma once
#include "platform/data/Recordset.h"

#include <QString>
#include <functional>
#include <memory>

namespace platform::data {

class Backend;

enum CursorLocationEnum : long { adUseServer = 2, adUseClient = 3 };
enum ObjectStateEnum : long { adStateClosed = 0, adStateOpen = 1 };
enum SchemaEnum : long { adSchemaTables = 20 };

// A connection to one data source, named by a connection text (see
// ProviderTexts.h). Credentials travel inside the text. Every failure is a
// VbError (DataErrors.h). Opening it, its table list and the queries of
// its recordsets run off the window thread behind the please-wait window
// (WaitingWork.h): the user's Cancel fails them with kErrCancelled, a
// result past the memory budget (MemoryBudget.h) with kErrOutOfMemory.
// Work that the source does not give up after a Cancel (a server that has
// stopped answering) is left to end on its own: the connection is then
// closed, and what the source answers later is not used.
class Connection {
public:
    Connection();
    ~Connection();
    Connection(Connection&&) noexcept;
    Connection& operator=(Connection&&) noexcept;

    QString ConnectionString() const { return connectionString_; }
    void SetConnectionString(const QString& text) { connectionString_ = text; }
    // Kept for the callers that set it; every cursor is a client-side snapshot.
    long CursorLocation() const { return cursorLocation_; }
    void SetCursorLocation(long location) { cursorLocation_ = location; }

    // Opens the source named by the text (when given, it replaces
    // ConnectionString). An open connection is closed first.
    void Open(const QString& connectionText = QString());
    // Closes the connection; closing a closed connection does nothing.
    void Close();
    long State() const { return backend_ ? adStateOpen : adStateClosed; }

    // The tables schema list (adSchemaTables), every table the source
    // holds, its system tables included; field "TABLE_NAME" holds the name.
    Recordset OpenSchema(long schema);
    // Whether the open source gives its tables schema list: files and
    // PostgreSQL do; a server reached through ODBC is listed by a query of
    // its own instead.
    bool ListsTables() const;

private:
    friend class Recordset;
    std::shared_ptr<Backend> OpenBackendOrFail() const;
    // Runs work on the source behind the please-wait window; work left
    // after a Cancel closes the connection and fails as cancelled.
    void Wait(std::function<void()> work);

    QString connectionString_;
    long cursorLocation_ = adUseServer;
    std::shared_ptr<Backend> backend_;
};

}  // namespace platform::data
