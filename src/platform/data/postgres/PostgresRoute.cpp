#include "platform/data/postgres/PostgresRoute.h"

#include "platform/data/ConnectionText.h"

#include <QFileInfo>
#include <initializer_list>
#include <optional>
#include <libpq-fe.h>

namespace platform::data {
namespace {

// The route's value of the first of these keys it has.
std::optional<QString> FirstOf(const ConnectionText& route, std::initializer_list<const char*> keys) {
    for (const char* key : keys)
        if (route.Has(QLatin1String(key))) return route.Value(QLatin1String(key));
    return std::nullopt;
}

void Put(PostgresLogin& login, const QByteArray& keyword, const QByteArray& value) {
    for (auto& [key, existing] : login)
        if (key == keyword) {
            existing = value;
            return;
        }
    login.emplace_back(keyword, value);
}

// The keywords of a pqopt value, read by the client library's own rules.
void PutOptions(PostgresLogin& login, const QString& options) {
    char* error = nullptr;
    PQconninfoOption* parsed = PQconninfoParse(options.toUtf8().constData(), &error);
    if (error) PQfreemem(error);
    if (!parsed) return;
    for (const PQconninfoOption* option = parsed; option->keyword; ++option)
        if (option->val) Put(login, option->keyword, option->val);
    PQconninfoFree(parsed);
}

}  // namespace

bool NamesPostgresDriver(const ConnectionText& route) {
    const QString driver = route.Value(QStringLiteral("DRIVER")).trimmed();
    return driver.startsWith(QStringLiteral("PostgreSQL"), Qt::CaseInsensitive) ||
           QFileInfo(driver).fileName().startsWith(QStringLiteral("psqlodbc"), Qt::CaseInsensitive);
}

PostgresLogin LoginFromRoute(const ConnectionText& route) {
    PostgresLogin login;
    if (const auto options = FirstOf(route, {"pqopt"})) PutOptions(login, *options);
    const struct {
        const char* keyword;
        std::initializer_list<const char*> keys;
    } named[] = {
        {"host", {"Servername", "Server"}},
        {"port", {"Port"}},
        {"dbname", {"Database"}},
        {"user", {"UID", "Username", "User"}},
        {"password", {"PWD", "Password"}},
        {"sslmode", {"SSLmode"}},
    };
    for (const auto& name : named)
        if (const auto value = FirstOf(route, name.keys); value && !value->isEmpty())
            Put(login, name.keyword, value->toUtf8());
    // The texts the program sends and reads are UTF-8, whatever the server's
    // own encoding; asked for when the session starts, not set on it later.
    Put(login, "client_encoding", "UTF8");
    return login;
}

}  // namespace platform::data
