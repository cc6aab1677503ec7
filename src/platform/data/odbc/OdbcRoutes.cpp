/*
 * Finds the driver route for a provider and fills it with values from the program's connection
 * text. SetOdbcRoute and OdbcRoute share one map for the whole process, keyed by the provider's
 * normalised name. DriverConnectionText looks the route up at each call, so a changed route counts
 * from the next text composed.
 */
#include "platform/data/odbc/OdbcRoutes.h"

#include "platform/data/ConnectionText.h"

#include <QMap>
#include <QRegularExpression>

namespace platform::data {
namespace {

// "SQLOLEDB.1" and "sqloledb" are the same provider.
QString ProviderKey(const QString& provider) {
    QString key = provider.trimmed().toUpper();
    if (key.endsWith(QStringLiteral(".1"))) key.chop(2);
    return key;
}

QMap<QString, QString>& ChosenRoutes() {
    static QMap<QString, QString> routes;
    return routes;
}

QString DefaultRoute(const QString& key) {
    // Read at each lookup, not once at start; a variable set to nothing counts as unset.
    const QByteArray fromEnvironment = qgetenv(("ZENTROVA_ODBC_" + key).toLatin1().constData());
    if (!fromEnvironment.isEmpty()) return QString::fromUtf8(fromEnvironment);
    if (key == QStringLiteral("SQLOLEDB"))
        return QStringLiteral(
            "DRIVER={FreeTDS};SERVER=%Server%;DATABASE=%Database%;UID=%User Id%;PWD=%Password%;ClientCharset=UTF-8");
    if (key == QStringLiteral("MSDAORA"))
        return QStringLiteral("DRIVER={Oracle};DBQ=%Data Source%;UID=%User ID%;PWD=%Password%");
    // A provider without a route gives empty text here, and DriverConnectionText then composes an
    // empty text too.
    return QString();
}

}  // namespace

QString OdbcRoute(const QString& provider) {
    const QString key = ProviderKey(provider);
    return ChosenRoutes().value(key, DefaultRoute(key));
}

void SetOdbcRoute(const QString& provider, const QString& route) {
    if (route.isEmpty())
        ChosenRoutes().remove(ProviderKey(provider));
    else
        ChosenRoutes().insert(ProviderKey(provider), route);
}

QString DriverConnectionText(const ConnectionText& text) {
    // A key cannot hold ";" or "=", so a lone percent sign does not pair with one in a later
    // setting: in "A=5%;B=%Server%" only %Server% matches.
    static const QRegularExpression placeholder(QStringLiteral("%([^%;=]+)%"));
    const QString route = OdbcRoute(text.Value(QStringLiteral("Provider")));
    QString composed;
    qsizetype copied = 0;
    for (auto it = placeholder.globalMatch(route); it.hasNext();) {
        const auto match = it.next();
        composed += route.mid(copied, match.capturedStart() - copied);
        // Matching runs over the route alone, so an inserted value that itself looks like %Server%
        // is not replaced again.
        composed += QuoteValue(text.Value(match.captured(1)));
        copied = match.capturedEnd();
    }
    return composed + route.mid(copied);
}

}  // namespace platform::data
