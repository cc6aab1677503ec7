#include "platform/data/odbc/OdbcBackend.h"

#include "platform/data/ConnectionText.h"
#include "platform/data/DataErrors.h"
#include "platform/data/MemoryBudget.h"
#include "platform/data/odbc/FetchBlock.h"
#include "platform/data/odbc/OdbcFailure.h"
#include "platform/data/odbc/OdbcRoutes.h"
#include "platform/data/odbc/PieceReader.h"
#include "platform/data/odbc/PostgresDriverReading.h"
#include "platform/runtime/WaitingWork.h"

#include <QStringList>
#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>
#include <vector>

namespace platform::data {
namespace {

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "ODBC wide characters are UTF-16 here");

// As long as a login may take before it counts as a time-out.
constexpr SQLULEN kLoginTimeoutSeconds = 15;

SQLWCHAR* Wide(const QString& text) {
    return const_cast<SQLWCHAR*>(reinterpret_cast<const SQLWCHAR*>(text.utf16()));
}

QString FromWide(const SQLWCHAR* text, qsizetype length) {
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(text), length);
}

// The first error record of a handle (warnings only when there is nothing else).
OdbcDiagnostic Diagnose(SQLSMALLINT type, SQLHANDLE handle) {
    OdbcDiagnostic chosen;
    for (SQLSMALLINT record = 1;; ++record) {
        SQLWCHAR state[6] = {};
        SQLWCHAR message[1024] = {};
        SQLINTEGER native = 0;
        SQLSMALLINT length = 0;
        const SQLRETURN rc = SQLGetDiagRecW(type, handle, record, state, &native, message,
                                            SQLSMALLINT(std::size(message)), &length);
        if (!SQL_SUCCEEDED(rc)) break;
        const OdbcDiagnostic found{FromWide(state, 5),
                                   FromWide(message, qMin<qsizetype>(length, std::size(message) - 1)).trimmed()};
        if (chosen.state.isEmpty()) chosen = found;
        if (!found.state.startsWith(QStringLiteral("01"))) {
            if (chosen.state.startsWith(QStringLiteral("01"))) chosen = found;
            break;
        }
    }
    if (chosen.message.isEmpty()) chosen.message = QStringLiteral("The ODBC driver reported a failure without a message.");
    return chosen;
}

[[noreturn]] void FailFrom(SQLSMALLINT type, SQLHANDLE handle, OdbcPhase phase) {
    const OdbcDiagnostic diagnostic = Diagnose(type, handle);
    Fail(OdbcFailureNumber(diagnostic, phase), diagnostic.message);
}

class Statement {
public:
    explicit Statement(SQLHDBC connection) {
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, connection, &handle_)))
            FailFrom(SQL_HANDLE_DBC, connection, OdbcPhase::Statement);
        // A driver that honours it sends the text as it stands, without
        // reading escapes in braces into it; one that does not (PostgreSQL's)
        // is checked in Read.
        SQLSetStmtAttr(handle_, SQL_ATTR_NOSCAN, reinterpret_cast<SQLPOINTER>(SQL_NOSCAN_ON), 0);
    }
    // Closed before it is freed: PostgreSQL's driver otherwise keeps what a
    // failed preparation left.
    ~Statement() {
        SQLFreeStmt(handle_, SQL_CLOSE);
        SQLFreeHandle(SQL_HANDLE_STMT, handle_);
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void Check(SQLRETURN rc) const {
        if (!SQL_SUCCEEDED(rc)) FailFrom(SQL_HANDLE_STMT, handle_, OdbcPhase::Statement);
    }
    SQLHSTMT Handle() const { return handle_; }

    struct Column {
        QString name;
        SQLSMALLINT type = 0;
        SQLULEN size = 0;
    };
    Column Describe(SQLUSMALLINT column) const {
        SQLWCHAR name[512] = {};
        SQLSMALLINT length = 0, digits = 0, nullable = 0;
        Column described;
        Check(SQLDescribeColW(handle_, column, name, SQLSMALLINT(std::size(name)), &length, &described.type,
                              &described.size, &digits, &nullable));
        described.name = FromWide(name, qMin<qsizetype>(length, std::size(name) - 1));
        return described;
    }

    // The next piece of a column's value as text (SQLGetData), Null told apart.
    ValuePiece Piece(SQLUSMALLINT column, char16_t* room, qsizetype characters) const {
        SQLLEN indicator = 0;
        const SQLRETURN rc = SQLGetData(handle_, column, SQL_C_WCHAR, room,
                                        SQLLEN((characters + 1) * qsizetype(sizeof(SQLWCHAR))), &indicator);
        if (rc == SQL_NO_DATA) return {ValuePiece::Kind::End};
        Check(rc);
        if (indicator == SQL_NULL_DATA) return {ValuePiece::Kind::Null};
        // The indicator tells what was left before this piece, or no total.
        if (indicator == SQL_NO_TOTAL) return {ValuePiece::Kind::Text, characters, -1};
        const qsizetype left = qsizetype(indicator / SQLLEN(sizeof(SQLWCHAR)));
        if (rc == SQL_SUCCESS_WITH_INFO && left > characters)
            return {ValuePiece::Kind::Text, characters, left - characters};
        return {ValuePiece::Kind::Text, left, 0};
    }

private:
    SQLHSTMT handle_ = SQL_NULL_HSTMT;
};

