#include "import/QueryGuard.h"

#include "import/DriverMarks.h"
#include "import/QuotingDisagreement.h"
#include "import/SqlTokens.h"
#include "platform/widgets/ShownText.h"

#include <QSet>
#include <optional>

namespace import {

namespace {

// Every listed word begins with a letter and is shorter than this: no
// lower-case copy is made of a number or a longer word.
constexpr qsizetype kLongestListedWord = 40;

QString lowered(QStringView word) {
    if (word.isEmpty() || word.size() > kLongestListedWord || !word.front().isLetter()) return QString();
    return word.toString().toLower();
}

// The words a reading statement may begin with ("(" too).
bool isReadingStart(QStringView word) {
    static const QSet<QString> starts = {QStringLiteral("select"), QStringLiteral("with"), QStringLiteral("values")};
    return starts.contains(lowered(word));
}

// Words that write, run other code or end the transaction, wherever they
// stand: a data-changing part of a WITH, SELECT ... INTO, or a statement
// that a server takes without a semicolon before it.
bool isRefusedWord(QStringView word) {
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
    return refused.contains(lowered(word));
}

// Functions that act on the server rather than read it, and that no
// read-only transaction or roll-back undoes: they end or interrupt other
// sessions, take locks that outlive the transaction, send notices, reach
// large objects or the server's files, change settings or sequences, seed
// the session's random numbers (the seed outlives the roll-back, and the
// session is kept for the next query), take a transaction number, run a
// query text of their own (whatever that query calls runs too, out of the
// guard's sight), or reach another server. The README lists them.
bool actsOnServer(QStringView name) {
    static const QSet<QString> functions = {
        // PostgreSQL
        QStringLiteral("pg_terminate_backend"), QStringLiteral("pg_cancel_backend"), QStringLiteral("pg_notify"),
        QStringLiteral("set_config"), QStringLiteral("pg_reload_conf"), QStringLiteral("pg_rotate_logfile"),
        QStringLiteral("pg_log_backend_memory_contexts"), QStringLiteral("pg_switch_wal"),
        QStringLiteral("pg_switch_xlog"), QStringLiteral("pg_promote"), QStringLiteral("pg_wal_replay_pause"),
        QStringLiteral("pg_wal_replay_resume"), QStringLiteral("pg_start_backup"), QStringLiteral("pg_stop_backup"),
        QStringLiteral("pg_backup_start"), QStringLiteral("pg_backup_stop"), QStringLiteral("pg_read_file"),
        QStringLiteral("pg_read_binary_file"), QStringLiteral("pg_ls_dir"), QStringLiteral("pg_stat_file"),
        QStringLiteral("pg_file_write"), QStringLiteral("pg_file_rename"), QStringLiteral("pg_file_unlink"),
        QStringLiteral("pg_logical_emit_message"), QStringLiteral("pg_import_system_collations"),
        QStringLiteral("pg_drop_replication_slot"), QStringLiteral("lo_import"), QStringLiteral("lo_export"),
        QStringLiteral("lo_unlink"), QStringLiteral("lo_create"), QStringLiteral("lo_creat"),
        QStringLiteral("lo_open"), QStringLiteral("lo_close"), QStringLiteral("lo_write"), QStringLiteral("lowrite"),
        QStringLiteral("loread"), QStringLiteral("lo_put"), QStringLiteral("lo_get"), QStringLiteral("lo_from_bytea"),
        QStringLiteral("lo_truncate"), QStringLiteral("lo_truncate64"), QStringLiteral("lo_lseek"),
        QStringLiteral("lo_lseek64"), QStringLiteral("lo_tell"), QStringLiteral("lo_tell64"),
        QStringLiteral("query_to_xml"), QStringLiteral("query_to_xmlschema"),
        QStringLiteral("query_to_xml_and_xmlschema"), QStringLiteral("cursor_to_xml"),
        QStringLiteral("cursor_to_xmlschema"), QStringLiteral("ts_stat"), QStringLiteral("ts_rewrite"),
        QStringLiteral("connectby"), QStringLiteral("xpath_table"), QStringLiteral("nextval"), QStringLiteral("setval"),
        QStringLiteral("txid_current"), QStringLiteral("pg_current_xact_id"), QStringLiteral("setseed"),
        // MySQL
        QStringLiteral("get_lock"), QStringLiteral("release_lock"), QStringLiteral("release_all_locks"),
        QStringLiteral("load_file"), QStringLiteral("sys_exec"), QStringLiteral("sys_eval"),
    };
    static const QStringList prefixes = {
        // PostgreSQL: advisory locks, statistics resets, replication, other servers
        QStringLiteral("pg_advisory_"), QStringLiteral("pg_try_advisory_"), QStringLiteral("pg_stat_reset"),
        QStringLiteral("pg_replication_"), QStringLiteral("pg_create_"), QStringLiteral("pg_copy_"),
        QStringLiteral("dblink"), QStringLiteral("crosstab"),
        // Oracle's packages: locks, pipes, jobs, dynamic statements, files, the network
        QStringLiteral("dbms_"), QStringLiteral("utl_"),
    };
    const QString word = lowered(name);
    if (word.isEmpty()) return false;
    if (functions.contains(word)) return true;
    for (const QString& prefix : prefixes)
        if (word.startsWith(prefix)) return true;
    return false;
}

// A quoted name's own text: its quotes taken off, a doubled closing quote
// made single.
QString unquoted(QStringView name) {
    if (name.size() < 2) return QString();
    const QChar open = name.front();
    const QChar close = open == u'[' ? u']' : open;
    QStringView inner = name.mid(1);
    if (inner.endsWith(close)) inner.chop(1);
    return inner.toString().replace(QString(2, close), QString(close));
}

// What one reading of the query refuses: the first refused word (or mark),
// and whether it found a name spelt in escapes (U&"..."), whose letters no
// reading knows.
struct ReadingRefusal {
    std::optional<QString> word;
    bool escapedName = false;
};

ReadingRefusal refusedInReading(const QString& query, const sql::Dialect& dialect) {
    ReadingRefusal found;
    bool begun = false;
    bool ended = false;
    // The two tokens before this one: U&"..." is a name spelt in escapes.
    sql::Token before{sql::TokenKind::Other, -2, 0};
    sql::Token previous{sql::TokenKind::Other, -2, 0};
    sql::TokenReader reader(query, dialect);
    const auto refuse = [&found](QStringView text) {
        found.word = text.toString();
        return found;
    };
    for (sql::Token token; reader.Next(token); before = previous, previous = token) {
        if (token.kind == sql::TokenKind::LineComment || token.kind == sql::TokenKind::BlockComment) continue;
        const QStringView text = QStringView(query).mid(token.start, token.length);
        if (token.kind == sql::TokenKind::Semicolon) {
            if (!begun) return refuse(text);  // nothing reads before it
            ended = true;
            continue;
        }
        if (ended) return refuse(text);  // a second statement
        const bool word = token.kind == sql::TokenKind::Word;
        if (!begun && !(word ? isReadingStart(text) : text == QLatin1String("("))) return refuse(text);
        begun = true;
        if (word && (isRefusedWord(text) || actsOnServer(text))) return refuse(text);
        if (token.kind == sql::TokenKind::Name) {
            if (actsOnServer(unquoted(text))) return refuse(text);
            found.escapedName = found.escapedName ||
                                (previous.start + 1 == token.start && query[previous.start] == u'&' &&
                                 before.start + 1 == previous.start && before.length == 1 &&
                                 (query[before.start] == u'u' || query[before.start] == u'U'));
        }
    }
    return found;
}

// The message names the token as far as a message shows it (a token may be
// an unclosed text of megabytes).
QString refusal(const QString& token) {
    return platform::ShownText(token).toUpper() + QStringLiteral(" statement is not allowed in SQL");
}

// A mark the driver acts on before the server reads the text: no reading
// of ours can tell what the server would get.
QString driverMarkRefusal(const QString& mark) {
    if (mark == QLatin1String(";"))
        return QStringLiteral("The query holds \";\" before its end: a query may hold one statement only.");
    return QStringLiteral("The query holds \"%1\", which the database driver rewrites before the server reads "
                          "the query.")
        .arg(mark);
}

}  // namespace

QString QueryRefusal(const QString& query) {
    bool escapedName = false;
    for (const sql::Dialect& dialect : sql::KnownDialects()) {
        const ReadingRefusal refused = refusedInReading(query, dialect);
        if (refused.word) return refusal(*refused.word);
        escapedName = escapedName || refused.escapedName;
    }
    // The guard's own reasons, where no word is refused: each message names
    // what was found, not a word the user did not mean.
    if (const QString mark = FirstDriverMark(query); !mark.isEmpty()) return driverMarkRefusal(mark);
    if (escapedName) return EscapedNameRefusal();
    // Where the servers' readings part, one of them may see a statement
    // that the others take for quoted text: the query is not run.
    if (const auto parted = FirstDisagreement(query)) return DisagreementRefusal(query, *parted);
    return QString();
}

}  // namespace import
