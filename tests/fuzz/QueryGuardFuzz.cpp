// libFuzzer entry for the data view's query guard: any text is read as a
// query. The guard must end in time in proportion to the text, read
// nothing outside it, and refuse what any reading of the servers takes for
// a second statement or for a call of a function that runs a text as a
// query, and any text holding what a driver rewrites or cuts at; a query it
// lets run is saved in a project and read back as the very same query,
// which the guard again lets run.
#include "import/QueryGuard.h"
#include "import/SqlTokens.h"
#include "state/TemplateLine.h"

#include <QByteArray>
#include <QStringList>
#include <cstdlib>

namespace {

// Code after a statement's end, in the reading's own eyes.
bool holdsSecondStatement(const QString& query, const import::sql::Dialect& dialect) {
    using import::sql::TokenKind;
    bool ended = false;
    import::sql::TokenReader reader(query, dialect);
    for (import::sql::Token token; reader.Next(token);) {
        if (token.kind == TokenKind::LineComment || token.kind == TokenKind::BlockComment) continue;
        if (token.kind == TokenKind::Semicolon) {
            ended = true;
        } else if (ended) {
            return true;
        }
    }
    return false;
}

// A name that one reading takes for code (a word or a quoted name) and that
// calls a function running a text as a query of its own, or one taking a
// transaction number: what that query does is out of the guard's sight.
bool callsQueryRunner(const QString& query, const import::sql::Dialect& dialect) {
    using import::sql::TokenKind;
    static const QStringList runners = {
        QStringLiteral("ts_stat"),      QStringLiteral("ts_rewrite"),         QStringLiteral("query_to_xml"),
        QStringLiteral("query_to_xmlschema"), QStringLiteral("query_to_xml_and_xmlschema"),
        QStringLiteral("crosstab"),     QStringLiteral("connectby"),          QStringLiteral("xpath_table"),
        QStringLiteral("txid_current"), QStringLiteral("pg_current_xact_id"),
    };
    import::sql::TokenReader reader(query, dialect);
    for (import::sql::Token token; reader.Next(token);) {
        QStringView name = QStringView(query).mid(token.start, token.length);
        if (token.kind == TokenKind::Name && !name.isEmpty()) {
            // The quotes around it; a name its quote never closes keeps
            // every character after the opening one (no server reads it).
            const QChar open = name.front();
            const QChar close = open == QLatin1Char('[') ? QLatin1Char(']') : open;
            name = name.mid(1);
            if (!name.isEmpty() && name.back() == close) name.chop(1);
        } else if (token.kind != TokenKind::Word) {
            continue;
        }
        if (name.size() > 40) continue;
        const QString lower = name.toString().toLower();
        for (const QString& runner : runners)
            if (lower == runner || (runner == QStringLiteral("crosstab") && lower.startsWith(runner))) return true;
    }
    return false;
}

// What a driver rewrites before the server reads the text (an escape's
// brace, a parameter marker, @@identity), wherever it stands, or a
// semicolon with more than blanks after it.
bool holdsDriverMark(const QString& query) {
    for (const QString mark : {QStringLiteral("{"), QStringLiteral("}"), QStringLiteral("?"), QStringLiteral("@@")})
        if (query.contains(mark)) return true;
    const qsizetype semicolon = query.indexOf(QLatin1Char(';'));
    if (semicolon < 0) return false;
    static const QString blanks = QStringLiteral(" \t\n\v\f\r");
    for (qsizetype i = semicolon + 1; i < query.size(); ++i)
        if (!blanks.contains(query[i])) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const QString query = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    if (!import::QueryRefusal(query).isEmpty()) return 0;
    if (holdsDriverMark(query)) std::abort();
    for (const import::sql::Dialect& dialect : import::sql::KnownDialects())
        if (holdsSecondStatement(query, dialect) || callsQueryRunner(query, dialect)) std::abort();
    const QString line = state::TemplateLine(QStringLiteral("SQL"), query);
    if (line.contains(QLatin1Char('\n')) || line.contains(QLatin1Char('\r'))) std::abort();
    const QString read = state::TemplateLineAsRead(line).mid(4);
    if (read != query || !import::QueryRefusal(read).isEmpty()) std::abort();
    return 0;
}