// An ODBC handle freed with its owner, also when a constructor fails half-way.
class OdbcHandle {
public:
    OdbcHandle(SQLSMALLINT type, SQLHANDLE parent) : type_(type) {
        if (!SQL_SUCCEEDED(SQLAllocHandle(type, parent, &handle_))) {
            handle_ = SQL_NULL_HANDLE;
            if (parent == SQL_NULL_HANDLE)
                Fail(kErrProviderNotFound, QStringLiteral("The ODBC driver manager cannot start."));
            FailFrom(SQL_HANDLE_ENV, parent, OdbcPhase::Connect);
        }
    }
    ~OdbcHandle() {
        if (handle_ != SQL_NULL_HANDLE) SQLFreeHandle(type_, handle_);
    }
    OdbcHandle(const OdbcHandle&) = delete;
    OdbcHandle& operator=(const OdbcHandle&) = delete;
    SQLHANDLE Get() const { return handle_; }

private:
    SQLSMALLINT type_;
    SQLHANDLE handle_ = SQL_NULL_HANDLE;
};

// PostgreSQL's ODBC driver's own connection attributes.
constexpr SQLINTEGER kPostgresUseDeclareFetch = 65539;
constexpr SQLINTEGER kPostgresServerSidePrepare = 65540;
constexpr SQLINTEGER kPostgresFetchRows = 65541;

// What a reading query on PostgreSQL may leave behind that its roll-back
// does not undo. Settings (set_config, SET) and listening are undone by the
// roll-back itself; session-level advisory locks, open cursors held over a
// transaction's end, prepared statements and temporary tables are not. The
// driver runs the statements one after another and stops at the first that
// fails.
const char* const kPostgresSessionRelease =
    "SELECT pg_advisory_unlock_all(); CLOSE ALL; DEALLOCATE ALL; UNLISTEN *; DISCARD TEMP";

class OdbcBackend : public Backend {
public:
    explicit OdbcBackend(const QString& driverText)
        : driverText_(driverText),
          environment_(SQL_HANDLE_ENV, SQL_NULL_HANDLE),
          connection_(SQL_HANDLE_DBC, ConfiguredEnvironment()) {
        Connect();
    }

    ~OdbcBackend() override {
        if (!connected_) return;
        RollBack();
        Disconnect();
    }

    RowSet Query(const QString& query) override {
        try {
            if (!connected_) Connect();
            BeginReadOnly();
            RowSet result = Read(query);
            EndQuery();
            return result;
        } catch (...) {
            EndQuery();
            // A statement cancelled on the server fails as the user's Cancel.
            if (platform::WaitCancelled()) FailCancelled();
            throw;
        }
    }

