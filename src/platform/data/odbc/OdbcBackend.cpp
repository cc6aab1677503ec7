#include "platform/data/odbc/OdbcBackend.h"

#include "platform/data/ConnectionText.h"
#include "platform/data/DataErrors.h"
#include "platform/data/MemoryBudget.h"
#include "platform/data/odbc/FetchBlock.h"
#include "platform/data/odbc/OdbcFailure.h"
#include "platform/data/odbc/OdbcRoutes.h"
#include "platform/data/odbc/PieceReader.h"
#include "platform/data/odbc/PostgresCancel.h"
#include "platform/data/odbc/PostgresDriverReading.h"
#include "platform/runtime/WaitingWork.h"

#include <QStringList>
#include <functional>
#include <optional>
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

// The cursor the program reads a PostgreSQL result through, in blocks it
// sizes itself (FetchBlock.h).
const char* const kPostgresCursor = "zv_rows";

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
            return HeardOnTheServer([&] {
                BeginReadOnly();
                RowSet result = Read(query);
                EndQuery();
                return result;
            });
        } catch (...) {
            const bool overBudget = IsOverBudget(std::current_exception());
            EndQuery();
            // The driver's buffers have grown to the widest rows it took
            // in, and keep that size while the session lives: only a new
            // session gives the memory back.
            if (overBudget) Disconnect();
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
    static bool IsOverBudget(const std::exception_ptr& failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const platform::VbError& error) {
            return error.Number() == platform::kErrOutOfMemory;
        } catch (const std::bad_alloc&) {
            return true;
        } catch (...) {
            return false;
        }
    }

    // Runs the work with the user's Cancel sent to the session's server
    // process, where the driver's own cancel does not reach (PostgreSQL);
    // no request is still on its way when it returns.
    RowSet HeardOnTheServer(const std::function<RowSet()>& work) {
        const std::shared_ptr<PostgresCancel> canceller = canceller_;
        struct Settled {
            const std::shared_ptr<PostgresCancel>& canceller;
            ~Settled() {
                if (canceller) canceller->Settle();
            }
        } settled{canceller};
        std::optional<platform::CancelHook> hook;
        if (canceller) hook.emplace([canceller] { canceller->Send(); });
        return work();
    }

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
            // refuses a second (see Read), and the driver takes every
            // result whole, never through a cursor of its own: whether it
            // opens one depends on how the text begins, so the program
            // reads each result through its own cursor instead, in blocks
            // it sizes (ReadThroughOwnCursor).
            if (!SQL_SUCCEEDED(SQLSetConnectAttr(dbc, kPostgresServerSidePrepare, reinterpret_cast<SQLPOINTER>(1), 0)) ||
                !SQL_SUCCEEDED(SQLSetConnectAttr(dbc, kPostgresUseDeclareFetch, reinterpret_cast<SQLPOINTER>(0), 0))) {
                const OdbcDiagnostic diagnostic = Diagnose(SQL_HANDLE_DBC, dbc);
                Disconnect();
                Fail(OdbcFailureNumber(diagnostic, OdbcPhase::Connect), diagnostic.message);
            }
            // The user's Cancel reaches the session's process on the server.
            canceller_ = std::make_shared<PostgresCancel>(
                driverText_, FirstColumn(QStringLiteral("SELECT pg_backend_pid()")).value(0).toLongLong());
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
        // statement asks them to. Oracle describes a prepared statement's
        // result before running it (PostgreSQL's is described in
        // RequireServerReadsTypedText).
        const bool oracle = serverIs("Oracle");
        readOnlyTransactions_ = rollsBack_ && (postgres || oracle);
        describesFirst_ = oracle;
    }

    void Disconnect() {
        SQLDisconnect(connection_.Get());
        connected_ = false;
        canceller_.reset();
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

    // The first column's values of a query of the program's own, as text.
    QStringList FirstColumn(const QString& query) {
        Statement statement(connection_.Get());
        QString text = query;
        statement.Check(SQLExecDirectW(statement.Handle(), Wide(text), SQLINTEGER(text.size())));
        QStringList values;
        ResultTally tally;
        PieceReader reader(tally);
        for (SQLRETURN rc; (rc = SQLFetch(statement.Handle())) != SQL_NO_DATA;) {
            statement.Check(rc);
            values << reader.Read([&](char16_t* room, qsizetype characters) {
                return statement.Piece(1, room, characters);
            }).ToText();
        }
        return values;
    }

    // Texts the server holds, as it holds them: the query gives them in hex,
    // which the driver passes on as it is (it may change line ends in a
    // text it reads).
    QStringList ServerTexts(const QString& hexQuery) {
        QStringList texts;
        for (const QString& hex : FirstColumn(hexQuery)) texts << QString::fromUtf8(QByteArray::fromHex(hex.toLatin1()));
        return texts;
    }

    // The texts of the statements this session has prepared on the server
    // by name (not by PREPARE).
    QStringList PreparedOnTheServer() {
        return ServerTexts(QStringLiteral(
            "SELECT encode(convert_to(statement, 'UTF8'), 'hex') FROM pg_prepared_statements WHERE NOT from_sql"));
    }

    // The result's column names and what each tells of its values' width.
    struct ResultColumns {
        QStringList names;
        std::vector<qint64> fixedWidths;  // FetchBlock::FixedWidth
    };
    static ResultColumns DescribeColumns(const Statement& statement) {
        SQLSMALLINT columns = 0;
        statement.Check(SQLNumResultCols(statement.Handle(), &columns));
        ResultColumns described;
        for (SQLUSMALLINT c = 1; c <= SQLUSMALLINT(qMax<SQLSMALLINT>(columns, 0)); ++c) {
            const Statement::Column column = statement.Describe(c);
            described.names << column.name;
            described.fixedWidths.push_back(FetchBlock::FixedWidth(column.type, qint64(column.size)));
        }
        return described;
    }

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
    //   statement, which runs nothing, and the server is asked what it
    //   prepared: the typed text, whole (or but for the semicolon and
    //   blanks ending it), or the query is refused. This sees any rewrite,
    //   foreseen here or not; the server prepares one statement or refuses
    //   the text.
    // (The second check alone would pass a rewritten text that began with
    // the typed one and went on; only a rewrite that puts out "{", "}",
    // "?" or "@@" where the typed text holds one could make such a text,
    // and the first check refuses those.) What the server prepared, and the
    // result it describes, are returned.
    struct ServerReading {
        QString text;
        ResultColumns columns;
    };
    ServerReading RequireServerReadsTypedText(const QString& query) {
        if (const QString mark = PostgresDriverRewriteMark(query); !mark.isEmpty())
            Fail(kErrCommand, QStringLiteral("The query holds \"%1\", which the ODBC driver would rewrite before "
                                             "the server reads it.")
                                  .arg(mark));
        ServerReading reading;
        QStringList prepared;
        {
            Statement check(connection_.Get());
            QString text = query;
            check.Check(SQLPrepareW(check.Handle(), Wide(text), SQLINTEGER(text.size())));
            reading.columns = DescribeColumns(check);
            // Read while the statement lives: the driver removes it from
            // the server with its handle.
            prepared = PreparedOnTheServer();
        }
        if (prepared.size() != 1 || !IsTypedText(query, prepared.front())) FailChangedByDriver();
        reading.text = prepared.front();
        return reading;
    }

    [[noreturn]] static void FailChangedByDriver() {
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

    // Runs the query. On PostgreSQL through the program's own cursor
    // (ReadThroughOwnCursor). Where the server describes a prepared
    // statement (Oracle) the query is prepared first, so that a statement
    // that gives no records (a transaction's end, a block of code) fails
    // before anything runs.
    RowSet Read(const QString& query) {
        if (postgresDriver_) return ReadThroughOwnCursor(query);
        Statement statement(connection_.Get());
        const platform::CancelHook cancel([handle = statement.Handle()] { SQLCancel(handle); });
        QString text = query;
        if (describesFirst_)
            statement.Check(SQLPrepareW(statement.Handle(), Wide(text), SQLINTEGER(text.size())));
        else
            statement.Check(SQLExecDirectW(statement.Handle(), Wide(text), SQLINTEGER(text.size())));
        const ResultColumns columns = DescribeColumns(statement);
        RequireRecords(columns);
        if (describesFirst_) statement.Check(SQLExecute(statement.Handle()));
        RowSet result;
        result.names = columns.names;
        ResultTally tally;
        PieceReader reader(tally);
        ReadRows(statement, reader, tally, result);
        return result;
    }

    // A statement that gives no records is no reading query.
    static void RequireRecords(const ResultColumns& columns) {
        if (columns.names.isEmpty()) Fail(kErrCommand, QStringLiteral("The statement returns no records."));
    }

    // PostgreSQL. The driver cuts a text into statements and runs each, and
    // it opens a cursor of its own only for texts whose first word it takes
    // for SELECT or WITH (and not after "for" or "into"); any other text it
    // fetches whole before the first row is counted. So a text it would cut
    // or rewrite is refused, the server is shown to read the typed text as
    // one reading statement, and the program declares its own cursor over
    // that text and fetches blocks of rows it sizes itself (FetchBlock.h):
    // however the text is written, the driver holds no more than one block
    // beside what is counted. A line break follows the text in the
    // declaration, so that a line comment at its end ends there.
    RowSet ReadThroughOwnCursor(const QString& query) {
        if (PostgresDriverCutsText(query)) Fail(kErrCommand, QStringLiteral("The query holds more than one statement."));
        const ServerReading reading = RequireServerReadsTypedText(query);
        RequireRecords(reading.columns);
        DeclareCursor(reading.text);
        RowSet result;
        result.names = reading.columns.names;
        FetchBlock block(reading.columns.fixedWidths, MemoryBudget());
        ResultTally tally;
        PieceReader reader(tally);
        for (;;) {
            if (platform::WaitCancelled()) FailCancelled();
            const qint64 rows = block.Rows();
            Statement fetch(connection_.Get());
            QString text = QStringLiteral("FETCH FORWARD %1 FROM %2").arg(rows).arg(QLatin1String(kPostgresCursor));
            fetch.Check(SQLExecDirectW(fetch.Handle(), Wide(text), SQLINTEGER(text.size())));
            if (ReadRows(fetch, reader, tally, result, &block) < rows) break;
        }
        return result;
    }

    // Declares the cursor over what the server prepared. The declaration
    // too is prepared first and shown to be what the server holds before it
    // runs; declaring runs nothing of the query, which starts at the first
    // fetch.
    void DeclareCursor(const QString& serverText) {
        QString declaration = QStringLiteral("DECLARE ") + QLatin1String(kPostgresCursor) +
                              QStringLiteral(" NO SCROLL CURSOR FOR ") + serverText + u'\n';
        Statement declare(connection_.Get());
        declare.Check(SQLPrepareW(declare.Handle(), Wide(declaration), SQLINTEGER(declaration.size())));
        SQLSMALLINT columns = 0;
        declare.Check(SQLNumResultCols(declare.Handle(), &columns));
        if (PreparedOnTheServer() != QStringList{declaration}) FailChangedByDriver();
        if (platform::WaitCancelled()) FailCancelled();
        declare.Check(SQLExecute(declare.Handle()));
    }

    // The rows of an executed statement, each value counted as its pieces
    // come, and after each row the next block chosen from the widest values
    // seen (when the rows come in blocks); how many rows there were.
    static qint64 ReadRows(const Statement& statement, PieceReader& reader, ResultTally& tally, RowSet& result,
                           FetchBlock* block = nullptr) {
        const auto columns = SQLUSMALLINT(result.names.size());
        qint64 rows = 0;
        for (;;) {
            const SQLRETURN rc = SQLFetch(statement.Handle());
            if (rc == SQL_NO_DATA) break;
            statement.Check(rc);
            std::vector<FieldValue> row;
            row.reserve(columns);
            for (SQLUSMALLINT c = 1; c <= columns; ++c) {
                row.push_back(reader.Read(
                    [&](char16_t* room, qsizetype characters) { return statement.Piece(c, room, characters); }));
                if (block) block->Saw(c - 1, row.back().ToText().size());
            }
            result.rows.push_back(std::move(row));
            ++rows;
            tally.EndRow();
            if (block) block->EndRow();
        }
        return rows;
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
    // Sends the user's Cancel to the session's process (PostgreSQL).
    std::shared_ptr<PostgresCancel> canceller_;
};

}  // namespace

std::unique_ptr<Backend> OpenOdbc(const ConnectionText& text) {
    return std::make_unique<OdbcBackend>(DriverConnectionText(text));
}

}  // namespace platform::data
