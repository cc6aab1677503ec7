#include "platform/data/odbc/OdbcBackend.h"

#include "platform/data/DataErrors.h"
#include "platform/data/MemoryBudget.h"
#include "platform/data/odbc/OdbcFailure.h"
#include "platform/data/odbc/PieceReader.h"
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
        // reading escapes in braces into it.
        SQLSetStmtAttr(handle_, SQL_ATTR_NOSCAN, reinterpret_cast<SQLPOINTER>(SQL_NOSCAN_ON), 0);
    }
    // Closed before it is freed: a driver may otherwise keep what a failed
    // preparation left.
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
            const bool overBudget = IsOverBudget(std::current_exception());
            EndQuery();
            // A driver's buffers may have grown to the widest rows it took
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

    bool ListsTables() const override { return false; }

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
        // PostgreSQL has its own road (PostgresBackend.h), which keeps
        // every statement inside the query's own transaction; reached
        // through a data source name instead of its driver's name, it
        // would run here without it.
        if (serverIs("PostgreSQL")) {
            Disconnect();
            Fail(kErrConnection, QStringLiteral("PostgreSQL is reached through its own client library: name its "
                                                "driver in the route (DRIVER={PostgreSQL Unicode};...)."));
        }
        // MySQL makes every transaction of the session read-only when
        // asked; asked while each statement still commits on its own, so
        // that the setting outlasts the first roll-back. It is only a
        // default: a statement may lift it, which is why each query also
        // runs in a transaction of its own that is rolled back.
        if (serverIs("MySQL") || serverIs("MariaDB"))
            RunSetting(QStringLiteral("SET SESSION TRANSACTION READ ONLY"));
        // Every query also runs in a transaction of its own that is rolled
        // back, so a statement that writes leaves nothing behind where the
        // server can undo it.
        rollsBack_ = SQL_SUCCEEDED(
            SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0));
        // Oracle keeps a transaction read-only when its first statement
        // asks it to, and describes a prepared statement's result before
        // running it.
        const bool oracle = serverIs("Oracle");
        readOnlyTransactions_ = rollsBack_ && oracle;
        describesFirst_ = oracle;
    }

    void Disconnect() {
        SQLDisconnect(connection_.Get());
        connected_ = false;
    }

    void RollBack() {
        if (rollsBack_) SQLEndTran(SQL_HANDLE_DBC, connection_.Get(), SQL_ROLLBACK);
    }

    // After each query nothing it did outlives it: its transaction is rolled
    // back and the session ends; the next query opens one of its own.
    void EndQuery() {
        if (!connected_) return;
        RollBack();
        Disconnect();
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

    // Runs the query. Where the server describes a prepared statement
    // (Oracle) the query is prepared first, so that a statement that gives
    // no records (a transaction's end, a block of code) fails before
    // anything runs.
    RowSet Read(const QString& query) {
        Statement statement(connection_.Get());
        const platform::CancelHook cancel([handle = statement.Handle()] { SQLCancel(handle); });
        QString text = query;
        if (describesFirst_)
            statement.Check(SQLPrepareW(statement.Handle(), Wide(text), SQLINTEGER(text.size())));
        else
            statement.Check(SQLExecDirectW(statement.Handle(), Wide(text), SQLINTEGER(text.size())));
        RowSet result;
        result.names = ColumnNames(statement);
        RequireRecords(result.names);
        if (describesFirst_) statement.Check(SQLExecute(statement.Handle()));
        ReadRows(statement, result);
        return result;
    }

    // The result's column names.
    static QStringList ColumnNames(const Statement& statement) {
        SQLSMALLINT columns = 0;
        statement.Check(SQLNumResultCols(statement.Handle(), &columns));
        QStringList names;
        for (SQLUSMALLINT c = 1; c <= SQLUSMALLINT(qMax<SQLSMALLINT>(columns, 0)); ++c)
            names << statement.Describe(c).name;
        return names;
    }

    // A statement that gives no records is no reading query.
    static void RequireRecords(const QStringList& names) {
        if (names.isEmpty()) Fail(kErrCommand, QStringLiteral("The statement returns no records."));
    }

    // The rows of an executed statement, each value counted as its pieces
    // come (the driver gives them as the program's own text), then kept in
    // the result, where it counts again as it is kept, and its own text
    // given back.
    static void ReadRows(const Statement& statement, RowSet& result) {
        const auto columns = SQLUSMALLINT(result.names.size());
        ResultTally& tally = result.Tally();
        PieceReader reader(tally);
        for (;;) {
            const SQLRETURN rc = SQLFetch(statement.Handle());
            if (rc == SQL_NO_DATA) break;
            statement.Check(rc);
            for (SQLUSMALLINT c = 1; c <= columns; ++c) {
                const qint64 before = tally.Counted();
                FieldValue value = reader.Read(
                    [&](char16_t* room, qsizetype characters) { return statement.Piece(c, room, characters); });
                const qint64 read = tally.Counted() - before;
                result.Append(value);
                value = FieldValue();
                tally.GiveBack(read);
            }
            result.EndRow();
        }
    }

    SQLHANDLE ConfiguredEnvironment() {
        SQLSetEnvAttr(environment_.Get(), SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        return environment_.Get();
    }

    const QString driverText_;
    OdbcHandle environment_;
    OdbcHandle connection_;
    bool connected_ = false;
    bool rollsBack_ = false;
    bool readOnlyTransactions_ = false;
    bool describesFirst_ = false;
};

}  // namespace

std::unique_ptr<Backend> OpenOdbc(const QString& driverText) { return std::make_unique<OdbcBackend>(driverText); }

}  // namespace platform::data
