#include "import/QueryGuard.h"

#include "import/SqlTokens.h"

#include <QSet>
#include <optional>

namespace import {

namespace {

// The words a reading statement may begin with ("(" too).
bool isReadingStart(const QString& word) {
    static const QSet<QString> starts = {QStringLiteral("select"), QStringLiteral("with"), QStringLiteral("values")};
    return starts.contains(word.toLower());
}

// Words that write, run other code or end the transaction, wherever they
// stand: a data-changing part of a WITH, SELECT ... INTO, or a statement
// that a server takes without a semicolon before it.
bool isRefusedWord(const QString& word) {
    static const QSet<QString> refused = {
        QStringLiteral("insert"),      QStringLiteral("update"),      QStringLiteral("delete"),
        QStringLiteral("merge"),       QStringLiteral("create"),      QStringLiteral("alter"),
        QStringLiteral("drop"),        QStringLiteral("truncate"),    QStringLiteral("rename"),
        QStringLiteral("grant"),       QStringLiteral("revoke"),      QStringLiteral("deny"),
        QStringLiteral("into"),        QStringLiteral("commit"),      QStringLiteral("rollback"),
        QStringLiteral("savepoint"),   QStringLiteral("exec"),        QStringLiteral("execute"),
        QStringLiteral("call"),        QStringLiteral("dbcc"),        QStringLiteral("backup"),
        QStringLiteral("restore"),     QStringLiteral("shutdown"),    QStringLiteral("kill"),
        QStringLiteral("bulk"),        QStringLiteral("reconfigure"), QStringLiteral("writetext"),
        QStringLiteral("updatetext"),  QStringLiteral("openquery"),   QStringLiteral("openrowset"),
        QStringLiteral("opendatasource"),
    };
    return refused.contains(word.toLower());
}

// The first token that one reading of the query refuses.
std::optional<QString> refusedToken(const QString& query, const sql::Dialect& dialect) {
    bool begun = false;
    bool ended = false;
    for (const sql::Token& token : sql::Tokenize(query, dialect)) {
        if (token.kind == sql::TokenKind::LineComment || token.kind == sql::TokenKind::BlockComment) continue;
        if (token.kind == sql::TokenKind::Semicolon) {
            ended = begun;
            continue;
        }
        const QString text = query.mid(token.start, token.length);
        if (ended) return text;  // a second statement
        const bool word = token.kind == sql::TokenKind::Word;
        if (!begun && !(word ? isReadingStart(text) : text == QLatin1String("("))) return text;
        begun = true;
        if (word && isRefusedWord(text)) return text;
    }
    return std::nullopt;
}

}  // namespace

QString QueryRefusal(const QString& query) {
    for (const sql::Dialect& dialect : sql::KnownDialects())
        if (const auto refused = refusedToken(query, dialect))
            return refused->toUpper() + QStringLiteral(" statement is not allowed in SQL");
    return QString();
}

}  // namespace import