    RowSet Tables() override {
        Fail(kErrNotSupported, QStringLiteral("The tables schema list is not available for this source; "
                                              "query the server's own catalog."));
    }

private:
    void Connect() {
        SQLHDBC dbc = connection_.Get();
        SQLSetConnectAttr(dbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(kLoginTimeoutSeconds), 0);
        // Read-only where the driver takes it; a driver that refuses still connects.
        SQLSetConnectAttr(dbc, SQL_ATTR_ACCESS_MODE, reinterpret_cast<SQLPOINTER>(SQL_MODE_READ_ONLY), 0);
        QString text = driverText_;
        const SQLRETURN rc =
            SQLDriverConnectW(dbc, nullptr, Wide(text), SQLSMALLINT(text.size()), nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
        if (!SQL_SUCCEEDED(rc)) FailFrom(SQL_HANDLE_DBC, dbc, OdbcPhase::Connect);
        connected_ = true;
        const QString server = Info(SQL_DBMS_NAME);
        const auto serverIs = [&](const char* name) { return server.contains(QLatin1String(name), Qt::CaseInsensitive); };
        const bool postgres = serverIs("PostgreSQL");
        postgresDriver_ = postgres && Info(SQL_DRIVER_NAME).startsWith(QLatin1String("psqlodbc"), Qt::CaseInsensitive);
        if (postgresDriver_) {
            // Whatever the connection text asks: a statement is prepared on
            // the server, which parses the text as one statement and
            // refuses a second (see Read), and a result comes in blocks, so
            // that the driver never holds more than one block of it outside
            // the result's tally (MemoryBudget.h); each query chooses its
            // blocks' rows (FetchBlock.h).
            blockRows_ = FetchBlock::kMostRows;
            if (!SQL_SUCCEEDED(SQLSetConnectAttr(dbc, kPostgresServerSidePrepare, reinterpret_cast<SQLPOINTER>(1), 0)) ||
                !SQL_SUCCEEDED(SQLSetConnectAttr(dbc, kPostgresUseDeclareFetch, reinterpret_cast<SQLPOINTER>(1), 0)) ||
                !SQL_SUCCEEDED(SQLSetConnectAttr(dbc, kPostgresFetchRows, reinterpret_cast<SQLPOINTER>(blockRows_), 0))) {
                const OdbcDiagnostic diagnostic = Diagnose(SQL_HANDLE_DBC, dbc);
                Disconnect();
                Fail(OdbcFailureNumber(diagnostic, OdbcPhase::Connect), diagnostic.message);
            }
        }
        // PostgreSQL and MySQL make every transaction of the session
        // read-only when asked; asked while each statement still commits on
        // its own, so that the setting outlasts the first roll-back. It is
        // only a default: a statement may lift it, which is why each query
        // also asks for a read-only transaction of its own (below).
        if (postgres)
            RunSetting(QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY"));
        else if (serverIs("MySQL") || serverIs("MariaDB"))
            RunSetting(QStringLiteral("SET SESSION TRANSACTION READ ONLY"));
        // Every query also runs in a transaction of its own that is rolled
        // back, so a statement that writes leaves nothing behind where the
        // server can undo it.
        rollsBack_ = SQL_SUCCEEDED(
            SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0));
        // PostgreSQL and Oracle keep a transaction read-only when its first
        // statement asks them to, and both describe a prepared statement's
        // result before running it.
        const bool oracle = serverIs("Oracle");
        readOnlyTransactions_ = rollsBack_ && (postgres || oracle);
        describesFirst_ = postgresDriver_ || oracle;
    }

    void Disconnect() {
        SQLDisconnect(connection_.Get());
        connected_ = false;
    }

    void RollBack() {
        if (rollsBack_) SQLEndTran(SQL_HANDLE_DBC, connection_.Get(), SQL_ROLLBACK);
    }

    // After each query nothing it did outlives it: its transaction is rolled
    // back, and what a roll-back leaves is released on PostgreSQL; on every
    // other server the session ends, and the next query opens one of its
    // own. A session that cannot be released ends too.
    void EndQuery() {
        if (!connected_) return;
        RollBack();
        if (!postgresDriver_ || !ReleasePostgresSession()) Disconnect();
    }

    bool ReleasePostgresSession() {
        return RunStatement(QString::fromLatin1(kPostgresSessionRelease)) &&
               SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, connection_.Get(), SQL_COMMIT));
    }

    QString Info(SQLUSMALLINT item) const {
        SQLWCHAR name[128] = {};
        SQLSMALLINT length = 0;
        if (!SQL_SUCCEEDED(SQLGetInfoW(connection_.Get(), item, name, SQLSMALLINT(sizeof name), &length)))
            return QString();
        return FromWide(name, qMin<qsizetype>(length / SQLSMALLINT(sizeof(SQLWCHAR)), std::size(name) - 1));
    }

    // One statement of the program's own; whether the server ran it.
    bool RunStatement(const QString& statementText) noexcept {
        try {
            Statement statement(connection_.Get());
            QString text = statementText;
            return SQL_SUCCEEDED(SQLExecDirectW(statement.Handle(), Wide(text), SQLINTEGER(text.size())));
        } catch (...) {
            return false;
        }
    }

    // A setting of the session; a server that refuses it is used as it is.
    void RunSetting(const QString& setting) { RunStatement(setting); }

    // The query's transaction made read-only where the server takes it; a
    // server that refuses runs no query.
    void BeginReadOnly() {
        if (readOnlyTransactions_ && !RunStatement(QStringLiteral("SET TRANSACTION READ ONLY")))
            Fail(kErrCommand, QStringLiteral("The server refused a read-only transaction for the query."));
    }

    // The texts of the statements this session has prepared on the server
    // by name (not by PREPARE), as the server holds them: they come in hex,
    // which the driver passes on as it is (it may change line ends in a
    // text it reads).
    QStringList PreparedOnTheServer() {
        Statement statement(connection_.Get());
        QString text = QStringLiteral(
            "SELECT encode(convert_to(statement, 'UTF8'), 'hex') FROM pg_prepared_statements WHERE NOT from_sql");
        statement.Check(SQLExecDirectW(statement.Handle(), Wide(text), SQLINTEGER(text.size())));
        QStringList texts;
        ResultTally tally;
        PieceReader reader(tally);
        for (SQLRETURN rc; (rc = SQLFetch(statement.Handle())) != SQL_NO_DATA;) {
            statement.Check(rc);
            const FieldValue hex =
                reader.Read([&](char16_t* room, qsizetype characters) { return statement.Piece(1, room, characters); });
            texts << QString::fromUtf8(QByteArray::fromHex(hex.ToText().toLatin1()));
        }
        return texts;
    }

    // The driver's block fetching through a cursor, off while it lives.
    class NoDeclareFetch {
    public:
        explicit NoDeclareFetch(SQLHDBC connection) : connection_(connection) { Set(0); }
        ~NoDeclareFetch() { Set(1); }
        NoDeclareFetch(const NoDeclareFetch&) = delete;
        NoDeclareFetch& operator=(const NoDeclareFetch&) = delete;

    private:
        void Set(SQLULEN on) {
            SQLSetConnectAttr(connection_, kPostgresUseDeclareFetch, reinterpret_cast<SQLPOINTER>(on), 0);
        }
        SQLHDBC connection_;
    };

    // PostgreSQL's driver rewrites what it takes for ODBC syntax (escapes in
    // braces, "@@identity", parameter markers) whatever SQL_ATTR_NOSCAN
    // says, reading quotes and comments its own way, and runs the
    // rewritten text whole: a rewrite that drops a quote, the start of a
    // comment or an argument lets out statements that the typed text held
    // in quotes. So the server must be shown to read the typed text before
    // anything of it runs:
    // - a text holding what the driver rewrites is refused
    //   (PostgresDriverReading.h);
    // - the driver is made to prepare the text on the server as a named
    //   statement (it does so when it is not to fetch through a cursor),
    //   which runs nothing, and the server is asked what it prepared: the
    //   typed text, whole (or but for the semicolon and blanks ending it),
    //   or the query is refused. This sees any rewrite, foreseen here or
    //   not; the server prepares one statement or refuses the text.
    // The query is then prepared again and run; the driver rewrites a text
    // the same way each time, apart from parameter markers, which the
    // first check refuses. (The second check alone would pass a rewritten
    // text that began with the typed one and went on; only a rewrite that
    // puts out "{", "}", "?" or "@@" where the typed text holds one could
    // make such a text, and the first check refuses those.)
    void RequireServerReadsTypedText(const QString& query) {
        if (const QString mark = PostgresDriverRewriteMark(query); !mark.isEmpty())
            Fail(kErrCommand, QStringLiteral("The query holds \"%1\", which the ODBC driver would rewrite before "
                                             "the server reads it.")
                                  .arg(mark));
        QStringList prepared;
        {
            const NoDeclareFetch namedStatement(connection_.Get());
            Statement check(connection_.Get());
            const platform::CancelHook cancel([handle = check.Handle()] { SQLCancel(handle); });
            QString text = query;
            check.Check(SQLPrepareW(check.Handle(), Wide(text), SQLINTEGER(text.size())));
            SQLSMALLINT columns = 0;
            check.Check(SQLNumResultCols(check.Handle(), &columns));
            // Read while the statement lives: the driver removes it from
            // the server with its handle.
            prepared = PreparedOnTheServer();
        }
        if (prepared.size() != 1 || !IsTypedText(query, prepared.front()))
            Fail(kErrCommand, QStringLiteral("The ODBC driver would change the query before the server reads it."));
    }

    // Whether the server prepared the typed text: the whole of it, or all
    // but a semicolon and blanks at its end, where the driver cuts it.
    static bool IsTypedText(const QString& typed, const QString& prepared) {
        if (prepared == typed) return true;
        if (!typed.startsWith(prepared) || typed.size() == prepared.size() || typed[prepared.size()] != u';')
            return false;
        for (qsizetype i = prepared.size() + 1; i < typed.size(); ++i)
            if (!QStringLiteral(" \t\n\v\f\r").contains(typed[i])) return false;
        return true;
    }

    // Runs the query. PostgreSQL's driver would run each statement of a
    // text it cuts in several, whatever its options: such a text is refused
    // before it reaches the driver, and so is one the driver would rewrite
    // (RequireServerReadsTypedText). Where the server describes a prepared
    // statement (PostgreSQL, Oracle) the query is prepared first, so that a
    // text the server reads as several statements, or a statement that
    // gives no records (a transaction's end, a block of code), fails before
    // anything runs.
    RowSet Read(const QString& query) {
        if (postgresDriver_) {
            if (PostgresDriverCutsText(query))
                Fail(kErrCommand, QStringLiteral("The query holds more than one statement."));
            RequireServerReadsTypedText(query);
        }
        Statement statement(connection_.Get());
        const platform::CancelHook cancel([handle = statement.Handle()] { SQLCancel(handle); });
        QString text = query;
        if (describesFirst_)
            statement.Check(SQLPrepareW(statement.Handle(), Wide(text), SQLINTEGER(text.size())));
        else
            statement.Check(SQLExecDirectW(statement.Handle(), Wide(text), SQLINTEGER(text.size())));
        SQLSMALLINT columns = 0;
        statement.Check(SQLNumResultCols(statement.Handle(), &columns));
        // A statement that gives no records is no reading query.
        if (columns <= 0) Fail(kErrCommand, QStringLiteral("The statement returns no records."));
        RowSet result;
        FetchBlock block = DescribeColumns(statement, columns, result.names);
        if (describesFirst_) statement.Check(SQLExecute(statement.Handle()));
        ReadRows(statement, block, result);
        return result;
    }

    // The result's column names, and the block its first rows come in,
    // chosen before the statement runs: the driver fetches that block with it.
    FetchBlock DescribeColumns(const Statement& statement, SQLSMALLINT columns, QStringList& names) {
        std::vector<qint64> widths;
        for (SQLUSMALLINT c = 1; c <= SQLUSMALLINT(columns); ++c) {
            const Statement::Column column = statement.Describe(c);
            names << column.name;
            widths.push_back(FetchBlock::FixedWidth(column.type, qint64(column.size)));
        }
        FetchBlock block(std::move(widths), MemoryBudget());
        FetchInBlocksOf(block.Rows());
        return block;
    }

    // Every row, each value counted as its pieces come; after each row the
    // driver's next block is chosen from the widest values seen.
    void ReadRows(const Statement& statement, FetchBlock& block, RowSet& result) {
        const auto columns = SQLUSMALLINT(result.names.size());
        ResultTally tally;
        PieceReader reader(tally);
        for (;;) {
            const SQLRETURN rc = SQLFetch(statement.Handle());
            if (rc == SQL_NO_DATA) break;
            statement.Check(rc);
            std::vector<FieldValue> row;
            row.reserve(columns);
            for (SQLUSMALLINT c = 1; c <= columns; ++c) {
                row.push_back(reader.Read(
                    [&](char16_t* room, qsizetype characters) { return statement.Piece(c, room, characters); }));
                block.Saw(c - 1, row.back().ToText().size());
            }
            result.rows.push_back(std::move(row));
            tally.EndRow();
            block.EndRow();
            FetchInBlocksOf(block.Rows());
        }
    }

    // The rows PostgreSQL's driver fetches in its next block.
    void FetchInBlocksOf(qint64 rows) {
        if (!postgresDriver_ || rows == blockRows_) return;
        if (!SQL_SUCCEEDED(SQLSetConnectAttr(connection_.Get(), kPostgresFetchRows,
                                             reinterpret_cast<SQLPOINTER>(SQLULEN(rows)), 0)))
            FailFrom(SQL_HANDLE_DBC, connection_.Get(), OdbcPhase::Statement);
        blockRows_ = rows;
    }

    SQLHANDLE ConfiguredEnvironment() {
        SQLSetEnvAttr(environment_.Get(), SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        return environment_.Get();
    }

    const QString driverText_;
    OdbcHandle environment_;
    OdbcHandle connection_;
    bool connected_ = false;
    bool postgresDriver_ = false;
    bool rollsBack_ = false;
    bool readOnlyTransactions_ = false;
    bool describesFirst_ = false;
    qint64 blockRows_ = 0;  // what PostgreSQL's driver fetches in a block
};

}  // namespace

std::unique_ptr<Backend> OpenOdbc(const ConnectionText& text) {
    return std::make_unique<OdbcBackend>(DriverConnectionText(text));
}

}  // namespace platform::data
