#pragma once
#include <QString>

namespace platform::data {

class ConnectionText;

// Which ODBC driver serves a provider of the program's connection texts,
// written as the driver's own connection text in which %Key% stands for the
// value of Key in the program's text (each value inserted brace-quoted where
// it needs it). Defaults:
//   SQLOLEDB  DRIVER={FreeTDS};SERVER=%Server%;DATABASE=%Database%;UID=%User Id%;PWD=%Password%;ClientCharset=UTF-8
//   MSDAORA   DRIVER={Oracle};DBQ=%Data Source%;UID=%User ID%;PWD=%Password%
// (the Oracle driver is one the user installs and registers as "Oracle").
// The environment variables ZENTROVA_ODBC_SQLOLEDB and ZENTROVA_ODBC_MSDAORA
// replace the defaults; SetOdbcRoute replaces both for the rest of the run.
QString OdbcRoute(const QString& provider);
// An empty route restores the default.
void SetOdbcRoute(const QString& provider, const QString& route);

// The driver connection text for a program connection text: the provider's
// route with its placeholders filled in.
QString DriverConnectionText(const ConnectionText& text);

}  // namespace platform::data
