#pragma once
#include "platform/data/RowSet.h"

#include <QString>
#include <memory>

namespace platform::data {

// What a source (an Access file, an ODBC server, an Excel workbook) does for
// a Connection. Every failure is thrown as a VbError with a layer number.
class Backend {
public:
    virtual ~Backend() = default;
    // Runs a reading query and returns its whole result.
    virtual RowSet Query(const QString& query) = 0;
    // The tables schema list: TABLE_CATALOG, TABLE_SCHEMA, TABLE_NAME, TABLE_TYPE.
    virtual RowSet Tables() = 0;
    // Whether Tables lists the source's own tables (a server reached
    // through ODBC does not: its tables are listed by a query of its own).
    virtual bool ListsTables() const { return true; }
};

// Opens the backend that serves the connection text, chosen by its
// Provider (Microsoft.Jet.OLEDB.4.0, SQLOLEDB.1, MSDAORA.1) or, without
// one, by its Excel DRIVER. A server provider's route (OdbcRoutes.h) that
// names PostgreSQL's driver is served by PostgreSQL's own client library
// (PostgresBackend.h), any other through ODBC.
std::unique_ptr<Backend> OpenBackend(const QString& connectionText);

// The column names of the tables schema list.
QStringList TablesSchemaNames();

}  // namespace platform::data
