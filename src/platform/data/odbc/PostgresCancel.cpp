#include "platform/data/odbc/PostgresCancel.h"

#include <condition_variable>
#include <mutex>
#include <sql.h>
#include <sqlext.h>
#include <thread>

namespace platform::data {

// What the requests' threads and the session share; it lives until the last
// of them ends.
struct PostgresCancel::Shared {
    QString driverText;
    qint64 process = 0;
    std::mutex mutex;
    std::condition_variable settled;
    bool onItsWay = false;  // under mutex
};

namespace {

// A request's session waits no longer than this for its login: a server
// that does not answer it would not hear the cancel either.
constexpr SQLULEN kRequestLoginSeconds = 5;

// One request, on a session of its own, closed after it.
void SendRequest(const QString& driverText, qint64 process) {
    SQLHENV environment = SQL_NULL_HENV;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &environment))) return;
    SQLSetEnvAttr(environment, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLHDBC connection = SQL_NULL_HDBC;
    if (SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, environment, &connection))) {
        SQLSetConnectAttr(connection, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(kRequestLoginSeconds), 0);
        QString text = driverText;
        auto* wide = const_cast<SQLWCHAR*>(reinterpret_cast<const SQLWCHAR*>(text.utf16()));
        if (SQL_SUCCEEDED(SQLDriverConnectW(connection, nullptr, wide, SQLSMALLINT(text.size()), nullptr, 0, nullptr,
                                            SQL_DRIVER_NOPROMPT))) {
            SQLHSTMT statement = SQL_NULL_HSTMT;
            if (SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, connection, &statement))) {
                QByteArray request = "SELECT pg_cancel_backend(" + QByteArray::number(process) + ")";
                SQLExecDirect(statement, reinterpret_cast<SQLCHAR*>(request.data()), SQLINTEGER(request.size()));
                SQLFreeHandle(SQL_HANDLE_STMT, statement);
            }
            SQLDisconnect(connection);
        }
        SQLFreeHandle(SQL_HANDLE_DBC, connection);
    }
    SQLFreeHandle(SQL_HANDLE_ENV, environment);
}

}  // namespace

PostgresCancel::PostgresCancel(QString driverText, qint64 process) : shared_(std::make_shared<Shared>()) {
    shared_->driverText = std::move(driverText);
    shared_->process = process;
}

PostgresCancel::~PostgresCancel() { Settle(); }

void PostgresCancel::Send() {
    {
        const std::lock_guard lock(shared_->mutex);
        if (shared_->onItsWay || shared_->process <= 0) return;
        shared_->onItsWay = true;
    }
    std::thread([shared = shared_] {
        SendRequest(shared->driverText, shared->process);
        const std::lock_guard lock(shared->mutex);
        shared->onItsWay = false;
        shared->settled.notify_all();
    }).detach();
}

void PostgresCancel::Settle() {
    std::unique_lock lock(shared_->mutex);
    shared_->settled.wait(lock, [this] { return !shared_->onItsWay; });
}

}  // namespace platform::data
