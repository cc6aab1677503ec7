#pragma once
#include <QString>

// The connection texts the program hands to the layer, one composer per
// source. Every value goes through QuoteValue, so ordinary values give the
// texts unchanged and a value holding ";" or "=" stays one value.
namespace platform::data {

// "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=<path>;Persist Security Info=False"
QString AccessConnectionText(const QString& path);
// The text above + ";Jet OLEDB:Database Password=<password>"
QString AccessConnectionText(const QString& path, const QString& password);

// Oracle, as the login test and the table list give it:
// "Provider=MSDAORA.1;User ID=<user>;Data Source=<service>;Password=<password>;Persist Security Info=False"
QString OracleLoginText(const QString& service, const QString& user, const QString& password);
// Oracle, as the query import gives it (password first):
// "Provider=MSDAORA.1;Password=<password>;User ID=<user>;Data Source=<service>;Persist Security Info=False"
QString OracleQueryText(const QString& service, const QString& user, const QString& password);

// "Provider=SQLOLEDB.1;Server=<server>;Database=<catalog>;User Id=<user>;Password=<password>"
QString SqlServerConnectionText(const QString& server, const QString& catalog, const QString& user,
                                const QString& password);

// "DRIVER={Microsoft Excel Driver (*.xls)};ReadOnly=1;dbq= <path>" (with the blank after "dbq=")
QString ExcelConnectionText(const QString& path);

}  // namespace platform::data
