#pragma once
#include <QString>

namespace platform::data {

// One diagnostic record of an ODBC call.
struct OdbcDiagnostic {
    QString state;    // the five-character SQLSTATE
    QString message;  // the driver's own text
};

enum class OdbcPhase { Connect, Statement };

// The layer's failure number for a diagnostic:
//  28000, 28P01 (and drivers that report a refused password under 08001,
//  as PostgreSQL's does) -> kErrAuthentication;
//  08xxx (unreachable, refused, unknown service), HYT00, HYT01 -> kErrGeneralFailure;
//  IMxxx and a driver library that cannot be loaded -> kErrProviderNotFound;
//  anything else -> kErrConnection while connecting, kErrCommand for a query.
long OdbcFailureNumber(const OdbcDiagnostic& diagnostic, OdbcPhase phase);

}  // namespace platform::data
