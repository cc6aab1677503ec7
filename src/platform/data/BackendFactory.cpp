/*
 * Picks what serves a connection text. The text is parsed into pairs and its Provider is compared
 * first; the Excel driver counts only when no Provider is given. A server provider's text is
 * turned into a driver text, which is parsed in turn to choose between PostgreSQL's client library
 * and ODBC. A text that matches nothing ends in Fail.
 */
#include "platform/data/Backend.h"

#include "platform/data/ConnectionText.h"
#include "platform/data/DataErrors.h"
#include "platform/data/access/AccessBackend.h"
#include "platform/data/excel/ExcelBackend.h"
#include "platform/data/odbc/OdbcBackend.h"
#include "platform/data/odbc/OdbcRoutes.h"
#include "platform/data/postgres/PostgresBackend.h"
#include "platform/data/postgres/PostgresRoute.h"

namespace platform::data {
namespace {

// A provider name with or without its version suffix ("SQLOLEDB" or "SQLOLEDB.1").
bool IsProvider(const QString& given, const QString& name) {
    // Only the bare name and the suffix ".1" match, in any case: "sqloledb.1" does, "SQLOLEDB.2"
    // does not.
    return given.compare(name, Qt::CaseInsensitive) == 0 ||
           given.compare(name + QStringLiteral(".1"), Qt::CaseInsensitive) == 0;
}

}  // namespace

QStringList TablesSchemaNames() {
    return {QStringLiteral("TABLE_CATALOG"), QStringLiteral("TABLE_SCHEMA"), QStringLiteral("TABLE_NAME"),
            QStringLiteral("TABLE_TYPE")};
}

std::unique_ptr<Backend> OpenBackend(const QString& connectionText) {
    const ConnectionText text = ConnectionText::Parse(connectionText);
    const QString provider = text.Value(QStringLiteral("Provider"));
    if (provider.compare(QStringLiteral("Microsoft.Jet.OLEDB.4.0"), Qt::CaseInsensitive) == 0) {
        const QString passwordKey = QStringLiteral("Jet OLEDB:Database Password");
        std::optional<QString> password;
        // A key present without text gives an empty password, a missing key gives none at all;
        // Value alone returns an empty string for both.
        if (text.Has(passwordKey)) password = text.Value(passwordKey);
        return OpenAccess(text.Value(QStringLiteral("Data Source")), password);
    }
    if (IsProvider(provider, QStringLiteral("SQLOLEDB")) || IsProvider(provider, QStringLiteral("MSDAORA"))) {
        const QString route = DriverConnectionText(text);
        const ConnectionText routeText = ConnectionText::Parse(route);
        // The driver is named in the route, not in the caller's text, so the route has to be
        // parsed before this test.
        if (NamesPostgresDriver(routeText)) return OpenPostgres(routeText);
        return OpenOdbc(route);
    }
    if (provider.isEmpty() && IsExcelDriver(text.Value(QStringLiteral("DRIVER"))))
        return OpenExcel(text.Value(QStringLiteral("DBQ")));
    Fail(kErrProviderNotFound, provider.isEmpty()
                                   ? QStringLiteral("Provider cannot be found. It may not be properly installed.")
                                   : QStringLiteral("Provider %1 cannot be found. It may not be properly installed.")
                                         .arg(provider));
}

}  // namespace platform::data
