/*
 * Composes the connection texts for Access, Oracle, SQL Server and Excel sources from fixed keys
 * and the caller's values. The result is plain text in the form that ConnectionText::Parse reads;
 * nothing is opened or checked here.
 */
#include "platform/data/ProviderTexts.h"

#include "platform/data/ConnectionText.h"

namespace platform::data {

QString AccessConnectionText(const QString& path) {
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + QuoteValue(path) +
           QStringLiteral(";Persist Security Info=False");
}

QString AccessConnectionText(const QString& path, const QString& password) {
    // The shorter text does not end in ";", so the added pair has to bring its own.
    return AccessConnectionText(path) + QStringLiteral(";Jet OLEDB:Database Password=") + QuoteValue(password);
}

QString OracleLoginText(const QString& service, const QString& user, const QString& password) {
    return QStringLiteral("Provider=MSDAORA.1;User ID=") + QuoteValue(user) + QStringLiteral(";Data Source=") +
           QuoteValue(service) + QStringLiteral(";Password=") + QuoteValue(password) +
           QStringLiteral(";Persist Security Info=False");
}

// Holds the same pairs as OracleLoginText in another order; a lookup through ConnectionText goes
// by key and finds the same values in both.
QString OracleQueryText(const QString& service, const QString& user, const QString& password) {
    return QStringLiteral("Provider=MSDAORA.1;Password=") + QuoteValue(password) + QStringLiteral(";User ID=") +
           QuoteValue(user) + QStringLiteral(";Data Source=") + QuoteValue(service) +
           QStringLiteral(";Persist Security Info=False");
}

QString SqlServerConnectionText(const QString& server, const QString& catalog, const QString& user,
                                const QString& password) {
    return QStringLiteral("Provider=SQLOLEDB.1;Server=") + QuoteValue(server) + QStringLiteral(";Database=") +
           QuoteValue(catalog) + QStringLiteral(";User Id=") + QuoteValue(user) + QStringLiteral(";Password=") +
           QuoteValue(password);
}

QString ExcelConnectionText(const QString& path) {
    // The driver's braces are part of the literal, not added by QuoteValue. A path a;b.xls gives
    // "dbq= {a;b.xls}".
    return QStringLiteral("DRIVER={Microsoft Excel Driver (*.xls)};ReadOnly=1;dbq= ") + QuoteValue(path);
}

}  // namespace platform::data
