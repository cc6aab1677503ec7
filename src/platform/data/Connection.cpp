#include "platform/data/Connection.h"

#include "platform/data/Backend.h"
#include "platform/data/DataErrors.h"
#include "platform/runtime/WaitingWork.h"

namespace platform::data {

Connection::Connection() = default;
Connection::~Connection() = default;
Connection::Connection(Connection&&) noexcept = default;
Connection& Connection::operator=(Connection&&) noexcept = default;

void Connection::Open(const QString& connectionText) {
    if (!connectionText.isEmpty()) connectionString_ = connectionText;
    Close();
    WaitFor([this] { backend_ = OpenBackend(connectionString_); });
}

void Connection::Close() { backend_.reset(); }

Backend& Connection::OpenBackendOrFail() const {
    if (!backend_)
        Fail(kErrConnectionUnusable, QStringLiteral("The connection cannot be used to perform this operation. "
                                                    "It is either closed or invalid in this context."));
    return *backend_;
}

Recordset Connection::OpenSchema(long schema) {
    Backend& backend = OpenBackendOrFail();
    if (schema != adSchemaTables)
        Fail(kErrNotSupported, QStringLiteral("Schema %1 is not supported.").arg(schema));
    Recordset list;
    WaitFor([&] { list.Assign(backend.Tables()); });
    return list;
}

}  // namespace platform::data
